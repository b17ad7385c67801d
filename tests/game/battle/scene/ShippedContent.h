#pragma once

#include <string>

#include "engine/resources/FileUtils.h"
#include "game/data/MyUtil.h"

// The shipped, scrambled pack as the game reads it, saving into `saves`.
inline void useShippedContent(const std::string& saves) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(std::string(CONTENT_DIR) + "/");
    files->setSearchPaths({"json"});
    files->setWritablePath(saves + "/");
    MyUtil::isEncoding = true;
}
