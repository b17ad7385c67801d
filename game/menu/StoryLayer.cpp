/*
 * Plays a dialogue line by line over a shade that blocks the screen below. Setting up builds both
 * panels off screen and calls nextStep, which hands one line to showLine or, with none left, goes
 * to storyOver. showLine leads to setContentForLabel, whose sequence on typeNode types the text,
 * pauses and calls nextStep again, so the loop drives itself. A tap cuts into that loop by
 * stopping typeNode's actions, and typeState tells it which part is running.
 */
#include "game/menu/StoryLayer.h"

#include <cstdio>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/ScreenBlocker.h"
#include "game/menu/TextBreaks.h"

namespace {

constexpr float kCharacterSeconds = 0.05f;
constexpr float kLineShown = 2.0f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kGrowSeconds = 0.1f;
// Pause before a speaker already on screen starts a new line. A speaker's first line has the slide
// and the growth, 0.3 s together, in its place.
constexpr float kSameSideWait = 0.5f;
constexpr uint8_t kShadeOpacity = 125;
constexpr int kBehindZOrder = -1;
constexpr float kFrameY = -430;
constexpr float kLeftPanelY = 600;
constexpr float kRightPanelY = 300;
constexpr float kPanelScaleY = 0.5f;
constexpr float kPortraitInset = 67;
constexpr float kLeftTextX = 120;
constexpr float kRightTextX = 25;
constexpr float kNameY = 28;
constexpr float kTextY = 14;
constexpr float kFontSize = 18;
constexpr int kLeftSide = 1;
constexpr int kRightSide = 2;

// Taps act in the last two states. While waiting, a panel may still be moving in and no typing has
// begun, so a tap is ignored.
enum TypeState : int { kWaiting = 0, kTyping = 1, kShownWhole = 2 };

}  // namespace

StoryLayer* StoryLayer::create(std::vector<StoryModel> lines, PlaneEventDelegate* delegate) {
    auto* layer = new StoryLayer();
    if (!layer->init(std::move(lines), delegate)) {
        delete layer;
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

    // The shade hangs on the blocker's item, which takes every touch meant for the battle below.
    engine::Menu* blocker = ScreenBlocker::create();
    // front() needs at least one child, hence the check; without an item the dialogue simply plays
    // unshaded.
    if (!blocker->getChildren().empty()) {
        blocker->getChildren().front()->addChild(engine::LayerColor::create(
            engine::Color4B(0, 0, 0, kShadeOpacity), visibleSize.width, visibleSize.height));
    }
    addChild(blocker, kBehindZOrder);

    leftShown = false;
    rightShown = false;
    lineIndex = 0;
    typeState = kWaiting;
    // An empty sprite that serves as a timer: since the typing has a node of its own, stopping it
    // leaves the panels' movements alone.
    typeNode = engine::Sprite::create();
    addChild(typeNode);

    const Panel left = buildPanel(true);
    leftPanel = left.panel;
    leftHead = left.head;
    leftName = left.name;
    leftText = left.text;
    const Panel right = buildPanel(false);
    rightPanel = right.panel;
    rightHead = right.head;
    rightName = right.name;
    rightText = right.text;
    addChild(leftPanel);
    addChild(rightPanel);
    // Needs the panels, labels and typeNode made above. An empty list of lines goes straight to
    // storyOver from here.
    nextStep();

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches pass on to listeners further down. onTouchBegan has to claim the touch, or
    // onTouchEnded would not come.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
    return true;
}

// Starts the panel one screen width out on its own side and squashed to half height. On a 640 wide
// screen the left one waits at x = -640 and the right one at 640, so showLine's move by one width
// brings either to 0. The head may be null, which showLine checks before changing the picture.
StoryLayer::Panel StoryLayer::buildPanel(bool left) {
    const float width = visibleSize.width;
    Panel built{};
    built.panel = engine::Sprite::create();
    built.panel->setPosition(left ? -width : width, left ? kLeftPanelY : kRightPanelY);
    built.panel->setScaleY(kPanelScaleY);
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(2,
                                                             {{"bg", "mui100_4.png"},
                                                              {"top", "mui100_2_4.png"},
                                                              {"bottom", "mui100_3_4.png"},
                                                              {"topEFF", "gdui6_1"},
                                                              {"bottomEFF", "gdui6_2"}},
                                                             false);
    if (frame != nullptr) {
        frame->setPositionY(kFrameY);
        built.panel->addChild(frame, kBehindZOrder);
    }
    built.head =
        IconSprite::create({{"cover", "images/head/100_1.png"}, {"iconFrame", "mui1_box3.png"}});
    if (built.head != nullptr) {
        built.head->setPosition(left ? kPortraitInset : width - kPortraitInset, 0);
        built.panel->addChild(built.head);
    }
    const float textX = left ? kLeftTextX : kRightTextX;
    built.name = engine::Label::createWithSystemFont("", "Arial", kFontSize);
    built.name->setAnchorPoint(engine::Vec2(0, 0.5f));
    built.name->setColor(engine::Color3B(0, 204, 255));
    built.name->setPosition(textX, kNameY);
    built.panel->addChild(built.name);
    built.text = engine::Label::createWithSystemFont("", "Arial", kFontSize);
    // Hung by its top left corner, so the first row stays put and new rows grow downwards.
    built.text->setAnchorPoint(engine::Vec2(0, 1));
    built.text->setPosition(textX, kTextY);
    built.panel->addChild(built.text);
    return built;
}

// lineIndex moves on only after showLine has taken its line, so while a line plays it is found at
// lineIndex - 1, as onTap expects. With three lines, the fourth call finds lineIndex at 3 and ends
// the dialogue.
void StoryLayer::nextStep() {
    typeState = kWaiting;
    if (lineIndex >= lines.size()) {
        storyOver();
        return;
    }
    const StoryModel line = lines[lineIndex];
    showLine(line);
    lineIndex += 1;
}

void StoryLayer::showLine(const StoryModel& line) {
    // Any pos other than 1 counts as the right side.
    const bool left = line.pos == kLeftSide;
    speakerSide = left ? kLeftSide : kRightSide;
    engine::Label* text = left ? leftText : rightText;
    (left ? leftName : rightName)->setString(line.name);
    if (IconSprite* head = left ? leftHead : rightHead) {
        // The longest path has 12 + 11 + 4 characters and a terminator, 28 bytes in all, for a
        // 32-bit id.
        char picture[40];
        std::snprintf(picture, sizeof picture, "images/head/%d.jpg", line.id);
        head->updateImg(picture);
    }
    bool& shown = left ? leftShown : rightShown;
    // The message is captured by value: the line belongs to nextStep's local copy, which is gone
    // when this step runs.
    auto* typing =
        engine::CallFunc::create([this, msg = line.msg, text] { setContentForLabel(msg, text); });
    if (!shown) {
        const float slide = left ? visibleSize.width : -visibleSize.width;
        (left ? leftPanel : rightPanel)
            ->runAction(engine::Sequence::create(
                engine::MoveBy::create(kSlideSeconds, engine::Vec2(slide, 0)),
                engine::ScaleTo::create(kGrowSeconds, 1), typing, nullptr));
        shown = true;
        return;
    }
    // The panel is already in place, so a throwaway sprite does the waiting and removes itself
    // afterwards. The name and picture have changed by now, while the previous text stays until
    // the first new character replaces it.
    engine::Sprite* wait = engine::Sprite::create();
    addChild(wait);
    wait->runAction(engine::Sequence::create(engine::DelayTime::create(kSameSideWait), typing,
                                             engine::RemoveSelf::create(), nullptr));
}

std::string StoryLayer::modString(std::string text) {
    return TextBreaks::everyRow(std::move(text), kRowBytes);
}

// Makes one sequence of the whole line: a prefix and 0.05 s for each character, then the mark that
// it is whole, the pause and nextStep. Twenty characters take about 1 s to type and 2 s to rest.
// Each prefix gets its own breaks, but a break depends only on the text up to it, so rows already
// shown do not shift as the line grows.
void StoryLayer::setContentForLabel(std::string text, engine::Label* label) {
    engine::ActionSteps steps;
    // One step a whole character; all the prefixes are made now, none while the line plays.
    for (std::size_t end = 0; end < text.size();) {
        end = TextBreaks::characterEnd(text, end);
        steps.push_back(engine::CallFunc::create(
            [label, shown = modString(text.substr(0, end))] { label->setString(shown); }));
        steps.push_back(engine::DelayTime::create(kCharacterSeconds));
    }
    steps.push_back(engine::CallFunc::create([this] { typeState = kShownWhole; }));
    steps.push_back(engine::DelayTime::create(kLineShown));
    steps.push_back(engine::CallFunc::create([this] { nextStep(); }));
    typeNode->runAction(engine::Sequence::create(steps));
    typeState = kTyping;
}

void StoryLayer::onTap() {
    if (typeState == kTyping) {
        // Stopping the typing also drops the pause and the nextStep queued behind it. The new
        // sequence below puts them back; without it the dialogue would stand still.
        typeNode->stopAllActions();
        typeState = kShownWhole;
        engine::Label* text = speakerSide == kLeftSide ? leftText : rightText;
        if (lineIndex >= 1 && lineIndex <= lines.size()) {
            text->setString(modString(lines[lineIndex - 1].msg));
        }
        typeNode->runAction(
            engine::Sequence::create(engine::DelayTime::create(kLineShown),
                                     engine::CallFunc::create([this] { nextStep(); }), nullptr));
    } else if (typeState == kShownWhole) {
        // The pending pause must go first, or its own nextStep would come later and cut the next
        // line short.
        typeNode->stopAllActions();
        nextStep();
    }
}

// Reached from nextStep with typeState at waiting, so taps no longer do anything. A panel that
// never came in just moves further out.
void StoryLayer::storyOver() {
    leftPanel->runAction(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(-visibleSize.width, 0)));
    // Only this panel's sequence carries the report and the removal, so they happen once; both
    // slides last equally long, so the left panel gets its full time too.
    rightPanel->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(visibleSize.width, 0)),
        engine::CallFunc::create([this] {
            // The owner may drop the battle, and this layer with it, while it hears the result.
            const engine::RefPtr<StoryLayer> keepAlive(this);
            if (delegate != nullptr) {
                delegate->onResultValue(kSequenceFinished);
            }
            removeFromParent();
        }),
        nullptr));
}
