#pragma once

#include <vector>

// One drop table: pickup kinds and their weights in percent, in parallel.
struct PropDropModel {
    int id = 0;
    std::vector<int> ids;
    std::vector<int> doss;
};
