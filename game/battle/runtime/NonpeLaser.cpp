/*
 * Keeps one stretched armature on show while segment armatures climb along it. A segment
 * circulates: addSegment puts it at the base and on the moving list, update lifts it and retires
 * it to the free list near the top, and ramapgeById takes a free one before creating another. The
 * barrage record supplies the movement name and the speed, and the show armature and the segments
 * share one width scale.
 */
#include "game/battle/runtime/NonpeLaser.h"

#include "engine/actions/ScaleTo.h"
#include "engine/armature/Armature.h"
#include "game/battle/runtime/BarrageBullets.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

float widthOfLevel(int level) {
    switch (level) {
        case 1:
            return 0.25f;
        case 2:
            return 0.5f;
        case 3:
            return 0.75f;
        default:
            return 1;
    }
}

}  // namespace

NonpeLaser* NonpeLaser::createWithArmatureName(const char* name, int barrageId,
                                               engine::Node* parent) {
    auto* laser = new NonpeLaser();
    if (!laser->init(name, barrageId, parent)) {
        laser->release();
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

bool NonpeLaser::init(const std::string& name, int barrage, engine::Node* parent) {
    const BarrageInfo* info = MyUtil::getBarrageById(barrage);
    const BulletModel* model = firstBulletOf(info);
    // The model check also covers an unknown barrage, so info can be read further down.
    if (model == nullptr || !initNode()) {
        return false;
    }
    barrageId = barrage;
    bulletType = BULLET_BEAM;
    movement = model->image + "_1";
    showArmature = engine::Armature::create(name);
    showArmature->getAnimation()->play(movement);
    const float parentScale = parent != nullptr ? parent->getScale() : 1;
    showHeight = showArmature->getContentSize().height * parentScale;
    // With a content height of 400 and a parent scale of 0.5, showHeight is 200; a length of 1000
    // then gives a stretch of 5. A height of zero keeps the scale at 1 instead of dividing by it.
    stretch = showHeight > 0 ? length / showHeight : 1;
    showArmature->setScale(widthScale, stretch);
    setShowNode(showArmature);
    engine::Armature* segment = engine::Armature::create(name);
    segment->getAnimation()->play(movement);
    addSegment(segment);
    // SPEED is the climb per update call, which ignores its dt: a barrage speed of 600 gives 10
    // units a call.
    SPEED = info->speed / 60;
    scheduleUpdate();
    return true;
}

void NonpeLaser::addSegment(engine::Armature* segment) {
    segment->setPosition(0, segment->getContentSize().height / 2);
    segment->setScale(widthScale, 1);
    addChild(segment);
    movingSegments.pushBack(segment);
}

void NonpeLaser::update(float /*dt*/) {
    // Segments that reach the top leave the moving list during the walk.
    forEachStillListed(movingSegments, [this](engine::Armature* segment) {
        segment->setPositionY(segment->getPositionY() + SPEED);
        // A segment of height 100 starts at y 50 and, with a showHeight of 400, retires at 350.
        if (segment->getPositionY() >= showHeight - segment->getContentSize().height / 2) {
            segment->removeFromParent();
            // The free list takes the segment before the moving list drops it, because the parent
            // no longer holds it.
            freeSegments.pushBack(segment);
            movingSegments.eraseObject(segment);
        }
    });
    showArmature->setScaleY(stretch);
}

engine::Armature* NonpeLaser::getArmatureFromVector() {
    for (engine::Armature* segment : freeSegments) {
        if (segment != nullptr) {
            // Handed over like a new node: alive until the frame ends unless the caller keeps it.
            segment->retain();
            segment->autorelease();
            freeSegments.eraseObject(segment);
            return segment;
        }
    }
    return nullptr;
}

void NonpeLaser::ramapgeById(int barrage, int level) {
    // Set before addSegment, which gives the new segment this width at once; the segments already
    // climbing ease to it below.
    widthScale = widthOfLevel(level);
    engine::RefPtr<engine::Armature> segment(getArmatureFromVector());
    if (segment == nullptr) {
        segment = engine::Armature::create("pb_class_a");
    }
    segment->getAnimation()->play(movement);
    addSegment(segment);
    if (barrage != barrageId) {
        const BarrageInfo* info = MyUtil::getBarrageById(barrage);
        // An unknown barrage leaves the number, movement and speed as they were, though the width
        // and the extra segment still apply.
        if (const BulletModel* model = firstBulletOf(info)) {
            barrageId = barrage;
            movement = model->image + "_1";
            showArmature->getAnimation()->play(movement);
            SPEED = info->speed / 60;
        }
    }
    for (engine::Armature* moving : movingSegments) {
        moving->runAction(engine::ScaleTo::create(0.05f, widthScale, 1));
    }
    showArmature->runAction(engine::ScaleTo::create(0.05f, widthScale, stretch));
}
