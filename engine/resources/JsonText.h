#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

// Parses a JSON text into the document; false on a parse error. The parse is iterative, so no
// depth of nesting can overflow the stack, and numbers are read at full precision, so a double
// written by the JSON writer reads back bit for bit.
inline bool parseJson(rapidjson::Document& document, const std::string& text) {
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;
    document.Parse<kFlags>(text.data(), text.size());
    return !document.HasParseError();
}

}  // namespace engine
