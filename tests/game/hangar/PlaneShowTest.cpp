/*
 * Drives the hangar's plane carousel through simulated taps and swipes, and checks the page it
 * lands on, the settings it stores and the previews that fire. The base fixture opens the carousel
 * on the title screen from a stored page and waits until the fade-in is over, since input during
 * the fade is ignored. A second fixture adds the frames of the description area and reads its
 * price, unlock button and type marks. The parameterised tests built on these cover the arrows,
 * the gold price of each locked plane and the pack offered for a plane that is not owned.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/SettingsStore.h"
#include "game/battle/runtime/Tools.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/hangar/PlaneShow.h"
#include "game/hangar/UpgradeFixture.h"

namespace {

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

class PlaneShowTest : public UpgradeFixture {
  protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        addFrame("fjbt1.png", 48, 84);
        addFrame("fjbg.png", 460, 120);
    }

    // A carousel on the title screen, opened on the stored page, fade-in done.
    PlaneShow* openCarousel(int storedPage) {
        title = openTitle();
        // Written before init, so that the carousel opens on this page.
        settings()->setIntegerForKey("page", storedPage);
        auto* carousel = new PlaneShow();
        if (!carousel->init()) {
            // Until autorelease is called, the reference from new belongs to this function and has
            // to be given back by hand.
            carousel->release();
            return nullptr;
        }
        carousel->autorelease();
        title->addChild(carousel, 600);
        carousel->addEventLis();
        // Long enough for the fade-in: the swipe test shows input refused 0.2 after a turn and
        // accepted 0.6 after it.
        host.advance(0.6);
        return carousel;
    }

    void tapArrow(PlaneShow* carousel, int tag) {
        engine::Node* arrow = carousel->getChildByTag(tag);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(arrow, nullptr);
        host.tap(arrow->getPosition());
        host.step();
    }

    // A negative dx moves the finger left, which turns to the next page; a positive one goes back.
    void swipe(float dx) {
        host.touchDown(engine::Vec2(240, 400));
        host.touchMove(engine::Vec2(240 + dx, 400));
        host.touchUp();
        host.step();
    }

    // Counts the previews that are shooting. The tests expect one while the carousel is open and
    // none after it was left.
    static int firingPreviews(const PlaneShow* carousel) {
        int firing = 0;
        for (const PlaneDisplayLayer* preview : carousel->pages) {
            firing += preview->getLaunchBullet() ? 1 : 0;
        }
        return firing;
    }

    // Kept because the pack dialogs for planes not owned are added to the title screen, not to the
    // carousel.
    FirstShowLayer* title = nullptr;
};

// The pages do not follow the plane ids: pages 1 to 4 hold 100, 102, 103 and 101.
struct ArrowCase {
    int startPage;
    int arrowTag;
    int endPage;
    int endFid;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// ArrowCase. Without it a failing case is printed as raw bytes.
void PrintTo(const ArrowCase& arrowCase, std::ostream* out) {
    *out << "page " << arrowCase.startPage << " arrow " << arrowCase.arrowTag;
}

class PlaneShowArrowTest : public PlaneShowTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(PlaneShowArrowTest, ArrowsTurnOnePageWithWrapAround) {
    const ArrowCase& arrowCase = GetParam();
    PlaneShow* carousel = openCarousel(arrowCase.startPage);
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->page, arrowCase.startPage);
    tapArrow(carousel, arrowCase.arrowTag);
    EXPECT_EQ(carousel->page, arrowCase.endPage);
    EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), arrowCase.endFid);
    // Exactly one preview may fire after a turn, and the next check makes sure that it is the new
    // page's and not the one just left.
    EXPECT_EQ(firingPreviews(carousel), 1);
    EXPECT_TRUE(carousel->currentPreview()->getLaunchBullet());
}

// The first two cases wrap round the ends, left from page 1 to 4 and right from 4 to 1; the other
// two are plain turns in the middle.
INSTANTIATE_TEST_SUITE_P(Arrows, PlaneShowArrowTest,
                         ::testing::Values(ArrowCase{1, PlaneShow::kLeftArrowTag, 4, 101},
                                           ArrowCase{4, PlaneShow::kRightArrowTag, 1, 100},
                                           ArrowCase{2, PlaneShow::kRightArrowTag, 3, 103},
                                           ArrowCase{3, PlaneShow::kLeftArrowTag, 2, 102}));

TEST_F(PlaneShowTest, SwipesTurnOnlyWhenLongEnoughAndAfterTheFadeIn) {
    PlaneShow* carousel = openCarousel(1);
    ASSERT_NE(carousel, nullptr);
    // A swipe of exactly the limit does not turn the page; it has to be longer.
    swipe(PlaneShow::kSwipeDistance);
    EXPECT_EQ(carousel->page, 1);
    swipe(30);
    EXPECT_EQ(carousel->page, 4) << "a finger moving right goes back, wrapping";
    host.advance(0.2);
    swipe(-30);
    EXPECT_EQ(carousel->page, 4) << "the new page is still fading in";
    // Together with the 0.2 above this passes the fade-in, so the same swipe that was just ignored
    // now turns from page 4 on to page 1.
    host.advance(0.4);
    swipe(-30);
    EXPECT_EQ(carousel->page, 1);
}

TEST_F(PlaneShowTest, APlaneLockedForGoldIsRememberedButNotFlown) {
    PlaneShow* carousel = openCarousel(1);
    ASSERT_NE(carousel, nullptr);
    tapArrow(carousel, PlaneShow::kRightArrowTag);
    // Two settings follow a turn: currgfid takes the plane in view even when it is locked, while
    // page moves only to a plane that may be flown. Here they part, at 102 and 1.
    EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 102);
    EXPECT_EQ(settings()->getIntegerForKey("page", 0), 1);

    // With 103 unlocked beforehand, turning to it stores both values, so page jumps from 1 to 3.
    settings()->setBoolForKey("unlockgp_103", true);
    tapArrow(carousel, PlaneShow::kRightArrowTag);
    EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 103);
    EXPECT_EQ(settings()->getIntegerForKey("page", 0), 3);
}

TEST_F(PlaneShowTest, LeavingStopsEveryPreview) {
    PlaneShow* carousel = openCarousel(2);
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(firingPreviews(carousel), 1);
    carousel->removeEventLis();
    EXPECT_EQ(firingPreviews(carousel), 0);
    EXPECT_EQ(carousel->touchListener, nullptr);
}

TEST_F(PlaneShowTest, StoredPageOutsideTheCarouselShowsTheFirstPlane) {
    // There are four pages, so 0 and 5 lie just outside either end.
    for (const int stored : {0, 5, -1}) {
        SCOPED_TRACE(stored);
        PlaneShow* carousel = openCarousel(stored);
        ASSERT_NE(carousel, nullptr);
        EXPECT_EQ(carousel->page, 1);
        EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 100);
        // Each round opens a carousel of its own, so this one stops listening and leaves the scene
        // before the next is built.
        carousel->removeEventLis();
        carousel->removeFromParent();
    }
}

TEST_F(PlaneShowTest, EveryCarouselSharesTheOneMeasuringBullet) {
    PlaneShow* first = openCarousel(1);
    ASSERT_NE(first, nullptr);
    first->removeEventLis();
    first->removeFromParent();
    // Never added to a scene: init alone must not create another measuring bullet, and the
    // reference from new is released by hand.
    auto* second = new PlaneShow();
    ASSERT_TRUE(second->init());
    second->release();
    EXPECT_EQ(Tools::getInstance()->measureBullets.size(), 1u);
}

}  // namespace

namespace {

class PlaneDescriptionTest : public PlaneShowTest {
  protected:
    void SetUp() override {
        PlaneShowTest::SetUp();
        addFrame("mui_bnt2_1.png", 120, 50);
        addFrame("mui_bnt2_2.png", 120, 50);
        addFrame("fjji.png", 40, 20);
        addFrame("fjB.png", 20, 20);
        addFrame("planetype_2.png", 18, 18);
    }

    // Joins the matching frame names with spaces in child order. Searching backwards from position
    // 0 can match only at the start of the name, and case counts, so "fjB" does not match
    // "fjbg.png".
    static std::string descFrames(const PlaneShow* carousel, const std::string& prefix) {
        std::string frames;
        for (const engine::Node* child : carousel->descNode->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && frameOf(sprite).rfind(prefix, 0) == 0) {
                frames += (frames.empty() ? "" : " ") + frameOf(sprite);
            }
        }
        return frames;
    }

    // Null when the description shows no price, which the tests take as the sign of an unlocked
    // plane.
    static const engine::Label* price(const PlaneShow* carousel) {
        return dynamic_cast<const engine::Label*>(carousel->descNode->getChildByTag(123));
    }

    void tapUnlock(PlaneShow* carousel) {
        engine::Node* menu = carousel->descNode->getChildByName("menu2");
        ASSERT_NE(menu, nullptr);
        tapCentre(menu->getChildren().at(0));
        host.step();
    }
};

TEST_F(PlaneDescriptionTest, UnlockedPlanesShowTheirTypeMark) {
    for (const char* key : {"unlockgp_101", "unlockgp_102", "unlockgp_103"}) {
        settings()->setBoolForKey(key, true);
    }
    PlaneShow* carousel = openCarousel(1);
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(price(carousel), nullptr);
    EXPECT_EQ(carousel->descNode->getChildByName("menu2"), nullptr);
    EXPECT_EQ(descFrames(carousel, "fjB"), "fjB.png");
    const std::string star = "planetype_2.png";
    for (const auto& [page, stars] : std::vector<std::pair<int, std::string>>{
             {2, star + " " + star + " " + star}, {3, star + " " + star + " " + star}, {4, star}}) {
        // The page is set and the description redrawn directly, so no fade-in has to be waited for
        // between pages.
        carousel->page = page;
        carousel->updatePlaneDes();
        SCOPED_TRACE(page);
        EXPECT_EQ(descFrames(carousel, "planetype_"), stars);
        EXPECT_EQ(descFrames(carousel, "fjB"), "");
    }
}

// The gold is given relative to the price, so the cases hold whatever the price is: -1 is one
// short, 0 is the exact sum.
struct UnlockCase {
    int page;
    int fid;
    long long goldOverPrice;
};

void PrintTo(const UnlockCase& unlockCase, std::ostream* out) {
    *out << unlockCase.fid << " with " << unlockCase.goldOverPrice << " over the price";
}

class PlaneUnlockTest : public PlaneDescriptionTest,
                        public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(PlaneUnlockTest, UnlockPaysThePriceOrOffersGold) {
    const UnlockCase& unlockCase = GetParam();
    PlaneShow* carousel = openCarousel(unlockCase.page);
    ASSERT_NE(carousel, nullptr);
    const int cost = PlaneShow::unlockPrice(unlockCase.fid);
    ASSERT_NE(price(carousel), nullptr);
    EXPECT_EQ(price(carousel)->getString(), std::to_string(cost));
    // Gold can only be added, so the difference to the wanted total is passed; it is negative when
    // the player holds more than that.
    ASSERT_TRUE(MyUtil::addUserGold(
        static_cast<int>(cost + unlockCase.goldOverPrice - MyUtil::getUserGold())));
    tapUnlock(carousel);
    const std::string key = "unlockgp_" + std::to_string(unlockCase.fid);
    // One gold short: nothing is paid or unlocked, pack 1 is offered on the carousel and the price
    // stays.
    if (unlockCase.goldOverPrice < 0) {
        EXPECT_EQ(MyUtil::getUserGold(), cost + unlockCase.goldOverPrice);
        EXPECT_FALSE(settings()->getBoolForKey(key, false));
        const std::vector<ChargingLayer*> offers = dialogsOn(carousel);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]->getId(), 1);
        EXPECT_NE(price(carousel), nullptr);
    } else {
        // What is left is the surplus alone, 0 for the exact sum and 700 in the last case, and the
        // description is redrawn at once with type marks in place of the price.
        EXPECT_EQ(MyUtil::getUserGold(), unlockCase.goldOverPrice);
        EXPECT_TRUE(settings()->getBoolForKey(key, false));
        EXPECT_TRUE(dialogsOn(carousel).empty());
        EXPECT_EQ(price(carousel), nullptr);
        EXPECT_NE(descFrames(carousel, "planetype_"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Prices, PlaneUnlockTest,
                         ::testing::Values(UnlockCase{4, 101, -1}, UnlockCase{4, 101, 0},
                                           UnlockCase{3, 103, -1}, UnlockCase{3, 103, 0},
                                           UnlockCase{2, 102, -1}, UnlockCase{2, 102, 0},
                                           UnlockCase{2, 102, 700}));

struct PackCase {
    int page;
    int pack;
};

// Readable in test names and failures.
void PrintTo(const PackCase& c, std::ostream* out) {
    *out << "page " << c.page << " pack " << c.pack;
}

class PlaneLockTapTest : public PlaneDescriptionTest,
                         public ::testing::WithParamInterface<PackCase> {};

TEST_P(PlaneLockTapTest, TapOnTheLockOfAnUnownedPlaneOpensItsPack) {
    // Ownership comes from the save and is separate from the unlockgp_ keys that decide the gold
    // price.
    ownOnly({100});
    PlaneShow* carousel = openCarousel(GetParam().page);
    ASSERT_NE(carousel, nullptr);
    host.tap(engine::Vec2(240, 276));
    host.step();
    const std::vector<ChargingLayer*> offers = dialogsOn(title);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->getId(), GetParam().pack);
}

INSTANTIATE_TEST_SUITE_P(Packs, PlaneLockTapTest,
                         ::testing::Values(PackCase{4, 8}, PackCase{2, 7}, PackCase{3, 30}));

TEST_F(PlaneDescriptionTest, TapOnAnOwnedPlaneOpensNothing) {
    // The save is left as the fixture made it, where the plane of page 2 is owned, so the same tap
    // as above must offer no pack.
    PlaneShow* carousel = openCarousel(2);
    ASSERT_NE(carousel, nullptr);
    host.tap(engine::Vec2(240, 276));
    host.step();
    EXPECT_TRUE(dialogsOn(title).empty());
}

}  // namespace
