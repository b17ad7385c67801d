#include "SaveFaults.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveStore.h"

namespace {

int runInChild(const std::function<void()>& child) {
    engine::SaveStore::reset();
    const pid_t pid = ::fork();
    if (pid == 0) {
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
