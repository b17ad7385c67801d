/*
 * Drives Menu and its item kinds with simulated touches and checks which callbacks fire, in what
 * order and on which item. SetUp builds one scene with a catch-all layer below and a menu with
 * items "a" and "b" above. The listener of that layer and the item callbacks append to a shared
 * log, so one comparison shows both who reacted and who stayed silent. The later tests leave touch
 * routing aside and check how image and label items keep size, picture, scale and colour in step
 * with their state.
 */
#include "engine/scene/Menu.h"

#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// The menu sits at the screen centre (240, 427); item "a" covers x 190..290, y 402..452 and item
// "b" the same x at y 502..552. Under the menu lies a layer whose listener takes any touch.
class MenuTest : public NodesFixture {
  protected:
    // Besides the framework, the table test calls this again after a host reset, so it has to
    // assign every node pointer anew. The base part must run first because it creates the scene
    // that the nodes are added to.
    void SetUp() override {
        NodesFixture::SetUp();
        under = Node::create();
        // The order -1 puts this node below the holder, which is added with the default order. The
        // menu is therefore asked first, and "under" is logged only for a touch the menu refused.
        scene->addChild(under, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Just the start of a touch is logged, so a touch that reaches this layer leaves one
        // "under" however it goes on.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            log.push_back("under");
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, under);

        // The extra node between scene and menu lets a test hide an ancestor while the menu itself
        // stays visible.
        holder = Node::create();
        scene->addChild(holder);
        a = makeItem("a", Vec2(0, 0));
        // Positions count from the menu's origin at the screen centre: 427 + 100 gives a centre at
        // y 527, and half the height of 50 to each side gives 502..552.
        b = makeItem("b", Vec2(0, 100));
        menu = Menu::create(a, b, nullptr);
        holder->addChild(menu);
    }

    // The callback captures the name by value because it runs long after this method has returned.
    // It reads the menu member only when it fires, by which time SetUp has assigned it, although
    // the menu does not exist yet when the item is made.
    MenuItem* makeItem(const std::string& name, const Vec2& position) {
        MenuItem* item = MenuItem::create([this, name](engine::RefCounted* sender) {
            log.push_back("activate " + name);
            EXPECT_EQ(sender, menu->getChildByName(name));
        });
        // The sender check in the callback finds the item by this name, so names must differ
        // within the menu.
        item->setName(name);
        item->setContentSize(Size(100, 50));
        item->setPosition(position);
        return item;
    }

    // Entries stay in the order in which they happened, and the tests compare the whole list, so
    // an extra reaction fails as surely as a missing one.
    std::vector<std::string> log;
    Node* under = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
};

const Vec2 kOnA(240, 427);
// Deliberately off the centre of "b" but inside it: 280 lies in 190..290 and 545 in 502..552.
const Vec2 kOnB(280, 545);
const Vec2 kOnNothing(100, 100);

}  // namespace

TEST_F(MenuTest, MenuIsAFullScreenLayerAtTheCentre) {
    EXPECT_EQ(menu->getPosition(), Vec2(240, 427));
    EXPECT_EQ(menu->getContentSize(), Size(480, 854));
    // With the anchor ignored, the menu's position is where its own origin lands, so an item at
    // (0, 0) is centred on the screen.
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MenuTest, TouchPathsDecideWhichItemActivates) {
    struct Case {
        const char* what;
        // A null function means the scene is used just as SetUp built it.
        std::function<void()> prepare;
        std::vector<Vec2> path;  // down, moves..., up at the last point
        // An empty list means that the menu took the touch, so "under" stayed silent, yet no item
        // was activated.
        std::vector<std::string> expected;
    };
    // The corner (290, 452) belongs to "a", so the bounds are inclusive. Doubling the scale of "a"
    // makes it 200 x 100 around (240, 427), that is x 140..340 and y 377..477, which takes in
    // (330, 470). When the touch starts on "a" and ends on nothing or on a disabled "b", the
    // result is empty, because the menu claimed the touch at its start and no item is selected at
    // its end. A start on a hidden or disabled target is refused instead and falls through to
    // "under".
    const Case cases[] = {
        {"tap on an item", nullptr, {kOnA}, {"activate a"}},
        {"edge of an item counts", nullptr, {Vec2(290, 452)}, {"activate a"}},
        {"moved onto another item", nullptr, {kOnA, kOnB}, {"activate b"}},
        {"moved off every item", nullptr, {kOnA, kOnNothing}, {}},
        {"moved off and back", nullptr, {kOnA, kOnNothing, kOnA}, {"activate a"}},
        {"touch on no item passes through", nullptr, {kOnNothing}, {"under"}},
        {"hidden ancestor", [this] { holder->setVisible(false); }, {kOnA}, {"under"}},
        {"hidden menu", [this] { menu->setVisible(false); }, {kOnA}, {"under"}},
        {"disabled menu", [this] { menu->setEnabled(false); }, {kOnA}, {"under"}},
        {"disabled item", [this] { a->setEnabled(false); }, {kOnA}, {"under"}},
        {"hidden item", [this] { a->setVisible(false); }, {kOnA}, {"under"}},
        {"scaled item grows its area",
         [this] { a->setScale(2.0f); },
         {Vec2(330, 470)},
         {"activate a"}},
        {"disabled item is skipped on move", [this] { b->setEnabled(false); }, {kOnA, kOnB}, {}},
    };
    for (const Case& c : cases) {
        // Each row needs an untouched scene, since the earlier one may have hidden, disabled or
        // scaled something. The reset comes before SetUp, which then builds on the fresh engine,
        // and the log is cleared so that entries of the last row do not count.
        host.reset();
        log.clear();
        SetUp();
        if (c.prepare) {
            c.prepare();
        }
        host.touchDown(c.path.front());
        // A path of one point skips this loop and becomes a plain tap: down and up at the same
        // place.
        for (size_t i = 1; i < c.path.size(); ++i) {
            host.touchMove(c.path[i]);
        }
        host.touchUp(c.path.back());
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(MenuTest, BeganSelectsMovedRetargetsEndedUnselectsBeforeActivating) {
    // Records the selection at the moment of the call. Checking it after the touch could not tell
    // whether the unselecting came before or after the activation.
    b->setCallback([this](engine::RefCounted*) {
        log.push_back(std::string("activate b, selected ") + (b->isSelected() ? "yes" : "no"));
    });
    host.touchDown(kOnA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    host.touchMove(kOnB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    host.touchUp(kOnB);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    EXPECT_EQ(log, std::vector<std::string>{"activate b, selected no"});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu leaves the tree while it is still delivering the end of the touch. The push after
    // the removal reads the captured pointer, so the callback itself has to outlive the removal.
    a->setCallback([this](engine::RefCounted*) {
        menu->removeFromParent();
        log.push_back("removed");
    });
    host.tap(kOnA);
    host.step();
    EXPECT_EQ(log, std::vector<std::string>{"removed"});
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // The same point now reaches the layer below, which shows that the removed menu no longer
    // takes touches.
    host.tap(kOnA);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "under"}));
}

TEST_F(MenuTest, CancelUnselectsWithoutActivating) {
    host.touchDown(kOnA);
    // Cancelling ends the touch while "a" is still selected, the very state in which a normal end
    // would activate it.
    host.touchCancel();
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, ImageItemsShowThePictureOfTheirState) {
    auto* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("ship_a.png"),
                                        Sprite::createWithSpriteFrameName("ship_b.png"),
                                        Sprite::createWithSpriteFrameName("bolt.png"));
    ASSERT_NE(item, nullptr);
    // The size is that of the normal picture, the same 48 x 40 that a plain sprite of this frame
    // has.
    EXPECT_EQ(item->getContentSize(), Size(48, 40));
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    Node* disabled = item->getDisabledImage();
    // Builds one letter for each visible picture, so a result of exactly "s" also proves that the
    // other two are hidden.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (selected->isVisible() ? "s" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    item->unselected();
    EXPECT_EQ(shown(), "n");
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    item->activate();  // disabled items do nothing, and have no call-back here anyway
    item->setEnabled(true);
    EXPECT_EQ(shown(), "n");
    EXPECT_EQ(item->getChildByTag(MenuItemSprite::kSelectedTag), selected);
}

TEST_F(MenuTest, ImageItemFromFilesAndFrames) {
    MenuItemImage* empty = MenuItemImage::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getChildrenCount(), 0u);

    MenuItemImage* files = MenuItemImage::create("images/tiny.png", "images/tiny.jpg");
    ASSERT_NE(files, nullptr);
    // The size comes from the first, normal picture; the jpeg for the selected state is 53 x 19
    // and has no say.
    EXPECT_EQ(files->getContentSize(), Size(37, 21));
    files->setNormalSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ship_b.png"));
    EXPECT_EQ(files->getContentSize(), Size(50, 20));
    // Still two children: the new normal picture took the place of the old one instead of joining
    // it.
    EXPECT_EQ(files->getChildrenCount(), 2u);

    // A missing picture leaves the item without it and is recorded.
    MenuItemImage* missing = MenuItemImage::create("images/absent.png", "");
    // A missing picture does not make creation fail, unlike Sprite::create, which gives null for a
    // missing file.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getNormalImage(), nullptr);
    EXPECT_TRUE(engine::MissingAssets::getInstance()->contains("images/absent.png"));
}

TEST_F(MenuTest, LabelItemSizeZoomAndDisabledColour) {
    auto* label = engine::Label::createWithSystemFont("Go", "Arial", 20);
    std::vector<std::string> calls;
    auto* item = engine::MenuItemLabel::create(
        label, [&calls](engine::RefCounted*) { calls.push_back("go"); });
    EXPECT_EQ(item->getContentSize(), Size(20, 24));
    item->setString("Start");
    // The width follows the text: two letters gave 20 and five give 50, while the height stays 24.
    EXPECT_EQ(item->getContentSize(), Size(50, 24));

    menu->addChild(item);
    item->setPosition(0, -200);  // world (215..265, 215..239)
    host.touchDown(Vec2(240, 227));
    // The zoom is animated, so time must pass with the finger down before the scale reaches 1.2.
    host.advance(0.2);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    host.touchUp(Vec2(240, 227));
    // No frame runs between the release and this check, so the scale has to be restored at once.
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"go"});

    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), engine::Color3B(126, 126, 126));
    item->setEnabled(true);
    // Enabling brings back the colour the label had before the grey of the disabled state.
    EXPECT_EQ(item->getColor(), engine::Color3B::WHITE);
}
