/*
 * Reads the pixel size of a PNG or JPEG from its header without decoding the picture. fromFile
 * loads the bytes and fromBytes picks the parser by the leading bytes, not by the file name.
 * Anything unknown, cut short or of unusable size gives no value.
 */
#include "engine/resources/ImageSizeProbe.h"

#include <cstdint>

#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngSignatureLength = 8;

uint32_t readBigEndian(const std::string& bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        // The cast stops bytes of 0x80 and above from being sign-extended. Bytes 01 2C give 1 *
        // 256 + 44 = 300. The caller must have checked that the range lies inside the string.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

unsigned char byteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// coding) share the range but are not frames.
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length field.
bool isStandalone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

std::optional<PixelSize> positive(uint32_t width, uint32_t height) {
    // Values above INT32_MAX would not survive the cast to int below.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<PixelSize> ImageSizeProbe::fromBytes(const std::string& bytes) {
    // compare stops at the end of a shorter string and reports a difference, so a tiny file is not
    // read past its end.
    if (bytes.compare(0, kPngSignatureLength, kPngSignature, kPngSignatureLength) == 0) {
        return fromPng(bytes);
    }
    if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8) {
        return fromJpeg(bytes);
    }
    return std::nullopt;
}

std::optional<PixelSize> ImageSizeProbe::fromFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        return std::nullopt;
    }
    return fromBytes(files->getStringFromFile(filename));
}

std::optional<PixelSize> ImageSizeProbe::fromPng(const std::string& bytes) {
    // Signature, then the IHDR chunk: length, type, width, height.
    constexpr size_t kTypeAt = kPngSignatureLength + 4;
    constexpr size_t kWidthAt = kTypeAt + 4;
    constexpr size_t kHeightAt = kWidthAt + 4;
    // The type is at 12, the width at 16 and the height at 20, so at least 24 bytes are needed.
    if (bytes.size() < kHeightAt + 4 || bytes.compare(kTypeAt, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return positive(readBigEndian(bytes, kWidthAt, 4), readBigEndian(bytes, kHeightAt, 4));
}

std::optional<PixelSize> ImageSizeProbe::fromJpeg(const std::string& bytes) {
    // Skips the two bytes of the start marker that fromBytes has already matched.
    size_t at = 2;
    while (at < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        while (at < bytes.size() && byteAt(bytes, at) == 0xFF) {
            ++at;  // fill bytes
        }
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const unsigned char marker = byteAt(bytes, at++);
        if (isStandalone(marker)) {
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) {
            return std::nullopt;  // image data or end reached before any frame header
        }
        const uint32_t length = readBigEndian(bytes, at, 2);
        // The length counts its own two bytes, so anything less is malformed; a zero would also
        // keep the position from advancing over the segment.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > bytes.size()) {
                return std::nullopt;
            }
            // The position is still at the length field: two bytes of length and one of precision
            // put the height at +3 and the width at +5.
            return positive(readBigEndian(bytes, at + 5, 2), readBigEndian(bytes, at + 3, 2));
        }
        // Lands on the next marker: a length field at 4 with value 16 leads to 20.
        at += length;
    }
    return std::nullopt;
}

}  // namespace engine
