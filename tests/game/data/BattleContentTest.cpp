/*
 * Reads the real game tables and checks that the ids in them lead somewhere: barrages to bullets,
 * planes and particles, bullets to trails, boss weapons to barrages. The fixture points the file
 * access at the content folder and switches decoding on before a test makes its first lookup. Most
 * tests load a whole list through MyUtil and walk it, with size checks so that an empty list
 * cannot pass unnoticed. One helper holds the checks for a single barrage and is shared by three
 * tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/GPlane.h"
#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"
#include "game/data/SkillModel.h"
#include "game/data/Track.h"
#include "game/data/WuQiHz.h"

namespace {

// The shipped pack, scrambled as the app reads it.
class BattleContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(CONTENT_DIR);
        files->setSearchPaths({"json"});
        MyUtil::isEncoding = true;
    }
    // The flag is static and outlives the fixture, so it is put back for tests that write plain
    // tables.
    void TearDown() override { MyUtil::isEncoding = false; }

    // Checks one barrage with all it refers to. The fatal check on null returns from this helper
    // alone, so the calling loop goes on to the next barrage.
    static void expectBarrageResolves(int barrageid) {
        SCOPED_TRACE(testing::Message() << "barrage " << barrageid);
        const BarrageInfo* info = MyUtil::getBarrageById(barrageid);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->basePoints->size(), 1u);
        EXPECT_FALSE(info->bulletIds->empty());
        // The launch spacing is interval / speed, so a speed of 0 would be a division by zero.
        EXPECT_GT(info->speed, 0);
        // The iron-ball and missile-enemy launchers name the plane they launch.
        const bool launchesPlanes = info->barType == 20 || info->barType == 22;
        for (int id : *info->bulletIds) {
            if (launchesPlanes) {
                EXPECT_NE(MyUtil::getPlaneById(id), nullptr) << "plane " << id;
            } else {
                EXPECT_NE(MyUtil::getBulletById(id), nullptr) << "bullet " << id;
            }
        }
        for (int particle : *info->effectParticles) {
            // Particle 0 stands for no effect and has no record to find.
            EXPECT_TRUE(particle == 0 || MyUtil::getParticleModelById(particle) != nullptr)
                << "particle " << particle;
        }
    }
};

TEST_F(BattleContentTest, BarragesNameBulletsAndParticlesThatExist) {
    MyUtil::getBarrageListInfo();
    ASSERT_GE(MyUtil::barrageList->size(), 10u);
    for (const auto& entry : *MyUtil::barrageList) {
        expectBarrageResolves(entry.first);
    }
}

TEST_F(BattleContentTest, BulletTrailsAndParticleFilesExist) {
    MyUtil::getBulletListInfo();
    for (const auto& entry : *MyUtil::bulletList) {
        const int trail = entry.second.ptx;
        // A trail of -1 means none; every other value must name a particle.
        EXPECT_TRUE(trail == -1 || MyUtil::getParticleModelById(trail) != nullptr)
            << "bullet " << entry.first;
    }
    MyUtil::getParticleModelListInfo();
    ASSERT_FALSE(MyUtil::praticleList->empty());
    for (const auto& entry : *MyUtil::praticleList) {
        // Opens the file directly and not through MyUtil. A missing file gives an empty text, so
        // the search for the duration key fails for it as well as for a file of another kind.
        std::ifstream in(std::string(CONTENT_DIR) + "/animation/particle/" + entry.second.info);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<key>duration</key>"), std::string::npos) << entry.second.info;
    }
}

// Straight, sliding and curving life missiles come from the pool of sprite bullets.
TEST_F(BattleContentTest, LifeMissileBarragesFireSpriteBullets) {
    MyUtil::getBarrageListInfo();
    int lifeMissileBarrages = 0;
    for (const auto& entry : *MyUtil::barrageList) {
        const BarrageInfo& info = entry.second;
        // Other types are skipped, and the counter makes the test fail if the tables hold none of
        // these three, when the inner checks would never have run.
        if (info.barType != 15 && info.barType != 16 && info.barType != 23) {
            continue;
        }
        ++lifeMissileBarrages;
        for (int id : *info.bulletIds) {
            const BulletModel* bullet = MyUtil::getBulletById(id);
            ASSERT_NE(bullet, nullptr) << "barrage " << entry.first << ", bullet " << id;
            EXPECT_EQ(bullet->btype, 1) << "barrage " << entry.first << ", bullet " << id;
        }
    }
    EXPECT_GT(lifeMissileBarrages, 0);
}

// The fighter's eruption lasts from the first level on and longer with every level; the rapid
// turret fires a positive number of volleys.
TEST_F(BattleContentTest, EruptionAndRapidTurretHaveAStrengthFromTheFirstLevel) {
    // Starting from 0 makes the first comparison demand a positive value at level 1; after that
    // each level must exceed the one before, so equal values fail too.
    int previous = 0;
    for (int level = 1; level <= 20; ++level) {
        const int seconds = MyUtil::getPlaneUpDataByIdAndLevel(500, level);
        EXPECT_GT(seconds, previous) << "level " << level;
        previous = seconds;
    }
    const SkillModel* turret = MyUtil::getSkillModelById(103);
    ASSERT_NE(turret, nullptr);
    EXPECT_GT(turret->special, 0);
}

TEST_F(BattleContentTest, FixedIdsOfTheBattleExist) {
    // These ids are listed by hand because no row of another table checked here is followed to
    // reach them.
    for (int bulletid : {301, 800, 801, 802, 803, 900, 901, 902}) {
        EXPECT_NE(MyUtil::getBulletById(bulletid), nullptr) << "bullet " << bulletid;
    }
    for (int barrageid = 9100; barrageid <= 9104; ++barrageid) {
        expectBarrageResolves(barrageid);
    }
    for (int shake : {1, 3, 5}) {
        EXPECT_NE(MyUtil::getShakeModelById(shake), nullptr) << "shake " << shake;
    }
    for (int particle : {250, 251, 252}) {
        EXPECT_NE(MyUtil::getParticleModelById(particle), nullptr) << "particle " << particle;
    }
}

TEST_F(BattleContentTest, PlanesOfEveryKindAndTracksExist) {
    MyUtil::getPlaneListInfo();
    // Six slots let kinds 1 to 5 serve as indexes directly; slot 0 stays unused.
    std::vector<bool> kinds(6, false);
    for (const auto& entry : *MyUtil::planeList) {
        const GPlane& plane = entry.second;
        // Has to be fatal and come before the next line, where dir indexes the vector: a value of
        // 6 would write past its end.
        ASSERT_TRUE(plane.dir >= 1 && plane.dir <= 5) << "plane " << entry.first;
        kinds[plane.dir] = true;
        EXPECT_FALSE(plane.folder.empty());
        EXPECT_GT(plane.ratio, 0);
    }
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_TRUE(kinds[kind]) << "kind " << kind;
    }
    MyUtil::getTrackListInfo();
    ASSERT_FALSE(MyUtil::trackList->empty());
    for (const auto& entry : *MyUtil::trackList) {
        EXPECT_FALSE(entry.second.points->empty()) << "track " << entry.first;
        // Points and waits are parallel lists, so a track needs one wait for each point.
        EXPECT_EQ(entry.second.points->size(), entry.second.waits->size());
    }
}

TEST_F(BattleContentTest, BossWeaponSetFiresBarragesThatExist) {
    // The result is nested: parts, then the forms of a part, then the waves of a form, then the
    // barrage ids of a wave.
    const std::vector<std::vector<WuQiHz>> parts = MyUtil::getWuQiHzById(1);
    ASSERT_GE(parts.size(), 2u);
    for (const std::vector<WuQiHz>& forms : parts) {
        for (const WuQiHz& form : forms) {
            SCOPED_TRACE(testing::Message() << "weapon " << form.wpid);
            EXPECT_NE(form.wpid, 0);
            for (const std::vector<int>& wave : *form.waveBarrageIds) {
                // An empty wave must stop the test here, since front() on an empty vector is
                // undefined.
                ASSERT_FALSE(wave.empty());
                // A first id below 1 marks a wave without barrages to look up, so the whole wave
                // is passed over.
                if (wave.front() < 1) {
                    continue;
                }
                for (int barrageid : wave) {
                    expectBarrageResolves(barrageid);
                }
            }
        }
    }
}

TEST_F(BattleContentTest, FightersHaveFiveRatingsAndFormationsRunFromOne) {
    for (int fid : {100, 101, 102, 103, 200, 201, 202, 203, 300, 301, 302, 303}) {
        const std::vector<int>* increases = MyUtil::getAddtionById(fid);
        ASSERT_NE(increases, nullptr) << "fighter " << fid;
        EXPECT_GE(increases->size(), 5u) << "fighter " << fid;
    }
    MyUtil::getJewelArrange();
    // Walks the keys in order and expects 1, 2, 3 and so on, so a gap or a start at 0 fails, and
    // an empty formation fails as well.
    int expected = 1;
    for (const auto& entry : *MyUtil::jewelArrangeList) {
        EXPECT_EQ(entry.first, expected++);
        EXPECT_FALSE(entry.second.empty());
    }
}

}  // namespace
