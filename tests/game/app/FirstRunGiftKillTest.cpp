#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "GameLaunchFixture.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/SettingsStore.h"

namespace {

// Kills the process once the nth durable write is on disk.
void killAfterWrites(int writes) {
    engine::DurableFile::armFault(engine::DurableFile::Fault::Kill, writes);
}

// Runs the work in a child process; its exit code, or 128 plus the signal that ended it.
int inChild(const std::function<int()>& work) {
    // The child starts a writer of its own: a fork copies no thread.
    engine::SaveStore::reset();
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
            const bool launched = launch();
            engine::SaveStore::getInstance()->drain();
            return launched ? 0 : LaunchFailed;
        });
        return ended == engine::DurableFile::kKilledExitCode;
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
    // The launch's commit writes its journal and the gift's four files; past the launch's last
    // write it finishes.
    EXPECT_GT(writes, 4);
    EXPECT_LT(writes, 100);
}

}  // namespace
