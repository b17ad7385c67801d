// The scrambler: any bytes survive a scramble and an unscramble whole, with any key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/data/Scrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const unsigned char key = input.pick();
    const std::string plain = input.rest();
    std::string text = plain;
    Scrambler::apply(text, key);
    if (text.size() != plain.size() || (key != 0 && !plain.empty() && text == plain)) {
        __builtin_trap();
    }
    Scrambler::apply(text, key);
    if (text != plain) {
        __builtin_trap();
    }
    Scrambler::apply(text);
    Scrambler::apply(text);
    if (text != plain) {
        __builtin_trap();
    }
    return 0;
}
