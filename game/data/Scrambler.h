#pragma once

#include <string>

// The data files' one-byte XOR. Works by length, so a text survives whole even if it holds the key
// byte. The key is a build setting shared with the tool that scrambles the shipped tables.
namespace Scrambler {

constexpr unsigned char kKey = static_cast<unsigned char>(GAME_SCRAMBLE_KEY);
static_assert(GAME_SCRAMBLE_KEY > 0 && GAME_SCRAMBLE_KEY < 128,
              "the key must be a byte below 0x80 that the UTF-8 texts never use");

// Scrambling and unscrambling are the same operation.
inline void apply(std::string& text, unsigned char key = kKey) {
    for (char& byte : text) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ key);
    }
}

}  // namespace Scrambler
