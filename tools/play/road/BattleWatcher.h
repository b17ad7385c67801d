#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class BossBackdrop { None, FlyBy, Above };

// A boss in the fight: its place in the battle's boss list (which keeps it for the whole
// battle), its plane, and whether it is on its way out of the fight.
struct BossSight {
    std::size_t index = 0;
    int planeId = 0;
    bool leaving = false;
};

// What the battle watcher looks at in one frame of a battle.
struct BattleState {
    // Tells one battle from the next; never read through.
    const void* battle = nullptr;
    int stageId = 0;
    bool started = false;
    int score = 0;
    int jewels1 = 0;
    int jewels2 = 0;
    int jewels3 = 0;
    // A boss backdrop crossing or hanging over the scenery: no boss of the fight.
    BossBackdrop backdrop = BossBackdrop::None;
    // The bosses in the fight, in the order of the battle's boss list.
    std::vector<BossSight> bosses;
    // The current group brings bosses: the name and the level are those of its bosses.
    bool bossGroup = false;
    std::string bossName;
    int bossLevel = 0;
    bool fighterPresent = false;
    bool fighterAlive = false;
    float fighterHp = 0;
    float fighterMaxHp = 0;
    // The skill of each slot and whether it runs; the fighter's own super skill running.
    std::array<int, 3> slotSkills{};
    std::array<bool, 3> slotsActive{};
    bool superSkillRunning = false;
    bool paused = false;
    bool stageCleared = false;
    bool gameIsOver = false;
    // The result dialog, once it is open: won or lost, its stars, score, jewels (the tallies times
    // the battle's reward multiplier) and the jewels' gold that its button pays.
    bool resultOpen = false;
    bool resultWon = false;
    int resultStars = 0;
    int resultScore = 0;
    int resultJewels1 = 0;
    int resultJewels2 = 0;
    int resultJewels3 = 0;
    int resultGold = 0;
    long long gold = 0;
};

// Watches the running battle from frame to frame and writes a readable line for each notable
// event: the battle's start, a boss backdrop passing, each boss coming in and leaving, pickups (a
// few tallies at a time, not one line a jewel), big score jumps, hits on the fighter, skills used,
// the pause, the stage cleared or lost, the result dialog and the battle's end with the gold before
// and after.
class BattleWatcher {
  public:
    // Pickups are summed up over this many frames.
    static constexpr int kPickupWindow = 120;
    // A score rise this large in one frame is a jump worth its own line.
    static constexpr int kScoreJump = 1000;

    // Looks at the battle (null outside one) and appends what changed since the last look.
    void observe(const BattleState* state, std::vector<std::string>& lines);
    // How the latest battle ended, as its result dialog says: "won", "lost", or "no result"
    // before the dialog opens.
    const char* outcome() const { return outcomeText; }

  private:
    void begin(const BattleState& state, std::vector<std::string>& lines);
    void end(std::vector<std::string>& lines);
    void observeBoss(const BattleState& state, std::vector<std::string>& lines);
    void observePickups(const BattleState& state, std::vector<std::string>& lines);
    void observeFighter(const BattleState& state, std::vector<std::string>& lines);
    void observeSkills(const BattleState& state, std::vector<std::string>& lines);
    void observeEnd(const BattleState& state, std::vector<std::string>& lines);
    void writePickups(const BattleState& state, std::vector<std::string>& lines);

    const void* current = nullptr;
    BattleState last;
    long long goldAtStart = 0;
    // Tallies last written; pickups since then wait for their window to end.
    long long jewelsLogged = 0;
    int pickupFramesLeft = 0;
    bool fighterKnown = false;
    bool fighterDown = false;
    bool cleared = false;
    bool lost = false;
    bool resultSeen = false;
    const char* outcomeText = "no result";
};
