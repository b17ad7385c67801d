#pragma once

#include "engine/armature/ArmatureExportReader.h"

namespace engine {

// Reads the JSON export layout of ExportFormat.md (files ending ".ExportJson").
class JsonExportReader : public ArmatureExportReader {
  public:
    static constexpr const char* kExtension = ".ExportJson";

    bool canRead(const std::string& path) const override;
    std::optional<ArmatureData> read(const std::string& text,
                                     const std::string& armatureName) const override;
};

}  // namespace engine
