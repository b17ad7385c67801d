/*
 * Runs a change of the saves in forked children that die at a chosen durable write, and compares
 * what each leaves on disk with the folder before and after the whole change. An unkilled trial
 * first gives the finished state; the killed trials then go up from write 1, each on a folder put
 * back to its first state. Files are compared by name and bytes, at the top level of the folder
 * only.
 */
#include "SaveFaults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveStore.h"

namespace {

int runInChild(const std::function<void()>& child) {
    engine::SaveStore::reset();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit skips the exit handlers and static destructors inherited from the parent, so the
        // child neither flushes the parent's buffered output a second time nor runs the test
        // program's teardown.
        child();
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

int runKilledAtWrite(int write, const std::function<void()>& change) {
    return runInChild([write, &change] {
        engine::DurableFile::armFault(engine::DurableFile::Fault::Kill, write);
        change();
        engine::SaveStore::getInstance()->drain();
    });
}

std::map<std::string, std::string> filesOnDisk(const std::string& folder) {
    std::map<std::string, std::string> files;
    // With the error code, a missing folder gives an empty map instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

namespace {

std::map<std::string, std::string> relaunched(const std::string& folder) {
    engine::SaveStore::reset();
    engine::SaveStore::getInstance()->openFolder(folder);
    return filesOnDisk(folder);
}

// The names of the files that differ between the two, or that only one has.
std::string changedNames(const std::map<std::string, std::string>& from,
                         const std::map<std::string, std::string>& to) {
    std::string names;
    std::map<std::string, std::string> all = from;
    // Only the names of the union are read, so it does not matter that insert keeps the first
    // bytes of a shared name. From a and b to a changed b and c gives "a b c".
    all.insert(to.begin(), to.end());
    for (const auto& entry : all) {
        const auto a = from.find(entry.first);
        const auto b = to.find(entry.first);
        if (a == from.end() || b == to.end() || a->second != b->second) {
            names += (names.empty() ? "" : " ") + entry.first;
        }
    }
    return names.empty() ? "nothing" : names;
}

void putBack(const std::string& folder, const std::map<std::string, std::string>& files) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
    }
}

}  // namespace

int expectEveryKillLeavesTheChangeUndoneOrDone(const std::string& folder,
                                               const std::function<void()>& change) {
    // Writes still queued must reach the disk first, or the snapshot would miss them.
    engine::SaveStore::getInstance()->drain();
    const std::map<std::string, std::string> before = filesOnDisk(folder);
    // Writes count from 1, so 0 lets the change run to its end.
    EXPECT_EQ(runKilledAtWrite(0, change), 0);
    const std::map<std::string, std::string> after = relaunched(folder);
    EXPECT_NE(after, before) << "the change saved nothing";
    putBack(folder, before);
    for (int write = 1; write < 200; ++write) {
        const int exit = runKilledAtWrite(write, change);
        const std::map<std::string, std::string> found = relaunched(folder);
        EXPECT_TRUE(found == before || found == after)
            << "killed after write " << write << ": changed " << changedNames(before, found)
            << ", not as after " << changedNames(after, found);
        putBack(folder, before);
        // A change of three writes is killed in trials 1 to 3 and exits 0 in trial 4, which
        // returns 3. Another code, -1 included, fails the check and ends the loop too.
        if (exit != engine::DurableFile::kKilledExitCode) {
            EXPECT_EQ(exit, 0) << "write " << write;
            return write - 1;
        }
    }
    ADD_FAILURE() << "the change never ended";
    return 0;
}
