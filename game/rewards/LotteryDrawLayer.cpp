#include "LotteryDrawLayer.h"

#include <string>

#include "IconSprite.h"

namespace {

constexpr float kRefreshDelay = 0.5f;

const char* pictureFolder(int type) {
    switch (type) {
        case 1:
            return "images/item/";
        case 2:
            return "images/skill/";
        default:
            return nullptr;
    }
}

}  // namespace

IconSprite* LotteryDrawLayer::getSpriteByTypeAndPidAndNum(int type, int pid, int num) {
    const char* folder = pictureFolder(type);
    if (folder == nullptr) {
        return nullptr;
    }
    return IconSprite::create({{"icon", folder + std::to_string(pid) + ".jpg"},
                               {"cover", "images/item/cutting_box1.png"},
                               {"iconFrame", "mui1_box1.png"},
                               {"num", "x" + std::to_string(num)},
                               {"numFormatName", "num5_%s.png"}});
}

void LotteryDrawLayer::lotteryReFreshOnce() {
    isReady = false;
    scheduleOnce(schedule_selector(LotteryDrawLayer::lotteryReFresh), kRefreshDelay);
}

void LotteryDrawLayer::lotteryReFresh(float /*dt*/) {
    isReady = true;
}
