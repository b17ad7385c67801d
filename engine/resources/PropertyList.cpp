/*
 * Turns XML text into a tree of PlistValue. The parser loads the document, steps through an
 * optional plist wrapper and hands the first element to a ValueReader, whose read calls readDict
 * or readArray, which call read again for their children. The depth is passed down as an argument,
 * while tooDeep is shared by the whole descent: once set, it ends the loops on the way up and
 * makes parse drop the partial tree.
 */
#include "engine/resources/PropertyList.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// Values nested deeper than this make the whole list unreadable, so no file can exhaust the stack.
constexpr int kMaxDepth = 256;

// Reads one value and what it holds; `tooDeep` is set, and the reading cut short, when the
// nesting passes kMaxDepth.
class ValueReader {
  public:
    bool tooDeep = false;

    PlistValue read(const pugi::xml_node& element, int depth) {
        const char* name = element.name();
        const char* text = element.text().get();
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            // The root is read at depth 0, so 256 nested containers are accepted and the 257th,
            // arriving with depth 256, sets the flag.
            if (depth >= kMaxDepth) {
                tooDeep = true;
                return PlistValue();
            }
            // Only "dict" and "array" get here, so the first letter tells them apart.
            return name[0] == 'd' ? readDict(element, depth + 1) : readArray(element, depth + 1);
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            return PlistValue::makeString(text);
        }
        if (std::strcmp(name, "integer") == 0) {
            // The number ends at the first character that is not a digit: "12abc" gives 12, empty
            // text gives 0, and a value out of range is clamped to the 64-bit limits.
            return PlistValue::makeInteger(std::strtoll(text, nullptr, 10));
        }
        if (std::strcmp(name, "real") == 0) {
            return PlistValue::makeReal(std::strtod(text, nullptr));
        }
        if (std::strcmp(name, "true") == 0) {
            return PlistValue::makeBoolean(true);
        }
        if (std::strcmp(name, "false") == 0) {
            return PlistValue::makeBoolean(false);
        }
        // An unknown element becomes null; inside an array it still takes up an index.
        return PlistValue();
    }

  private:
    PlistValue readDict(const pugi::xml_node& element, int depth) {
        PlistValue::Dict entries;
        // Keys and values alternate; a key without a value maps to null, a value without a key is
        // dropped.
        std::string pendingKey;
        bool haveKey = false;
        for (pugi::xml_node child = element.first_child(); child && !tooDeep;
             child = child.next_sibling()) {
            // The indentation between tags arrives as text nodes, because parse keeps whitespace,
            // and must not be taken for a value.
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") == 0) {
                if (haveKey) {
                    // Two keys in a row: "a", "b", true gives a null "a" and a true "b". A
                    // repeated key keeps its last value.
                    entries[pendingKey] = PlistValue();
                }
                pendingKey = child.text().get();
                haveKey = true;
            } else if (haveKey) {
                entries[pendingKey] = read(child, depth);
                haveKey = false;
            }
        }
        // The last key had no value after it, so the loop never stored it.
        if (haveKey) {
            entries[pendingKey] = PlistValue();
        }
        return PlistValue::makeDict(std::move(entries));
    }

    PlistValue readArray(const pugi::xml_node& element, int depth) {
        PlistValue::Array items;
        for (pugi::xml_node child = element.first_child(); child && !tooDeep;
             child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                items.push_back(read(child, depth));
            }
        }
        return PlistValue::makeArray(std::move(items));
    }
};

// Plain first_child would not do: inside the plist element it can be the whitespace before the
// value.
pugi::xml_node firstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return child;
        }
    }
    return pugi::xml_node();
}

}  // namespace

std::optional<PlistValue> PropertyList::parse(const std::string& xml) {
    pugi::xml_document document;
    // Text of spaces only is a value of its own: "<string> </string>" holds one space.
    if (!document.load_buffer(xml.data(), xml.size(),
                              pugi::parse_default | pugi::parse_ws_pcdata)) {
        return std::nullopt;
    }
    pugi::xml_node root = firstElement(document);
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = firstElement(root);
    }
    // Reached with no root by a plist element that holds no other element.
    if (!root) {
        return std::nullopt;
    }
    ValueReader reader;
    PlistValue value = reader.read(root, 0);
    if (reader.tooDeep) {
        return std::nullopt;
    }
    return value;
}

std::optional<PlistValue> PropertyList::readFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        return std::nullopt;
    }
    return parse(files->getStringFromFile(filename));
}

}  // namespace engine
