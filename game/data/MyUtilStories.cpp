/*
 * Picks one stage's dialogue out of its JSON file, filtering the sections by their number and
 * appending the rows of each match to one flat list. Malformed sections are passed over, and an
 * unreadable file or a root that is not an array gives an empty list.
 */
#include "game/data/MyUtilStories.h"

#include <string>

#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::vector<StoryModel> MyUtilStories::getStoryVectorByType(int stageId, int kind) {
    std::vector<StoryModel> lines;
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("gk/" + std::to_string(stageId) + ".json", document) ||
        !document.IsArray()) {
        return lines;
    }
    for (const auto& section : document.GetArray()) {
        // The object test must come first, because FindMember below may only be called on an
        // object.
        if (!section.IsObject() || MyUtil::getJsonInt(section, "stage") != kind) {
            continue;
        }
        const auto data = section.FindMember("data");
        if (data == section.MemberEnd() || !data->value.IsArray()) {
            continue;
        }
        for (const auto& row : data->value.GetArray()) {
            StoryModel line;
            line.pos = MyUtil::getJsonInt(row, "pos");
            line.id = MyUtil::getJsonInt(row, "id");
            line.name = MyUtil::getJsonString(row, "name");
            line.msg = MyUtil::getJsonString(row, "msg");
            lines.push_back(line);
        }
    }
    return lines;
}
