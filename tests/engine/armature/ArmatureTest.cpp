/*
 * Checks what an armature takes from its export apart from timing: its size and bounding box, its
 * bones with their collider bodies, and what remains when the export is unknown or has been
 * removed. Bounds are given in the armature's own coordinates and turned into a box by its
 * position and scale. They follow the current movement as soon as play returns, without a step.
 */
#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/resources/MissingAssets.h"

namespace armature_test {
namespace {

using engine::Armature;
using engine::Rect;
using engine::Size;
using engine::Vec2;

using ArmatureTest = ArmatureFixture;

// The box is position + scale * bounds. In the scaled case the left edge is 100 - 2 * 30 = 40 and
// the bottom 200 - 2 * 20 = 160, with the size doubled to 120 x 80.
TEST_F(ArmatureTest, SizeAndBoundingBoxComeFromTheExportBounds) {
    struct Case {
        const char* what;
        Vec2 position;
        float scale;
        Rect expected;
    };
    // hero's bounds: origin (-30, -20), size 60 x 40, in the armature's own coordinates.
    const std::vector<Case> cases = {
        {"at the origin", Vec2(0, 0), 1.0f, Rect(-30, -20, 60, 40)},
        {"moved", Vec2(100, 200), 1.0f, Rect(70, 180, 60, 40)},
        {"scaled", Vec2(100, 200), 2.0f, Rect(40, 160, 120, 80)},
    };
    Armature* armature = addArmature("hero");
    EXPECT_EQ(armature->getContentSize(), Size(60, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set in each case, so nothing carries over from the one before.
        armature->setPosition(c.position);
        armature->setScale(c.scale);
        EXPECT_EQ(armature->getBoundingBox(), c.expected);
    }
}

// At position (10, 10) the box of "burst" starts at -40, so its own bounds begin at (-50, -50).
// "fire" has none, and the armature's bounds return: 10 - 30 = -20 and 10 - 20 = -10.
TEST_F(ArmatureTest, MovementWithBoundsOfItsOwnReplacesThemWhileItPlays) {
    Armature* armature = addArmature("hero");
    armature->setPosition(10, 10);
    armature->getAnimation()->play("burst");
    EXPECT_EQ(armature->getContentSize(), Size(100, 120));
    EXPECT_EQ(armature->getBoundingBox(), Rect(-40, -40, 100, 120));
    armature->getAnimation()->play("fire");
    EXPECT_EQ(armature->getContentSize(), Size(60, 40));
    EXPECT_EQ(armature->getBoundingBox(), Rect(-20, -10, 60, 40));
}

TEST_F(ArmatureTest, CollidersComeInBoneOrderThenBodyOrder) {
    Armature* armature = addArmature("hero");
    const std::vector<engine::BoneData>& bones = armature->getBones();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].name, "body");
    EXPECT_EQ(bones[1].name, "glow");
    EXPECT_EQ(bones[2].name, "wing");
    EXPECT_FALSE(bones[1].hasColliders());

    // Flattens the bodies of the bones into one list, so that a change in either order shows.
    // "glow" adds no entry; the empty list among the expected ones is a body that has no vertices
    // but still keeps its place.
    std::vector<std::vector<Vec2>> bodies;
    for (const engine::BoneData& bone : bones) {
        for (const engine::ColliderBody& body : bone.colliderBodies) {
            bodies.push_back(body.getVertexList());
        }
    }
    const std::vector<std::vector<Vec2>> expected = {
        {Vec2(-10, -5), Vec2(10, -5), Vec2(10, 15), Vec2(-10, 15)},
        {Vec2(0, 0), Vec2(4, 2), Vec2(2, 8)},
        {},
        {Vec2(20, -3), Vec2(26, -3), Vec2(26, 3)},
    };
    EXPECT_EQ(bodies, expected);
}

// An unknown name gives a usable object instead of null, so callers can add it to the scene and
// play on it without checks. Each form of play is then a silent no-op.
TEST_F(ArmatureTest, UnknownNameGivesAnEmptyArmatureAndAMissingAssetRecord) {
    Armature* armature = Armature::create("ghost");
    ASSERT_NE(armature, nullptr);
    scene->addChild(armature);
    EXPECT_EQ(armature->getContentSize(), Size(0, 0));
    EXPECT_TRUE(armature->getBones().empty());
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 0);
    EXPECT_TRUE(engine::MissingAssets::getInstance()->contains("ghost"));

    record(armature);
    armature->getAnimation()->play("idle");
    armature->getAnimation()->playWithIndex(0);
    armature->getAnimation()->playWithNames({"idle"});
    host.step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
}

// An armature already made keeps its bones and movements after the store drops the export, and
// still plays to the end. Only a new armature of that name comes out empty.
TEST_F(ArmatureTest, LiveArmatureOutlivesTheRemovalOfItsExport) {
    Armature* armature = addArmature("hero");
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(exportPath("hero"));
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);

    EXPECT_EQ(armature->getBones().size(), 3u);
    armature->getAnimation()->play("fire");
    host.step(6);
    EXPECT_EQ(events, (std::vector<MovementEvent>{{1, START, "fire"}, {6, COMPLETE, "fire"}}));

    // Has to be checked before the second create, which is what puts "hero" among the missing
    // assets.
    EXPECT_FALSE(engine::MissingAssets::getInstance()->contains("hero"));
    Armature* late = Armature::create("hero");
    EXPECT_EQ(late->getAnimation()->getMovementCount(), 0);
    EXPECT_TRUE(engine::MissingAssets::getInstance()->contains("hero"));
}

}  // namespace
}  // namespace armature_test
