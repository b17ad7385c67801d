/*
 * Walks the links between the content pack's tables: a piece id leads to a record, the record to
 * barrage ids, and each barrage to bullet ids, all looked up through MyUtil. A broken link or a
 * barrage type outside the piece's set fails the test with the id in the trace. The fixture sets
 * up the engine and its search paths beforehand, and its host reports the assets missing after the
 * armatures were built.
 */
#include <set>
#include <vector>

#include "PlayerFixture.h"
#include "game/data/BulletModel.h"

namespace {

using PlayerContentTest = PlayerFixture;

// The barrage types each kind of piece fires.
struct PieceKind {
    int firstFid;
    std::set<int> types;
    bool hasVisual;
};

TEST_F(PlayerContentTest, EveryPieceOfTheFourFightersFiresBarragesItCanFire) {
    const std::vector<PieceKind> kinds = {
        {100, {1, 2, 3, 4, 5, 6, 8}, true},
        {200, {1, 2, 3, 4, 6, 8, 13, 14, 57, 58}, true},
        {300, {1, 2, 3, 6, 9, 52, 53, 55, 56}, false},
    };
    for (const PieceKind& kind : kinds) {
        for (int variant = 0; variant < 4; ++variant) {
            // Ids run in blocks of a hundred with four variants each, so the three rows cover 100
            // to 103, 200 to 203 and 300 to 303.
            const int fid = kind.firstFid + variant;
            SCOPED_TRACE(fid);
            const FighterModel* record = MyUtil::getWPById(fid);
            ASSERT_NE(record, nullptr);
            ASSERT_EQ(record->bLv.size(), 5u);
            for (int barrageId : record->bLv) {
                const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
                ASSERT_NE(barrage, nullptr) << barrageId;
                EXPECT_EQ(kind.types.count(barrage->barType), 1u) << barrageId;
                EXPECT_GE(barrage->count, 1);
                EXPECT_GT(barrage->speed, 0);
                EXPECT_FALSE(barrage->offsets->empty());
                EXPECT_FALSE(barrage->effectNames->empty());
                for (int bulletId : *barrage->bulletIds) {
                    EXPECT_NE(MyUtil::getBulletById(bulletId), nullptr) << bulletId;
                }
            }
            // Rows with hasVisual false, here the 300 block, skip this step, so their anin is not
            // tried as an armature name.
            if (kind.hasVisual) {
                auto* visual = engine::Armature::create(record->anin);
                EXPECT_GT(visual->getAnimation()->getMovementCount(), 0) << record->anin;
            }
        }
    }
    EXPECT_TRUE(host.getMissingAssets().empty());
}

TEST_F(PlayerContentTest, TheSkillBarragesOfThePiecesExist) {
    for (int barrageId : {9000, 9200, 9201, 9202, 9203, 9300, 9302, 9303, 9304, 8134, 8234}) {
        SCOPED_TRACE(barrageId);
        const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
        ASSERT_NE(barrage, nullptr);
        EXPECT_FALSE(barrage->offsets->empty());
        EXPECT_GT(barrage->speed, 0);
    }
}

}  // namespace
