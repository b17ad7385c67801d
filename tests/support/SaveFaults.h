#pragma once

#include <functional>
#include <map>
#include <string>

// Runs a change of the saves in a child process whose Nth durable write (1 the first) ends it
// once on disk, as a kill would; the parent's store is reset first, so the child starts its own
// writer. The child drains its store after the change and exits 0 when no kill came, so a table
// of cases goes from write 1 until the child exits 0. Returns the child's exit code
// (DurableFile::kKilledExitCode when the kill came), -1 when it did not exit.
int runKilledAtWrite(int write, const std::function<void()>& change);

// Every regular file of the folder, by name, as it is on disk.
std::map<std::string, std::string> filesOnDisk(const std::string& folder);

// Kills the change after each of its durable writes in turn, one child process per write, on the
// folder as the game left it; after each, a relaunch (a store of its own opening the folder) must
// find every file of the folder as before the change, or every file as after it. The folder is
// put back as before after each trial. Returns the number of durable writes the change makes.
int expectEveryKillLeavesTheChangeUndoneOrDone(const std::string& folder,
                                               const std::function<void()>& change);
