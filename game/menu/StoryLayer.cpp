#include "StoryLayer.h"

#include <utility>

#include "PlaneEventCode.h"
#include "PlaneEventDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"

namespace {

constexpr int kLineTag = 1;
constexpr float kFontSize = 18;

}  // namespace

StoryLayer* StoryLayer::create(std::vector<StoryModel> lines, PlaneEventDelegate* delegate) {
    auto* layer = new StoryLayer();
    if (!layer->init(std::move(lines), delegate)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool StoryLayer::init(std::vector<StoryModel> storyLines, PlaneEventDelegate* owner) {
    if (!engine::Layer::init()) {
        return false;
    }
    lines = std::move(storyLines);
    delegate = owner;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    nextLine();
    return true;
}

bool StoryLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void StoryLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    nextLine();
}

void StoryLayer::nextLine() {
    if (finished) {
        return;
    }
    removeChildByTag(kLineTag);
    if (shown >= lines.size()) {
        finished = true;
        const engine::RefPtr<StoryLayer> held(this);
        if (delegate != nullptr) {
            delegate->onResultValue(kSequenceFinished);
        }
        removeFromParent();
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* line = engine::Label::createWithSystemFont(lines[shown].msg, "Arial", kFontSize);
    line->setPosition(visible.width / 2, visible.height / 4);
    addChild(line, 0, kLineTag);
    ++shown;
}
