/*
 * Stages files in the store, lets them reach the disk through a journal, and checks what a later
 * launch would read after a kill, a failed write or a damaged journal. The usual path is stage(),
 * then drain(), then relaunchAndRead(), which resets the store and opens the folder again. Faults
 * are injected into DurableFile by write number, and its listener collects every outcome in
 * heard_. The store, the armed fault and the listener are process-wide, so each test must put them
 * back. The last test works on the journal's encoding alone, without the disk.
 */
#include "engine/resources/SaveStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveJournal.h"
#include "support/SaveFaults.h"

using engine::DurableFile;
using engine::SaveJournal;
using engine::SaveStore;
namespace fs = std::filesystem;

namespace {

// Three files one change rewrites together, in a folder of their own.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string and
        // folder_ can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (const char* name : kNames) {
            writeDisk(name, "old");
        }
        // Each report becomes the bare file name plus "ok" or the failure text, such as
        // "tb_item.json ok", so expectations don't depend on the random folder.
        DurableFile::setWriteListener(
            [this](const std::string& path, const std::string&, const char* failure) {
                heard_.push_back(fs::path(path).filename().string() + " " +
                                 (failure != nullptr ? failure : "ok"));
            });
    }
    // The listener captures this fixture and must be removed before the fixture is destroyed. The
    // store is reset before its folder is deleted, so that it does not carry this test's files
    // into the next.
    void TearDown() override {
        SaveStore::reset();
        DurableFile::armFault(DurableFile::Fault::Fail, 0);
        DurableFile::setWriteListener(nullptr);
        fs::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    void writeDisk(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readDisk(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static SaveStore* store() { return SaveStore::getInstance(); }

    // A failed ASSERT here returns from this helper only: the remaining files stay unstaged while
    // the calling test goes on.
    void stageAll(const std::string& bytes) {
        for (const char* name : kNames) {
            ASSERT_TRUE(store()->stage(path(name), bytes));
        }
    }
    // What a new process reads: the store forgotten, the folder opened again.
    std::vector<std::string> relaunchAndRead() {
        SaveStore::reset();
        std::vector<std::string> read;
        for (const char* name : kNames) {
            // A new string for each file keeps bytes of the previous one from passing for this
            // one's, since the result of read() is not checked.
            std::string bytes;
            store()->read(path(name), bytes);
            read.push_back(bytes);
        }
        return read;
    }
    static bool allAre(const std::vector<std::string>& read, const std::string& bytes) {
        for (const std::string& each : read) {
            if (each != bytes) {
                return false;
            }
        }
        return true;
    }

    static constexpr const char* kNames[] = {"tb_user_info.json", "tb_item.json", "settings.json"};
    std::string folder_;
    std::vector<std::string> heard_;
};

TEST_F(SaveStoreTest, AStagedFileIsReadBackAtOnceAndOnDiskOnceDrained) {
    ASSERT_TRUE(store()->stage(path("tb_item.json"), "first"));
    ASSERT_TRUE(store()->stage(path("tb_item.json"), "second"));
    ASSERT_TRUE(store()->stage(path("tb_new.json"), "made"));
    std::string bytes;
    ASSERT_TRUE(store()->read(path("tb_item.json"), bytes));
    EXPECT_EQ(bytes, "second");
    EXPECT_TRUE(store()->exists(path("tb_new.json")));
    EXPECT_FALSE(store()->exists(path("tb_none.json")));
    // Staging alone leaves the disk untouched; the store answers reads from what is staged until
    // drain() writes it.
    EXPECT_EQ(readDisk("tb_item.json"), "old");

    ASSERT_TRUE(store()->drain());
    EXPECT_EQ(readDisk("tb_item.json"), "second");
    EXPECT_EQ(readDisk("tb_new.json"), "made");
    // The journal exists only while a commit is under way, so a successful drain leaves none
    // behind.
    EXPECT_FALSE(fs::exists(path(SaveJournal::kFileName)));
    // Heard as the game makes each save, not as the disk takes it.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"tb_item.json ok", "tb_item.json ok", "tb_new.json ok"}));
}

TEST_F(SaveStoreTest, CommitsReachTheDiskInOrder) {
    // The commits are not waited for one by one. If an older one could land after a newer one,
    // some file would hold a number below 20 after the drain.
    for (int commit = 1; commit <= 20; ++commit) {
        stageAll(std::to_string(commit));
        store()->commit();
    }
    ASSERT_TRUE(store()->drain());
    EXPECT_TRUE(allAre(relaunchAndRead(), "20"));
}

// A kill after any write of a commit leaves every file of it old, or every file new.
TEST_F(SaveStoreTest, AKillAfterAnyWriteLeavesTheCommitUndoneOrDone) {
    int killed = 0;
    // The loop has no upper bound: it ends when the run makes fewer writes than the number chosen
    // and exits with 0. With three files, writes 1 to 4 are killed and the fifth round finishes
    // normally.
    for (int write = 1;; ++write) {
        // The previous round may have left "new" on disk, which would make an undone commit look
        // done.
        for (const char* name : kNames) {
            writeDisk(name, "old");
        }
        const int exit = runKilledAtWrite(write, [this] { stageAll("new"); });
        ASSERT_TRUE(exit == 0 || exit == DurableFile::kKilledExitCode) << exit;
        const std::vector<std::string> read = relaunchAndRead();
        EXPECT_TRUE(allAre(read, "old") || allAre(read, "new"))
            << "write " << write << ": " << read[0] << " " << read[1] << " " << read[2];
        // The launch ended the journal: the disk itself is whole.
        EXPECT_FALSE(fs::exists(path(SaveJournal::kFileName))) << write;
        // Compares the raw files with what the store returned, so the store cannot hide a
        // half-written disk behind its own memory.
        EXPECT_TRUE(
            allAre({readDisk(kNames[0]), readDisk(kNames[1]), readDisk(kNames[2])}, read[0]));
        if (exit == 0) {
            break;
        }
        ++killed;
    }
    // The journal, then each file.
    EXPECT_EQ(killed, 4);
}

// A failed write leaves the disk whole, is heard, and the commit waits for the next, which
// carries it with what follows.
TEST_F(SaveStoreTest, AFailedWriteKeepsTheCommitPendingWholeAndTheNextCarriesIt) {
    // Four writes are covered: 1 is the journal, 2 to 4 are the files in turn.
    for (int write = 1; write <= 4; ++write) {
        for (const char* name : kNames) {
            writeDisk(name, "old");
        }
        heard_.clear();
        stageAll("new");
        // Armed after staging, so that nothing done by stage() can use up the count and the
        // failure falls within the drain.
        DurableFile::armFault(DurableFile::Fault::Fail, write);
        EXPECT_FALSE(store()->drain()) << write;
        ASSERT_FALSE(heard_.empty());
        EXPECT_NE(heard_.back().find(DurableFile::kInjectedFailure), std::string::npos)
            << heard_.back();
        std::string bytes;
        store()->read(path(kNames[1]), bytes);
        EXPECT_EQ(bytes, "new") << "the game still reads what it saved";

        ASSERT_TRUE(store()->stage(path("tb_later.json"), "later"));
        // The second drain has no fault left to meet, so it writes the commit that failed along
        // with the later file.
        ASSERT_TRUE(store()->drain());
        EXPECT_EQ(readDisk("tb_later.json"), "later");
        EXPECT_TRUE(allAre(relaunchAndRead(), "new")) << write;
    }
}

TEST_F(SaveStoreTest, ACommitThatFailedIsWholeOnDiskAfterAKill) {
    for (int write = 1; write <= 4; ++write) {
        for (const char* name : kNames) {
            writeDisk(name, "old");
        }
        // Passing 0 asks for no kill at a write. The body fails one write itself, then leaves
        // through _exit, which skips destructors and exit handlers, so no cleanup can retry the
        // commit before the process ends.
        const int exit = runKilledAtWrite(0, [this, write] {
            stageAll("new");
            DurableFile::armFault(DurableFile::Fault::Fail, write);
            store()->drain();
            ::_exit(DurableFile::kKilledExitCode);
        });
        EXPECT_EQ(exit, DurableFile::kKilledExitCode);
        const std::vector<std::string> read = relaunchAndRead();
        EXPECT_TRUE(allAre(read, "old") || allAre(read, "new")) << write;
    }
}

// A file that cannot be written is refused at once, and what was staged with it is dropped.
TEST_F(SaveStoreTest, ARefusedStageDropsWhatWasStagedWithIt) {
    ASSERT_TRUE(store()->stage(path(kNames[0]), "paid"));
    // A directory under the temporary file's name makes opening that file for writing fail, even
    // though the folder itself can be written.
    fs::create_directory(path(std::string(kNames[1]) + DurableFile::kTemporarySuffix));
    EXPECT_FALSE(store()->writable(path(kNames[1])));
    EXPECT_FALSE(store()->stage(path(kNames[1]), "goods"));
    EXPECT_EQ(heard_.back(), std::string(kNames[1]) + " Is a directory");
    // The drain succeeds because nothing is left to write: the refusal also dropped "paid", so
    // both the disk and the store still give "old".
    EXPECT_TRUE(store()->drain());
    EXPECT_EQ(readDisk(kNames[0]), "old");
    std::string bytes;
    store()->read(path(kNames[0]), bytes);
    EXPECT_EQ(bytes, "old");
    EXPECT_FALSE(store()->stage(path("missing/tb_item.json"), "lost"));
    EXPECT_EQ(heard_.back(), "tb_item.json No such file or directory");
}

// A folder that went away keeps its files pending without holding back another folder's.
TEST_F(SaveStoreTest, AFolderThatCannotBeWrittenHoldsBackOnlyItsOwnFiles) {
    const std::string gone = folder_ + "/gone";
    fs::create_directory(gone);
    ASSERT_TRUE(store()->stage(gone + "/settings.json", "lost"));
    stageAll("new");
    fs::remove_all(gone);
    // The result covers all folders, so it is false for the lost one even though the three files
    // in the other folder were written.
    EXPECT_FALSE(store()->drain());
    EXPECT_EQ(heard_.back(), "settings.json No such file or directory");
    EXPECT_TRUE(allAre(relaunchAndRead(), "new"));
}

TEST_F(SaveStoreTest, AWholeJournalIsWrittenAgainAndATornOneDropped) {
    engine::SaveBatch batch;
    batch.put(path(kNames[0]), "new");
    // The line break inside the value shows that the journal cannot take a new line as the end of
    // an entry.
    batch.put(path(kNames[2]), "new\nwith lines");
    std::string journal;
    SaveJournal::encode(batch, folder_, journal);

    // Cutting the last three bytes imitates a journal whose writing was interrupted. It must be
    // ignored and deleted, leaving every file old.
    writeDisk(SaveJournal::kFileName, journal.substr(0, journal.size() - 3));
    std::vector<std::string> read = relaunchAndRead();
    EXPECT_TRUE(allAre(read, "old"));
    EXPECT_FALSE(fs::exists(path(SaveJournal::kFileName)));

    writeDisk(SaveJournal::kFileName, journal);
    read = relaunchAndRead();
    // The middle file was not in the batch, so replaying the journal leaves it "old".
    EXPECT_EQ(read, (std::vector<std::string>{"new", "old", "new\nwith lines"}));
    EXPECT_EQ(readDisk(kNames[2]), "new\nwith lines");
    EXPECT_FALSE(fs::exists(path(SaveJournal::kFileName)));
}

TEST(SaveJournalTest, OnlyAWholeJournalDecodes) {
    engine::SaveBatch batch;
    batch.put("/saves/a.json", "{\"gold\":1}");
    batch.put("/saves/b.json", "");
    batch.put("/elsewhere/c.json", "not in this folder");
    std::string journal;
    SaveJournal::encode(batch, "/saves", journal);

    engine::SaveBatch decoded;
    // Decoding against another folder gives /moved/a.json for /saves/a.json: entries are kept
    // relative to the folder, so they still apply after it moves. The file from /elsewhere was
    // left out, hence the size of 2.
    ASSERT_TRUE(SaveJournal::decode(journal, "/moved", decoded));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(*decoded.find("/moved/a.json"), "{\"gold\":1}");
    EXPECT_EQ(*decoded.find("/moved/b.json"), "");

    std::vector<std::string> damaged = {"", journal.substr(0, journal.size() / 2), journal + "x"};
    std::string flipped = journal;
    // Flipping one bit keeps the length unchanged, so a length check alone would not notice this
    // damage.
    flipped[flipped.size() / 2] ^= 1;
    damaged.push_back(flipped);
    for (const std::string& text : damaged) {
        engine::SaveBatch none;
        EXPECT_FALSE(SaveJournal::decode(text, "/saves", none)) << text;
        // A refused journal must add nothing to the batch, or a caller could apply part of it.
        EXPECT_TRUE(none.empty());
    }
}

}  // namespace
