/*
 * Checks the pop-up that describes a part, an item or a free title and text, one form for each of
 * its three create functions. Each test builds a pop-up, adds it high above the rest of the scene
 * through show, and then picks the labels, the icon and the frame out of its direct children by
 * type. The closing tests send touches through the host and watch the pop-up's parent, the played
 * sounds and a listener underneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "game/app/ElementInfo.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"

namespace {

// Looks at direct children only and keeps their order. The caption inside the dialog frame is
// therefore not counted among a pop-up's labels, and Details can tell the labels apart by index.
// Adding a label to the pop-up, or giving one another z order, can shift those indexes.
template <typename T>
std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

// The name, the two captions, the kind word and the description, in the order they were added.
struct Details {
    explicit Details(engine::Node* popup) : labels(childrenOf<engine::Label>(popup)) {}
    // at() throws when the pop-up has too few labels, so a missing one fails the test instead of
    // reading past the end.
    engine::Label* name() const { return labels.at(0); }
    engine::Label* kindCaption() const { return labels.at(1); }
    engine::Label* kind() const { return labels.at(2); }
    engine::Label* explainCaption() const { return labels.at(3); }
    engine::Label* description() const { return labels.at(4); }

    std::vector<engine::Label*> labels;
};

// Two icons give null just as none does, so a non-null result also proves that there is exactly
// one.
IconSprite* iconOf(engine::Node* popup) {
    const std::vector<IconSprite*> icons = childrenOf<IconSprite>(popup);
    return icons.size() == 1 ? icons[0] : nullptr;
}

class ElementInfoTest : public ScreensFixture {
  protected:
    ElementInfo* show(ElementInfo* popup) {
        // ASSERT_NE would not compile here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(popup, nullptr);
        scene->addChild(popup, 1000);
        return popup;
    }
};

TEST_F(ElementInfoTest, PartDescriptionShowsTheFigureOfItsElement) {
    struct Case {
        int id;
        std::string kind;
        std::string description;
    };
    // One id from each hundred, 100 to 500. The second row shows that the figure replaces each
    // marker in a text, since 30 appears twice. The last row keeps its single "&", so only the
    // doubled sign counts as a marker. Id 500 has no kind word but still gets its figure.
    const std::vector<Case> cases{
        {100, "Fighter", "Holds 12 armour."},
        {201, "Wingman", "Adds 30 armour, then 30 more."},
        {401, "Armour", "Blocks 15 percent."},
        {500, "", "Erupts 25 seconds."},
        // No figure for this element: every "&&" goes.
        {302, "Side weapon", "Fires & twice."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.id);
        ElementInfo* popup = show(ElementInfo::create(each.id, 1));
        const Details details(popup);
        ASSERT_EQ(details.labels.size(), 5u);
        EXPECT_EQ(details.kind()->getString(), each.kind);
        EXPECT_EQ(details.description()->getString(), each.description);
        IconSprite* icon = iconOf(popup);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->iconFile, "images/item/" + std::to_string(each.id) + ".jpg");
        EXPECT_EQ(icon->iconFrameName, "mui1_box1.png");
        EXPECT_EQ(icon->leftTopSprite, nullptr);
    }
}

TEST_F(ElementInfoTest, PartFormLaysOutItsLabelsAroundTheIcon) {
    ElementInfo* popup = show(ElementInfo::create(201, 1));
    const engine::Vec2 m = centre();
    IconSprite* icon = iconOf(popup);
    EXPECT_EQ(icon->getPosition(), m + engine::Vec2(-120, 40));
    EXPECT_EQ(icon->coverFile, "images/item/cutting_box1.png");

    const Details details(popup);
    EXPECT_EQ(details.name()->getString(), "Test Wingman");
    EXPECT_EQ(details.name()->getPosition(), m + engine::Vec2(-60, 65));
    EXPECT_EQ(details.name()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(details.name()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(details.kindCaption()->getString(), "Kind: ");
    EXPECT_EQ(details.kindCaption()->getPosition(), m + engine::Vec2(-60, 40));
    EXPECT_EQ(details.kindCaption()->getColor(), engine::Color3B(0, 255, 255));
    // The caption's width depends on the font, so it is measured rather than written down. With a
    // width of 50, the kind word would be at 25 + 25 - 60 = 10 left of the centre.
    const float captionWidth = details.kindCaption()->getContentSize().width;
    EXPECT_EQ(details.kind()->getPosition(),
              engine::Vec2(m.x - 60 + captionWidth / 2 + 25, m.y + 40));
    EXPECT_EQ(details.kind()->getColor(), engine::Color3B(255, 255, 0));

    engine::Label* caption = details.explainCaption();
    EXPECT_EQ(caption->getString(), "About it:");
    EXPECT_EQ(caption->getPosition(), icon->getPosition() + engine::Vec2(0, -90));
    EXPECT_EQ(caption->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    engine::Label* description = details.description();
    EXPECT_EQ(description->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(description->getDimensions(), engine::Size(260, 50));
    // The description hangs from its upper left corner, 15 to the right of the caption and level
    // with its top, so longer text grows downwards and not into the caption.
    EXPECT_EQ(description->getBoundingBox().getMinX(), caption->getBoundingBox().getMaxX() + 15);
    EXPECT_EQ(description->getBoundingBox().getMaxY(), caption->getBoundingBox().getMaxY());
    for (engine::Label* label : details.labels) {
        EXPECT_EQ(label->getSystemFontName(), "Arial");
        EXPECT_FLOAT_EQ(label->getSystemFontSize(), 18);
        EXPECT_EQ(label->getLocalZOrder(), 0);
    }

    const std::vector<PlaneUpgradeBGLayer*> frames = childrenOf<PlaneUpgradeBGLayer>(popup);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->getLocalZOrder(), -1);
    // Six tiles come from a height above 5 and up to 6, as part of a tile counts as a whole one.
    // The frame has neither a button nor a close menu, so closing is left to the pop-up's own
    // touch handling.
    EXPECT_EQ(frames[0]->bodyNode->getChildrenCount(), 6u);
    ASSERT_NE(frames[0]->nameLabel, nullptr);
    EXPECT_EQ(frames[0]->nameLabel->getString(), "Item info");
    EXPECT_EQ(frames[0]->bigButtonMenu, nullptr);
    EXPECT_EQ(frames[0]->closeMenu, nullptr);
}

TEST_F(ElementInfoTest, ItemFormPicksPictureFrameAndKindFromTheRecord) {
    struct Case {
        int pid;
        int type;
        std::string picture;
        std::string frame;
        bool badge;
        std::string kind;
        std::string description;
    };
    // Pid 1000 appears under both types with different results, so a pid alone does not identify a
    // record. The last two rows share type 2 but differ in frame and badge, so those two come from
    // the record and not from the type.
    const std::vector<Case> cases{
        {1000, 1, "images/item/1000.jpg", "mui1_box1.png", false, "Resource",
         "Spend it in the shop."},
        // A skill-table record shows the skill picture even where an item picture exists.
        {1000, 2, "images/skill/1000.jpg", "mui1_box2.png", true, "Star soul",
         "Evolves a fighter."},
        {7, 2, "images/skill/7.jpg", "mui1_box1.png", false, "Material",
         "A shield for five seconds."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.picture);
        ElementInfo* popup = show(ElementInfo::createWithPid(each.pid, each.type));
        IconSprite* icon = iconOf(popup);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->iconFile, each.picture);
        EXPECT_EQ(icon->iconFrameName, each.frame);
        // Comparing with the flag also fails on a badge that should not be there.
        EXPECT_EQ(icon->leftTopSprite != nullptr, each.badge);
        const Details details(popup);
        EXPECT_EQ(details.kind()->getString(), each.kind);
        EXPECT_EQ(details.description()->getString(), each.description);
    }
}

TEST_F(ElementInfoTest, InfoFormShowsTitleAndTextOnly) {
    ElementInfo* popup = show(ElementInfo::createWithInfo("Title", "Some text"));
    const std::vector<engine::Label*> labels = childrenOf<engine::Label>(popup);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "Title");
    EXPECT_FLOAT_EQ(labels[0]->getSystemFontSize(), 20);
    EXPECT_EQ(labels[0]->getPosition(), centre());
    EXPECT_EQ(labels[1]->getString(), "Some text");
    EXPECT_EQ(labels[1]->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(labels[1]->getPosition(), centre() + engine::Vec2(0, -90));
    EXPECT_EQ(iconOf(popup), nullptr);
    // The frame is still there even though this form has no icon.
    EXPECT_EQ(childrenOf<PlaneUpgradeBGLayer>(popup).size(), 1u);
}

TEST_F(ElementInfoTest, TouchEndingAnywhereClosesItOnceAndReachesNothingBelow) {
    int touchesBelow = 0;
    engine::Node* below = engine::Node::create();
    scene->addChild(below);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, below);

    for (const engine::Vec2& spot : {centre(), engine::Vec2(2, 2), engine::Vec2(470, 850)}) {
        SCOPED_TRACE(spot.x);
        host.getAudioLog();
        // The log keeps growing over the three rounds, so each round compares with its own
        // starting count. Exactly one more entry means that the pop-up closed once.
        const std::size_t effectsBefore = playedEffects().size();
        ElementInfo* popup = show(ElementInfo::createWithPid(1000, 1));
        // Closing may drop the last reference, so the test holds one of its own to be able to ask
        // for the parent afterwards.
        popup->retain();
        host.touchDown(spot);
        host.touchMove(spot + engine::Vec2(30, -40));
        // Neither the press nor the drag may close the pop-up; that waits for the release.
        EXPECT_EQ(popup->getParent(), scene);
        host.touchUp();
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
        const std::vector<std::string> effects = playedEffects();
        ASSERT_EQ(effects.size(), effectsBefore + 1);
        EXPECT_EQ(effects.back(), "sounds/ui_close.mp3");
    }
    EXPECT_EQ(touchesBelow, 0);
    // With the pop-up gone the next touch reaches the screen again.
    host.tap(centre());
    EXPECT_EQ(touchesBelow, 1);
}

// An id without a record still gives a pop-up with all five labels, its name empty. Returning null
// instead would break show, which adds the result to the scene at once.
TEST_F(ElementInfoTest, UnknownIdsGiveAnEmptyPopupThatStillCloses) {
    for (ElementInfo* popup : {ElementInfo::create(999, 1), ElementInfo::createWithPid(4242, 1)}) {
        show(popup);
        const Details details(popup);
        ASSERT_EQ(details.labels.size(), 5u);
        EXPECT_EQ(details.name()->getString(), "");
        host.tap(centre());
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

}  // namespace
