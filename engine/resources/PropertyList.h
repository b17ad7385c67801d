#pragma once

#include <optional>
#include <string>

#include "engine/resources/PlistValue.h"

namespace engine {

// Reads XML property lists: dict, array, key, string, integer, real, true and false (date and
// data are kept as their text). The root is the single value inside <plist>.
class PropertyList {
  public:
    // Nothing when the text is not well-formed XML, holds no value, or nests dicts and arrays
    // deeper than 256 levels.
    static std::optional<PlistValue> parse(const std::string& xml);
    // Nothing when the file is missing along the search paths or does not parse.
    static std::optional<PlistValue> readFile(const std::string& filename);
};

}  // namespace engine
