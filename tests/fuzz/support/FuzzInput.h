#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of one fuzz input, taken from the front: a few choice bytes, then the rest as a text.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 when none is left.
    uint8_t pick() {
        if (used_ >= size_) {
            return 0;
        }
        return data_[used_++];
    }
    // One of `count` choices.
    size_t choose(size_t count) { return pick() % count; }
    // Everything not taken yet.
    std::string rest() {
        const std::string text(reinterpret_cast<const char*>(data_) + used_, size_ - used_);
        used_ = size_;
        return text;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};
