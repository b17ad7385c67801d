/*
 * Checks the content of the stage dialog: title and figures, the boss strip, the line breaks of
 * the explanation, and the banner tied to its life. stageOf builds a stage in memory, open turns
 * it into a StageReady under the running scene, and the checks read its infoArea, bossArea and
 * bosses. Labels are found by their text, so a text looked up must not occur twice in a dialog.
 * Timed effects are followed by stepping host, 60 steps to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/StageReady.h"
#include "support/BridgeLog.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kGreen(0, 255, 0);

PassProperty stageOf(int gkid, int kind, int btype, std::vector<int> bosses) {
    PassProperty stage;
    stage.gkid = gkid;
    stage.gktype = kind;
    stage.btype = btype;
    stage.name = "Gate";
    stage.combat = 1000;
    stage.explain = "Break through.";
    // The three boss lists run in parallel, so each id needs its movement and its scale at the
    // same index.
    for (int id : bosses) {
        stage.bossPlaneIds->push_back(id);
        stage.bossMovements->push_back("idle");
        stage.bossScales->push_back(0.5f);
    }
    return stage;
}

class StageReadyTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "images/ui/gk_ui100.plist");
        scene = runScene(false);
    }

    // The default power equals the combat value set by stageOf, 1000, so the recommended power
    // does not flash unless a test passes less.
    StageReady* open(const PassProperty& stage, int stars = 0, int power = 1000, int best = 0) {
        StageReady* content = StageReady::createWithPassProperty(stage, stars, power, best);
        scene->addChild(content);
        return content;
    }

    static engine::Label* label(const StageReady* content, const std::string& text) {
        for (engine::Node* child : content->infoArea->getChildren()) {
            auto* found = dynamic_cast<engine::Label*>(child);
            if (found != nullptr && found->getString() == text) {
                return found;
            }
        }
        return nullptr;
    }

    static std::vector<float> bossXs(const StageReady* content) {
        std::vector<float> xs;
        for (const engine::Node* boss : content->bosses) {
            xs.push_back(boss->getPositionX());
        }
        return xs;
    }

    UIScene* scene = nullptr;
};

// Two bosses are given on purpose: kind 1 must ignore them, and the labels take the places of the
// layout without a strip.
TEST_F(StageReadyTest, KindOneShowsNoBossesInTheShortLayout) {
    StageReady* content = open(stageOf(1, 1, 2, {4, 5}));
    EXPECT_TRUE(content->bosses.empty());
    const std::string title =
        MyUtil::getChineseByKey("di") + "1" + MyUtil::getChineseByKey("guan") + "-Gate";
    ASSERT_NE(label(content, title), nullptr);
    EXPECT_EQ(label(content, title)->getPosition(), engine::Vec2(-56, 123));
    EXPECT_EQ(label(content, "1000")->getPosition(), engine::Vec2(-99, 55));
}

TEST_F(StageReadyTest, BossesStandCentredAloneOrInTurnAndSpreadOtherwise) {
    struct Case {
        int btype;
        std::vector<int> bosses;
        std::vector<float> xs;
    };
    // Spread bosses stand 100 apart around 240, so three of them are at 140, 240 and 340. With
    // btype 1 they share 240, because they take turns. Plane 4 is listed twice and still gets two
    // nodes.
    for (const Case& test : std::vector<Case>{{2, {4}, {240}},
                                              {1, {4}, {240}},
                                              {2, {4, 5, 4}, {140, 240, 340}},
                                              {1, {4, 5, 4}, {240, 240, 240}}}) {
        StageReady* content = open(stageOf(3, 2, test.btype, test.bosses));
        EXPECT_EQ(bossXs(content), test.xs) << test.btype << " " << test.bosses.size();
    }
}

// One boss in the strip at a time, each for about 6 s, in list order; the cycle is 18 s.
TEST_F(StageReadyTest, BossesOfTypeOneTakeTurns) {
    StageReady* content = open(stageOf(3, 2, 1, {4, 5, 4}));
    ASSERT_EQ(content->bosses.size(), 3u);
    host.step();
    for (int second : {3, 9, 15, 21, 27}) {
        // The first 180 steps lead to second 3, the middle of the first turn, and each further 360
        // to the middle of the next. At second 21 the formula gives 21 / 6 % 3 = 0: the first boss
        // is back.
        host.step(second == 3 ? 180 : 360);
        std::vector<int> inStrip;
        for (int i = 0; i < 3; ++i) {
            if (content->bosses.at(static_cast<std::size_t>(i))->getPositionY() < 230) {
                inStrip.push_back(i);
            }
        }
        EXPECT_EQ(inStrip, std::vector<int>{second / 6 % 3}) << second;
    }
}

TEST_F(StageReadyTest, TheExplanationBreaksAtFortyThenAtDoubledPositions) {
    struct Case {
        std::string text;
        std::string broken;
    };
    const std::string wide = "\xe4\xb8\x80";
    // The second break falls at byte 80 of the text that already holds the first newline, so the
    // second line has 39 letters, not 40. A text of exactly 40 gets no break. In the last case
    // byte 40 lies inside the three-byte character, so the break moves in front of it.
    for (const Case& test : std::vector<Case>{
             {std::string(100, 'a'),
              std::string(40, 'a') + "\n" + std::string(39, 'a') + "\n" + std::string(21, 'a')},
             {std::string(40, 'a'), std::string(40, 'a')},
             {std::string(39, 'a') + wide + "b", std::string(39, 'a') + "\n" + wide + "b"}}) {
        EXPECT_EQ(StageReady::modString(test.text), test.broken);
    }
}

TEST_F(StageReadyTest, BestScoreOrTheNoPassText) {
    struct Case {
        int gkid;
        int best;
        std::string text;
        engine::Color3B colour;
    };
    // A missing score is green for a normal stage and yellow for a hard one; a real score is
    // yellow.
    for (const Case& test :
         std::vector<Case>{{3, 0, MyUtil::getChineseByKey("noPass"), kGreen},
                           {3, 4200, "4200", kYellow},
                           {1001, 0, MyUtil::getChineseByKey("noPass"), kYellow}}) {
        StageReady* content =
            open(stageOf(test.gkid, test.gkid > 1000 ? 4 : 2, 2, {}), 0, 1000, test.best);
        engine::Label* score = label(content, test.text);
        ASSERT_NE(score, nullptr) << test.gkid << " " << test.best;
        EXPECT_EQ(score->getColor(), test.colour) << test.gkid << " " << test.best;
    }
}

TEST_F(StageReadyTest, TheRecommendedPowerFlashesOnlyForAWeakerSet) {
    StageReady* equal = open(stageOf(3, 2, 2, {}), 0, 1000);
    EXPECT_EQ(label(equal, "1000")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(label(equal, "1000")->getColor(), kWhite);
    StageReady* weaker = open(stageOf(3, 2, 2, {}), 0, 999);
    engine::Label* power = label(weaker, "1000");
    // The tint is fully red after 42 steps, or 0.7 s, and back after as many again. Comparing
    // green with 250 leaves room for a tint one step short of white.
    host.step(42);
    EXPECT_EQ(power->getColor(), engine::Color3B(255, 50, 50));
    host.step(42);
    EXPECT_GE(power->getColor().g, 250) << "back to white";
}

TEST_F(StageReadyTest, AHardStageShowsItsNameItsIconsAndItsColours) {
    StageReady* content = open(stageOf(1001, 4, 1, {}));
    ASSERT_NE(label(content, "Gate"), nullptr);
    EXPECT_EQ(label(content, MyUtil::getChineseByKey("enemyATK"))->getColor(),
              engine::Color3B(255, 0, 255));
    EXPECT_NE(content->bossArea->getChildrenCount(), 1u) << "the strip and the type icon";
    // Sprites without a named frame are skipped and the rest compared in child order, so a new or
    // moved icon in infoArea changes this list.
    std::vector<std::string> frames;
    for (const engine::Node* child : content->infoArea->getChildren()) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
            if (sprite->getSpriteFrame() != nullptr &&
                !sprite->getSpriteFrame()->getName().empty()) {
                frames.push_back(sprite->getSpriteFrame()->getName());
            }
        }
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"mui_line2.png", "boss_atk_icon.png"}));
}

TEST_F(StageReadyTest, TheBannerShowsWhileTheContentLives) {
    {
        // The reference keeps the content alive after it leaves its parent, and the banner stays
        // on. It goes off once the last reference ends with this block, so the banner follows the
        // object's life and not its place in the scene.
        const engine::RefPtr<StageReady> content(open(stageOf(3, 2, 2, {})));
        content->removeFromParent();
        EXPECT_EQ(BridgeLog::bannerCalls(), std::vector<std::string>{"1"});
    }
    host.step();
    EXPECT_EQ(BridgeLog::bannerCalls(), (std::vector<std::string>{"1", "0"}));
}

}  // namespace
