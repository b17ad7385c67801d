#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/SaveBatch.h"

namespace engine {

// Every save file goes through here. A save is staged: the game reads its bytes back at once,
// and the disk gets them at the next commit, which the Director makes at the end of every frame.
// A commit is written whole or not at all, off the frame's path: one writer thread puts its bytes
// in a journal in the save folder, then in their files, then removes the journal; a launch that
// finds a whole journal writes it again. Commits reach the disk in order; one that fails stays
// pending, and the next carries it again with what follows.
class SaveStore {
  public:
    static SaveStore* getInstance();
    // Writes what is pending, ends the writer and forgets everything held in memory.
    static void reset();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Stages the file's new bytes, heard by the durable writer's listener at once. False, staging
    // nothing, when the file cannot be written at all (DurableFile::refusal): what was staged
    // since the last commit is dropped with it, as the same change could not land whole.
    bool stage(const std::string& path, const std::string& bytes);
    // Whether a stage of the file would be taken, without staging: an effect checks every file
    // it will change before it pays. A refusal is heard as a failed save.
    bool writable(const std::string& path);
    // The newest bytes of the file: staged, on their way to the disk, else on disk.
    bool read(const std::string& path, std::string& out);
    bool exists(const std::string& path);

    // Ends in the folder a commit that a kill cut short, once per folder: a whole journal is
    // written again, a torn one dropped. Every call below does it first for its file's folder; a
    // launch does it before anything reads the saves.
    void openFolder(const std::string& folder);

    // Hands everything staged to the writer; tells the listener of commits that failed since.
    // Nothing is handed over while a hold is on.
    void commit();
    // An effect that pays in one frame and gives in a later one holds the commits in between,
    // so that its payment reaches the disk only together with its goods. Holds nest.
    void hold();
    void release();
    // Commits, tries again what failed, and waits until the writer is done; false when something
    // is still not on disk.
    bool drain();

  private:
    struct Failure {
        std::string path;
        std::string reason;
    };

    SaveStore() = default;

    void openFolderOf(const std::string& path);
    void recover(const std::string& folder);
    void startWriter();
    void stopWriter();
    void writerLoop();
    // Writes the batch, each folder whole; false with the first failure when a folder's files are
    // not on disk, which are then kept in unwritten_.
    bool writeBatch(const SaveBatch& batch, Failure& failure);
    bool writeFolder(const SaveBatch& batch, const std::string& folder, Failure& failure);
    void reportFailures();

    // Main thread only.
    SaveBatch staged_;
    std::vector<std::string> recoveredFolders_;
    std::string folderBuffer_;
    std::vector<Failure> reported_;
    int holds_ = 0;

    // Shared with the writer, under the mutex.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    SaveBatch pending_;
    // The batch the writer is writing: read by both, changed only under the mutex.
    SaveBatch writing_;
    bool busy_ = false;
    // Pending holds a commit that failed: the writer waits for a new commit before trying again.
    bool pendingFailed_ = false;
    bool stopping_ = false;
    std::vector<Failure> failures_;

    // The writer's own.
    std::thread writer_;
    std::vector<std::string> writerFolders_;
    std::string journalBytes_;
    std::string journalPath_;
    std::string entryFolder_;
    SaveBatch unwritten_;
};

}  // namespace engine
