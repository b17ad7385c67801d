/*
 * Builds a scene from several kinds of drawing node and checks the text that the host dumps for
 * it. The nodes are built and their states changed before the dump is taken, and each expected
 * piece may then be found anywhere in the text.
 */
#include "NodesFixture.h"
#include "engine/scene/ControlButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;

namespace {

class DumpTest : public NodesFixture {};

}  // namespace

TEST_F(DumpTest, DrawingNodesShowWhatTheyDraw) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("ship_b.png");
    sprite->setPosition(10, 20);
    scene->addChild(sprite, 1, 7);
    scene->addChild(engine::Label::createWithSystemFont("Hi there", "Arial", 18), 2);
    auto* menu = engine::Menu::create(
        engine::MenuItemSprite::create(Sprite::createWithSpriteFrameName("ship_a.png"), nullptr),
        nullptr);
    scene->addChild(menu, 3);
    auto* button =
        engine::ControlButton::create(engine::Scale9Sprite::createWithSpriteFrameName("bolt.png"));
    button->setPreferredSize(engine::Size(85, 92));
    button->setEnabled(false);
    scene->addChild(button, 4);
    auto* bar = engine::ProgressTimer::create(Sprite::create("images/tiny.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setPercentage(25);
    scene->addChild(bar, 5);
    // The menu's first child is the item made above; it is disabled so that enabled=false shows up
    // in the dump.
    auto* item = static_cast<engine::MenuItem*>(menu->getChildren().at(0));
    item->setEnabled(false);

    const std::string dump = host.dumpTree();
    // Pieces that begin with a space leave out the start of their line, and the newline at the end
    // means nothing may follow the last field. The background's position (42.50,46.00) is half of
    // 85 x 92, the centre of the button.
    const char* expected[] = {
        "Sprite tag=7 z=1 pos=(10.00,20.00) size=50.00x20.00 anchor=(0.50,0.50) frame=ship_b.png\n",
        " text=\"Hi there\" font=Arial fontSize=18.00\n",
        "MenuItemSprite z=0 pos=(0.00,0.00) size=48.00x40.00 anchor=(0.50,0.50) enabled=false\n",
        " frame=ship_a.png\n",
        " state=disabled preferredSize=85.00x92.00\n",
        "Scale9Sprite z=0 pos=(42.50,46.00) size=85.00x92.00 anchor=(0.50,0.50) frame=bolt.png "
        "preferredSize=85.00x92.00\n",
        " type=bar percentage=25.00 midpoint=(0.50,0.50) barChangeRate=(1.00,1.00) "
        "sprite=[texture=images/tiny.png]\n",
    };
    for (const char* line : expected) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
    }
    // The same tree dumps the same text.
    EXPECT_EQ(host.dumpTree(), dump);
}
