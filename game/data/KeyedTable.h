#pragma once

#include <map>
#include <string>
#include <utility>

#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

// The pattern shared by the tables keyed by id: every row of a root array becomes one record, a
// later row replacing an earlier one with the same id, and a lookup of an id the table lacks gives
// null for the caller to check.
namespace KeyedTable {

// Adds the rows of `document` when it is an array; anything else adds nothing.
template <class Record>
void addRows(const rapidjson::Value& document, std::map<int, Record>& table, int Record::*key) {
    if (!document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        Record record = Record::fromRow(row);
        const int id = record.*key;
        table.insert_or_assign(id, std::move(record));
    }
}

// Builds the table on its first use. The empty table is stored before the file is read, so a
// missing or broken file stays an empty table for the rest of the run. The name is a plain
// string: the getters ask on every call, and a text would be built each time.
template <class Record>
void loadOnce(std::map<int, Record>*& table, const char* name, int Record::*key) {
    if (table != nullptr) {
        return;
    }
    table = new std::map<int, Record>();
    CacheReset::freeOnReset(table);
    rapidjson::Document document;
    MyUtil::readJsonTable(name, document);
    addRows(document, *table, key);
}

template <class Record>
Record* find(std::map<int, Record>& table, int id) {
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace KeyedTable
