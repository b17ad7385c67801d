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

constexpr int kPickupZ = 15;
constexpr int kBlastZ = 17;
constexpr int kDoubleScoreZ = 18;
constexpr int kVanishZ = 20;
constexpr float kBlastSeconds = 0.8f;

}  // namespace

void PlaneLayer::addPropSpriteByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    PropSprite* pickup = Global::getInstance()->getPropSpriteFormFree();
    if (pickup == nullptr) {
        return;
    }
    PropSprite::createPropWithData(at, kind, pickup, boosted, n);
    battle_nodes::addFreshChild(this, pickup, kPickupZ);
}

void PlaneLayer::addPropSprite2ByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    PropSprite2* jewel = Global::getInstance()->getPropSpriteFormFree(kind);
    if (jewel == nullptr) {
        return;
    }
    PropSprite2::createPropWithData(at, jewel, boosted, n);
    battle_nodes::addFreshChild(this, jewel, kPickupZ);
}

void PlaneLayer::playBaoZa(int kind, engine::Vec2 at) {
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    blast->getArmature()->getAnimation()->playWithIndex(kind == 99 ? 3 : std::max(kind - 1, 0));
    battle_nodes::addFreshChild(this, blast, kBlastZ);
    blast->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBlastSeconds),
        engine::CallFunc::create([blast] { battle_nodes::returnBlast(blast); })));
}

void PlaneLayer::playMultTow(engine::Vec2 at) {
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    blast->setScale(0.65f);
    blast->getArmature()->getAnimation()->play("bomb10");
    battle_nodes::addFreshChild(this, blast, kDoubleScoreZ);
    blast->runAction(engine::Sequence::create(engine::DelayTime::create(kBlastSeconds),
                                              engine::CallFunc::create([blast] {
                                                  blast->setScale(1);
                                                  battle_nodes::returnBlast(blast);
                                              })));
}

void PlaneLayer::playBulletDel(engine::Vec2 at) {
    Global* pools = Global::getInstance();
    engine::Animate* vanish = pools->getBulletDelFree();
    engine::Sprite* sprite = pools->getBulletDelSpriteFree();
    if (vanish == nullptr || sprite == nullptr) {
        return;
    }
    sprite->setPosition(at);
    battle_nodes::addFreshChild(this, sprite, kVanishZ);
    sprite->runAction(
        engine::Sequence::create(vanish, engine::CallFunc::create([vanish, sprite] {
                                     const engine::RefPtr<engine::Sprite> held(sprite);
                                     Global* free = Global::getInstance();
                                     if (!free->freeBulletDels.contains(vanish)) {
                                         free->freeBulletDels.pushBack(vanish);
                                     }
                                     free->usedBulletDels.eraseObject(vanish);
                                     if (!free->freeBulletDelSprites.contains(sprite)) {
                                         free->freeBulletDelSprites.pushBack(sprite);
                                     }
                                     free->usedBulletDelSprites.eraseObject(sprite);
                                     sprite->removeFromParent();
                                 })));
}

void PlaneLayer::addBaoXiangNum(int) {}
void PlaneLayer::baoXiangDiaoluo() {}
