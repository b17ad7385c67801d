/*
 * Pins down what a Bullet does by itself, apart from any flight: which kind it takes from its name
 * or record, which rectangles it reports for hits, and how its hit list is emptied. Most tests
 * build a bullet, change a few properties and read the result at once; only the hit window test
 * lets frames pass. The expected rectangles come from the extents for sprites and from the
 * collider bodies for armatures.
 */
#include "BattleFixture.h"
#include "game/battle/runtime/EnemyPlane.h"

namespace {

using BulletTest = BattleFixture;

TEST_F(BulletTest, ArmatureKindFollowsTheExactName) {
    struct Case {
        const char* name;
        int kind;
    };
    // The near miss pb_class_a2 gets kind 3, so a match on the beginning of the name would be
    // wrong. Even an unknown name yields a bullet with one child.
    for (const Case& c : {Case{"pb_class_a", 2}, Case{"pb_class_b", 3}, Case{"pb_class_a2", 3},
                          Case{"anything", 3}}) {
        SCOPED_TRACE(c.name);
        Bullet* bullet = Bullet::createWithArmatureName(c.name);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->getType(), c.kind);
        EXPECT_EQ(bullet->getBulletType(), BULLET_PLAIN);
        EXPECT_TRUE(bullet->canHit);
        EXPECT_EQ(bullet->getChildrenCount(), 1u);
    }
}

TEST_F(BulletTest, ARecordGivesKindExtentsShowNodeAndCascadingOpacity) {
    BulletModel sprite = spriteModel("eb_red1.png", 6, 9);
    Bullet* bullet = Bullet::createWithBulletModel(&sprite);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getType(), 1);
    EXPECT_FLOAT_EQ(bullet->getWidthB(), 6);
    EXPECT_FLOAT_EQ(bullet->getHeightB(), 9);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(bullet->getShowSprite()), nullptr);
    EXPECT_TRUE(bullet->isCascadeOpacityEnabled());
    EXPECT_TRUE(bullet->getShowSprite()->isCascadeOpacityEnabled());

    // The record's image is pb_shot1, yet the armature shown is pb_class_a: for btype 2 the image
    // does not name the armature.
    BulletModel armature = spriteModel("pb_shot1", 8, 16);
    armature.btype = 2;
    Bullet* shot = Bullet::createWithBulletModel(&armature);
    auto* show = dynamic_cast<engine::Armature*>(shot->getShowSprite());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getArmatureName(), "pb_class_a");
    EXPECT_EQ(Bullet::createWithBulletModel(nullptr), nullptr);
}

TEST_F(BulletTest, SpriteRectanglesScaleAroundThePosition) {
    Bullet* bullet = spriteBullet();
    bullet->setWidthB(10);
    bullet->setHeightB(20);
    bullet->setScale(0.75f);
    bullet->setPosition(100, 200);
    const std::vector<engine::Rect> rects = bullet->getRect();
    ASSERT_EQ(rects.size(), 1u);
    // The extents count from the centre to the edge. A width of 10 at scale 0.75 reaches 7.5 to
    // each side of 100, giving a left edge of 92.5 and a full width of 15; the height of 20 gives
    // 185 and 30 in the same way.
    EXPECT_EQ(rects[0], engine::Rect(92.5f, 185, 15, 30));
}

TEST_F(BulletTest, LasersAndSpriteBeamsMeasureFromTheirParent) {
    struct Case {
        const char* name;
        bool sprite;
        BulletStatus status;
        bool withParent;
    };
    engine::Node* piece = engine::Node::create();
    piece->setPosition(50, 60);
    // The parent's position is added for both kinds of laser but only for the sprite beam, so
    // status alone does not decide it.
    for (const Case& c : {Case{"sprite plain", true, BULLET_PLAIN, false},
                          Case{"sprite laser", true, BULLET_LASER, true},
                          Case{"sprite beam", true, BULLET_BEAM, true},
                          Case{"armature laser", false, BULLET_LASER, true},
                          Case{"armature beam", false, BULLET_BEAM, false}}) {
        SCOPED_TRACE(c.name);
        Bullet* bullet = c.sprite ? spriteBullet() : armatureBullet();
        bullet->setWidthB(5);
        bullet->setHeightB(5);
        bullet->setBulletType(c.status);
        bullet->setPosition(10, 20);
        piece->addChild(bullet);
        const engine::Rect alone = bullet->getRect().front();
        // The bullet stands at x 10. A sprite with half width 5 starts at 5, and the armature's
        // first collider box reaches 6 to the left and so starts at 4; where the parent counts,
        // its 50 is added.
        const float expectedX = (c.sprite ? 5 : 4) + (c.withParent ? 50 : 0);
        EXPECT_FLOAT_EQ(alone.getMinX(), expectedX);
        bullet->removeFromParent();
    }
}

TEST_F(BulletTest, ArmatureRectanglesAreTheColliderBoxesScaledAboutTheirCentres) {
    Bullet* bullet = armatureBullet();
    bullet->setScale(2);
    bullet->setPosition(100, 100);
    const std::vector<engine::Rect> rects = bullet->getRect();
    ASSERT_EQ(rects.size(), 3u) << "one per body, the bone without colliders adds none";
    // At scale 1 this box is 12 by 20 around (100, 100). Scale 2 makes it 24 by 40 around the same
    // centre, hence the corner at (88, 80).
    EXPECT_EQ(rects[0], engine::Rect(88, 80, 24, 40));
    EXPECT_EQ(rects[1], engine::Rect(108, 96, 8, 16));
    EXPECT_EQ(rects[2], engine::Rect(100, 100, 0, 0)) << "an empty body gives a zero box";

    bullet->setTag(305);
    EXPECT_EQ(bullet->getRect()[0], engine::Rect(94, 90, 12, 20)) << "tag 305 is not scaled";

    // An armature without collider bodies reports no rectangles, so callers must not assume a
    // first one.
    EXPECT_TRUE(armatureBullet("pb_class_b")->getRect().empty());
}

TEST_F(BulletTest, ZOrderIsStoredWithoutReorderingTheDrawing) {
    Bullet* first = spriteBullet();
    Bullet* second = spriteBullet();
    scene->addChild(first);
    scene->addChild(second);
    first->setZOrder(5);
    EXPECT_EQ(first->getZOrder(), 5);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    // The second bullet still directly follows the first among the children, so the stored order
    // did not move the first one behind it.
    EXPECT_EQ(scene->getChildren().at(scene->getChildren().getIndex(first) + 1), second);
}

TEST_F(BulletTest, ChangingTheRecordKeepsTheKindAndEmptiesTheHitList) {
    Bullet* armature = armatureBullet();
    armature->setWidthB(3);
    engine::Node* show = armature->getShowSprite();
    armature->addHitEnemy(EnemyPlane::create());
    BulletModel other = spriteModel("eb_blue1.png", 12, 12);
    armature->changByBulletModel(&other);
    // An armature keeps its own extents and show node when the record changes; only the hit list
    // is emptied. The sprite below does take over the record's extents and frame.
    EXPECT_FLOAT_EQ(armature->getWidthB(), 3);
    EXPECT_EQ(armature->getShowSprite(), show);
    EXPECT_EQ(armature->getType(), 2);
    EXPECT_TRUE(armature->hitEnemies.empty());

    Bullet* sprite = spriteBullet();
    sprite->changByBulletModel(&other);
    EXPECT_FLOAT_EQ(sprite->getWidthB(), 12);
    EXPECT_FLOAT_EQ(sprite->getHeightB(), 12);
    auto* shown = static_cast<engine::Sprite*>(sprite->getShowSprite());
    EXPECT_TRUE(shown->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("eb_blue1.png")));
}

// While a laser or beam stays in contact, emptying the list at the end of a window lets it hit the
// same enemy again in the next one.
TEST_F(BulletTest, RepeatedHitWindowsToggleAndForgetTheHitList) {
    struct Case {
        BulletStatus status;
        int framesPerWindow;
    };
    for (const Case& c : {Case{BULLET_LASER, 9}, Case{BULLET_BEAM, 6}}) {
        SCOPED_TRACE(c.status);
        Bullet* bullet = armatureBullet();
        bullet->setBulletType(c.status);
        scene->addChild(bullet);
        bullet->updateCanCollision();
        bullet->addHitEnemy(EnemyPlane::create());
        // Stops one frame short of the switch. For a laser that is frame 8 of 9, with the window
        // still open and the enemy remembered; the next frame closes it, and nine more open it
        // again.
        host.step(c.framesPerWindow - 1);
        EXPECT_TRUE(bullet->canHit);
        EXPECT_EQ(bullet->hitEnemies.size(), 1u);
        host.step();
        EXPECT_FALSE(bullet->canHit);
        EXPECT_TRUE(bullet->hitEnemies.empty());
        host.step(c.framesPerWindow);
        EXPECT_TRUE(bullet->canHit);
        bullet->removeFromParent();
    }
    Bullet* plain = armatureBullet();
    scene->addChild(plain);
    plain->updateCanCollision();
    // For a plain shot updateCanCollision schedules nothing, so its hit window does not toggle.
    EXPECT_FALSE(plain->isScheduled(schedule_selector(Bullet::checkCollision)));
}

}  // namespace
