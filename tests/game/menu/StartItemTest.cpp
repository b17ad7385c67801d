/*
 * Drives the start item of the start page, from a press on the home view to one of four outcomes:
 * a tip, a pack offer, the stage chooser, or staying put. Settings and ownership are written
 * first, because opening the page picks the plane from them; press() then hands the item to
 * callback1 as a tap would. The outcome is read from the page's fields, the tips on the scene and
 * the log of played effects, with the host's clock moved by hand between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "game/app/SceneFixture.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/hangar/PlaneShow.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ChooseStage.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/ChargingLayer.h"
#include "support/AudioLog.h"

namespace {

// The start page's start item, from the home view through the break-in to the chooser and back.
class StartItemTest : public SceneFixture {
  protected:
    // Guides are finished for the whole fixture, so no test here runs with a guide pending.
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        addFrame("fjfh24_1.png", 150, 80);
        addFrame("fjfh24_2.png", 150, 80);
        finishGuides();
    }

    // Adds the page under the scene's own start page tag and z order, then runs one frame before
    // the page is used.
    ShouYeLayer* openHome() {
        UIScene* scene = runScene(true);
        ShouYeLayer* page = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, false, 0);
        scene->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
        host.step();
        return page;
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

    // A failed ASSERT here leaves press() but not the calling test. The item is looked up in the
    // current bottomMenu, which is null while the chooser is up.
    static void press(ShouYeLayer* page, int tag) {
        ASSERT_NE(page->bottomMenu, nullptr);
        page->callback1(page->bottomMenu->getChildByTag(tag));
    }

    // Looks at direct children and returns null when no offer is open, so tests use it both ways.
    static ChargingLayer* offer(const ShouYeLayer* page) {
        for (engine::Node* child : page->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // The texts of the floating tips on the one scene.
    static std::vector<std::string> tips() {
        std::vector<std::string> texts;
        for (const engine::Node* child : UIScene::getInstance()->getChildren()) {
            // A tip is recognised by its z order; its text is a label one level below it.
            if (child->getLocalZOrder() != UIScene::kTipZOrder) {
                continue;
            }
            for (const engine::Node* part : child->getChildren()) {
                if (const auto* label = dynamic_cast<const engine::Label*>(part)) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }

    static int played(const std::string& effect) {
        const auto effects = AudioLog::playedEffects();
        return static_cast<int>(
            std::count(effects.begin(), effects.end(), "sounds/" + effect + ".mp3"));
    }
};

TEST_F(StartItemTest, APlaneNotUnlockedAsksToBuyItAndNothingElse) {
    // Page 2 must be stored before the page opens: opening turns it into plane 102 in "currgfid",
    // which the ASSERT below confirms before the press.
    settings()->setIntegerForKey("page", 2);
    ShouYeLayer* page = openHome();
    ASSERT_EQ(settings()->getIntegerForKey("currgfid", 0), 102);
    press(page, ShouYeLayer::kStartItemTag);
    EXPECT_EQ(tips(), std::vector<std::string>{"please buy!"});
    EXPECT_TRUE(page->homeShown);
    EXPECT_EQ(offer(page), nullptr);
    EXPECT_FALSE(page->offerPending);
}

TEST_F(StartItemTest, AnUnlockedPlaneNotOwnedOffersItsPackAndClosingItGoesBackToTheFirstPlane) {
    // Page 4 is plane 101. It is unlocked but not owned, so the press gets past the "please buy!"
    // tip of the locked case and reaches the offer.
    ownOnly({100});
    settings()->setIntegerForKey("page", 4);
    settings()->setBoolForKey("unlockgp_101", true);
    ShouYeLayer* page = openHome();
    ASSERT_EQ(page->planeCarousel->currentPreview()->getM_NUM(), 101);
    press(page, ShouYeLayer::kStartItemTag);
    ChargingLayer* dialog = offer(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getId(), 8);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    EXPECT_TRUE(page->offerPending);
    EXPECT_TRUE(page->homeShown);

    // Closing the offer moves the carousel from page 4 to page 1, and both settings must follow:
    // plane 100 and page 1. Reading with default 0 makes a missing key fail.
    dialog->closeAllLayer(nullptr);
    host.step();
    EXPECT_FALSE(page->offerPending);
    EXPECT_EQ(page->planeCarousel->page, 1);
    EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 100);
    EXPECT_EQ(settings()->getIntegerForKey("page", 0), 1);
}

TEST_F(StartItemTest, PlaneOneHundredAndFourIsNotOfferedButTipped) {
    ownOnly({100});
    ShouYeLayer* page = openHome();
    // The number is changed on the open preview, with the settings left alone, so the press has to
    // go by the plane on display.
    page->planeCarousel->currentPreview()->setM_NUM(104);
    press(page, ShouYeLayer::kStartItemTag);
    EXPECT_EQ(tips(), std::vector<std::string>{MyUtil::getChineseByKey("hajzyfz")});
    EXPECT_EQ(offer(page), nullptr);
    EXPECT_FALSE(page->offerPending);
}

TEST_F(StartItemTest, AnOwnedPlaneBreaksIntoTheChooserOnceEvenWhenPressedTwice) {
    ShouYeLayer* page = openHome();
    // The item is kept by pointer because the page drops its bottom menu on the way to the
    // chooser.
    engine::Node* start = page->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag);
    page->callback1(start);
    EXPECT_FALSE(page->homeShown);
    // The item still fades out under the finger.
    host.advance(0.3);
    // The second press has to reach an item still in the menu. It comes 0.3 s after the first,
    // before the overlay exists, and must not play the sound again.
    ASSERT_NE(start->getParent(), nullptr);
    page->callback1(start);
    EXPECT_EQ(played("menu_ui"), 1);
    EXPECT_EQ(page->chooserOverlay, nullptr);
    // 0.3 + 0.6 = 0.9 s after the first press the overlay is up and the bottom menu is gone.
    host.advance(0.6);
    ASSERT_NE(page->chooserOverlay, nullptr);
    EXPECT_EQ(page->chooserOverlay->getDelegate(), page->chapterChooser);
    EXPECT_EQ(page->bottomMenu, nullptr);
    EXPECT_TRUE(page->bottomItems.empty());
    // The chooser builds its page a second after it is shown.
    host.advance(0.2);
    EXPECT_NE(page->chapterChooser->pageSprite, nullptr);
    // The carousel stays in place but is hidden and without its listener, so it takes no touches
    // under the chooser.
    EXPECT_EQ(page->planeCarousel->touchListener, nullptr);
    EXPECT_FALSE(page->planeCarousel->isVisible());
}

TEST_F(StartItemTest, TheChoosersBackButtonReturnsToTheHomeViewWithTwoBottomItems) {
    ShouYeLayer* page = openHome();
    // The second round shows that the way back restores everything: items left over from round one
    // would make four instead of two.
    for (int round = 0; round < 2; ++round) {
        press(page, ShouYeLayer::kStartItemTag);
        host.advance(2.0);
        ChooseStage* overlay = page->chooserOverlay;
        ASSERT_NE(overlay, nullptr) << round;
        engine::Node* back = nullptr;
        for (engine::Node* child : overlay->getChildren()) {
            // The button is a grandchild of the overlay; the first match is kept while the loop
            // runs on.
            back = back != nullptr ? back : child->getChildByTag(ChooseStage::kBackButtonTag);
        }
        ASSERT_NE(back, nullptr) << round;
        overlay->callback1(back);
        // The overlay and the page sprite are let go inside the callback, before a frame runs, so
        // the local overlay pointer is not used after it.
        EXPECT_EQ(page->chooserOverlay, nullptr) << round;
        EXPECT_EQ(page->chapterChooser->pageSprite, nullptr) << round;
        host.advance(3.0);
        EXPECT_TRUE(page->homeShown) << round;
        EXPECT_EQ(page->bottomItems.size(), 2u) << round;
        ASSERT_NE(page->bottomMenu, nullptr) << round;
        EXPECT_EQ(page->bottomMenu->getChildrenCount(), 2u) << round;
        EXPECT_TRUE(page->planeCarousel->isVisible()) << round;
        EXPECT_NE(page->planeCarousel->touchListener, nullptr) << round;
    }
}

// Back during a page turn drops the flying pages before they land; the chooser opened again
// turns all the same, by a swipe and by its arrows.
TEST_F(StartItemTest, TheChooserLeftDuringAPageTurnTurnsWhenItOpensAgain) {
    ShouYeLayer* page = openHome();
    // A drag of 30 to the left, enough to turn one page forward.
    const auto swipe = [this] {
        const engine::Vec2 from(200, 500);
        host.touchDown(from);
        host.touchMove(from + engine::Vec2(-30, 0));
        host.touchUp();
    };
    press(page, ShouYeLayer::kStartItemTag);
    host.advance(2.0);
    // The page keeps the same chooser between visits, so this pointer also serves after it is
    // opened again.
    ChooseBgLayer* chooser = page->chapterChooser;
    ASSERT_NE(chooser->pageSprite, nullptr);
    swipe();
    ASSERT_EQ(chooser->pageIndex, 1);
    // A short 0.05 s leaves the turn under way; the index is already 1 although the pages are
    // still moving.
    host.advance(0.05);
    ChooseStage* overlay = page->chooserOverlay;
    ASSERT_NE(overlay, nullptr);
    engine::Node* back = nullptr;
    for (engine::Node* child : overlay->getChildren()) {
        back = back != nullptr ? back : child->getChildByTag(ChooseStage::kBackButtonTag);
    }
    ASSERT_NE(back, nullptr);
    overlay->callback1(back);
    host.advance(3.0);
    ASSERT_TRUE(page->homeShown);

    press(page, ShouYeLayer::kStartItemTag);
    host.advance(2.0);
    ASSERT_NE(chooser->pageSprite, nullptr);
    // The broken-off turn had set the index to 1; opening again starts from page 0, ready for a
    // swipe.
    EXPECT_EQ(chooser->pageIndex, 0);
    EXPECT_TRUE(chooser->swipeReady);
    swipe();
    EXPECT_EQ(chooser->pageIndex, 1);
    // The swipe's turn gets 0.6 s to land before the arrow is tapped, which takes the index from 1
    // to 2.
    host.advance(0.6);
    host.tap(engine::Vec2(457.5f, 427));
    EXPECT_EQ(chooser->pageIndex, 2);
}

TEST_F(StartItemTest, WithTheEndlessEntryAnOwnedPlaneStaysOnTheHomeView) {
    ShouYeLayer* page = openHome();
    page->endlessEntry = 1;
    press(page, ShouYeLayer::kStartItemTag);
    // One second is longer than the 0.9 s in which the normal path shows its overlay, so a null
    // overlay means no break-in was started.
    host.advance(1.0);
    EXPECT_TRUE(page->homeShown);
    EXPECT_EQ(page->chooserOverlay, nullptr);
    EXPECT_EQ(played("menu_ui"), 0);
    EXPECT_EQ(page->bottomItems.size(), 2u);
}

}  // namespace
