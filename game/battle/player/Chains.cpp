/*
 * Builds one column of overlapping link sprites twice, as the content of a clipping node and as
 * its stencil, so that scaling the stencil vertically changes how much of the column shows. Both
 * columns share frame, count and step, and the content size follows from the same numbers. The
 * stencil exists only after initWithDistance has succeeded; until then setBLi does nothing.
 */
#include "game/battle/player/Chains.h"

#include <cmath>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kLinkRecord = 804;
// Neighbouring links overlap by this much.
constexpr float kLinkOverlap = 30;

void addLinks(engine::Node* parent, const std::string& frame, int count, float height, float step) {
    for (int k = 0; k < count; ++k) {
        engine::Sprite* link = engine::Sprite::createWithSpriteFrameName(frame);
        if (link == nullptr) {
            return;
        }
        // Half a link's height puts the lower edge of the first, centre-anchored link at the
        // parent's origin, the point that stays fixed when the stencil is scaled.
        link->setPosition(0, height * 0.5f + step * static_cast<float>(k));
        parent->addChild(link);
    }
}

}  // namespace

Chains* Chains::createWithDistance(float length) {
    auto* chain = new Chains();
    if (!chain->initWithDistance(length)) {
        chain->release();
        return nullptr;
    }
    chain->autorelease();
    return chain;
}

Chains* Chains::create() {
    auto* chain = new Chains();
    if (!chain->init()) {
        chain->release();
        return nullptr;
    }
    chain->autorelease();
    return chain;
}

// A length of 500 with step 70 gives trunc(470 / 70) = 6, and 500 / 70 is above 6, so 7 links.
int Chains::linkCount(float length, float step) {
    if (step <= 0) {
        return 0;
    }
    const float whole = std::trunc((length - kLinkOverlap) / step);
    const float count = length / step > whole ? whole + 1 : whole;
    return count > 0 ? static_cast<int>(count) : 0;
}

bool Chains::initWithDistance(float length) {
    if (!engine::Node::init()) {
        return false;
    }
    const BulletModel* model = MyUtil::getBulletById(kLinkRecord);
    engine::Sprite* probe =
        model != nullptr ? engine::Sprite::createWithSpriteFrameName(model->image) : nullptr;
    if (probe == nullptr) {
        return false;
    }
    const float fw = probe->getContentSize().width;
    const float fh = probe->getContentSize().height;
    const float step = fh - kLinkOverlap;
    engine::ClippingNode* clip = engine::ClippingNode::create();
    addChild(clip);
    engine::Node* links = engine::Node::create();
    stencil = engine::Node::create();
    const int count = linkCount(length, step);
    addLinks(links, model->image, count, fh, step);
    // The last link adds its overlap to the steps: 7 links of step 70 are 520 high.
    setContentSize(engine::Size(fw, step * static_cast<float>(count) + kLinkOverlap));
    addLinks(stencil, model->image, count, fh, step);
    clip->addChild(links);
    clip->setStencil(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    return true;
}

void Chains::setBLi(float fraction) {
    if (stencil != nullptr) {
        stencil->setScaleY(fraction);
    }
}
