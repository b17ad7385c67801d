/*
 * Keeps saves in memory and has one background thread write them to disk, each folder's journal
 * ahead of its files. Bytes move from staged_ to pending_ at a commit and from there to writing_
 * when the writer takes them; a read searches in that order, newest first, before it goes to the
 * disk. mutex_ guards what both threads touch, while staged_, holds_ and recoveredFolders_ are
 * used without it, so staging, reading and committing belong on one thread. A folder's leftover
 * journal is recovered before its files are first used.
 */
#include "engine/resources/SaveStore.h"

#include <sys/stat.h>

#include <utility>

#include "engine/base/ResetRegistry.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveJournal.h"

namespace engine {

namespace {

std::unique_ptr<SaveStore>& instanceSlot() {
    static std::unique_ptr<SaveStore> instance;
    return instance;
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

SaveStore* SaveStore::getInstance() {
    std::unique_ptr<SaveStore>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new SaveStore());
        ResetRegistry::add(&SaveStore::reset);
    }
    return slot.get();
}

void SaveStore::reset() {
    std::unique_ptr<SaveStore>& slot = instanceSlot();
    if (slot) {
        // Anything that still fails here stays pending, and the destructor gives it one more try.
        slot->drain();
        slot.reset();
    }
}

SaveStore::~SaveStore() {
    // A held effect ends unfinished: what it staged is dropped with it.
    if (holds_ > 0) {
        staged_.clear();
    }
    bool waiting = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.overlay(staged_);
        // Without this the writer would skip entries left by a failed commit. It writes what is
        // pending before it obeys stopping_, and a second failure ends it.
        pendingFailed_ = false;
        waiting = !pending_.empty();
    }
    staged_.clear();
    if (waiting) {
        startWriter();
    }
    stopWriter();
}

bool SaveStore::stage(const std::string& path, const std::string& bytes) {
    // Recovery has to come before new saves: a later commit writes its journal over the old one,
    // and the unfinished commit in it would be lost.
    openFolderOf(path);
    if (const char* refused = DurableFile::refusal(path)) {
        // One refused path drops everything staged so far, so the next commit cannot write half of
        // a group of files.
        staged_.clear();
        DurableFile::report(path, bytes, refused);
        return false;
    }
    staged_.put(path, bytes);
    DurableFile::report(path, bytes, nullptr);
    return true;
}

bool SaveStore::writable(const std::string& path) {
    openFolderOf(path);
    const char* refused = DurableFile::refusal(path);
    if (refused != nullptr) {
        DurableFile::report(path, std::string(), refused);
    }
    return refused == nullptr;
}

bool SaveStore::read(const std::string& path, std::string& out) {
    openFolderOf(path);
    if (const std::string* staged = staged_.find(path)) {
        SaveBatch::keep(out, *staged);
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string* kept = pending_.find(path);
        // pending_ is the newer of the two: a commit can fill it while the writer is still busy
        // with the batch before.
        if (kept == nullptr) {
            kept = writing_.find(path);
        }
        if (kept != nullptr) {
            // Copied under the lock, as the writer may clear or reuse this storage once it is
            // released.
            SaveBatch::keep(out, *kept);
            return true;
        }
    }
    return DurableFile::readWhole(path, out);
}

bool SaveStore::exists(const std::string& path) {
    openFolderOf(path);
    if (staged_.find(path) != nullptr) {
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.find(path) != nullptr || writing_.find(path) != nullptr) {
            return true;
        }
    }
    return isRegularFile(path);
}

void SaveStore::commit() {
    // The writer only queues its failures; they are reported here, on the thread that commits.
    reportFailures();
    if (staged_.empty() || holds_ > 0) {
        return;
    }
    startWriter();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.overlay(staged_);
        // Entries of an earlier failed commit are still in pending_, so this commit retries them
        // along with its own.
        pendingFailed_ = false;
    }
    wake_.notify_one();
    staged_.clear();
}

void SaveStore::hold() {
    ++holds_;
}

void SaveStore::release() {
    // Holds nest: after two holds the first release leaves one and commits nothing, the second
    // commits. A release without a hold is ignored.
    if (holds_ > 0 && --holds_ == 0) {
        commit();
    }
}

bool SaveStore::drain() {
    commit();
    bool whole = true;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // With nothing staged, commit returns early and leaves the mark set, so it is cleared here
        // to get a retry.
        if (!pending_.empty() && pendingFailed_) {
            pendingFailed_ = false;
            wake_.notify_one();
        }
        // busy_ matters because pending_ is already empty while the writer is at work. A failed
        // try also ends the wait, or it could last forever.
        idle_.wait(lock, [this] { return !busy_ && (pending_.empty() || pendingFailed_); });
        whole = pending_.empty();
    }
    reportFailures();
    return whole;
}

void SaveStore::openFolderOf(const std::string& path) {
    DurableFile::folderOf(path, folderBuffer_);
    openFolder(folderBuffer_);
}

void SaveStore::openFolder(const std::string& folder) {
    // openFolderOf passes this very buffer, and assigning a string to itself changes nothing. The
    // loop below makes "saves//" and "saves" one folder but keeps a lone "/".
    folderBuffer_.assign(folder);
    while (folderBuffer_.size() > 1 && folderBuffer_.back() == '/') {
        folderBuffer_.pop_back();
    }
    for (const std::string& folder : recoveredFolders_) {
        if (folder == folderBuffer_) {
            return;
        }
    }
    // Listed before the recovery runs, so a folder is tried once even if that fails. The reference
    // passed on stays valid only while recover adds no folder to this list.
    recoveredFolders_.push_back(folderBuffer_);
    recover(recoveredFolders_.back());
}

void SaveStore::recover(const std::string& folder) {
    std::string journal;
    SaveJournal::pathIn(folder, journal);
    std::string text;
    if (!DurableFile::readWhole(journal, text)) {
        return;
    }
    SaveBatch entries;
    // The files are touched only after their journal is written, so a torn journal belongs to a
    // commit that had not reached them, and it can go.
    if (!SaveJournal::decode(text, folder, entries)) {
        DurableFile::removeDurably(journal);
        return;
    }
    // Files that the interrupted commit had already written just receive the same bytes again.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (DurableFile::write(entries[index].path, entries[index].bytes) != nullptr) {
            // The journal stays until a commit writes all of it: the game reads it meanwhile.
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The pending bytes are newer than the journal's, so they are laid over them. The
                // mark then keeps the writer from trying again until a commit or drain clears it.
                entries.overlay(pending_);
                std::swap(entries, pending_);
                pendingFailed_ = true;
            }
            startWriter();
            return;
        }
    }
    DurableFile::removeDurably(journal);
}

void SaveStore::startWriter() {
    // The thread starts with the first work for it, so a store that is only read from needs none.
    if (!writer_.joinable()) {
        writer_ = std::thread(&SaveStore::writerLoop, this);
    }
}

void SaveStore::stopWriter() {
    if (!writer_.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the change cannot fall between the writer's test of its condition
        // and its going to sleep, where the wake would be lost.
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void SaveStore::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!pending_.empty() && !pendingFailed_); });
        // Work that can be written is done even when stopping; the loop ends once nothing is
        // pending or the last try failed.
        if (pending_.empty() || pendingFailed_) {
            break;
        }
        // Copied, not swapped: each batch keeps its storage for the files it has held.
        writing_.overlay(pending_);
        pending_.clear();
        busy_ = true;
        // The disk is written without the lock, so reads and commits do not wait for it. writing_
        // stays unchanged until the lock is held again, which lets both threads read it.
        lock.unlock();
        Failure failure;
        const bool whole = writeBatch(writing_, failure);
        lock.lock();
        busy_ = false;
        if (!whole) {
            // What follows the failed commit goes to the disk only together with it.
            unwritten_.overlay(pending_);
            pending_.clear();
            pending_.overlay(unwritten_);
            unwritten_.clear();
            pendingFailed_ = true;
            failures_.push_back(std::move(failure));
        }
        // Failed entries are back in pending_ before this, under the same lock, so a reader finds
        // them in one batch or the other.
        writing_.clear();
        idle_.notify_all();
    }
}

bool SaveStore::writeBatch(const SaveBatch& batch, Failure& failure) {
    // Counts the names in use in writerFolders_; the strings beyond it are kept for their storage.
    std::size_t folders = 0;
    for (std::size_t index = 0; index < batch.size(); ++index) {
        DurableFile::folderOf(batch[index].path, entryFolder_);
        bool known = false;
        for (std::size_t folder = 0; folder < folders && !known; ++folder) {
            known = writerFolders_[folder] == entryFolder_;
        }
        if (known) {
            continue;
        }
        if (folders == writerFolders_.size()) {
            writerFolders_.emplace_back();
        }
        writerFolders_[folders++].assign(entryFolder_);
    }
    // Room for a journal of every file the batch has held, so that a commit of more files than
    // any before takes no memory.
    constexpr std::size_t kJournalOverhead = 64;
    // A record adds at most 43 bytes to its name and contents, and header and trailer together
    // take 36, so 64 for each file and 64 more are enough.
    const std::size_t room = batch.storage() + kJournalOverhead * (writing_.size() + 1);
    if (journalBytes_.capacity() < room) {
        journalBytes_.reserve(room * 2);
    }
    // Each folder on its own, as its journal covers only its files: a folder that cannot be
    // written keeps its files pending without holding back the others.
    bool whole = true;
    for (std::size_t folder = 0; folder < folders; ++folder) {
        if (!writeFolder(batch, writerFolders_[folder], failure)) {
            whole = false;
            for (std::size_t index = 0; index < batch.size(); ++index) {
                DurableFile::folderOf(batch[index].path, entryFolder_);
                if (entryFolder_ == writerFolders_[folder]) {
                    // The whole folder goes back, including files that did get written, so that
                    // the retry's journal again covers the full commit.
                    unwritten_.put(batch[index].path, batch[index].bytes);
                }
            }
        }
    }
    return whole;
}

bool SaveStore::writeFolder(const SaveBatch& batch, const std::string& folder, Failure& failure) {
    // The journal first: from then on a kill leaves the whole commit to the next launch.
    SaveJournal::encode(batch, folder, journalBytes_);
    SaveJournal::pathIn(folder, journalPath_);
    const char* reason = DurableFile::write(journalPath_, journalBytes_);
    // A failed journal is named after the folder's first file: it is the store's, not the game's.
    const std::string* named = nullptr;
    for (std::size_t index = 0; index < batch.size(); ++index) {
        DurableFile::folderOf(batch[index].path, entryFolder_);
        if (entryFolder_ != folder) {
            continue;
        }
        // With the journal written, this follows the file being written and stops at the one that
        // fails, since `reason` is then set. With the journal failed, it stays at the first file.
        if (named == nullptr || reason == nullptr) {
            named = &batch[index].path;
        }
        if (reason != nullptr) {
            break;
        }
        reason = DurableFile::write(batch[index].path, batch[index].bytes);
    }
    if (reason == nullptr) {
        // Only after every file is written; after a failure the journal stays on disk, so the
        // commit can be redone when the folder is next opened.
        DurableFile::removeDurably(journalPath_);
        return true;
    }
    // One failure is kept for a batch, that of the first folder to fail.
    if (failure.reason.empty() && named != nullptr) {
        failure.path = *named;
        failure.reason = reason;
    }
    return false;
}

void SaveStore::reportFailures() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failures_.empty()) {
            return;
        }
        // Taken out under the lock and reported after it is released, so the writer is not held up
        // by the reporting.
        std::swap(failures_, reported_);
    }
    for (const Failure& failure : reported_) {
        DurableFile::report(failure.path, std::string(), failure.reason.c_str());
    }
    reported_.clear();
}

}  // namespace engine
