/*
 * Turns a sequence of battle snapshots into log lines by comparing each one with the snapshot
 * before it. observe notices a change of battle by its pointer, closes the old one and opens the
 * new, then runs the observers and stores the snapshot in `last`. That store has to stay the final
 * step, because the observers read `last` as the previous frame. Events that may be told only once
 * per battle use flags instead, which begin and end clear by resetting the whole object.
 */
#include "BattleWatcher.h"

#include <algorithm>
#include <cstdio>

namespace {

// In 64 bits: a damaged pack can take each tally to the top of its range.
long long jewelSum(const BattleState& state) {
    // Widening the first operand is enough: the additions go from left to right, so each is done
    // in 64 bits.
    return static_cast<long long>(state.jewels1) + state.jewels2 + state.jewels3;
}

std::string tallyText(int jewels1, int jewels2, int jewels3) {
    return std::to_string(jewels1) + "/" + std::to_string(jewels2) + "/" + std::to_string(jewels3);
}

std::string tallyText(const BattleState& state) {
    return tallyText(state.jewels1, state.jewels2, state.jewels3);
}

std::string hpText(float hp) {
    char text[32];
    // Rounds to whole points, so 99.6 is written as 100, and a fighter with 0.4 HP left shows 0
    // without being down.
    std::snprintf(text, sizeof text, "%.0f", hp);
    return text;
}

// A boss of a boss group by the group's name and level; any other by its plane.
std::string bossLabel(const BattleState& state, const BossSight& boss) {
    // The label is appended straight to "boss in" or "boss leaving", so it brings its own colon or
    // space: ": plane 12" outside a boss group, " (level 3)" for a group without a name.
    if (!state.bossGroup) {
        return ": plane " + std::to_string(boss.planeId);
    }
    const std::string level = " (level " + std::to_string(state.bossLevel) + ")";
    return state.bossName.empty() ? level : ": " + state.bossName + level;
}

}  // namespace

void BattleWatcher::observe(const BattleState* state, std::vector<std::string>& lines) {
    const void* battle = state != nullptr ? state->battle : nullptr;
    // When one battle replaces another between two looks, the old one is closed first, while
    // `last` still holds its final frame. Null after null changes nothing.
    if (battle != current) {
        if (current != nullptr) {
            end(lines);
        }
        if (state != nullptr) {
            begin(*state, lines);
        }
    }
    if (state == nullptr) {
        return;
    }
    observeBoss(*state, lines);
    observePickups(*state, lines);
    observeFighter(*state, lines);
    observeSkills(*state, lines);
    observeEnd(*state, lines);
    last = *state;
}

void BattleWatcher::begin(const BattleState& state, std::vector<std::string>& lines) {
    *this = BattleWatcher();
    current = state.battle;
    // Starting from the current snapshot keeps values that already stand, such as a score of 5000,
    // from being logged as a jump in the first frame.
    last = state;
    // What is already there when the battle is first seen comes in now.
    last.backdrop = BossBackdrop::None;
    last.bosses.clear();
    // The baseline for both the drops in the result line and the before and after of the closing
    // line.
    goldAtStart = state.gold;
    lines.push_back("battle start: stage " + std::to_string(state.stageId) + ", gold " +
                    std::to_string(goldAtStart));
}

void BattleWatcher::end(std::vector<std::string>& lines) {
    // Works from `last`, since no newer snapshot of this battle will come. Pickups whose window is
    // still open would be lost with the reset, so they are written now.
    if (jewelSum(last) != jewelsLogged) {
        writePickups(last, lines);
    }
    lines.push_back("battle left: stage " + std::to_string(last.stageId) + ", gold " +
                    std::to_string(goldAtStart) + " before, " + std::to_string(last.gold) +
                    " after");
    // The outcome outlives its battle, for the road's summary.
    const char* outcome = outcomeText;
    *this = BattleWatcher();
    // The text points to a string literal, so it stays valid after the reset. begin does not
    // restore it, so a new battle starts again at "no result".
    outcomeText = outcome;
}

void BattleWatcher::observeBoss(const BattleState& state, std::vector<std::string>& lines) {
    // Only a change to another backdrop is told; its going away is silent.
    if (state.backdrop != last.backdrop && state.backdrop != BossBackdrop::None) {
        lines.push_back(state.backdrop == BossBackdrop::FlyBy ? "boss fly-by"
                                                              : "boss backdrop above");
    }
    for (const BossSight& boss : state.bosses) {
        const auto before =
            std::find_if(last.bosses.begin(), last.bosses.end(),
                         [&boss](const BossSight& seen) { return seen.index == boss.index; });
        // `last` reaches back a single frame, so a boss that drops out of the list and returns
        // later is announced again.
        const bool arrived = before == last.bosses.end();
        if (arrived) {
            lines.push_back("boss in" + bossLabel(state, boss));
        }
        // `arrived` must be tested first: `before` is then the end iterator and may not be read. A
        // boss first seen already leaving gets both lines.
        if (boss.leaving && (arrived || !before->leaving)) {
            lines.push_back("boss leaving" + bossLabel(state, boss));
        }
    }
}

void BattleWatcher::observePickups(const BattleState& state, std::vector<std::string>& lines) {
    const int jump = state.score - last.score;
    // A rise from 2500 to 3500 is written, one to 3499 is not.
    if (jump >= kScoreJump) {
        lines.push_back("score jump: +" + std::to_string(jump) + " to " +
                        std::to_string(state.score));
    }
    if (jewelSum(state) == jewelsLogged) {
        return;
    }
    // The first pickup opens a window; what it gathers is written when the window closes.
    if (pickupFramesLeft == 0) {
        pickupFramesLeft = kPickupWindow;
    }
    // The frame that opens the window counts as well: 120 drops to 119 at once, so the line comes
    // 119 counted frames later.
    if (--pickupFramesLeft > 0) {
        return;
    }
    writePickups(state, lines);
}

void BattleWatcher::writePickups(const BattleState& state, std::vector<std::string>& lines) {
    // With 10 jewels logged and tallies of 5/7/3, this writes +5 and the tallies as they stand.
    lines.push_back("pickups: +" + std::to_string(jewelSum(state) - jewelsLogged) +
                    " jewels, tallies " + tallyText(state) + ", score " +
                    std::to_string(state.score));
    jewelsLogged = jewelSum(state);
    pickupFramesLeft = 0;
}

void BattleWatcher::observeFighter(const BattleState& state, std::vector<std::string>& lines) {
    // An absent fighter reports 0 HP, which would otherwise read as a hit.
    if (!state.fighterPresent) {
        return;
    }
    if (fighterKnown && state.fighterHp < last.fighterHp) {
        lines.push_back("player hit: HP " + hpText(state.fighterHp) + " of " +
                        hpText(state.fighterMaxHp));
    }
    fighterKnown = true;
    // Before the sortie the fighter is not yet out: it is down only once it has been lost.
    if (!state.fighterAlive && !fighterDown && state.started) {
        fighterDown = true;
        lines.push_back("fighter destroyed");
    } else if (state.fighterAlive && fighterDown) {
        // Only a fighter reported as destroyed can be back, so its first appearance writes
        // nothing.
        fighterDown = false;
        lines.push_back("fighter back, HP " + hpText(state.fighterHp));
    }
}

void BattleWatcher::observeSkills(const BattleState& state, std::vector<std::string>& lines) {
    for (std::size_t slot = 0; slot < state.slotsActive.size(); ++slot) {
        // Written on the change from idle to running, so a skill that runs for many frames gives
        // one line.
        if (state.slotsActive[slot] && !last.slotsActive[slot]) {
            lines.push_back("skill used: slot " + std::to_string(slot + 1) + ", skill " +
                            std::to_string(state.slotSkills[slot]));
        }
    }
    if (state.superSkillRunning && !last.superSkillRunning) {
        lines.push_back("super skill used");
    }
    if (state.paused != last.paused) {
        lines.push_back(state.paused ? "battle paused" : "battle resumed");
    }
}

void BattleWatcher::observeEnd(const BattleState& state, std::vector<std::string>& lines) {
    // A flag of its own rather than `last`, because begin copies the first snapshot there: a stage
    // already cleared when the battle is first seen is still told. It also keeps the line from
    // repeating.
    if (state.stageCleared && !cleared) {
        cleared = true;
        lines.push_back("stage cleared: score " + std::to_string(state.score));
    }
    if (state.gameIsOver && !lost) {
        lost = true;
        lines.push_back("game over: score " + std::to_string(state.score));
    }
    if (!state.resultOpen || resultSeen) {
        return;
    }
    resultSeen = true;
    outcomeText = state.resultWon ? "won" : "lost";
    // Drops are credited as gold while the dialog is built; the jewels' gold only by its button.
    lines.push_back(std::string("result: ") + outcomeText + ", " +
                    std::to_string(state.resultStars) + " stars, score " +
                    std::to_string(state.resultScore) + ", jewels " +
                    tallyText(state.resultJewels1, state.resultJewels2, state.resultJewels3) +
                    " worth " + std::to_string(state.resultGold) + " gold, drops " +
                    std::to_string(state.gold - goldAtStart) + " gold");
}
