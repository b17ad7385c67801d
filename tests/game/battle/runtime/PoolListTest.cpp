/*
 * Checks PoolList membership, which is marked on the node itself under the number its list was
 * built with, so one node may sit in several lists but once in each. The last test erases entries
 * while forEachStillListed walks the same list.
 */
#include <algorithm>
#include <vector>

#include "BattleFixture.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/PoolList.h"

namespace {

using PoolListTest = BattleFixture;

TEST_F(PoolListTest, ANodeKnowsEachListThatHoldsItAndJoinsEachOnce) {
    PoolList<Bullet> free(0);
    PoolList<Bullet> used(1);
    Bullet* shot = spriteBullet();
    free.pushBack(shot);
    free.pushBack(shot);
    used.pushBack(shot);
    EXPECT_EQ(free.size(), 1u) << "a node is in a list once";
    EXPECT_TRUE(free.contains(shot));
    EXPECT_TRUE(used.contains(shot));

    EXPECT_TRUE(free.eraseObject(shot));
    EXPECT_FALSE(free.eraseObject(shot)) << "erasing a node that is not listed does nothing";
    EXPECT_FALSE(free.contains(shot));
    EXPECT_TRUE(used.contains(shot)) << "leaving one list keeps the node in the other";
    EXPECT_FALSE(free.contains(nullptr));
}

TEST_F(PoolListTest, EmptiedListsForgetTheirNodesSoTheyCanJoinAgain) {
    PoolList<Bullet> list(2);
    Bullet* first = spriteBullet();
    Bullet* second = spriteBullet();
    // The list gives up its reference on erase and clear, so this one keeps first alive for the
    // later checks and the second pushBack.
    const engine::RefPtr<Bullet> held(first);
    list.pushBack(first);
    list.pushBack(second);
    list.erase(0);
    EXPECT_FALSE(list.contains(first));
    EXPECT_EQ(list.front(), second);
    list.clear();
    EXPECT_FALSE(list.contains(second) || list.contains(first));
    list.pushBack(first);
    EXPECT_EQ(list.size(), 1u);
    {
        PoolList<Bullet> gone(3);
        gone.pushBack(first);
    }
    // The list numbered 3 marks bit 3. Node first is still in the list numbered 2, whose own bit
    // is not tested here.
    EXPECT_FALSE(first->listedIn(std::uint64_t{1} << 3))
        << "a list lets go of its marks as it goes";
}

TEST_F(PoolListTest, AWalkOverHundredsOfShotsVisitsOnlyThoseStillListed) {
    PoolList<Bullet>& shots = pools->enemyBullets;
    std::vector<Bullet*> made;
    for (int i = 0; i < 600; ++i) {
        made.push_back(spriteBullet());
        shots.pushBack(made.back());
    }
    int visited = 0;
    forEachStillListed(shots, [&](Bullet* shot) {
        ++visited;
        // Each visit takes the next shot off the list, as a collision returning it does.
        const auto at = std::find(made.begin(), made.end(), shot);
        // The last shot has no successor, so the check keeps end() from being dereferenced. Shot 0
        // removes 1, shot 2 removes 3, and so on up to 598 removing 599: 300 visits, 300 left.
        if (at + 1 != made.end()) {
            shots.eraseObject(*(at + 1));
        }
    });
    EXPECT_EQ(visited, 300);
    EXPECT_EQ(shots.size(), 300u);
}

}  // namespace
