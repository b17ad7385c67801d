/*
 * Parses the JSON text of an export into armature data, checking every value it reads. The read
 * method handles the top level and passes the bones and movements to readList, which calls one
 * reader per element; those go down to names, contours, vertices and rectangles. A false from any
 * of them travels up and becomes an empty result, so partly filled data never leaves this code.
 * Optional keys that are absent keep the defaults of the structs.
 */
#include "engine/armature/JsonExportReader.h"

#include <algorithm>
#include <cstring>

#include <rapidjson/document.h>

#include "engine/resources/JsonText.h"

namespace engine {

namespace {

using JsonValue = rapidjson::Value;

// Each reader returns false when the value breaks the layout; the export is then rejected whole.

bool readNumber(const JsonValue& object, const char* key, float& out) {
    // A missing key is not an error and leaves out as it was, which is how the default frame rate
    // of 60 survives.
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) {
        return true;
    }
    if (!member->value.IsNumber()) {
        return false;
    }
    out = static_cast<float>(member->value.GetDouble());
    return true;
}

bool readRect(const JsonValue& value, Rect& out) {
    if (!value.IsObject()) {
        return false;
    }
    // Filled in a local first, so out stays unchanged when a later field is bad.
    Rect rect;
    if (!readNumber(value, "x", rect.origin.x) || !readNumber(value, "y", rect.origin.y) ||
        !readNumber(value, "width", rect.size.width) ||
        !readNumber(value, "height", rect.size.height)) {
        return false;
    }
    out = rect;
    return true;
}

bool readVertex(const JsonValue& value, Vec2& out) {
    // The size is checked before the elements are indexed; a vertex is exactly [x, y].
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        return false;
    }
    out.set(static_cast<float>(value[0].GetDouble()), static_cast<float>(value[1].GetDouble()));
    return true;
}

bool readContour(const JsonValue& value, ColliderBody& out) {
    if (!value.IsArray()) {
        return false;
    }
    for (const JsonValue& vertexValue : value.GetArray()) {
        Vec2 vertex;
        if (!readVertex(vertexValue, vertex)) {
            return false;
        }
        out.vertices.push_back(vertex);
    }
    return true;
}

bool readName(const JsonValue& object, std::string& out) {
    const auto member = object.FindMember("name");
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return false;
    }
    // The length is passed along so that a name containing a null character is not cut short.
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

bool readBone(const JsonValue& value, BoneData& out) {
    if (!value.IsObject() || !readName(value, out.name)) {
        return false;
    }
    const auto colliders = value.FindMember("colliders");
    // A bone without the key is valid and simply has no colliders; a key of the wrong type is an
    // error.
    if (colliders == value.MemberEnd()) {
        return true;
    }
    if (!colliders->value.IsArray()) {
        return false;
    }
    for (const JsonValue& contour : colliders->value.GetArray()) {
        ColliderBody body;
        if (!readContour(contour, body)) {
            return false;
        }
        out.colliderBodies.push_back(std::move(body));
    }
    return true;
}

bool readMovement(const JsonValue& value, MovementData& out) {
    if (!value.IsObject() || !readName(value, out.name)) {
        return false;
    }
    const auto frames = value.FindMember("frames");
    // The count is required and must be a whole number: 12.5 and -1 are rejected, while 0 is
    // accepted and gives a duration of 0.
    if (frames == value.MemberEnd() || !frames->value.IsInt() || frames->value.GetInt() < 0) {
        return false;
    }
    out.frames = frames->value.GetInt();
    const auto loop = value.FindMember("loop");
    if (loop != value.MemberEnd()) {
        if (!loop->value.IsBool()) {
            return false;
        }
        out.loop = loop->value.GetBool();
    }
    const auto bounds = value.FindMember("bounds");
    // Without the key the optional stays empty, and the armature's own bounds apply during this
    // movement.
    if (bounds != value.MemberEnd()) {
        Rect rect;
        if (!readRect(bounds->value, rect)) {
            return false;
        }
        out.bounds = rect;
    }
    return true;
}

// Appends the items in file order, which gives movements the indices they are later played by. An
// absent key leaves the list empty; one bad item fails the whole list.
template <typename Item, typename ReadItem>
bool readList(const JsonValue& object, const char* key, std::vector<Item>& out, ReadItem readItem) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) {
        return true;
    }
    if (!member->value.IsArray()) {
        return false;
    }
    for (const JsonValue& value : member->value.GetArray()) {
        Item item;
        if (!readItem(value, item)) {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool JsonExportReader::canRead(const std::string& path) const {
    // The length test comes first because the unsigned subtraction would wrap for a shorter path.
    // For "logo_ui.ExportJson" the size is 18 and the extension 11, so the comparison starts at 7.
    // Case matters.
    const std::size_t length = std::strlen(kExtension);
    return path.size() >= length && path.compare(path.size() - length, length, kExtension) == 0;
}

std::optional<ArmatureData> JsonExportReader::read(const std::string& text,
                                                   const std::string& armatureName) const {
    rapidjson::Document document;
    if (!parseJson(document, text) || !document.IsObject()) {
        return std::nullopt;
    }
    ArmatureData data;
    // The name inside must equal the one the caller expects, which the store derives from the file
    // name; a renamed export is therefore rejected.
    if (!readName(document, data.name) || data.name != armatureName) {
        return std::nullopt;
    }
    // Written as a negated comparison so that NaN fails as well as zero and negative rates.
    // Durations are divided by this value.
    if (!readNumber(document, "frameRate", data.frameRate) || !(data.frameRate > 0.0f)) {
        return std::nullopt;
    }
    // A rate of 5000 becomes 1000, so 2000 frames last 2 seconds instead of 0.4.
    data.frameRate = std::min(data.frameRate, JsonExportReader::kMaxFrameRate);
    const auto bounds = document.FindMember("bounds");
    if (bounds != document.MemberEnd() && !readRect(bounds->value, data.bounds)) {
        return std::nullopt;
    }
    if (!readList(document, "bones", data.bones, readBone) ||
        !readList(document, "movements", data.movements, readMovement)) {
        return std::nullopt;
    }
    return data;
}

}  // namespace engine
