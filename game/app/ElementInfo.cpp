/*
 * Shows a modal popup describing a fighter part, a package item or a plain title and text. Each
 * factory makes the object and runs one of three init forms, which all call initCommon first for
 * the touch listener and the frame. The part and item forms then look up a record and pass its
 * picture, name, kind and description to addDetails for one shared layout. The popup takes every
 * touch while open and removes itself when a touch ends.
 */
#include "game/app/ElementInfo.h"

#include <cstdio>
#include <map>

#include "engine/base/Color3B.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/FighterModel.h"
#include "game/data/MyUtil.h"
#include "game/data/PackageModel.h"

namespace {

constexpr float kFrameHeight = 6.0f;
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 18.0f;
constexpr float kTitleFontSize = 20.0f;
const engine::Color3B kCaptionColor(0, 255, 255);
const engine::Color3B kHighlightColor(255, 255, 0);
const engine::Size kDescriptionSize(260, 50);

engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    // The origin is added because the visible area need not start at 0: origin (0, 20) with size
    // 480 by 800 gives (240, 420).
    return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

std::string text(const char* key) {
    return MyUtil::getChineseByKey(key);
}

engine::Label* label(const std::string& content, const engine::Color3B& color,
                     const engine::Vec2& anchor, const engine::Vec2& position,
                     float fontSize = kFontSize,
                     const engine::Size& dimensions = engine::Size::ZERO) {
    engine::Label* made = engine::Label::createWithSystemFont(content, kFont, fontSize, dimensions);
    made->setColor(color);
    made->setAnchorPoint(anchor);
    made->setPosition(position);
    return made;
}

std::string imagePath(const char* pattern, int id) {
    // The patterns used here need under 30 characters even with the longest int; snprintf would
    // cut a longer path short rather than overrun the buffer.
    char path[64];
    std::snprintf(path, sizeof(path), pattern, id);
    return path;
}

const char* partKindKey(int ptype) {
    switch (ptype) {
        case 1:
            return "zhanji";
        case 2:
            return "liaoji";
        case 3:
            return "fuwuqi";
        case 4:
            return "zhuangjia";
        default:
            // Null means the part has no kind text; the caller must turn it into an empty key
            // before building a string from it.
            return nullptr;
    }
}

const char* itemKindKey(int ptype) {
    switch (ptype) {
        case 4:
            return "dic10081";
        case 1:
            return "xinghun";
        default:
            // Unlike partKindKey, this has a fallback key, so an item of an unlisted ptype still
            // shows a kind.
            return "ziyuan";
    }
}

}  // namespace

template <typename Init>
ElementInfo* ElementInfo::make(Init&& init) {
    auto* popup = new ElementInfo();
    if (!init(popup)) {
        // A new object holds one reference, so this release destroys the popup whose init failed.
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

ElementInfo* ElementInfo::create(int id, int unused) {
    // Capturing by reference is enough, as make runs the lambda before it returns.
    return make([&](ElementInfo* popup) { return popup->init(id, unused); });
}

ElementInfo* ElementInfo::createWithPid(int pid, int type) {
    return make([&](ElementInfo* popup) { return popup->initWithPid(pid, type); });
}

ElementInfo* ElementInfo::createWithInfo(std::string title, std::string content) {
    return make([&](ElementInfo* popup) { return popup->initWithInfo(title, content); });
}

bool ElementInfo::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what brings its end to onTouchEnded; with swallowing on, it also keeps
    // the touch from listeners further down.
    return true;
}

void ElementInfo::onTouchEnded(engine::Touch*, engine::Event*) {
    AudioUtil::playEffect("ui_close", false, 1.0f, 0.0f, 1.0f);
    // Removal comes last because it may drop the final reference to the popup; no member may be
    // used after it.
    removeFromParentAndCleanup(true);
}

bool ElementInfo::init(int id, int) {
    if (!initCommon()) {
        return false;
    }
    // An id the dictionary lacks shows an empty part rather than failing the caller.
    const FighterModel* record = MyUtil::getWPById(id);
    const FighterModel part = record != nullptr ? *record : FighterModel();
    const char* kindKey = partKindKey(part.ptype);
    // The picture path comes from the id, not the record, so it is built the same way even when
    // the lookup found nothing.
    addDetails(imagePath("images/item/%d.jpg", id), "mui1_box1.png", "", part.name,
               kindKey != nullptr ? kindKey : "", partDescription(part));
    return true;
}

bool ElementInfo::initWithPid(int pid, int type) {
    if (!initCommon()) {
        return false;
    }
    const PackageModel* record = MyUtil::getPackageModelById(pid, type);
    const PackageModel item = record != nullptr ? *record : PackageModel();
    // The folder follows the record's own type, not the argument: pid 12 gives images/item/12.jpg
    // for type 1 and images/skill/12.jpg for others.
    const std::string icon =
        imagePath(item.type == 1 ? "images/item/%d.jpg" : "images/skill/%d.jpg", pid);
    const bool badged = item.ptype == 1;
    // An item of ptype 1 gets a different icon frame and a corner badge; the empty string tells
    // addDetails to leave the corner out.
    addDetails(icon, badged ? "mui1_box2.png" : "mui1_box1.png", badged ? "lbicon_1.png" : "",
               item.name, itemKindKey(item.ptype), item.explain);
    return true;
}

bool ElementInfo::initWithInfo(std::string title, std::string content) {
    if (!initCommon()) {
        return false;
    }
    const engine::Vec2 centre = visibleCentre();
    addChild(
        label(title, engine::Color3B::WHITE, engine::Vec2(0.5f, 0.5f), centre, kTitleFontSize));
    // The text stands 90 points under the title, both centred on the same x.
    addChild(
        label(content, kHighlightColor, engine::Vec2(0.5f, 0.5f), centre + engine::Vec2(0, -90)));
    return true;
}

std::string ElementInfo::partDescription(const FighterModel& part) {
    std::string figure;
    // The element chooses which field fills the marker: hpb for 1 and 2, chance for 3 and 4. For
    // other elements the figure stays empty, so the markers are simply removed.
    if (part.element == 1 || part.element == 2) {
        figure = std::to_string(part.hpb);
    } else if (part.element == 3 || part.element == 4) {
        figure = std::to_string(part.chance);
    }
    std::string description = part.explain;
    // Replaces each "&&" in turn: with the figure 15, "+&&" becomes "+15". The loop ends because a
    // number never contains the marker, so each pass leaves less to replace.
    for (std::size_t at = description.find("&&"); at != std::string::npos;
         at = description.find("&&")) {
        description.replace(at, 2, figure);
    }
    return description;
}

bool ElementInfo::initCommon() {
    if (!engine::Layer::init()) {
        return false;
    }
    listener = engine::EventListenerTouchOneByOne::create();
    // Makes the popup modal: touches it claims do not go on to the listeners behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    // Drawn after the frame's shade, this layer hears every touch before it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(kFrameHeight, {{"bg", "mui100_4.png"},
                                                   {"top", "mui100_2_4.png"},
                                                   {"bottom", "mui100_3.png"},
                                                   {"topEFF", "gdui6_1"},
                                                   {"bottomEFF", "gdui3_1"},
                                                   {"labelName", text("djpmgbck")}});
    if (frame != nullptr) {
        // The negative order draws the frame before this layer and its contents. At 0 or above it
        // would be drawn after the layer, and a listener of its own would then come first. A null
        // frame leaves the popup usable without a background.
        addChild(frame, -1);
    }
    return true;
}

void ElementInfo::addDetails(const std::string& iconImage, const std::string& iconFrame,
                             const std::string& leftTop, const std::string& name,
                             const std::string& kindKey, const std::string& description) {
    const engine::Vec2 centre = visibleCentre();
    // Texts anchored at the left edge keep their start fixed and grow to the right, whatever their
    // length.
    const engine::Vec2 left(0.0f, 0.5f);
    const engine::Vec2 middle(0.5f, 0.5f);

    IconSprite::RoleMap iconKeys{
        {"icon", iconImage}, {"cover", "images/item/cutting_box1.png"}, {"iconFrame", iconFrame}};
    // The role is added only when there is a picture for it, so IconSprite is not given an empty
    // name.
    if (!leftTop.empty()) {
        iconKeys["leftTop"] = leftTop;
    }
    IconSprite* icon = IconSprite::create(iconKeys);
    icon->setPosition(centre + engine::Vec2(-120, 40));
    addChild(icon);

    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("mui_line1.png");
    if (divider != nullptr) {
        divider->setPosition(centre + engine::Vec2(0, -25));
        addChild(divider);
    }

    engine::Label* nameLabel =
        label(name, engine::Color3B::WHITE, left, centre + engine::Vec2(-60, 65));
    addChild(nameLabel);
    // The kind line hangs 25 below the name, which puts it at the icon's height, 40 above the
    // centre.
    engine::Label* kindCaption = label(text("dic10042"), kCaptionColor, left,
                                       nameLabel->getPosition() + engine::Vec2(0, -25));
    addChild(kindCaption);
    const engine::Vec2 kindPosition(
        kindCaption->getPositionX() + kindCaption->getContentSize().width / 2 + 25,
        kindCaption->getPositionY());
    // An empty key skips the dictionary and makes an empty label.
    addChild(label(kindKey.empty() ? std::string() : text(kindKey.c_str()), kHighlightColor, left,
                   kindPosition));

    engine::Label* explainCaption =
        label(text("dic10043"), kCaptionColor, middle, icon->getPosition() + engine::Vec2(0, -90));
    addChild(explainCaption);
    // 15 points right of the caption, level with its top edge.
    const engine::Size captionSize = explainCaption->getContentSize();
    // The caption is anchored at its middle, so half its size reaches its edges. A caption of 40
    // by 20 at (-120, -50) from the centre puts the description at (-85, -40).
    const engine::Vec2 descriptionPosition =
        explainCaption->getPosition() +
        engine::Vec2(captionSize.width / 2 + 15, captionSize.height / 2);
    // The top-left anchor makes the text run right and down from that point, inside a box 260 wide
    // and 50 high.
    addChild(label(description, engine::Color3B::WHITE, engine::Vec2(0.0f, 1.0f),
                   descriptionPosition, kFontSize, kDescriptionSize));
}
