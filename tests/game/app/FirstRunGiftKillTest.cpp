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

// Kills the process once the nth file replacement is on disk.
void killAfterWrites(int writes) {
    engine::DurableFile::setWriteListener(
        [writes, seen = 0](const std::string&, const std::string&, const char* failure) mutable {
            if (failure == nullptr && ++seen == writes) {
                ::kill(::getpid(), SIGKILL);
            }
        });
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
    // A first launch killed after its nth file write; false once it finished first.
    bool killedFirstLaunch(int writes) {
        const int ended = inChild([this, writes] {
            killAfterWrites(writes);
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

TEST_F(FirstRunGiftKillTest, AKillAfterAnyWriteOfTheFirstLaunchPaysTheGiftExactlyOnce) {
    int writes = 1;
    for (; writes < 100 && killedFirstLaunch(writes); ++writes) {
        SCOPED_TRACE("killed after write " + std::to_string(writes));
        EXPECT_EQ(relaunchedGift(), Paid);
        emptySaveFolder();
    }
    // The gift alone writes four files; past the launch's last write it finishes.
    EXPECT_GT(writes, 4);
    EXPECT_LT(writes, 100);
}

}  // namespace
