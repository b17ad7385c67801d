/*
 * Checks that RewardWatcher, asked after each step, adds one line for each newly opened reward
 * pop-up, with gold and bag before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardWatcher.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"

namespace {

class RewardWatcherTest : public SceneFixture {};

TEST_F(RewardWatcherTest, EachPopUpGetsTheGoldAndTheBagBeforeAndAfterIt) {
    runScene(false);
    ASSERT_TRUE(MyUtil::addUserGold(300));
    RewardWatcher watcher;
    std::vector<std::string> lines;
    watcher.observe(lines);
    EXPECT_TRUE(lines.empty());

    // The 500 goes to gold, 300 to 800, and the 3 to item 1001; the next pop-up adds 2, making 5.
    FirstShowLayer::showLottery({1000, 1001}, {1, 1}, {500, 3}, SHOW_MODEL_PLAIN, nullptr, 0);
    watcher.observe(lines);
    FirstShowLayer::showLottery({1001}, {1}, {2}, SHOW_MODEL_PLAIN, nullptr, 0);
    watcher.observe(lines);
    // Nothing new opened: no line.
    watcher.observe(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "reward pop-up opened: gold 300 -> 800, bag empty -> 1001 x3",
                         "reward pop-up opened: gold 800 -> 800, bag 1001 x3 -> 1001 x5"}));
}

}  // namespace
