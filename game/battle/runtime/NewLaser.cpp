/*
 * Draws a laser beam as two columns of segments scrolling behind a stencil column, and reports its
 * hit box. initWithFid builds the columns and takes the tip particles, hidden, from the pool.
 * After that update scrolls the columns, setBLi sets the visible length and places the tip, and
 * ramapgeById changes the beam to another barrage. The scale of node3 holds the beam's current
 * width and length, and getRect reads it from there. The stored barrage id links the methods: the
 * scroll speed and the choice of tip both follow from it.
 */
#include "game/battle/runtime/NewLaser.h"

#include <array>
#include <string>

#include "engine/actions/ScaleTo.h"
#include "engine/scene/ClippingNode.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/BarrageBullets.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kSegmentsPerColumn = 5;
constexpr int kTipZ = 122;
constexpr std::array<int, 4> kTipParticles{830, 831, 832, 833};

// The tip particle a barrage shows ("li1" to "li4"), or 0 for a barrage without one.
int tipOf(int barrageId) {
    if (barrageId >= 8030 && barrageId <= 8033) {
        return 1;
    }
    if (barrageId == 8034 || barrageId == 9300 || barrageId == 9301) {
        return 2;
    }
    if (barrageId >= 8130 && barrageId <= 8133) {
        return 3;
    }
    if (barrageId == 8134 || barrageId == 9302) {
        return 4;
    }
    return 0;
}

// initWithFid names the tips with this and setBLi finds them by it, so both count from 1: the
// first entry of kTipParticles is "li1".
std::string tipName(int tip) {
    return "li" + std::to_string(tip);
}

}  // namespace

NewLaser* NewLaser::createWithIdAndParent(int barrageId, engine::Node* parent) {
    auto* laser = new NewLaser();
    laser->mparent = parent;
    if (!laser->initWithFid(barrageId)) {
        laser->release();
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

NewLaser::~NewLaser() = default;

// The new id takes effect at the next update for the speed and at the next setBLi for the tip; the
// new width counts from the next getRect.
void NewLaser::takeRecord(int barrageId, BulletModel* model) {
    barrID = barrageId;
    type = model->btype;
    widthB = model->w;
    heightB = model->h;
}

bool NewLaser::initWithFid(int barrageId) {
    BulletModel* model = firstBulletOf(MyUtil::getBarrageById(barrageId));
    if (model == nullptr || !initNode()) {
        return false;
    }
    node1 = engine::Node::create();
    node2 = engine::Node::create();
    node3 = engine::Node::create();
    // node3 is the stencil: the two scrolling columns show only where its segments are, so scaling
    // it cuts the beam without squeezing the picture.
    engine::ClippingNode* clip = engine::ClippingNode::create(node3);
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    clip->addChild(node1);
    clip->addChild(node2);
    addChild(clip);
    takeRecord(barrageId, model);

    const float height = fillColumn(node1, model->image);
    node1->setContentSize(engine::Size(0, height));
    fillColumn(node2, model->image);
    node2->setContentSize(node1->getContentSize());
    // One column lower, so that node2 fills the space node1 leaves as it moves up.
    node2->setPositionY(-height);
    fillColumn(node3, model->image);
    node3->setContentSize(node1->getContentSize());
    setContentSize(node1->getContentSize());

    for (std::size_t index = 0; index < kTipParticles.size(); ++index) {
        MyParticleSystem* tip =
            Global::getInstance()->getParticleFromFreeVectorById(kTipParticles[index]);
        // A tip whose file cannot be loaded is left out; setBLi copes with the missing child.
        if (tip == nullptr) {
            continue;
        }
        tip->setPosition(0, height * node3->getScaleY());
        tip->setVisible(false);
        addChild(tip, kTipZ, tipName(static_cast<int>(index) + 1));
    }
    scheduleUpdate();
    return true;
}

float NewLaser::fillColumn(engine::Node* column, const std::string& frame) {
    float height = 0;
    for (int index = 0; index < kSegmentsPerColumn; ++index) {
        engine::Sprite* segment = FrameSprite::orEmpty(frame);
        height = segment->getContentSize().height;
        // Sprites are placed by their centre, so segments 100 high sit at 50, 150, 250, 350 and
        // 450, and the column is 500 high.
        segment->setPosition(0, height / 2 + height * static_cast<float>(index));
        column->addChild(segment);
        // Segments of all three columns go into one list, which lets ramapgeById change the 15 of
        // them in a single loop.
        segments.pushBack(segment);
    }
    return height * kSegmentsPerColumn;
}

float NewLaser::columnHeight() const {
    return node1->getContentSize().height;
}

void NewLaser::update(float dt) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrID);
    const float speed = barrage != nullptr ? barrage->speed : 0;
    node1->setPositionY(node1->getPositionY() + speed * dt);
    node2->setPositionY(node1->getPositionY() - columnHeight());
    // With columns 500 high, node1 climbs from 0 to 500 while node2 follows from -500 to 0. Back
    // at 0, node1 covers the stretch node2 had just filled, so the pattern repeats without a gap.
    if (node1->getPositionY() >= columnHeight()) {
        node1->setPositionY(0);
    }
}

void NewLaser::setBLi(float ratio) {
    node3->setScaleY(ratio);
    const int shown = tipOf(barrID);
    if (shown == 0) {
        return;
    }
    for (int tip = 1; tip <= static_cast<int>(kTipParticles.size()); ++tip) {
        engine::Node* particle = getChildByName(tipName(tip));
        if (particle == nullptr) {
            continue;
        }
        if (tip == shown) {
            // The tip sits at the cut end of the beam: a column of 500 at ratio 0.6 puts it at
            // 300.
            particle->setPosition(0, columnHeight() * ratio);
        }
        particle->setVisible(tip == shown);
    }
}

void NewLaser::ramapgeById(int barrageId, int /*level*/) {
    BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    BulletModel* model = firstBulletOf(barrage);
    // A barrage without a bullet leaves the beam exactly as it was.
    if (model == nullptr) {
        return;
    }
    takeRecord(barrageId, model);
    // The second barrage parameter is the width scale; a shorter list keeps the width at 1.
    const float widthScale = barrage->barParams.size() > 1 ? barrage->barParams[1] : 1;
    for (engine::Sprite* segment : segments) {
        segment->setSpriteFrame(model->image);
        // Ends a widening still under way from an earlier change, so that two scalings do not work
        // on one segment.
        segment->stopAllActions();
        segment->runAction(engine::ScaleTo::create(0.5f, widthScale, 1));
    }
    node3->runAction(engine::ScaleTo::create(0.5f, widthScale, node3->getScaleY()));
}

// widthB is half the beam's width: 10 at a total scale of 1.5 gives a box from -15 to 15 around
// the beam. The height shrinks with the stencil, so a beam cut to 0.6 of 500 hits over 300. The
// result is the laser's own buffer, refilled on each call.
const std::vector<engine::Rect>& NewLaser::getRect() {
    rects.clear();
    const float ownerScale = mparent != nullptr ? mparent->getScale() : 1;
    const float sx = node3->getScaleX() * ownerScale;
    const float sy = node3->getScaleY() * ownerScale;
    engine::Vec2 at = getPosition();
    if (mparent != nullptr) {
        // The owner's position is added so that the box moves with it; without an owner the
        // laser's own position is used alone.
        at += mparent->getPosition();
    }
    rects.emplace_back(-sx * widthB + at.x, at.y, 2 * sx * widthB, sy * getContentSize().height);
    return rects;
}
