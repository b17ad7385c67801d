#include "StoryLayer.h"

#include <string>
#include <utility>

#include "PlaneEventDelegate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"

namespace {

constexpr float kCharacterSeconds = 0.05f;
constexpr float kLineShown = 2.0f;
constexpr float kSlideOut = 0.2f;
// The game's texts are Chinese, three bytes a character.
constexpr std::size_t kCharacterBytes = 3;
constexpr int kStoryEnded = 555;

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
    lines = std::move(storyLines);
    delegate = owner;
    if (!engine::Layer::init()) {
        return false;
    }
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    lineIndex = 0;
    typeState = 0;
    typeNode = engine::Node::create();
    addChild(typeNode);
    text = engine::Label::createWithSystemFont("", "Arial", 18);
    text->setPosition(engine::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChild(text);
    nextStep();
    return true;
}

void StoryLayer::nextStep() {
    typeState = 0;
    if (lineIndex >= lines.size()) {
        storyOver();
        return;
    }
    const std::string msg = lines[lineIndex].msg;
    lineIndex += 1;
    engine::ActionSteps steps;
    for (std::size_t shown = kCharacterBytes; shown <= msg.size(); shown += kCharacterBytes) {
        const std::string prefix = msg.substr(0, shown);
        steps.push_back(engine::CallFunc::create([this, prefix] { text->setString(prefix); }));
        steps.push_back(engine::DelayTime::create(kCharacterSeconds));
    }
    steps.push_back(engine::CallFunc::create([this, msg] {
        text->setString(msg);
        typeState = 2;
    }));
    steps.push_back(engine::DelayTime::create(kLineShown));
    steps.push_back(engine::CallFunc::create([this] { nextStep(); }));
    typeNode->runAction(engine::Sequence::create(steps));
    typeState = 1;
}

void StoryLayer::storyOver() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideOut),
                                       engine::CallFunc::create([this] {
                                           if (delegate != nullptr) {
                                               delegate->onResultValue(kStoryEnded);
                                           }
                                           removeFromParent();
                                       })));
}
