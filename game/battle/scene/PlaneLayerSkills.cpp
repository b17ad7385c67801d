#include "PlaneLayer.h"

#include <algorithm>
#include <string>

#include "AudioUtil.h"
#include "Bullet.h"
#include "Chains.h"
#include "Cordon.h"
#include "EnemyMissile.h"
#include "EnemyPlane.h"
#include "EnemyShot.h"
#include "GPlane.h"
#include "Global.h"
#include "HostPlane.h"
#include "IronBallPlane.h"
#include "LiveWalk.h"
#include "MissileInfo.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "PassInfo.h"
#include "PropSprite.h"
#include "PropSprite2.h"
#include "Shake.h"
#include "ShakeModel.h"
#include "StageInfo.h"
#include "Tools.h"
#include "UnitRandom.h"
#include "Wingman.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include "PlaneLayerNodes.h"

namespace {

constexpr int kMaxDamageDigits = 9;
constexpr int kDamageCounterZ = 10;
constexpr int kDamageDigitWidth = 24;

}  // namespace

void PlaneLayer::setZSH(int damage) {
    zshTotal += damage;
    const std::string digits = std::to_string(std::max(zshTotal, 0));
    const int shown = std::min(static_cast<int>(digits.size()), kMaxDamageDigits);
    for (int place = 0; place < shown; ++place) {
        const auto found = zshDigits.find(place);
        if (found == zshDigits.end() || found->second == nullptr) {
            continue;
        }
        const char digit = digits[digits.size() - 1 - static_cast<std::size_t>(place)];
        found->second->setSpriteFrame(std::string("num3_") + digit + ".png");
    }
}

void PlaneLayer::initZSH() {
    zshTotal = 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 units(visible.width / 2 + 100, visible.height / 2 + 100);
    for (int place = 0; place < kMaxDamageDigits; ++place) {
        engine::Sprite*& digit = zshDigits[place];
        if (digit == nullptr) {
            digit = engine::Sprite::createWithSpriteFrameName("num3_0.png");
            if (digit == nullptr) {
                continue;
            }
            addChild(digit, kDamageCounterZ);
        }
        digit->setSpriteFrame("num3_0.png");
        digit->setScale(1);
        digit->setPosition(units.x - static_cast<float>(kDamageDigitWidth * place), units.y);
    }
    engine::Node* title = getChildByName("jssh");
    if (title == nullptr) {
        title = engine::Sprite::createWithSpriteFrameName("warui_txt99.png");
        if (title == nullptr) {
            return;
        }
        title->setName("jssh");
        addChild(title, kDamageCounterZ);
    }
    title->setPosition(units.x - static_cast<float>(kDamageDigitWidth * kMaxDamageDigits), units.y);
}

void PlaneLayer::AbsoluteSchedule(float) {
    --superSkillCooldownLeft;
    if (superSkillCooldownLeft <= 0) {
        superSkillReady = true;
    }
}

void PlaneLayer::showSkillIcon() {}
void PlaneLayer::menuCloseCallback(engine::RefCounted*) {}
