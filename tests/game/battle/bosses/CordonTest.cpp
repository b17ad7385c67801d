/*
 * Checks the line that announces a missile: how its pieces are laid out, how it follows a target,
 * and how it gives way to the missile after its delay. A line counts time while it is in the
 * scene, but launches only from the battle layer, where the missile then appears in warMissiles.
 * Directions 1 to 4 stand for bottom, top, right and left, and both the line's end marker and the
 * missile's rotation depend on them.
 */
#include <vector>

#include "BossFixture.h"
#include "engine/armature/Armature.h"
#include "game/battle/runtime/Cordon.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/data/MissileInfo.h"

namespace {

class CordonTest : public BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        target = engine::Node::create();
        target->setPosition(engine::Vec2(300, 150));
        layer->addChild(target);
    }

    // The info is a member because its address goes to a cordon that launches long after this call
    // has returned. Each call overwrites the same object, so lines made in one test share it.
    Cordon* line(Cordon::STATE state, int direction, float delay = 2) {
        info.direction = direction;
        info.sp = 1000;
        info.att = 60;
        Cordon* made = Cordon::createWithDirectionAndTarget(state, target, delay, &info);
        layer->addChild(made, 8);
        return made;
    }

    // Keeps the order of the children, which the tests rely on: segments first, the end marker
    // last.
    static std::vector<engine::Armature*> pieces(Cordon* cordon) {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : cordon->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                found.push_back(armature);
            }
        }
        return found;
    }

    static std::string movementOf(engine::Armature* armature) {
        return armature->getAnimation()->getCurrentMovementID();
    }

    MissileInfo info;
    engine::Node* target = nullptr;
};

TEST_F(CordonTest, AVerticalLineLaysItsSegmentsAlongTheScreen) {
    Cordon* cordon = line(Cordon::VERTICAL, 1);
    const std::vector<engine::Armature*> found = pieces(cordon);
    // Nine segments and the marker. The segments' centres start at 50 and are 99.95 apart, so the
    // last is at 849.6 and the row covers the screen's height of 854.
    ASSERT_EQ(found.size(), 10u);
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(movementOf(found[k]), "anin1_1");
        EXPECT_NEAR(found[k]->getPositionY(), static_cast<float>(k) * 99.95f + 50, 1e-3f);
        EXPECT_FLOAT_EQ(found[k]->getPositionX(), 0);
    }
    EXPECT_EQ(movementOf(found[9]), "anin1_2");
    EXPECT_FLOAT_EQ(found[9]->getPositionY(), 110);
    // From the top, the marker keeps the same distance of 110 to its edge: 854 - 110 = 744.
    EXPECT_FLOAT_EQ(pieces(line(Cordon::VERTICAL, 2)).back()->getPositionY(), 854 - 110);
}

TEST_F(CordonTest, AHorizontalLineTurnsItsSegmentsAndMarksItsEntrySide) {
    Cordon* fromRight = line(Cordon::HORIZONTAL, 3);
    const std::vector<engine::Armature*> found = pieces(fromRight);
    // Five turned segments and an unturned marker are enough for the width of 480. The second
    // segment is at 50 + 99.95, and the marker sits 80 from the side the missile enters by.
    ASSERT_EQ(found.size(), 6u);
    EXPECT_FLOAT_EQ(found[1]->getRotation(), 90);
    EXPECT_NEAR(found[1]->getPositionX(), 149.95f, 1e-3f);
    EXPECT_FLOAT_EQ(found.back()->getRotation(), 0);
    EXPECT_FLOAT_EQ(found.back()->getPositionX(), 480 - 40 - 40);
    EXPECT_FLOAT_EQ(pieces(line(Cordon::HORIZONTAL, 4)).back()->getPositionX(), 80);
}

TEST_F(CordonTest, TheLineLaunchesOnTheTickAfterItsDelay) {
    Cordon* cordon = line(Cordon::VERTICAL, 2, 1.2f);
    // The missile has to take over this column from the line.
    cordon->setPositionX(100);
    const engine::RefPtr<Cordon> held(cordon);
    // The two advances bracket the delay of 1.2 s: just past 1.0 s the line still stands, and just
    // past 1.5 s it has been replaced by its missile.
    host.advance(1.0f + frames(2));
    EXPECT_EQ(cordon->getParent(), layer);
    EXPECT_TRUE(layer->warMissiles.empty());
    host.advance(0.5f);
    EXPECT_EQ(cordon->getParent(), nullptr);
    ASSERT_EQ(layer->warMissiles.size(), 1u);
    EnemyMissile* missile = layer->warMissiles.front();
    EXPECT_EQ(missile->getBulletType(), BULLET_ENEMY_LASER);
    EXPECT_FLOAT_EQ(missile->getAtk(), 60);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 100);
    // Entry from the top starts above the visible 854.
    EXPECT_GT(missile->getPositionY(), 900);
    host.advance(1.5f + frames(2));
    EXPECT_TRUE(layer->warMissiles.empty());
}

TEST_F(CordonTest, AFollowingLineTrailsThePlaneAndAStillOneStays) {
    // Delays of 5 s keep both lines from launching within the second this test runs. The following
    // one takes the target's x of 300 but keeps its own y of 0.
    Cordon* following = line(Cordon::VERTICAL, 1, 5);
    following->follow = true;
    Cordon* still = line(Cordon::HORIZONTAL, 4, 5);
    still->setPositionY(400);
    host.advance(0.5f + frames(1));
    host.advance(0.5f);
    EXPECT_TRUE(near(following->getPosition(), engine::Vec2(300, 0), 1e-3f));
    EXPECT_TRUE(near(still->getPosition(), engine::Vec2(0, 400), 1e-3f));
}

TEST_F(CordonTest, ALineOffTheBattleLayerNeverLaunches) {
    info.direction = 1;
    // Built without the helper, which would add it to the layer. Here the parent is the scene, so
    // the time runs well past the delay of 0.5 s and the line just stays.
    Cordon* cordon = Cordon::createWithDirectionAndTarget(Cordon::VERTICAL, target, 0.5f, &info);
    scene->addChild(cordon);
    host.advance(2.0f);
    EXPECT_EQ(cordon->getParent(), scene);
    EXPECT_GT(cordon->elapsed, 1.5f);
}

TEST_F(CordonTest, AMissileTurnsForItsEntrySideAndCollidesByItsArmature) {
    struct Case {
        int direction;
        float rotation;
    };
    // Unturned means coming from the top; 5 is no entry side and leaves the missile unturned too.
    for (const Case& c : {Case{1, -180}, Case{2, 0}, Case{3, 90}, Case{4, -90}, Case{5, 0}}) {
        EnemyMissile* missile = EnemyMissile::createWithDi(c.direction);
        ASSERT_NE(missile, nullptr);
        EXPECT_FLOAT_EQ(missile->armature->getRotation(), c.rotation) << c.direction;
        EXPECT_EQ(missile->getChildByTag(EnemyMissile::kArmatureTag), missile->armature);
    }
    EnemyMissile* missile = EnemyMissile::createWithDi(2);
    missile->setPosition(engine::Vec2(100, 200));
    const engine::Rect box = missile->getCollsionRect();
    // The box begins 20 to the left of the missile and 50 below it; with a height of 100 it is
    // centred vertically on the position.
    EXPECT_EQ(box.origin, engine::Vec2(80, 150));
    EXPECT_FLOAT_EQ(box.size.height, 100);
}

}  // namespace
