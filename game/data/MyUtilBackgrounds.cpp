/*
 * Builds two lookup maps from JSON tables: picture id to file path, and background id to a record
 * of its layers and decorations. Each getter first calls the loader of its map, so callers need no
 * set-up step. Building the records looks up picture paths through getBgById, which loads the
 * picture map on the way. The records hold copies of the paths, not references into that map.
 */
#include "game/data/MyUtilBackgrounds.h"

#include <vector>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

// Null means not loaded yet. An empty map means that loading was tried and gave no rows, and it is
// not tried again while the pointer stays set.
std::map<int, std::string>* MyUtilBackgrounds::bgList = nullptr;
std::map<int, BackgroudModel*>* MyUtilBackgrounds::backgroundList = nullptr;

namespace {

// Stored for a repeat count of -1: loops without end.
constexpr int kEndlessRepeats = 999999999;

// Only a root array with rows is read.
bool readRows(const char* name, rapidjson::Document& document) {
    return MyUtil::readJsonTable(name, document) && document.IsArray() && !document.Empty();
}

// For an btype other than 1 or 2 nothing is added, and the path ends with the img cell as it
// stands.
std::string extensionFor(int btype) {
    if (btype == 2) {
        return ".jpg";
    }
    return btype == 1 ? ".png" : "";
}

// Items are cut at ';' and their fields at ','. The item "12,3,10,-1" gives the path of picture
// 12, depth 3, speed 10 / 5 = 2 and endless repeats. The four lists grow together, so index i
// means the same layer in each of them.
void readLayers(const std::string& cell, BackgroudModel& model) {
    if (cell == "0") {
        return;
    }
    for (const std::string& item : CellList(cell, ';')) {
        const CellList pieces(item, ',');
        // An unknown picture id pushes an empty path rather than skipping the item, which keeps
        // the four lists the same length.
        model.layerImages->push_back(MyUtil::getBgById(pieces.intAt(0)));
        model.layerZ->push_back(pieces.intAt(1));
        model.layerSpeeds->push_back(pieces.floatAt(2) / 5);
        const int repeats = pieces.intAt(3);
        model.layerRepeats->push_back(repeats == -1 ? kEndlessRepeats : repeats);
    }
}

// Same item format as the layers, but with two fields: "7,2" adds the path of picture 7 at depth
// 2.
void readDecorations(const std::string& cell, std::vector<std::string>& images,
                     std::vector<int>& depths) {
    if (cell == "0") {
        return;
    }
    for (const std::string& item : CellList(cell, ';')) {
        const CellList pieces(item, ',');
        images.push_back(MyUtil::getBgById(pieces.intAt(0)));
        depths.push_back(pieces.intAt(1));
    }
}

// The cell "10,3,8" gives speed 2, least 3 and greatest 8. For "0" the arguments keep the values
// the model was constructed with.
void readDrift(const std::string& cell, float& speed, int& least, int& greatest) {
    if (cell == "0") {
        return;
    }
    const CellList pieces(cell, ',');
    speed = pieces.floatAt(0) / 5;
    least = pieces.intAt(1);
    greatest = pieces.intAt(2);
}

// The caller takes ownership of the returned model.
BackgroudModel* readBackground(const rapidjson::Value& row) {
    auto* model = new BackgroudModel();
    model->bg = MyUtil::getJsonInt(row, "bg");
    readLayers(MyUtil::getJsonString(row, "bg_c"), *model);
    readDecorations(MyUtil::getJsonString(row, "bg_i1"), *model->decoImages1, *model->decoZ1);
    readDecorations(MyUtil::getJsonString(row, "bg_i2"), *model->decoImages2, *model->decoZ2);
    readDrift(MyUtil::getJsonString(row, "bg_v1"), model->decoSpeed1, model->decoMin1,
              model->decoMax1);
    readDrift(MyUtil::getJsonString(row, "bg_v2"), model->decoSpeed2, model->decoMin2,
              model->decoMax2);
    return model;
}

}  // namespace

void MyUtilBackgrounds::getBgInfo() {
    if (bgList != nullptr) {
        return;
    }
    // The map exists before the table is read, so a failed read still leaves something getBgById
    // can search.
    bgList = new std::map<int, std::string>();
    CacheReset::freeOnReset(bgList);
    rapidjson::Document document;
    if (!readRows("dic_bg_img.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        const std::string path = "bg/" + MyUtil::getJsonString(row, "img") +
                                 extensionFor(MyUtil::getJsonInt(row, "btype"));
        (*bgList)[MyUtil::getJsonInt(row, "bg_id")] = path;
    }
}

std::string MyUtilBackgrounds::getBgById(int bg_id) {
    getBgInfo();
    const auto found = bgList->find(bg_id);
    return found == bgList->end() ? std::string() : found->second;
}

void MyUtilBackgrounds::getBackgroudListInfo() {
    if (backgroundList != nullptr) {
        return;
    }
    backgroundList = new std::map<int, BackgroudModel*>();
    CacheReset::freeOnReset(backgroundList);
    rapidjson::Document document;
    if (!readRows("dic_bg_stage.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        BackgroudModel* model = readBackground(row);
        // The slot is a reference into the map and starts as null for a new id, where delete does
        // nothing. For a repeated id the earlier record is freed and the later row takes its
        // place.
        BackgroudModel*& slot = (*backgroundList)[model->bg];
        delete slot;
        slot = model;
    }
}

BackgroudModel* MyUtilBackgrounds::getBackgroudById(int bg) {
    getBackgroudListInfo();
    const auto found = backgroundList->find(bg);
    return found == backgroundList->end() ? nullptr : found->second;
}

// Counts distinct ids, so rows that share a bg count once.
int MyUtilBackgrounds::getBackgroudSize() {
    getBackgroudListInfo();
    return static_cast<int>(backgroundList->size());
}
