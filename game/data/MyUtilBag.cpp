/*
 * Keeps the item dictionary and the player's bag, and saves the bag as a JSON array of pid and
 * number pairs. The bag in memory is a list of pointers to dictionary records, and an item's count
 * lives in the record itself, so the dictionary has to outlive the bag. The bag is filled from the
 * file when it is found empty; after that, changes go through memory and savePackage rewrites the
 * whole file. getXHNumberByXHId and getUserPackageInfoByType bypass that list and answer from the
 * file.
 */
#include "game/data/MyUtilBag.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, PackageModel*>* MyUtilBag::packageDic = nullptr;
std::vector<PackageModel*> MyUtilBag::userPackages =
    CacheReset::initialValue(&MyUtilBag::userPackages);

namespace {

const char* const kBagFile = "tb_item.json";

std::vector<PackageModel*>& bag() {
    return MyUtilBag::userPackages;
}

// A bag row names a star soul (type 2) below pid 1000 and an item (type 1) from there on.
PackageModel* joinBagRow(int pid) {
    return MyUtil::getPackageModelById(pid, 1);
}

// Takes a wider type so that callers can subtract before clamping: -3 becomes 0, and 3000000000
// becomes 2147483647.
int clampCount(long long count) {
    return static_cast<int>(std::min<long long>(std::max<long long>(count, 0), INT_MAX));
}

// Parses the bag file into `document`; false when it is missing, empty or "[]".
bool readBagFile(rapidjson::Document& document) {
    if (!MyUtil::isSaveFileExist(kBagFile)) {
        return false;
    }
    const std::string text = MyUtil::readSaveFile(kBagFile);
    return text != "[]" && MyUtil::parseSaveText(kBagFile, text, MyUtil::SaveRoot::Array, document);
}

// Does nothing once the bag has entries, so counts changed in memory are not overwritten by those
// on disk.
void fillBagIfEmpty() {
    if (!bag().empty()) {
        return;
    }
    rapidjson::Document document;
    if (!readBagFile(document)) {
        return;
    }
    for (const auto& row : document.GetArray()) {
        PackageModel* record = joinBagRow(MyUtil::getJsonInt(row, "pid"));
        // A pid the dictionary does not know has no record to point to, so its row is left out.
        if (record == nullptr) {
            continue;
        }
        record->number = clampCount(MyUtil::getJsonInt(row, "number"));
        bag().push_back(record);
    }
}

}  // namespace

void MyUtilBag::getPackageDicInfo() {
    if (packageDic != nullptr) {
        return;
    }
    packageDic = new std::map<int, PackageModel*>();
    CacheReset::freeOnReset(packageDic);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_item.json", document) || !document.IsArray()) {
        return;
    }
    for (const auto& row : document.GetArray()) {
        auto* record = new PackageModel();
        record->pid = MyUtil::getJsonInt(row, "pid");
        record->name = MyUtil::getJsonString(row, "name");
        record->ptype = MyUtil::getJsonInt(row, "ptype");
        record->type = MyUtil::getJsonInt(row, "type");
        record->price = MyUtil::getJsonInt(row, "price");
        record->explain = MyUtil::getJsonString(row, "explain");
        // The picture folder follows the type: img 12 gives "images/item/12.jpg" for type 1 and
        // "images/skill/12.jpg" for the others.
        const std::string folder = record->type == 1 ? "images/item/" : "images/skill/";
        record->icon = folder + std::to_string(MyUtil::getJsonInt(row, "img")) + ".jpg";
        // Keyed by the row's id, not its pid, which is why lookups by pid walk the map. A repeated
        // id frees the earlier record.
        PackageModel*& slot = (*packageDic)[MyUtil::getJsonInt(row, "id")];
        delete slot;
        slot = record;
    }
}

PackageModel* MyUtilBag::getPackageModelById(int pid, int type) {
    getPackageDicInfo();
    const int wanted = pid < 1000 ? 2 : type;
    for (const auto& entry : *packageDic) {
        if (entry.second->pid == pid && entry.second->type == wanted) {
            return entry.second;
        }
    }
    return nullptr;
}

int MyUtilBag::getXHNumberByXHId(int pid) {
    rapidjson::Document document;
    if (!readBagFile(document)) {
        return 0;
    }
    for (const auto& row : document.GetArray()) {
        if (MyUtil::getJsonInt(row, "pid") == pid) {
            return clampCount(MyUtil::getJsonInt(row, "number"));
        }
    }
    return 0;
}

// The vector is a copy but the pointers are shared: adding to it leaves the bag alone, while
// changing a record's number changes the bag's count.
std::vector<PackageModel*> MyUtilBag::getUserPackage() {
    fillBagIfEmpty();
    return bag();
}

// Here ptype 0 matches just the records whose ptype is 0; it is not a wildcard as in
// getUserPackageInfoByType.
std::vector<PackageModel*> MyUtilBag::getUserPackageByType(int ptype) {
    fillBagIfEmpty();
    std::vector<PackageModel*> matching;
    for (PackageModel* record : bag()) {
        if (record->ptype == ptype) {
            matching.push_back(record);
        }
    }
    return matching;
}

std::vector<PackageModel> MyUtilBag::getUserPackageInfoByType(int ptype) {
    std::vector<PackageModel> copies;
    rapidjson::Document document;
    if (!readBagFile(document)) {
        return copies;
    }
    for (const auto& row : document.GetArray()) {
        const PackageModel* record = joinBagRow(MyUtil::getJsonInt(row, "pid"));
        if (record == nullptr || (ptype != 0 && record->ptype != ptype)) {
            continue;
        }
        // The count goes into a copy, because writing it to the dictionary record would change the
        // count held in memory.
        PackageModel copy(*record);
        copy.number = clampCount(MyUtil::getJsonInt(row, "number"));
        copies.push_back(copy);
    }
    return copies;
}

bool MyUtilBag::savePackage() {
    // Without the item dictionary no row of the file could be read: the bag holds none of the
    // player's items, and the file must not be rewritten from it.
    getPackageDicInfo();
    if (packageDic->empty()) {
        return false;
    }
    // One item of pid 1001 with count 3 is written as [{"pid":1001,"number":3}]. An empty bag
    // gives "[]", which readBagFile reports as having nothing to read.
    std::string text = "[";
    for (size_t i = 0; i < bag().size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "{\"pid\":" + std::to_string(bag()[i]->pid) +
                ",\"number\":" + std::to_string(bag()[i]->number) + "}";
    }
    text += "]";
    return MyUtil::tryWriteStringToFile(kBagFile, text);
}

bool MyUtilBag::subXingHun(int pid, int n) {
    // The save below rewrites the file from memory, so the stored rows must be loaded first or
    // they would be lost.
    fillBagIfEmpty();
    const auto held = std::find_if(bag().begin(), bag().end(), [pid](const PackageModel* record) {
        return record->pid == pid;
    });
    const bool joined = held == bag().end();
    PackageModel* record = joined ? joinBagRow(pid) : *held;
    if (record == nullptr) {
        // An unknown pid changes nothing; the bag is saved as it is and the result tells whether
        // that worked.
        return savePackage();
    }
    const int before = record->number;
    // With 5 held, n = 2 leaves 3, n = 9 leaves 0 and n = -4 gives 9. An item new to the bag
    // counts from 0, whatever its record held, so n = -3 gives 3. The sum is done in long long, so
    // it cannot overflow before the clamp.
    record->number = clampCount((joined ? 0LL : static_cast<long long>(before)) - n);
    if (joined) {
        bag().push_back(record);
    }
    if (savePackage()) {
        return true;
    }
    // A refused save takes nothing from the bag: the next save would write the loss away.
    record->number = before;
    if (joined) {
        // The record was appended last, so this removes exactly that one.
        bag().pop_back();
    }
    return false;
}
