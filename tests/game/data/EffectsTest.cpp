/*
 * Checks how three effect tables, missiles, shakes and particles, are read and looked up by id.
 * Each test writes its table into a TableFolder and asks MyUtil for records, getting null for ids
 * without a row. Particles differ in that the test first loads the whole list with
 * getParticleModelListInfo, because that list is also walked directly. Missing files have to leave
 * empty tables rather than failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"
#include "game/data/ShakeModel.h"

namespace {

struct MissileCase {
    const char* row;
    int mid;
    float x;
    float y;
    float dytime;
    int direction;
    int type;
    float sp;
    float att;
};

// Only the coordinates lose their fraction, and they lose it toward zero: "-5.5" gives -5, while
// sp keeps 1200.5. In row 3 the missing second coordinate and the absent members read as 0.
TEST(EffectsTest, ReadsMissileCells) {
    const MissileCase cases[] = {
        // The line coordinates are read as integers: a fraction is cut off.
        {R"({"mid":1,"xy":"99.7;10","dytime":2,"direction":2,"type":1,"sp":900,"att":50})", 1, 99,
         10, 2, 2, 1, 900, 50},
        {R"({"mid":2,"xy":"888;-5.5","dytime":1,"direction":1,"type":2,"sp":1200.5,"att":7.5})", 2,
         888, -5, 1, 1, 2, 1200.5f, 7.5f},
        {R"({"mid":3,"xy":"40"})", 3, 40, 0, 0, 0, 0, 0, 0},
    };
    TableFolder folder;
    std::string rows = "[";
    for (const MissileCase& c : cases) {
        rows += std::string(rows.size() > 1 ? "," : "") + c.row;
    }
    folder.writeTable("missiles.json", rows + "]");

    for (const MissileCase& c : cases) {
        SCOPED_TRACE(c.row);
        const MissileInfo* info = MyUtil::getMissileInfoById(c.mid);
        ASSERT_NE(info, nullptr);
        EXPECT_FLOAT_EQ(info->x, c.x);
        EXPECT_FLOAT_EQ(info->y, c.y);
        EXPECT_FLOAT_EQ(info->dytime, c.dytime);
        EXPECT_EQ(info->direction, c.direction);
        EXPECT_EQ(info->type, c.type);
        EXPECT_FLOAT_EQ(info->sp, c.sp);
        EXPECT_FLOAT_EQ(info->att, c.att);
    }
    EXPECT_EQ(MyUtil::getMissileInfoById(4), nullptr);
}

// Id 3 comes twice and has to end with the values 0.5 and 6 of its later row. Id 2 lies between
// known ids but has no row, so it gives null.
TEST(EffectsTest, ReadsShakesLaterRowWinning) {
    TableFolder folder;
    folder.writeTable("dic_shake.json", R"([{"id":1,"time":0.3,"range":4},)"
                                        R"({"id":3,"time":1,"range":2},)"
                                        R"({"id":3,"time":0.5,"range":6}])");
    const ShakeModel* shake = MyUtil::getShakeModelById(1);
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->time, 0.3f);
    EXPECT_EQ(shake->range, 4);
    const ShakeModel* later = MyUtil::getShakeModelById(3);
    ASSERT_NE(later, nullptr);
    EXPECT_FLOAT_EQ(later->time, 0.5f);
    EXPECT_EQ(later->range, 6);
    EXPECT_EQ(MyUtil::getShakeModelById(2), nullptr);
}

TEST(EffectsTest, ReadsParticlesIntoTheListThePoolWalks) {
    TableFolder folder;
    folder.writeTable("dic_particle.json",
                      R"([{"id":4,"info":"fire1.plist","ratio":1.5,"wh":"10;20"},)"
                      R"({"id":2,"info":"trail.plist","ratio":1,"wh":"3"}])");
    // The list is null until it is loaded, so code that walks it has to call
    // getParticleModelListInfo first.
    EXPECT_EQ(MyUtil::praticleList, nullptr);
    MyUtil::getParticleModelListInfo();
    ASSERT_NE(MyUtil::praticleList, nullptr);
    std::vector<int> ids;
    for (const auto& entry : *MyUtil::praticleList) {
        ids.push_back(entry.first);
    }
    // The file lists 4 before 2, so this shows that the walk goes by ascending id and not by file
    // order.
    EXPECT_EQ(ids, (std::vector<int>{2, 4}));

    const ParticleModel* fire = MyUtil::getParticleModelById(4);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->info, "fire1.plist");
    EXPECT_FLOAT_EQ(fire->ratio, 1.5f);
    EXPECT_FLOAT_EQ(fire->w, 10);
    EXPECT_FLOAT_EQ(fire->h, 20);
    const ParticleModel* trail = MyUtil::getParticleModelById(2);
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->ratio, 1);
    EXPECT_FLOAT_EQ(trail->w, 3);
    EXPECT_FLOAT_EQ(trail->h, 0);
    EXPECT_EQ(MyUtil::getParticleModelById(1), nullptr);
}

// After a load without a file, the particle list is empty but not null, so walking it needs no
// extra check.
TEST(EffectsTest, MissingFilesGiveEmptyTables) {
    TableFolder folder;
    EXPECT_EQ(MyUtil::getMissileInfoById(1), nullptr);
    EXPECT_EQ(MyUtil::getShakeModelById(1), nullptr);
    MyUtil::getParticleModelListInfo();
    ASSERT_NE(MyUtil::praticleList, nullptr);
    EXPECT_TRUE(MyUtil::praticleList->empty());
}

}  // namespace
