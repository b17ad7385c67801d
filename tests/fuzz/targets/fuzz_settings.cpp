// The settings store: the input is the settings file as it lies on disk, and a double; the file is
// read and flushed, then read and flushed again as a new process would, and must come out the
// same. The double must survive a flush and a reload bit for bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/services/SettingsStore.h"

namespace {

std::string readAndFlush() {
    engine::SettingsStore::reset();
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->getBoolForKey("fir", true);
    settings->getIntegerForKey("ZXday");
    settings->getDoubleForKey("fuzz");
    settings->getStringForKey("username");
    settings->flush();
    return FuzzFolder::readSave(engine::SettingsStore::kFileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = bits << 8 | input.pick();
    }
    double number = 0.0;
    std::memcpy(&number, &bits, sizeof number);
    FuzzFolder::startInput();
    FuzzFolder::writeSave(engine::SettingsStore::kFileName, input.rest());
    const std::string first = readAndFlush();
    const size_t files = FuzzFolder::countSaves();
    if (readAndFlush() != first || FuzzFolder::countSaves() != files) {
        __builtin_trap();
    }
    if (std::isfinite(number)) {
        engine::SettingsStore::getInstance()->setDoubleForKey("fuzz", number);
        engine::SettingsStore::getInstance()->flush();
        engine::SettingsStore::reset();
        const double read = engine::SettingsStore::getInstance()->getDoubleForKey("fuzz");
        if (std::memcmp(&read, &number, sizeof read) != 0) {
            __builtin_trap();
        }
    }
    engine::SettingsStore::reset();
    return 0;
}
