#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PlaneDisplayLayer.h"
#include "PlaneShow.h"
#include "Tools.h"
#include "engine/services/SettingsStore.h"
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
        settings()->setIntegerForKey("page", storedPage);
        auto* carousel = new PlaneShow();
        if (!carousel->init()) {
            carousel->release();
            return nullptr;
        }
        carousel->autorelease();
        title->addChild(carousel, 600);
        carousel->addEventLis();
        host.advance(0.6);
        return carousel;
    }

    void tapArrow(PlaneShow* carousel, int tag) {
        engine::Node* arrow = carousel->getChildByTag(tag);
        ASSERT_NE(arrow, nullptr);
        host.tap(arrow->getPosition());
        host.step();
    }

    void swipe(float dx) {
        host.touchDown(engine::Vec2(240, 400));
        host.touchMove(engine::Vec2(240 + dx, 400));
        host.touchUp();
        host.step();
    }

    static int firingPreviews(const PlaneShow* carousel) {
        int firing = 0;
        for (const PlaneDisplayLayer* preview : carousel->pages) {
            firing += preview->getLaunchBullet() ? 1 : 0;
        }
        return firing;
    }

    FirstShowLayer* title = nullptr;
};

struct ArrowCase {
    int startPage;
    int arrowTag;
    int endPage;
    int endFid;
};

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
    EXPECT_EQ(firingPreviews(carousel), 1);
    EXPECT_TRUE(carousel->currentPreview()->getLaunchBullet());
}

INSTANTIATE_TEST_SUITE_P(Arrows, PlaneShowArrowTest,
                         ::testing::Values(ArrowCase{1, PlaneShow::kLeftArrowTag, 4, 101},
                                           ArrowCase{4, PlaneShow::kRightArrowTag, 1, 100},
                                           ArrowCase{2, PlaneShow::kRightArrowTag, 3, 103},
                                           ArrowCase{3, PlaneShow::kLeftArrowTag, 2, 102}));

TEST_F(PlaneShowTest, SwipesTurnOnlyWhenLongEnoughAndAfterTheFadeIn) {
    PlaneShow* carousel = openCarousel(1);
    ASSERT_NE(carousel, nullptr);
    swipe(PlaneShow::kSwipeDistance);
    EXPECT_EQ(carousel->page, 1);
    swipe(30);
    EXPECT_EQ(carousel->page, 4) << "a finger moving right goes back, wrapping";
    host.advance(0.2);
    swipe(-30);
    EXPECT_EQ(carousel->page, 4) << "the new page is still fading in";
    host.advance(0.4);
    swipe(-30);
    EXPECT_EQ(carousel->page, 1);
}

TEST_F(PlaneShowTest, APlaneLockedForGoldIsRememberedButNotFlown) {
    PlaneShow* carousel = openCarousel(1);
    ASSERT_NE(carousel, nullptr);
    tapArrow(carousel, PlaneShow::kRightArrowTag);
    EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 102);
    EXPECT_EQ(settings()->getIntegerForKey("page", 0), 1);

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
    for (const int stored : {0, 5, -1}) {
        SCOPED_TRACE(stored);
        PlaneShow* carousel = openCarousel(stored);
        ASSERT_NE(carousel, nullptr);
        EXPECT_EQ(carousel->page, 1);
        EXPECT_EQ(settings()->getIntegerForKey("currgfid", 0), 100);
        carousel->removeEventLis();
        carousel->removeFromParent();
    }
}

TEST_F(PlaneShowTest, EveryCarouselSharesTheOneMeasuringBullet) {
    PlaneShow* first = openCarousel(1);
    ASSERT_NE(first, nullptr);
    first->removeEventLis();
    first->removeFromParent();
    auto* second = new PlaneShow();
    ASSERT_TRUE(second->init());
    second->release();
    EXPECT_EQ(Tools::getInstance()->measureBullets.size(), 1u);
}

}  // namespace
