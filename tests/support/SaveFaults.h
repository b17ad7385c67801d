#pragma once

#include <functional>

// Runs a change of the saves in a child process whose Nth durable write (1 the first) ends it
// once on disk, as a kill would; the parent's store is reset first, so the child starts its own
// writer. The child drains its store after the change and exits 0 when no kill came, so a table
// of cases goes from write 1 until the child exits 0. Returns the child's exit code
// (DurableFile::kKilledExitCode when the kill came), -1 when it did not exit.
int runKilledAtWrite(int write, const std::function<void()>& change);
