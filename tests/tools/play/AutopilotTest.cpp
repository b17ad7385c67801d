#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Autopilot.h"

namespace {

const engine::Size kScreen(480, 854);

BattleField fieldAt(engine::Vec2 fighter, std::vector<engine::Vec2> bullets = {},
                    std::vector<engine::Vec2> enemies = {}) {
    BattleField field;
    field.fighter = fighter;
    field.bullets = std::move(bullets);
    field.enemies = std::move(enemies);
    field.screen = kScreen;
    return field;
}

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

struct DodgeCase {
    std::string name;
    BattleField field;
    // The sign the step's x must have.
    int xSign;
};

// However the pilot would head on, a bullet this close decides the step.
TEST(AutopilotTest, BreaksAwayFromTheNearestBullets) {
    const engine::Vec2 fighter(240, 150);
    const std::vector<DodgeCase> cases{
        {"a bullet just to the right", fieldAt(fighter, {{255, 160}}), -1},
        {"a bullet just to the left", fieldAt(fighter, {{225, 160}}), 1},
        {"bullets on the right outnumber one on the left",
         fieldAt(fighter, {{260, 150}, {262, 170}, {258, 135}, {215, 190}}), -1},
    };
    for (const DodgeCase& test : cases) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            Autopilot pilot(seed);
            const engine::Vec2 step = pilot.steer(test.field);
            EXPECT_GT(std::fabs(step.x), 2.0f) << test.name << ", seed " << seed;
            EXPECT_EQ(step.x > 0 ? 1 : -1, test.xSign) << test.name << ", seed " << seed;
        }
    }
}

// Backing off straight down keeps the fighter under a falling bullet: it breaks sideways.
TEST(AutopilotTest, ABulletStraightAboveMakesTheFighterBreakSideways) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Autopilot pilot(seed);
        const engine::Vec2 step = pilot.steer(fieldAt({240, 150}, {{240, 180}}));
        EXPECT_GT(std::fabs(step.x), 2.0f) << seed;
    }
}

TEST(AutopilotTest, LinesUpUnderAnEnemyToShootIt) {
    Autopilot pilot(7);
    BattleField field = fieldAt({100, 150}, {}, {{380, 700}});
    for (int frame = 0; frame < 240; ++frame) {
        field.fighter = field.fighter + pilot.steer(field);
    }
    EXPECT_NEAR(field.fighter.x, 380, 5);
    EXPECT_LT(field.fighter.y, 700 - 200);
}

TEST(AutopilotTest, FollowsTheChosenEnemyAsItMoves) {
    Autopilot pilot(3);
    BattleField field = fieldAt({240, 150}, {}, {{300, 650}});
    for (int frame = 0; frame < 300; ++frame) {
        field.enemies[0].x = 300 - frame * 0.5f;
        field.fighter = field.fighter + pilot.steer(field);
    }
    EXPECT_NEAR(field.fighter.x, field.enemies[0].x, 10);
}

// A boss's body is far wider than the reach of its centre: the fighter keeps away from its
// edges, the bottom of a boss coming down on it included.
TEST(AutopilotTest, KeepsAwayFromTheEdgesOfABigBody) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Autopilot pilot(seed);
        BattleField field = fieldAt({240, 150}, {}, {{240, 560}});
        engine::Rect body(90, 360, 300, 400);
        for (int frame = 0; frame < 600; ++frame) {
            // Down to 40 points above the screen's foot and back up, over the whole width the
            // fighter can line up under.
            const float bottom = 360 - 300 * std::sin(static_cast<float>(frame) / 600 * 3.14159f);
            body.origin.y = bottom;
            field.enemies[0].y = bottom + 200;
            field.bodies = {body};
            field.fighter = field.fighter + pilot.steer(field);
            const bool touching = field.fighter.x > body.getMinX() - 20 &&
                                  field.fighter.x < body.getMaxX() + 20 &&
                                  field.fighter.y > body.getMinY() - 20;
            ASSERT_FALSE(touching) << "seed " << seed << ", frame " << frame;
        }
    }
}

// A careless pilot heads straight for the enemy's body through the bullets a dodging one keeps
// away from.
TEST(AutopilotTest, ACarelessPilotFliesStraightAtTheEnemyThroughBullets) {
    const BattleField field = fieldAt({240, 150}, {{240, 200}, {250, 180}}, {{240, 450}});
    Autopilot careless(7, false);
    const engine::Vec2 step = careless.steer(field);
    EXPECT_NEAR(step.x, 0, 1e-3f);
    EXPECT_NEAR(step.y, Autopilot::kMaxStep, 1e-3f);
    Autopilot dodging(7);
    EXPECT_GT(std::fabs(dodging.steer(field).x), 1.0f);
}

// Bullets pressing the fighter against an edge never push it past the margin, and a step is
// never longer than a finger's largest.
TEST(AutopilotTest, StaysOnScreenAndMovesAtMostItsLargestStep) {
    const std::vector<BattleField> fields{
        fieldAt({Autopilot::kMargin, 150}, {{Autopilot::kMargin + 10, 150}}),
        fieldAt({kScreen.width - Autopilot::kMargin, 150},
                {{kScreen.width - Autopilot::kMargin - 10, 150}}),
        fieldAt({240, Autopilot::kMargin}, {{240, Autopilot::kMargin + 5}, {250, 60}}),
        fieldAt({240, 400}, {{240, 395}}, {{240, 380}}),
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Autopilot pilot(11);
        BattleField field = fields[i];
        for (int frame = 0; frame < 120; ++frame) {
            const engine::Vec2 step = pilot.steer(field);
            EXPECT_LE(length(step), Autopilot::kMaxStep + 1e-3f) << i;
            field.fighter = field.fighter + step;
            ASSERT_GE(field.fighter.x, Autopilot::kMargin - 1e-3f) << i << " frame " << frame;
            ASSERT_LE(field.fighter.x, kScreen.width - Autopilot::kMargin + 1e-3f) << i;
            ASSERT_GE(field.fighter.y, Autopilot::kMargin - 1e-3f) << i << " frame " << frame;
            ASSERT_LE(field.fighter.y, kScreen.height * 0.55f + 1e-3f) << i;
        }
    }
}

// The choices come from the seed alone: the same seed flies the same path, another seed
// another one.
TEST(AutopilotTest, TheSeedDecidesItsChoices) {
    const auto path = [](uint32_t seed) {
        Autopilot pilot(seed);
        BattleField field = fieldAt({240, 150}, {}, {{100, 600}, {240, 650}, {400, 700}});
        std::vector<float> xs;
        for (int frame = 0; frame < 600; ++frame) {
            field.fighter = field.fighter + pilot.steer(field);
            xs.push_back(field.fighter.x);
        }
        return xs;
    };
    EXPECT_EQ(path(5), path(5));
    EXPECT_NE(path(5), path(6));
}

}  // namespace
