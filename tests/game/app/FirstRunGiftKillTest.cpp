#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "GameLaunchFixture.h"
#include "engine/resources/DurableFile.h"
#include "engine/services/SettingsStore.h"

namespace {

int killAfterMoments = 0;
int momentsSeen = 0;

void killAtChosenMoment(const std::string&, bool) {
    if (++momentsSeen == killAfterMoments) {
        ::kill(::getpid(), SIGKILL);
    }
}

// Runs the work in a child process; its exit code, or 128 plus the signal that ended it.
int inChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

enum Outcome { Paid = 0, WrongGold = 1, WrongItem = 2, StillFirst = 3, LaunchFailed = 4 };

class FirstRunGiftKillTest : public GameLaunchFixture {
  protected:
    // A first launch killed at its nth moment of a file replace; false once it finished first.
    bool killedFirstLaunch(int moment) {
        const int ended = inChild([this, moment] {
            killAfterMoments = moment;
            engine::DurableFile::setReplaceObserver(killAtChosenMoment);
            return launch() ? 0 : LaunchFailed;
        });
        return ended == 128 + SIGKILL;
    }

    int relaunchedGift() {
        return inChild([this] {
            if (!relaunch(kFirstDay)) {
                return LaunchFailed;
            }
            if (MyUtil::getUserGold() != 10000) {
                return WrongGold;
            }
            if (MyUtil::getXHNumberByXHId(100) != 10) {
                return WrongItem;
            }
            engine::SettingsStore::reset();
            return engine::SettingsStore::getInstance()->getBoolForKey("fir", true) ? StillFirst
                                                                                    : Paid;
        });
    }

    void emptySaveFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(saveDir)) {
            std::filesystem::remove_all(entry.path());
        }
    }
};

TEST_F(FirstRunGiftKillTest, AKillAtAnyMomentOfTheFirstLaunchPaysTheGiftExactlyOnce) {
    int moment = 1;
    for (; moment < 200 && killedFirstLaunch(moment); ++moment) {
        SCOPED_TRACE("killed at moment " + std::to_string(moment));
        EXPECT_EQ(relaunchedGift(), Paid);
        emptySaveFolder();
    }
    // The launch writes several files, each in two moments; past the last one it finishes.
    EXPECT_GT(moment, 8);
    EXPECT_LT(moment, 200);
}

}  // namespace
