#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

// Parses a JSON text into the document; false on a parse error. The parse is iterative, so no
// depth of nesting can overflow the stack. (Full precision is left off: in RapidJSON 1.1.0 it
// reaches undefined behaviour on numbers such as "0e-300".)
template <typename Document>
bool parseJson(Document& document, const std::string& text) {
    document.template Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError();
}

}  // namespace engine
