/*
 * Builds the offer dialog for one pack and turns its buttons into actions on the shared order.
 * Creation resets the order in Charging, checks the catalogue, registers the dialog as the order's
 * curLayer and then lays out frame, price, plane art and reward icons. The frame gets the dialog
 * as its delegate: clickBigBtn pays through Charging, and closeAllLayer detaches the dialog from
 * the order before leaving in the way the running battle requires. Because a newer dialog can take
 * over the single order, both methods work from this dialog's own id.
 */
#include "game/rewards/ChargingLayer.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/ChargeModel.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/Charging.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/SingInDailyLayer.h"

namespace {

constexpr int kFrameZ = 5;
constexpr int kPlaneArtZ = 15;
constexpr int kBackdropZ = -2;
constexpr int kVideoLineZ = 45;
constexpr int kPriceZ = 495;
constexpr int kGridZ = 50;
constexpr int kHighlightZ = 10;
constexpr int kInfoZ = 1000;
constexpr float kIconTapSide = 70;
constexpr float kGridAboveLine = 40;

// The same three packs have a row in kPlaneArt. The answer decides both whether art is drawn and
// how the dialog closes, so a new plane pack needs both places changed.
bool isPlanePack(int pack) {
    return pack == 7 || pack == 8 || pack == 30;
}

// Null for an id the catalogue lacks and for an id stored with a null record.
const ChargeModel* packRecord(int pack) {
    const auto* catalogue = MyUtil::getChargeMap();
    const auto found = catalogue->find(pack);
    return found != catalogue->end() ? found->second : nullptr;
}

// The art of a plane pack: pack 30 is pack 7's layout mirrored across the screen.
struct PlaneArt {
    int pack;
    // Part of the resource names: "102" leads to the movements ps102_1 and ps102_2 and to the
    // images ca_ps102.png and plane_102.png.
    const char* plane;
    bool mirrored;
    // The height of the backdrop's top edge, since the backdrop is anchored at its top centre.
    float backdropY;
    engine::Vec2 banner;
    engine::Vec2 card;
    int stars;
    engine::Vec2 starRow;
    engine::Vec2 picture;
};
// The points are written for the unmirrored layout. On a screen 640 wide, pack 30's banner x of
// 110 becomes 530 and its card x of 345 becomes 295.
const PlaneArt kPlaneArt[] = {
    {7, "102", false, 640, {110, 505}, {345, 490}, 3, {345, 530}, {345, 570}},
    {30, "103", true, 640, {110, 505}, {345, 490}, 3, {345, 530}, {345, 570}},
    {8, "101", false, 724, {393, 505}, {140, 490}, 1, {140, 535}, {140, 580}},
};

// The banner's first movement, then its second one on the second's own settings.
engine::Armature* planeBanner(const std::string& plane) {
    engine::Armature* banner = engine::Armature::create("gd_charge_ui");
    const std::string second = "ps" + plane + "_2";
    banner->getAnimation()->setMovementEventCallFunc(
        [second](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE &&
                type != engine::MovementEventType::LOOP_COMPLETE) {
                return;
            }
            armature->getAnimation()->play(second);
            // Without this the end of the second movement would start that movement again. It
            // comes last because `second` belongs to the handler being dropped.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        });
    banner->getAnimation()->play("ps" + plane + "_1");
    return banner;
}

}  // namespace

ChargingLayer* ChargingLayer::createChargingLayerWithIdAndNumber(int packId, int MRId) {
    auto* dialog = new ChargingLayer();
    if (!dialog->initWithIdAndNum(packId, MRId)) {
        // Autorelease has not been called yet, so the reference from new must be given up by hand.
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool ChargingLayer::initWithIdAndNum(int packId, int number) {
    if (!engine::Layer::init()) {
        return false;
    }
    setId(packId);
    setMRId(number);
    Charging* order = Charging::getInstance();
    order->initWithIdAndNum(packId, number, true);
    if (packRecord(packId) == nullptr) {
        return false;
    }
    // Must follow the reset above, which clears curLayer. It also waits for the catalogue check,
    // so the order does not hold a dialog whose creation failed.
    order->curLayer = this;
    addUIByNum(packId);
    return true;
}

void ChargingLayer::addUIByNum(int packId) {
    const ChargeModel* record = packRecord(packId);
    if (record == nullptr) {
        return;
    }
    const PlaneUpgradeBGLayer::RoleMap map{
        {"bg", "mui100_4_1.png"},
        {"top", "mui100_2_1.png"},
        {"bottom", "mui100_3_1.png"},
        {"closeNormalImage", "close1_1.png"},
        {"closeSelectImage", "close1_2.png"},
        {"topEFF", "gdui2_2"},
        {"bottomEFF", "gdui3_2"},
        {"title", "mui100_1_1.png"},
        {"titleTXT", record->title},
        {"btnNormalImage", "mui_bnt1_1.png"},
        {"btnSelectImage", "mui_bnt1_2.png"},
        {"1", "mui_txt1_10.png"},
        {"2", "mui_txt1_10.png"},
        {"btnEFF", "gdui4_1"},
    };
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(static_cast<float>(record->num), map);
    if (frame == nullptr) {
        return;
    }
    addChild(frame, kFrameZ);
    frame->delegate = this;
    // A frame without a button menu gives the origin, and the price line and the grid are then
    // measured from there.
    const engine::Vec2 button =
        frame->bigButtonMenu != nullptr ? frame->bigButtonMenu->getPosition() : engine::Vec2();
    const engine::Vec2 line = button + engine::Vec2(0, 100);
    addPriceLine(frame, button);

    if (isPlanePack(packId)) {
        addPlaneArt(frame);
    }
    // A copy, because the record is const and addsp takes its list by non-const reference.
    engine::RefVector<Items> entries = record->gpsid;
    std::vector<engine::Sprite*> icons;
    engine::Size cellSize;
    addsp(entries, icons, cellSize);
    // The reset in initWithIdAndNum emptied the order's items, so they are filled again here.
    Charging::getInstance()->items = record->gpsid;

    // The count is that of the icons made and not of the entries, since addsp skips an entry
    // without an icon.
    engine::Layer* grid = SingInDailyLayer::getLayerByVectorAndSize(icons, cellSize, record->col,
                                                                    static_cast<int>(icons.size()));
    // With the button at y 200 and a grid 150 high this gives 200 + 100 + 40 + 150 = 490.
    grid->setPositionY(line.y + kGridAboveLine + grid->getContentSize().height);
    frame->addChild(grid, kGridZ);
}

void ChargingLayer::addPriceLine(engine::Node* frame, const engine::Vec2& button) {
    // The top-up shows a line about the video where other packs show a price.
    if (getId() == pack_id::kTopUp) {
        engine::Label* video =
            engine::Label::createWithSystemFont("Watch the video to get", "Arial", 20);
        video->setColor(engine::Color3B(255, 255, 255));
        video->setPosition(button + engine::Vec2(0, 100));
        frame->addChild(video, kVideoLineZ);
        return;
    }
    engine::Sprite* diamond = FrameSprite::orEmpty("main_ui_diamonds.png");
    // Anchored at its left edge, so the offsets count from there: the diamond starts 50 left of
    // the button's position, and the price is placed 65 further on, 15 to its right.
    diamond->setAnchorPoint(engine::Vec2(0, 0.5f));
    diamond->setPosition(button + engine::Vec2(-50, 90));
    frame->addChild(diamond, kPriceZ);
    // The price comes from YiJie, which also takes the payment in Charging::PayMoney, and not from
    // the pack record.
    engine::Sprite* price = Tools::getNumStrWithPlist(
        "x" + std::to_string(YiJie::getPackPrice(getId())), "num5_%s.png");
    price->setPosition(diamond->getPosition() + engine::Vec2(65, -1));
    frame->addChild(price, kPriceZ);
}

// Draws the one row of kPlaneArt that matches this pack. The backdrop goes into the frame at -2,
// while the other pieces join the dialog at 15, above the frame's 5.
void ChargingLayer::addPlaneArt(engine::Node* frame) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    for (const PlaneArt& art : kPlaneArt) {
        if (art.pack != getId()) {
            continue;
        }
        // Mirroring changes x alone; the art itself is not flipped, just moved to the other side.
        const auto at = [&art, width](const engine::Vec2& point) {
            return art.mirrored ? engine::Vec2(width - point.x, point.y) : point;
        };
        const std::string plane = art.plane;
        engine::Sprite* backdrop = FrameSprite::orEmpty("ca_psbg.png");
        backdrop->setAnchorPoint(engine::Vec2(0.5f, 1));
        backdrop->setPosition(width / 2, art.backdropY);
        frame->addChild(backdrop, kBackdropZ);

        engine::Armature* banner = planeBanner(plane);
        banner->setPosition(at(art.banner));
        addChild(banner, kPlaneArtZ);
        engine::Sprite* card = FrameSprite::orEmpty("ca_ps" + plane + ".png");
        card->setPosition(at(art.card));
        addChild(card, kPlaneArtZ);
        engine::Node* stars = getStarNodeByNum(art.stars);
        stars->setPosition(at(art.starRow));
        addChild(stars, kPlaneArtZ);
        engine::Sprite* picture = FrameSprite::orEmpty("plane_" + plane + ".png");
        picture->setPosition(at(art.picture));
        addChild(picture, kPlaneArtZ);
    }
}

void ChargingLayer::addsp(engine::RefVector<Items>& entries, std::vector<engine::Sprite*>& icons,
                          engine::Size& cellSize) {
    for (const Items* entry : entries) {
        // The same replacement of id 0 as in Charging::collectRewards, so the icon matches what is
        // granted. The random id 9999 is passed on as it is, because the draw happens at the
        // grant.
        const int reward = entry->pid == 0 ? getMRId() : entry->pid;
        const int type = entry->type;
        IconSprite* icon = LotteryDrawLayer::getSpriteByTypeAndPidAndNum(type, reward, entry->num);
        // An entry of a kind the icons do not know shows nothing.
        if (icon == nullptr) {
            continue;
        }
        // Reward and type are captured by value, as the loop's variables are gone when the tap
        // comes. The parent is looked up at the tap, since the dialog has none yet while it is
        // being built.
        engine::MenuItem* tap = engine::MenuItem::create([this, reward, type](engine::RefCounted*) {
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            engine::Node* parent = getParent();
            ElementInfo* info = ElementInfo::createWithPid(reward, type);
            if (parent != nullptr && info != nullptr) {
                info->setPosition(0, 0);
                parent->addChild(info, kInfoZ);
            }
        });
        tap->setContentSize(engine::Size(kIconTapSide, kIconTapSide));
        tap->setPosition(0, 0);
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(tap);
        icon->addChild(menu);

        // An icon without a picture counts as size zero, and its highlight then sits at the icon's
        // origin.
        const engine::Size picture =
            icon->iconSprite != nullptr ? icon->iconSprite->getContentSize() : engine::Size();
        if (entry->highlight) {
            engine::Sprite* mark = FrameSprite::orEmpty("zsimg1.png");
            mark->setPosition(picture.width / 2, picture.height / 2);
            icon->addChild(mark, kHighlightZ);
        }
        icons.push_back(icon);
        // Overwritten by every icon made, so the last one sets the cell size; with no icons the
        // caller's value stays.
        cellSize = picture;
    }
}

engine::Node* ChargingLayer::getStarNodeByNum(int n) {
    engine::Node* row = engine::Node::create();
    row->addChild(FrameSprite::orEmpty("fjji.png"));
    for (int i = 0; i < n; ++i) {
        engine::Sprite* star = FrameSprite::orEmpty("planetype_2.png");
        // Counts back from the last star at x 0: three stars 20 wide stand at -40, -20 and 0, and
        // a single star at 0.
        star->setPositionX(star->getContentSize().width * static_cast<float>(i - (n - 1)));
        row->addChild(star);
    }
    return row;
}

void ChargingLayer::closeAllLayer(engine::Node*) {
    // Whoever asks (the frame's button, the failed order) may hold the last other reference.
    const engine::RefPtr<ChargingLayer> held(this);
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Done before all branches, so that an order still settling can no longer reach a dialog that
    // is going away.
    Charging::getInstance()->forgetLayer(this);
    PlaneLayer* battle = Charging::runningBattle();
    // A plane pack closes without resuming the battle or starting a countdown, even while a battle
    // runs.
    if (battle == nullptr || isPlanePack(id)) {
        removeFromParent();
        if (battle == nullptr && isPlanePack(id)) {
            // The start page's carousel goes back to the plane the player owns.
            if (auto* page = dynamic_cast<ShouYeLayer*>(
                    UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag))) {
                page->ScrollFirstPlane();
            }
        }
        return;
    }
    // Turning down the revive ends the battle: it is resumed first and then shows its result.
    if (id == pack_id::kRevive) {
        PlaneLayer::resume(battle);
        battle->gameOverResultDialog();
        removeFromParent();
        return;
    }
    // The dialog itself stays on screen to carry the countdown, but its frame and buttons go now,
    // so the offer cannot be used while the countdown runs.
    removeAllChildren();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Armature* countdown = engine::Armature::create("war_eff_c");
    countdown->setPosition(visible.width / 2, visible.height / 2);
    addChild(countdown);
    AudioUtil::playEffect("countdown", false, 1, 0, 1);
    countdown->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            // The countdown is a child of this dialog, so removing the dialog could free it while
            // its own handler is still running.
            const engine::RefPtr<ChargingLayer> held(this);
            removeFromParent();
            // Looked up again, because the battle may have ended during the countdown.
            if (PlaneLayer* still = Charging::runningBattle()) {
                still->onResultValue(kResumeAfterPack);
            }
        });
    countdown->getAnimation()->play("wareff_c1");
}

void ChargingLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    Charging* order = Charging::getInstance();
    // An order is charged once: taps while it settles buy nothing more.
    if (order->isSettling()) {
        return;
    }
    // This button buys this dialog's pack, even after a newer dialog took the order.
    if (order->curLayer != this) {
        const ChargeModel* record = packRecord(getId());
        if (record == nullptr) {
            return;
        }
        order->initWithIdAndNum(getId(), getMRId(), true);
        // Set after the reset, which clears both the dialog and the items. PayMoney sends the
        // order's id and not the dialog's, so without this reload the newer dialog's pack would be
        // bought.
        order->curLayer = this;
        order->items = record->gpsid;
    }
    order->PayMoney();
}
