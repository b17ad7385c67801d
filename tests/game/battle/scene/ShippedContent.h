#pragma once

#include <string>

#include "MissileInfo.h"
#include "MyUtil.h"
#include "PassInfo.h"
#include "Track.h"
#include "engine/resources/FileUtils.h"
#include "game/battle/enemies/EnemyFixture.h"

// The shipped, scrambled pack as the game reads it, saving into `saves`, with the tables that
// earlier tests of the run may have read from their own fixtures dropped.
inline void useShippedContent(const std::string& saves) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(CONTENT_DIR) + "/");
    files->setSearchPaths({"json"});
    files->setWritablePath(saves + "/");
    MyUtil::isEncoding = true;
    EnemyFixture::dropEnemyTables();
    delete MyUtil::trackList;
    MyUtil::trackList = nullptr;
    delete MyUtil::missileList;
    MyUtil::missileList = nullptr;
    if (MyUtil::fleetList != nullptr) {
        for (auto& fleet : *MyUtil::fleetList) {
            delete fleet.second;
        }
        delete MyUtil::fleetList;
        MyUtil::fleetList = nullptr;
    }
}
