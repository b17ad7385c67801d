#include "ScreenAssetCheck.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistValue.h"
#include "engine/resources/PropertyList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

struct ScreenName {
    const char* name;
    // The game's file that names it.
    const char* source;
};

#include "ScreenNames.inc"

const char* const kTexts = "dic_my.json";

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The frames of every sprite sheet of the pack.
std::set<std::string> packFrames() {
    std::set<std::string> frames;
    const std::string& root = engine::FileUtils::getInstance()->getResourceRoot();
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        if (entry->path().extension() != ".plist") {
            continue;
        }
        const std::optional<engine::PlistValue> sheet = engine::PropertyList::parse(
            engine::FileUtils::getInstance()->getStringFromFile(entry->path().string()));
        if (!sheet || !sheet->isDict()) {
            continue;
        }
        const auto listed = sheet->asDict().find("frames");
        if (listed == sheet->asDict().end() || !listed->second.isDict()) {
            continue;
        }
        for (const auto& frame : listed->second.asDict()) {
            frames.insert(frame.first);
        }
    }
    return frames;
}

class Check {
  public:
    std::string run() {
        for (const ScreenName& frame : kScreenFrames) {
            if (!hasFrame(frame.name, std::string("named by ") + frame.source)) {
                return problem;
            }
        }
        rapidjson::Document texts;
        const bool read = MyUtil::readJsonTable(kTexts, texts) && texts.IsObject();
        for (const ScreenName& key : kScreenTextKeys) {
            const auto text = read ? texts.FindMember(key.name) : texts.MemberEnd();
            if (!read || text == texts.MemberEnd() || !text->value.IsString()) {
                return "text key " + quoted(key.name) + " (named by " + key.source +
                       ") is missing from " + kTexts;
            }
        }
        if (tableFrames("dic_buy.json", "title") && tableFrames("dic_day.json", "img")) {
            return std::string();
        }
        return problem;
    }

  private:
    bool hasFrame(const std::string& name, const std::string& namer) {
        if (frames.count(name) != 0) {
            return true;
        }
        problem = "frame " + quoted(name) + " (" + namer + ") is in no sprite sheet of the pack";
        return false;
    }

    // The frames a table's rows name in a field; an empty name shows none.
    bool tableFrames(const char* file, const char* field) {
        rapidjson::Document table;
        if (!MyUtil::readJsonTable(file, table) || !table.IsArray()) {
            return true;
        }
        for (rapidjson::SizeType index = 0; index < table.Size(); ++index) {
            const std::string name = MyUtil::getJsonString(table[index], field);
            const std::string namer = "named by " + std::string(file) + " row " +
                                      std::to_string(index + 1) + "'s " + quoted(field);
            if (!name.empty() && !hasFrame(name, namer)) {
                return false;
            }
        }
        return true;
    }

    const std::set<std::string> frames = packFrames();
    std::string problem;
};

}  // namespace

std::string ScreenAssetCheck::firstMissing() {
    return Check().run();
}
