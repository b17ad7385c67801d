#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "RewardsFixture.h"
#include "engine/scene/Layer.h"
#include "game/app/DefTableView.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/MyUtil.h"
#include "game/data/UserDataType.h"

namespace {

// The skill table of the super-skill page; notes the third slot each time it is reloaded.
class SkillTableStandIn : public DefTableView {
  public:
    static SkillTableStandIn* create() {
        auto* table = new SkillTableStandIn();
        table->init();
        table->autorelease();
        return table;
    }

    // A table reload asks for the number of cells, so this override works as the reload counter.
    // It notes -2 when fewer than three slots are saved, which keeps that case apart from the -1
    // that SetUp stores. The answer itself is left to the base class.
    long numberOfCellsInTableView(engine::TableView* table) override {
        const std::vector<int> slots = MyUtil::getSkillActiveInfo();
        thirdSlotAtReload.push_back(slots.size() > 2 ? slots[2] : -2);
        return DefTableView::numberOfCellsInTableView(table);
    }

    std::vector<int> thirdSlotAtReload;
};

// The gift screen; notes the new-player level each time its new-player offer is rebuilt.
class GiftScreenStandIn : public engine::Layer, public PlaneEventDelegate {
  public:
    static GiftScreenStandIn* create() {
        auto* screen = new GiftScreenStandIn();
        screen->init();
        screen->autorelease();
        return screen;
    }

    // The level is read during the call, not afterwards, so a refresh that came before the save
    // would note the old one.
    void clickRightBtn() override {
        levelAtRebuild.push_back(MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0));
    }

    std::vector<long long> levelAtRebuild;
};

// The title screen with the gift screen open, and a start page with the super-skill page's body
// and its skill table, each where the order singleton looks for it.
class GrantRefreshTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        openTitle();
        ASSERT_TRUE(MyUtil::addUserGold(100000));
        // The third slot starts at -1 and the packs under test set it to 0, which makes the moment
        // of the save visible to the table's notes.
        MyUtil::saveSkillInfo({0, 0, -1});
        gifts = GiftScreenStandIn::create();
        UIScene::getInstance()->getChildByTag(UIScene::kTitleTag)->addChild(gifts, 500, "gift");
        engine::Layer* startPage = engine::Layer::create();
        // The path is start page tag, "superSkill", "showLayer", "table". Each tag and name has to
        // match, or the table is not found and no reload is noted.
        UIScene::getInstance()->addChild(startPage, 1, UIScene::kStartPageTag);
        engine::Layer* skillPage = engine::Layer::create();
        startPage->addChild(skillPage, 500, "superSkill");
        body = engine::Layer::create();
        skillPage->addChild(body, 0, "showLayer");
        skills = SkillTableStandIn::create();
        body->addChild(skills, 0, "table");
        host.step();
        // Showing the table for the first time asks for its cell count as well. Those notes are
        // dropped, so that only reloads caused by a grant are counted.
        skills->thirdSlotAtReload.clear();
    }

    GiftScreenStandIn* gifts = nullptr;
    engine::Layer* body = nullptr;
    SkillTableStandIn* skills = nullptr;
};

// One pack with the number of refreshes expected from each of the two screens.
struct RefreshCase {
    int pack;
    std::size_t skillTableReloads;
    std::size_t newPlayerOfferRebuilds;
};

// Readable in test names and failures.
void PrintTo(const RefreshCase& c, std::ostream* out) {
    *out << "pack " << c.pack;
}

class GrantRefreshByPackTest : public GrantRefreshTest,
                               public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(GrantRefreshByPackTest, RedrawsOnlyTheScreensThatShowWhatThePackChanged) {
    grant(GetParam().pack);
    EXPECT_EQ(skills->thirdSlotAtReload.size(), GetParam().skillTableReloads);
    EXPECT_EQ(gifts->levelAtRebuild.size(), GetParam().newPlayerOfferRebuilds);
}

// Packs 2, 3 and 4 reload the skill table, packs 10, 11 and 12 rebuild the new-player offer, and
// packs 9 and 1 touch neither.
INSTANTIATE_TEST_SUITE_P(Packs, GrantRefreshByPackTest,
                         ::testing::Values(RefreshCase{2, 1, 0}, RefreshCase{3, 1, 0},
                                           RefreshCase{4, 1, 0}, RefreshCase{10, 0, 1},
                                           RefreshCase{11, 0, 1}, RefreshCase{12, 0, 1},
                                           RefreshCase{9, 0, 0}, RefreshCase{1, 0, 0}),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // this name has no space, unlike the printed form.
                             return "Pack" + std::to_string(info.param.pack);
                         });

TEST_F(GrantRefreshTest, TheSkillTableIsReloadedAfterTheNewSlotIsSaved) {
    grant(2);
    // Exactly one reload, and it saw 0. A reload before the save would have noted -1.
    EXPECT_EQ(skills->thirdSlotAtReload, std::vector<int>{0});
}

TEST_F(GrantRefreshTest, TheNewPlayerOfferIsRebuiltForTheLevelJustSaved) {
    const long long level = MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0);
    grant(10);
    grant(11);
    // Each grant raises the level by one and rebuilds once, so the two notes are one and two above
    // the start.
    EXPECT_EQ(gifts->levelAtRebuild, (std::vector<long long>{level + 1, level + 2}));
}

TEST_F(GrantRefreshTest, AScreenThatIsNotOpenIsSkipped) {
    skills->removeFromParent();
    gifts->removeFromParent();
    const long long level = MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0);
    grant(3);
    grant(11);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0), level + 1);
    // Now the search for the table already fails at the start page, not only at its last step.
    UIScene::getInstance()->removeChildByTag(UIScene::kStartPageTag);
    grant(2);
    EXPECT_EQ(MyUtil::getSkillActiveInfo().at(2), 0);
}

}  // namespace
