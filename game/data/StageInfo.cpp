#include "StageInfo.h"

StageInfo* StageInfo::getInstance() {
    static StageInfo* const instance = new StageInfo();
    return instance;
}
