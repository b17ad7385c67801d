#include "engine/resources/PropertyList.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

PlistValue readValue(const pugi::xml_node& element);

PlistValue readDict(const pugi::xml_node& element) {
    PlistValue::Dict entries;
    // Keys and values alternate; a key without a value maps to null, a value without a key is
    // dropped.
    std::string pendingKey;
    bool haveKey = false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) {
                entries[pendingKey] = PlistValue();
            }
            pendingKey = child.text().get();
            haveKey = true;
        } else if (haveKey) {
            entries[pendingKey] = readValue(child);
            haveKey = false;
        }
    }
    if (haveKey) {
        entries[pendingKey] = PlistValue();
    }
    return PlistValue::makeDict(std::move(entries));
}

PlistValue readArray(const pugi::xml_node& element) {
    PlistValue::Array items;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            items.push_back(readValue(child));
        }
    }
    return PlistValue::makeArray(std::move(items));
}

PlistValue readValue(const pugi::xml_node& element) {
    const char* name = element.name();
    const char* text = element.text().get();
    if (std::strcmp(name, "dict") == 0) {
        return readDict(element);
    }
    if (std::strcmp(name, "array") == 0) {
        return readArray(element);
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        return PlistValue::makeString(text);
    }
    if (std::strcmp(name, "integer") == 0) {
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
    return PlistValue();
}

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
    if (!document.load_buffer(xml.data(), xml.size())) {
        return std::nullopt;
    }
    pugi::xml_node root = firstElement(document);
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = firstElement(root);
    }
    if (!root) {
        return std::nullopt;
    }
    return readValue(root);
}

std::optional<PlistValue> PropertyList::readFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        return std::nullopt;
    }
    return parse(files->getStringFromFile(filename));
}

}  // namespace engine
