#pragma once

#include <gtest/gtest.h>

#include "rapidjson/document.h"

// The row of a parsed content table whose `key` is `id`; a failure and the first row when none is.
inline rapidjson::Value& rowWhere(rapidjson::Document& table, const char* key, int id) {
    for (rapidjson::Value& row : table.GetArray()) {
        if (row[key].GetInt() == id) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << id;
    return table[0];
}
