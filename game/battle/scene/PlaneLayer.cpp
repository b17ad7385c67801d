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

std::unique_ptr<StageList> PlaneLayer::stageData;
bool PlaneLayer::openTalk = false;
engine::RefVector<NumberShowNode> PlaneLayer::freeShowNodes;

namespace {

constexpr int kEnemyZ = 5;
constexpr int kEnemyBulletZ = 20;

}  // namespace

PlaneLayer* PlaneLayer::create(int stageId, float stagePower) {
    auto* layer = new PlaneLayer();
    if (!layer->init(stageId, stagePower)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayer::init(int id, float power) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The battle reads the script's last group at start; a script without groups is no stage.
    if (stageData == nullptr || stageData->empty()) {
        return false;
    }
    stageId = id;
    stagePower = power;
    enemyAtkK = 1.0f;
    rewardMultiplier = 1;
    lowerLayer = engine::Layer::create();
    addChild(lowerLayer, kEnemyZ);
    upperLayer = engine::Layer::create();
    addChild(upperLayer, kEnemyBulletZ);
    setTag(kBattleTag);
    schedule(schedule_selector(PlaneLayer::AbsoluteSchedule), 1.0f, engine::REPEAT_FOREVER, 0.01f);
    return true;
}

void PlaneLayer::addScore(int points) {
    score =
        static_cast<int>(scoreMultiplier * static_cast<float>(points) + static_cast<float>(score));
    updateScoreSpriteByNum();
}

void PlaneLayer::updateScoreSpriteByNum() {
    if (scoreDigits == nullptr) {
        return;
    }
    scoreDigits->removeAllChildren();
    if (score <= 0) {
        scoreDigits->addChild(engine::Sprite::createWithSpriteFrameName("num2_0.png"));
        return;
    }
    float x = 0;
    for (int rest = score; rest > 0; rest /= 10) {
        engine::Sprite* digit =
            engine::Sprite::createWithSpriteFrameName("num2_" + std::to_string(rest % 10) + ".png");
        if (digit == nullptr) {
            continue;
        }
        digit->setPositionX(x);
        scoreDigits->addChild(digit);
        x -= digit->getContentSize().width;
    }
}

void PlaneLayer::playBackGroundMusic() {
    AudioUtil::startPlayBGM(StageInfo::getInstance()->music);
}

void PlaneLayer::pause(engine::Node* node) {
    if (node != nullptr) {
        battle_nodes::depthFirst(node, [](engine::Node* each) { each->pause(); });
    }
}

void PlaneLayer::resume(engine::Node* node) {
    if (node != nullptr) {
        battle_nodes::depthFirst(node, [](engine::Node* each) { each->resume(); });
    }
}

PlaneLayer::~PlaneLayer() {
    stageData.reset();
    freeShowNodes.clear();
}

void PlaneLayer::backgroundMove(float) {}

void PlaneLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}
