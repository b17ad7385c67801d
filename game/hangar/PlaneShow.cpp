/*
 * Runs a carousel of plane previews in which one page is shown and fires while the others are
 * hidden and silent. initScrollview collects the previews, borrowing those kept by the title
 * screen where it can, and then brings the stored page up. Swipes and arrow taps both go through
 * turn, which hides the previews, moves the page number and lets updatePage restart the fire, the
 * fade, the description and the saved choice. The page number counts from 1 and is the state that
 * these steps share, so it must be changed after planeFade and before updatePage.
 */
#include "game/hangar/PlaneShow.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ControlButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/UIScene.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kSuperSkillState = 4;
constexpr float kFadeSeconds = 0.5f;
constexpr int kScrollViewZOrder = 5;
constexpr float kPlaneY = 276;
constexpr int kFirstPlane = 100;
constexpr int kArrowZOrder = 200;
constexpr int kDescriptionZOrder = 3;
constexpr int kPlateTag = 1;
constexpr int kDescriptionTag = 2;
constexpr int kPriceTag = 123;
constexpr int kOfferZOrder = 500;
constexpr int kOfferNumber = 100;
constexpr float kLockSide = 50;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// Owning a plane means having it in the equipment list. This is separate from the gold unlock
// below: the lock tap and the pack offers ask this, the description panel and the stored page ask
// the other.
bool owned(int fid) {
    const auto* list = MyUtil::getEquipmentsList(false);
    return list->find(fid) != list->end();
}

// The first plane needs no flag. Any other is unlocked by its own settings key, such as
// unlockgp_102 for plane 102, and counts as locked while the key is absent.
bool unlockedForGold(int fid) {
    return fid == kFirstPlane ||
           settings()->getBoolForKey("unlockgp_" + std::to_string(fid), false);
}

// The title screen's previews, which outlive every carousel; null without a title screen.
std::map<int, engine::Node*>* titleShowcase() {
    auto* title =
        dynamic_cast<FirstShowLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
    return title != nullptr ? &title->planeShowcase : nullptr;
}

}  // namespace

PlaneShow::~PlaneShow() {
    // Gives back the reference that initScrollview took for each entry of pages. Previews that the
    // title screen also retains survive this.
    for (PlaneDisplayLayer* preview : pages) {
        preview->release();
    }
}

bool PlaneShow::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    initScrollview();
    return true;
}

void PlaneShow::initScrollview() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The fire timers measure their animation with the first measuring bullet only.
    engine::RefVector<Bullet>& measuring = Tools::getInstance()->measureBullets;
    if (measuring.empty()) {
        if (Bullet* bullet = Bullet::createWithArmatureName("pb_class_a")) {
            measuring.pushBack(bullet);
        }
    }
    // Pages are not in id order: page 2 is plane 102, page 3 is plane 103 and page 4 is plane 101.
    pageFids = {100, 102, 103, 101};
    pageCount = static_cast<int>(pageFids.size());
    page = settings()->getIntegerForKey("page", 1);
    // A stored page that names no plane (a bought plane outside the carousel) shows the first.
    if (page < 1 || page > pageCount) {
        page = 1;
    }
    scrollView = engine::ScrollView::create(engine::Size(visible.width, 813));
    std::map<int, engine::Node*>* showcase = titleShowcase();
    for (int index = 0; index < pageCount; ++index) {
        // The showcase is keyed from 0, one less than the page number. Looking up a missing key
        // inserts a null entry, which fails the cast and leads to a new preview below.
        auto* preview =
            showcase != nullptr ? dynamic_cast<PlaneDisplayLayer*>((*showcase)[index]) : nullptr;
        if (preview == nullptr) {
            preview = PlaneDisplayLayer::createWithFid(pageFids[index],
                                                       engine::Vec2(visible.width * 0.5f, kPlaneY));
            if (preview == nullptr) {
                continue;
            }
            if (showcase != nullptr) {
                // This reference belongs to the title's map and keeps the preview for the next
                // carousel. The one taken further down belongs to pages, and the destructor
                // returns only that.
                preview->retain();
                // Whatever else the title held there is let go, not leaked.
                if ((*showcase)[index] != nullptr) {
                    (*showcase)[index]->release();
                }
                (*showcase)[index] = preview;
            }
        }
        preview->setPosition(0, 0);
        // All previews start transparent and hidden; updatePageEffect later reveals the chosen
        // one.
        preview->setOpacity(0);
        preview->setVisible(false);
        // A preview still on the carousel of an earlier start page moves over.
        preview->removeFromParent();
        scrollView->addChild(preview);
        // Keeps the preview alive for pages even if a later carousel takes it out of this scroll
        // view.
        preview->retain();
        pages.push_back(preview);
    }
    scrollView->setContentSize(engine::Size(visible.width, 593));
    scrollView->setPosition(0, 10);
    // Paging is done by the listener of addEventLis, so the scroll view must not react to drags
    // itself.
    scrollView->setTouchEnabled(false);
    addChild(scrollView, kScrollViewZOrder);
    Tools::changeAllCas(this);
    addArrows();
    // Has to come before updatePlaneDes, which does nothing while descNode is null.
    addDescription();
    scrollView->unscheduleAllCallbacks();
    currentPageOpenFire();
    updatePageEffect();
    updatePlaneDes();
    // Stores the start page even when its plane is still locked, so a stored number that was out
    // of range is replaced by 1.
    saveChoice(true);
}

void PlaneShow::addArrows() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float y = visible.height * 0.5f + 30;
    for (const int tag : {kLeftArrowTag, kRightArrowTag}) {
        engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName("fjbt1.png");
        engine::Scale9Sprite* lit = engine::Scale9Sprite::createWithSpriteFrameName("fjbt1.png");
        if (normal == nullptr || lit == nullptr) {
            continue;
        }
        // Both arrows use the same picture, so the right one is turned round, in its normal and
        // its lit state alike.
        if (tag == kRightArrowTag) {
            normal->setRotation(180);
            lit->setRotation(180);
        }
        engine::ControlButton* arrow = engine::ControlButton::create(normal);
        arrow->setBackgroundSpriteForState(lit, engine::ControlButton::State::HIGH_LIGHTED);
        arrow->setPreferredSize(engine::Size(48, 84));
        arrow->setPosition(tag == kLeftArrowTag ? 70 : visible.width - 70, y);
        arrow->setTag(tag);
        arrow->addTargetWithActionForControlEvents(
            this,
            [this](engine::RefCounted* sender, engine::ControlButton::EventType event) {
                touchButtonUpInside(sender, event);
            },
            engine::ControlButton::EventType::TOUCH_UP_INSIDE);
        // One pulse takes a second: half a second to fade in and grow to 1.8, half a second to
        // fade out and shrink to 1. The scales are absolute targets, so repeating the pulse does
        // not make the arrow drift in size.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(kFadeSeconds),
                                  engine::ScaleTo::create(kFadeSeconds, 1.8f), nullptr),
            engine::Spawn::create(engine::FadeOut::create(kFadeSeconds),
                                  engine::ScaleTo::create(kFadeSeconds, 1.0f), nullptr),
            nullptr)));
        addChild(arrow, kArrowZOrder);
    }
}

void PlaneShow::addDescription() {
    descNode = engine::Node::create();
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("fjbg.png");
    if (plate != nullptr) {
        const engine::Size size = plate->getContentSize();
        plate->setPosition(size.width / 2, size.height / 2);
        // The last argument is the tag and must equal kPlateTag, because updatePlaneDes removes
        // every child of the panel with another tag.
        descNode->addChild(plate, 1, 1);
        descNode->setContentSize(size);
    }
    descNode->setPosition(10, 115);
    addChild(descNode, kDescriptionZOrder);
}

void PlaneShow::touchButtonUpInside(engine::RefCounted* sender,
                                    engine::ControlButton::EventType /*event*/) {
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    // The pulse changes only the opacity, so an arrow at its faintest still counts as visible and
    // can be tapped.
    if (arrow == nullptr || !arrow->isVisible()) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    turn(arrow->getTag() == kLeftArrowTag ? -1 : 1);
}

// Plane 102 falls under the default and costs 50000. Plane 100 would too, but it is always
// unlocked, so the panel does not ask for its price.
int PlaneShow::unlockPrice(int fid) {
    switch (fid) {
        case 101:
            return 300000;
        case 103:
            return 150000;
        default:
            return 50000;
    }
}

// The count is the last two digits of the id, except that 2 is raised to 3. Plane 101 gets one
// star, planes 102 and 103 get three each.
int PlaneShow::typeStars(int fid) {
    const int stars = fid % 100;
    return stars == 2 ? 3 : stars;
}

void PlaneShow::updatePlaneDes() {
    const PlaneDisplayLayer* shown = currentPreview();
    if (shown == nullptr || descNode == nullptr) {
        return;
    }
    const int fid = shown->getM_NUM();
    // The children are collected first and removed afterwards, since removing them inside the
    // first loop would change the list being walked.
    std::vector<engine::Node*> stale;
    for (engine::Node* child : descNode->getChildren()) {
        if (child->getTag() != kPlateTag) {
            stale.push_back(child);
        }
    }
    for (engine::Node* child : stale) {
        child->removeFromParent();
    }
    // A locked plane gets its price and unlock button, an unlocked one its name and type. An
    // unlocked plane without a weapon record leaves the bare plate.
    if (!unlockedForGold(fid)) {
        addPrice(fid);
    } else if (MyUtil::getWPById(fid) != nullptr) {
        addUnlockedDescription(fid);
    }
}

void PlaneShow::addUnlockedDescription(int fid) {
    const engine::Size panel = descNode->getContentSize();
    engine::Sprite* name = FrameSprite::orEmpty("plane_" + std::to_string(fid) + ".png");
    const engine::Size nameSize = name->getContentSize();
    name->setPosition(panel.width / 2 - nameSize.width / 2, panel.height - nameSize.height - 10);
    descNode->addChild(name, 2, kDescriptionTag);
    engine::Sprite* description = FrameSprite::orEmpty("planedes_" + std::to_string(fid) + ".png");
    description->setPosition(panel.width / 2, description->getContentSize().height + 10);
    descNode->addChild(description, 2, kDescriptionTag);
    const float y = panel.height - nameSize.height - 10;
    engine::Sprite* label = FrameSprite::orEmpty("fjji.png");
    label->setPosition(panel.width / 2 + 20, y);
    descNode->addChild(label, 2, kDescriptionTag);
    // Marks start 5 to the right of the label's width and each moves the next by its own width
    // plus 5. With marks 20 wide, three of them stand at x, x + 25 and x + 50.
    float x = panel.width / 2 + 20 + label->getContentSize().width + 5;
    // The first plane has 0 type stars by its id, so it shows a single picture of its own instead.
    if (fid == kFirstPlane) {
        engine::Sprite* mark = FrameSprite::orEmpty("fjB.png");
        mark->setPosition(x, y);
        descNode->addChild(mark, 2, kDescriptionTag);
        return;
    }
    for (int star = 0; star < typeStars(fid); ++star) {
        engine::Sprite* mark = FrameSprite::orEmpty("planetype_2.png");
        mark->setPosition(x, y);
        descNode->addChild(mark, 2, kDescriptionTag);
        x += mark->getContentSize().width + 5;
    }
}

void PlaneShow::addPrice(int fid) {
    const engine::Size panel = descNode->getContentSize();
    engine::Sprite* currency = FrameSprite::orEmpty("main_ui_diamonds.png");
    currency->setPosition(panel.width / 2 - 80, panel.height / 2);
    descNode->addChild(currency, 2);
    engine::Label* price =
        engine::Label::createWithSystemFont(std::to_string(unlockPrice(fid)), "Arial", 20);
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(panel.width / 2 - 60, panel.height / 2);
    descNode->addChild(price, 2, kPriceTag);
    // Each button state gets its own caption sprite, because a node can have only one parent.
    auto captioned = [](const char* frame) {
        engine::Sprite* image = FrameSprite::orEmpty(frame);
        engine::Sprite* caption = FrameSprite::orEmpty("mui_txt2_3.png");
        caption->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
        image->addChild(caption);
        return image;
    };
    engine::MenuItemSprite* unlock =
        engine::MenuItemSprite::create(captioned("mui_bnt2_1.png"), captioned("mui_bnt2_2.png"),
                                       [this, fid](engine::RefCounted*) { unlockForGold(fid); });
    unlock->setPosition(panel.width / 2 + 80, panel.height / 2);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(unlock);
    // With the menu at the origin, the button's position is measured from the panel's corner.
    menu->setPosition(0, 0);
    descNode->addChild(menu, 2, "menu2");
}

void PlaneShow::unlockForGold(int fid) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    const int price = unlockPrice(fid);
    // Gold equal to the price is enough: plane 102 can be unlocked with 50000, while 49999 opens
    // the top-up offer and changes nothing else.
    if (MyUtil::getUserGold() < price) {
        if (ChargingLayer* offer =
                ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kTopUp, kOfferNumber)) {
            addChild(offer, kOfferZOrder);
        }
        return;
    }
    // The plane's flag is checked before the gold is taken: no payment without its plane.
    if (!settings()->canFlush() || !MyUtil::addUserGold(-price)) {
        return;
    }
    settings()->setBoolForKey("unlockgp_" + std::to_string(fid), true);
    settings()->flush();
    // Redraws the panel so that the price and the button give way to the plane's description.
    updatePlaneDes();
}

void PlaneShow::openPlanePack(int fid, engine::Node* parent) {
    if (parent == nullptr) {
        return;
    }
    if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
            ChoosePlaneLayer::planePackOf(fid), kOfferNumber)) {
        parent->addChild(offer, kOfferZOrder);
    }
}

// Returns true only when the tap was used up by opening the pack. The lock area is a square of 50
// centred on the plane: at a visible width of 640 it spans x 295 to 345 and y 251 to 301. Taps on
// an owned plane are left to the swipe handling.
bool PlaneShow::openPackOnLockTap(engine::Touch* touch) {
    const PlaneDisplayLayer* shown = currentPreview();
    if (shown == nullptr) {
        return false;
    }
    const int fid = shown->getM_NUM();
    const float left = engine::Director::getInstance()->getVisibleSize().width * 0.5f - 25;
    const engine::Vec2 at = touch->getLocation();
    const bool onLock = at.x >= left && at.x <= left + kLockSide && at.y >= kPlaneY - 25 &&
                        at.y <= kPlaneY - 25 + kLockSide;
    if (!onLock || owned(fid)) {
        return false;
    }
    openPlanePack(fid, getParent());
    return true;
}

// Offers the pack of the shown plane over the start page, not over this layer's parent as the lock
// tap does. Without a start page, or with an owned plane, nothing opens.
void PlaneShow::judgeBuyPlane() {
    const PlaneDisplayLayer* shown = currentPreview();
    if (shown != nullptr && !owned(shown->getM_NUM())) {
        openPlanePack(shown->getM_NUM(),
                      UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    }
}

engine::Node* PlaneShow::getNeedNodeById(int pageNumber) {
    engine::Node* node = engine::Node::create();
    // Page 0 or a negative one turns into a huge unsigned index, so the single comparison below
    // rejects numbers on both sides of the range. The caller then gets an empty node, not null.
    const std::size_t index = static_cast<std::size_t>(pageNumber - 1);
    if (index >= pageFids.size()) {
        return node;
    }
    const int fid = pageFids[index];
    node->addChild(FrameSprite::orEmpty("ps" + std::to_string(fid) + ".png"));
    if (!owned(fid)) {
        node->addChild(FrameSprite::orEmpty("ps_key2.png"));
    }
    Tools::changeAllCas(node);
    return node;
}

// These indexes do not follow the carousel: index 2 is plane 101 here, while page 2 is plane 102.
// Planes 100 and 103 each answer to two indexes, and an index outside 1 to 6 gives an empty name.
std::string PlaneShow::getNameByIndex(int index) {
    switch (index) {
        case 1:
        case 6:
            return "pid_100.png";
        case 2:
            return "pid_101.png";
        case 3:
            return "pid_102.png";
        case 4:
        case 5:
            return "pid_103.png";
        default:
            return "";
    }
}

// The unsigned index makes a page below 1 fail the size check as well, so callers get null for any
// page without a preview and have to test for it.
PlaneDisplayLayer* PlaneShow::currentPreview() const {
    const std::size_t index = static_cast<std::size_t>(page - 1);
    return index < pages.size() ? pages[index] : nullptr;
}

void PlaneShow::addEventLis() {
    // A second call keeps the existing listener, as two of them would turn two pages for one
    // swipe.
    if (touchListener != nullptr) {
        return;
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The lock is asked first. Returning false after it opened a pack leaves the touch
        // unclaimed, so the same finger cannot also turn the page.
        if (openPackOnLockTap(touch)) {
            return false;
        }
        const engine::Vec2 at = touch->getLocation();
        const float bottom = scrollView->getPositionY();
        // The area reaches 200 above the scroll view's content: from y 10 up to 10 + 593 + 200 =
        // 803.
        const float top = bottom + scrollView->getContentSize().height + 200;
        return at.x >= 0 && at.x <= engine::Director::getInstance()->getVisibleSize().width &&
               at.y >= bottom && at.y <= top;
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Only the movement of this one event is compared, nothing is summed up over the drag.
        const float moved = touch->getDelta().x;
        if (std::abs(moved) <= kSwipeDistance || !pagingEnabled) {
            return;
        }
        // Closed here and opened again when the fade-in ends, so a long swipe turns one page and
        // not one for each move event. A movement to the right goes to the previous page.
        pagingEnabled = false;
        turn(moved > 0 ? -1 : 1);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void PlaneShow::removeEventLis() {
    // Silences all previews, the shown one included. addEventLis does not start the fire again;
    // that takes currentPageOpenFire.
    for (PlaneDisplayLayer* preview : pages) {
        preview->closeShoot();
        if (MyPlane* plane = preview->getMyPlane()) {
            plane->setLauchBullet(false);
        }
    }
    if (touchListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        // Cleared so that addEventLis can register a new listener.
        touchListener = nullptr;
    }
}

void PlaneShow::currentPageOpenFire() {
    PlaneDisplayLayer* shown = currentPreview();
    for (PlaneDisplayLayer* preview : pages) {
        MyPlane* plane = preview->getMyPlane();
        // A plane still in its super skill is first put back to ordinary fire, host and both
        // wingmen alike. This comes before the start below, so the shown plane opens fire in its
        // ordinary state.
        if (plane != nullptr && plane->planeState == kSuperSkillState) {
            plane->planeState = 0;
            plane->host->Ordinary();
            plane->leftWingman->Ordinary();
            plane->rightWingman->Ordinary();
            plane->finishAb();
        }
        if (preview == shown) {
            preview->startShoot();
            if (plane != nullptr) {
                plane->setLauchBullet(true);
            }
            continue;
        }
        preview->closeShoot();
        if (plane != nullptr) {
            plane->planeState = 0;
            plane->setLauchBullet(false);
        }
    }
}

void PlaneShow::updatePageEffect() {
    PlaneDisplayLayer* shown = currentPreview();
    if (shown == nullptr) {
        return;
    }
    shown->setVisible(true);
    // Swipes are accepted again only after the half second of fading in, because the callback is
    // the last step of the sequence.
    shown->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFadeSeconds),
        engine::CallFunc::create([this] { pagingEnabled = true; }), nullptr));
}

void PlaneShow::scrollToFirstPlane() {
    // Already on the first page, the call changes nothing, so neither the sound nor the fade is
    // repeated.
    if (page == 1) {
        return;
    }
    pagingEnabled = false;
    planeFade();
    page = 1;
    updatePage();
}

// Works on the page number as it stands, so callers run it before they change the page. It leaves
// all previews hidden and transparent, and the new one stays so until updatePageEffect runs.
void PlaneShow::planeFade() {
    if (PlaneDisplayLayer* shown = currentPreview()) {
        shown->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                  engine::Hide::create(), nullptr));
    }
    for (PlaneDisplayLayer* preview : pages) {
        preview->setOpacity(0);
        preview->setVisible(false);
    }
}

void PlaneShow::turn(int step) {
    planeFade();
    page += step;
    // The carousel is a ring: with four pages, a step forward from 4 gives 5 and wraps to 1, and a
    // step back from 1 gives 0 and wraps to 4.
    if (page < 1) {
        page = pageCount;
    } else if (page > pageCount) {
        page = 1;
    }
    updatePage();
}

void PlaneShow::updatePage() {
    scrollView->unscheduleAllCallbacks();
    currentPageOpenFire();
    updatePageEffect();
    AudioUtil::playEffect("qhuan", false, 1, 0, 1);
    updatePlaneDes();
    saveChoice(false);
}

// Two settings are kept apart. The page is stored only for an unlocked plane unless always is set,
// so browsing past locked planes leaves the last unlocked page as the next start. The plane id
// under currgfid follows whatever is shown, locked or not.
void PlaneShow::saveChoice(bool always) {
    const PlaneDisplayLayer* shown = currentPreview();
    if (shown == nullptr) {
        return;
    }
    const int fid = shown->getM_NUM();
    if (always || unlockedForGold(fid)) {
        settings()->setIntegerForKey("page", page);
        settings()->flush();
    }
    settings()->setIntegerForKey("currgfid", fid);
    settings()->flush();
}
