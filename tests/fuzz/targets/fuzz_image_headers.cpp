// Image headers: the size probe on any bytes, given as bytes and as a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/resources/ImageSizeProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::ImageSizeProbe::fromBytes(bytes);
    FuzzFolder::startInput();
    FuzzFolder::writeResource("images/picture.png", bytes);
    engine::ImageSizeProbe::fromFile("images/picture.png");
    return 0;
}
