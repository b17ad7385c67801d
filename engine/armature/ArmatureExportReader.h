#pragma once

#include <optional>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Turns the text of one export file into armature data. The store holds one reader per layout and
// asks each whether it takes a file, so a new layout needs no change in the callers.
class ArmatureExportReader {
  public:
    virtual ~ArmatureExportReader() = default;

    virtual bool canRead(const std::string& path) const = 0;
    // Nothing when the text is not a valid export of the armature `armatureName`.
    virtual std::optional<ArmatureData> read(const std::string& text,
                                             const std::string& armatureName) const = 0;
};

}  // namespace engine
