#pragma once

#include "engine/armature/ArmatureExportReader.h"

namespace engine {

// Reads the JSON export layout of ExportFormat.md (files ending ".ExportJson").
class JsonExportReader : public ArmatureExportReader {
  public:
    static constexpr const char* kExtension = ".ExportJson";
    // A higher rate is read as this one, so that no export can make playback's work unbounded.
    static constexpr float kMaxFrameRate = 1000.0f;

    bool canRead(const std::string& path) const override;
    std::optional<ArmatureData> read(const std::string& text,
                                     const std::string& armatureName) const override;
};

}  // namespace engine
