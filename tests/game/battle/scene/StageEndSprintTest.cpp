/*
 * Plays the sprint that follows a cleared stage. addSkyBackground sets the waiting sky falling;
 * once its clouds are low enough, propMove2 and addRandomProp replace the battle's callbacks,
 * jewel formations fly in, the sky slows and the success dialog opens. Some tests step frames
 * through this whole path, while others set the layer's fields and call one callback by hand, so
 * that nothing else moves. The speed of the sky, skySpeed, is shared by the strips, the clouds and
 * the falling jewels.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StageEndFixture.h"
#include "engine/scene/Layer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/StageInfo.h"

namespace {

// The sky of a stage whose slowest background layer scrolls at 2 points a frame, fresh for each
// test, with the fighter's wingman marker in place.
class StageEndSprintTest : public StageEndFixture {
  protected:
    void SetUp() override {
        StageEndFixture::SetUp();
        // The slowest speed stands in the middle, so taking the first or the last layer by mistake
        // would give a different sky speed.
        background.layerSpeeds->assign({3, 2, 4});
        previous = StageInfo::getInstance()->bgModel;
        // The shared stage information now points at a member of this fixture. The speeds are read
        // on each call of addSkyBackground, so a test may still change them after SetUp.
        StageInfo::getInstance()->bgModel = &background;
        if (layer->wingmanAnchor == nullptr) {
            layer->wingmanAnchor = engine::Sprite::create();
            body->addChild(layer->wingmanAnchor);
        }
        layer->initSkyBackgroud();
        layer->stageCleared = true;
    }

    void TearDown() override {
        // The stage information outlives the test but the background does not, so the former
        // pointer goes back before the fixture is destroyed.
        StageInfo::getInstance()->bgModel = previous;
        StageEndFixture::TearDown();
    }

    // The sprint counts as scheduled only with both callbacks running: one moves the jewels, the
    // other brings them in.
    bool sprintScheduled() const {
        return layer->isScheduled(schedule_selector(PlaneLayer::propMove2)) &&
               layer->isScheduled(schedule_selector(PlaneLayer::addRandomProp));
    }

    BackgroudModel background;
    BackgroudModel* previous = nullptr;
};

TEST_F(StageEndSprintTest, TheSkyWaitsAboveTheScreenUntilTheSprintIsCalled) {
    for (engine::Layer* strip : {layer->skyStripA, layer->skyStripB}) {
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getParent(), layer);
        EXPECT_EQ(strip->getLocalZOrder(), -100);
        // The screen is 854 points high, so at 1100 the strips are out of sight, and the clouds
        // start another 100 higher.
        EXPECT_FLOAT_EQ(strip->getPositionY(), 1100);
    }
    ASSERT_NE(layer->skyCloudGroup, nullptr);
    EXPECT_EQ(layer->skyCloudGroup->getChildrenCount(), 3u);
    EXPECT_EQ(layer->skyCloudGroup->getLocalZOrder(), -90);
    EXPECT_TRUE(near(layer->skyCloudGroup->getPosition(), {240, 1200}, 0));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::updateSkyBackground)));
}

TEST_F(StageEndSprintTest, TheSkyFallsAtThreeTimesTheSlowestLayerAndFollowsTheFighterSideways) {
    layer->addSkyBackground();
    // Three times the slowest layer: 3 * 2 = 6 points a frame.
    EXPECT_FLOAT_EQ(layer->skySpeed, 6);
    body->setPositionX(160);
    host.step();
    // With the fighter at x 160 the strip stands at -20, while the clouds move the other way, from
    // 240 to 250. Vertically both drop by 6 in the same frame.
    EXPECT_FLOAT_EQ(layer->skyStripA->getPositionX(), -20);
    EXPECT_FLOAT_EQ(layer->skyStripA->getPositionY(), 1094);
    // The second strip is placed one strip height above the first, so there is no gap between
    // them.
    EXPECT_FLOAT_EQ(layer->skyStripB->getPositionY(),
                    1094 + layer->skyStripA->getContentSize().height);
    EXPECT_TRUE(near(layer->skyCloudGroup->getPosition(), {250, 1194}, 1e-3f));

    // A background without layers gives the sky a slowest layer of one point a frame.
    background.layerSpeeds->clear();
    layer->addSkyBackground();
    // The second call works the speed out again, 3 * 1, and does not keep the earlier 6.
    EXPECT_FLOAT_EQ(layer->skySpeed, 3);
}

TEST_F(StageEndSprintTest, TheSprintStartsWhenTheCloudsPassAHundredAndStopsTheFighting) {
    layer->sprintFormationsLeft = 8;
    layer->addSkyBackground();
    // From 1200 at 6 points a frame the clouds are below 100 on the 184th frame.
    host.step(183);
    // After 183 frames the clouds are at 1200 - 1098 = 102, still above the limit. One more frame
    // takes them to 96.
    EXPECT_FALSE(layer->sprintRunning);
    EXPECT_FALSE(sprintScheduled());
    host.step();
    EXPECT_TRUE(layer->sprintRunning);
    EXPECT_TRUE(sprintScheduled());
    // The battle's own callbacks must stop, or pickups would be moved by propMove and propMove2
    // together and new enemies would fly into the sprint.
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::propMove)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::collisionDetection)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::backgroundMove)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::updateStageGroup)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::updateMyPlaneState)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::addEnemyPlane)));
    struct Effect {
        engine::Node* holder;
        int z;
    };
    for (const Effect& effect :
         {Effect{layer, -20}, Effect{body, 200}, Effect{layer->wingmanAnchor, 0}}) {
        // The three effects share tag 199. That works because the lookup covers only the direct
        // children of each holder.
        engine::Node* armature = effect.holder->getChildByTag(199);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getLocalZOrder(), effect.z);
    }
    EXPECT_EQ(layer->wingmanAnchor->getLocalZOrder(), -10);
    // The clouds leave once below -100, and the sprint starts only once.
    host.step(40);
    // From 96, even at 6 points a frame, the clouds pass -100 on the 33rd frame, so 40 are enough.
    // The pointer must be null once they are gone.
    EXPECT_EQ(layer->skyCloudGroup, nullptr);
}

TEST_F(StageEndSprintTest, EightFormationsFlyThenTheSprintSlowsAndTheSuccessDialogOpens) {
    layer->sprintFormationsLeft = 8;
    layer->jewelTally1 = layer->jewelTally2 = layer->jewelTally3 = 0;
    layer->score = 0;
    layer->addSkyBackground();
    int formationsSeen = 0;
    int lastLeft = 8;
    float topSpeed = 0;
    const float wingmanStart = layer->wingmanOffset.y;
    float wingmanLowest = wingmanStart;
    int framesToDialog = 0;
    // Ends at the dialog or after 7200 frames, two minutes. The later check on framesToDialog
    // shows that the dialog ended it and not the limit.
    for (int frame = 0; frame < 60 * 120 && resultDialogZ().empty(); ++frame) {
        host.step();
        // A falling count marks a new formation. The distance restarts with each one, so it must
        // still be small in that frame.
        if (layer->sprintFormationsLeft < lastLeft) {
            ++formationsSeen;
            lastLeft = layer->sprintFormationsLeft;
            EXPECT_LT(layer->sprintDistance, 30);
        }
        topSpeed = std::max(topSpeed, layer->skySpeed);
        // Keeps the greatest offset reached, so a move that is undone before the sprint ends is
        // still noticed.
        wingmanLowest = std::max(wingmanLowest, layer->wingmanOffset.y);
        framesToDialog = frame;
    }
    EXPECT_EQ(formationsSeen, 8);
    EXPECT_EQ(layer->sprintFormationsLeft, 0);
    EXPECT_FLOAT_EQ(topSpeed, 25);
    EXPECT_FALSE(layer->sprintRunning);
    EXPECT_TRUE(layer->sprintSlowing);
    // The sky does not stop: it slows from its peak of 25 to 5 and stays there.
    EXPECT_FLOAT_EQ(layer->skySpeed, 5);
    EXPECT_GT(wingmanLowest, wingmanStart);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::addRandomProp)));
    ASSERT_EQ(resultDialogZ(), std::vector<int>{5000});
    EXPECT_LT(framesToDialog, 60 * 120 - 1);
    // Jewels the fighter flew through count like the battle's.
    EXPECT_GT(layer->jewelTally1 + layer->jewelTally2 + layer->jewelTally3, 0);
    EXPECT_GT(layer->score, 0);
    // The three sprint effects faded out.
    EXPECT_EQ(layer->getChildByTag(199)->getOpacity(), 0);
}

TEST_F(StageEndSprintTest, AFormationEntersAtTheTopAsTheDistancePassesEachJewel) {
    layer->sprintFormationsLeft = 1;
    layer->sprintDistance = 0;
    // With no jewel left to enter, the call has to draw the next formation, which takes the count
    // of formations from 1 to 0.
    layer->sprintJewelsLeft = 0;
    layer->addRandomProp(1.0f / 60);
    ASSERT_FALSE(layer->sprintJewels.empty());
    EXPECT_EQ(layer->sprintFormationsLeft, 0);
    // The expected number is taken from the formation that was drawn, whichever it is. A jewel
    // enters once the distance has reached its y, so at the start those are the ones at 0 or
    // below.
    const std::size_t entered = static_cast<std::size_t>(
        std::count_if(layer->sprintJewels.begin(), layer->sprintJewels.end(),
                      [](const JewelArrange& jewel) { return jewel.y <= 0; }));
    EXPECT_EQ(layer->sprintJewelsLeft, static_cast<int>(layer->sprintJewels.size() - entered));
    ASSERT_EQ(pools->usedJewels.size(), entered);
    for (std::size_t i = 0; i < entered; ++i) {
        PropSprite2* jewel = pools->usedJewels.at(i);
        // Just above the 854 points of the screen, so jewels appear from outside it.
        EXPECT_FLOAT_EQ(jewel->getPositionY(), 880);
        EXPECT_EQ(jewel->getLocalZOrder(), 14);
        EXPECT_GE(jewel->propType, PROP_JEWEL_SMALL);
    }
    // Farther than the last jewel, so all that remain enter in one call. No formation is left to
    // follow, so the lists must match in size.
    layer->sprintDistance = 10000;
    layer->addRandomProp(1.0f / 60);
    EXPECT_EQ(layer->sprintJewelsLeft, 0);
    EXPECT_EQ(pools->usedJewels.size(), layer->sprintJewels.size());
}

TEST_F(StageEndSprintTest, SprintJewelsScoreFiftyAHundredOrTwoHundredTimesTheMultiplier) {
    // A multiplier other than 1 shows whether it is applied, and a sky speed of 0 leaves the pull
    // towards the fighter as the only movement.
    layer->scoreMultiplier = 1.5f;
    layer->skySpeed = 0;
    for (const JewelCatch& c : jewelCatchesAtOneAndAHalf()) {
        SCOPED_TRACE(c.kind);
        layer->score = 10;
        // The tally is a pointer to a member, so each kind is checked against its own counter.
        const int before = layer->*c.tally;
        PropSprite2* jewel = jewelAt(c.kind, body->getPosition() + engine::Vec2(0, 80));
        layer->propMove2(1.0f / 60);
        EXPECT_TRUE(jewel->attracted);
        // 80 points away: one step of 30 brings it within 50, the next frame catches it.
        EXPECT_TRUE(near(jewel->getPosition(), body->getPosition() + engine::Vec2(0, 50), 1e-3f));
        layer->propMove2(1.0f / 60);
        EXPECT_TRUE(near(jewel->getPosition(), body->getPosition() + engine::Vec2(0, 20), 1e-3f));
        layer->propMove2(1.0f / 60);
        // The score started at 10, which shows that the gain is added to it and does not replace
        // it.
        EXPECT_EQ(layer->score, 10 + c.gain);
        EXPECT_EQ(layer->*c.tally, before + 1);
        EXPECT_FALSE(pools->usedJewels.contains(jewel));
    }
}

TEST_F(StageEndSprintTest, SprintJewelsMissedFallOutOfTheScreenBackToTheirPool) {
    layer->skySpeed = 25.5f;
    PropSprite2* jewel = jewelAt(PROP_JEWEL_MIDDLE, {20, 0});
    layer->propMove2(1.0f / 60);
    // The jewel is 15 points below the bottom edge and still in use. One more frame takes it far
    // enough to return to the free list of its kind.
    EXPECT_FLOAT_EQ(jewel->getPositionY(), -15);
    EXPECT_TRUE(pools->usedJewels.contains(jewel));
    layer->propMove2(1.0f / 60);
    EXPECT_FALSE(pools->usedJewels.contains(jewel));
    EXPECT_TRUE(pools->freeJewels7.contains(jewel));
}

TEST_F(StageEndSprintTest, TheStripsHoldTilesEnoughToFillTheScreenAndNoneWithoutThePicture) {
    // The pack's sky tile is 512 high: two fill the 854 points of the screen.
    for (engine::Layer* strip : {layer->skyStripA, layer->skyStripB}) {
        EXPECT_EQ(strip->getChildrenCount(), 2u);
        // Two tiles of 512 make 1024, and the second starts at 512, exactly where the first ends.
        EXPECT_FLOAT_EQ(strip->getContentSize().height, 1024);
        EXPECT_FLOAT_EQ(strip->getChildren().at(1)->getPositionY(), 512);
    }
    layer->addSkyBackground();
    host.step();
    EXPECT_FLOAT_EQ(layer->skyStripB->getPositionY(), 1094 + 1024);

    // Resources are now looked up in the folder of the saves, which has no sky picture, so the
    // strips are built without tiles and have no height.
    engine::FileUtils::getInstance()->setResourceRoot(saves.string() + "/");
    layer->initSkyBackgroud();
    EXPECT_EQ(layer->skyStripA->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(layer->skyStripA->getContentSize().height, 0);
    layer->addSkyBackground();
    host.step(3);
    // Empty strips still fall: three frames at 6 points are 18.
    EXPECT_FLOAT_EQ(layer->skyStripA->getPositionY(), 1100 - 18);
}

}  // namespace
