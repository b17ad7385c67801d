#include "PlaneShow.h"

#include <cmath>
#include <map>
#include <string>

#include "AudioUtil.h"
#include "Bullet.h"
#include "FirstShowLayer.h"
#include "HostPlane.h"
#include "MyPlane.h"
#include "PlaneDisplayLayer.h"
#include "Tools.h"
#include "UIScene.h"
#include "Wingman.h"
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
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr int kSuperSkillState = 4;
constexpr float kFadeSeconds = 0.5f;
constexpr int kScrollViewZOrder = 5;
constexpr float kPlaneY = 276;
constexpr int kFirstPlane = 100;
constexpr int kArrowZOrder = 200;
constexpr int kDescriptionZOrder = 3;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// The title screen's previews, which outlive every carousel; null without a title screen.
std::map<int, engine::Node*>* titleShowcase() {
    auto* title =
        dynamic_cast<FirstShowLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
    return title != nullptr ? &title->planeShowcase : nullptr;
}

}  // namespace

PlaneShow::~PlaneShow() {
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
        auto* preview =
            showcase != nullptr ? dynamic_cast<PlaneDisplayLayer*>((*showcase)[index]) : nullptr;
        if (preview == nullptr) {
            preview = PlaneDisplayLayer::createWithFid(pageFids[index],
                                                       engine::Vec2(visible.width * 0.5f, kPlaneY));
            if (preview == nullptr) {
                continue;
            }
            if (showcase != nullptr) {
                preview->retain();
                // Whatever else the title held there is let go, not leaked.
                if ((*showcase)[index] != nullptr) {
                    (*showcase)[index]->release();
                }
                (*showcase)[index] = preview;
            }
        }
        preview->setPosition(0, 0);
        preview->setOpacity(0);
        preview->setVisible(false);
        // A preview still on the carousel of an earlier start page moves over.
        preview->removeFromParent();
        scrollView->addChild(preview);
        preview->retain();
        pages.push_back(preview);
    }
    scrollView->setContentSize(engine::Size(visible.width, 593));
    scrollView->setPosition(0, 10);
    scrollView->setTouchEnabled(false);
    addChild(scrollView, kScrollViewZOrder);
    Tools::changeAllCas(this);
    addArrows();
    addDescription();
    scrollView->unscheduleAllCallbacks();
    currentPageOpenFire();
    updatePageEffect();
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
        descNode->addChild(plate, 1, 1);
        descNode->setContentSize(size);
    }
    descNode->setPosition(10, 115);
    addChild(descNode, kDescriptionZOrder);
}

void PlaneShow::touchButtonUpInside(engine::RefCounted* sender,
                                    engine::ControlButton::EventType /*event*/) {
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    if (arrow == nullptr || !arrow->isVisible()) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    turn(arrow->getTag() == kLeftArrowTag ? -1 : 1);
}

PlaneDisplayLayer* PlaneShow::currentPreview() const {
    const std::size_t index = static_cast<std::size_t>(page - 1);
    return index < pages.size() ? pages[index] : nullptr;
}

void PlaneShow::addEventLis() {
    if (touchListener != nullptr) {
        return;
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = touch->getLocation();
        const float bottom = scrollView->getPositionY();
        const float top = bottom + scrollView->getContentSize().height + 200;
        return at.x >= 0 && at.x <= engine::Director::getInstance()->getVisibleSize().width &&
               at.y >= bottom && at.y <= top;
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const float moved = touch->getDelta().x;
        if (std::abs(moved) <= kSwipeDistance || !pagingEnabled) {
            return;
        }
        pagingEnabled = false;
        turn(moved > 0 ? -1 : 1);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void PlaneShow::removeEventLis() {
    for (PlaneDisplayLayer* preview : pages) {
        preview->closeShoot();
        if (MyPlane* plane = preview->getMyPlane()) {
            plane->setLauchBullet(false);
        }
    }
    if (touchListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
}

void PlaneShow::currentPageOpenFire() {
    PlaneDisplayLayer* shown = currentPreview();
    for (PlaneDisplayLayer* preview : pages) {
        MyPlane* plane = preview->getMyPlane();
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
    shown->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFadeSeconds),
        engine::CallFunc::create([this] { pagingEnabled = true; }), nullptr));
}

void PlaneShow::scrollToFirstPlane() {
    if (page == 1) {
        return;
    }
    pagingEnabled = false;
    planeFade();
    page = 1;
    updatePage();
}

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
    saveChoice(false);
}

void PlaneShow::saveChoice(bool always) {
    const PlaneDisplayLayer* shown = currentPreview();
    if (shown == nullptr) {
        return;
    }
    const int fid = shown->getM_NUM();
    if (always || fid == kFirstPlane ||
        settings()->getBoolForKey("unlockgp_" + std::to_string(fid), false)) {
        settings()->setIntegerForKey("page", page);
        settings()->flush();
    }
    settings()->setIntegerForKey("currgfid", fid);
    settings()->flush();
}
