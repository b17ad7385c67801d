#pragma once

#include <optional>
#include <string>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Reads an image's pixel size from its PNG or JPEG header; the pixels themselves are never
// decoded.
class ImageSizeProbe {
  public:
    // Nothing when the bytes are neither a PNG nor a JPEG with a frame header, or are cut short.
    static std::optional<PixelSize> fromBytes(const std::string& bytes);
    // Nothing also when the file is missing along the search paths.
    static std::optional<PixelSize> fromFile(const std::string& filename);

  private:
    static std::optional<PixelSize> fromPng(const std::string& bytes);
    static std::optional<PixelSize> fromJpeg(const std::string& bytes);
};

}  // namespace engine
