/*
 * Keeps one replaceable listener in a function-local static, created on first use, and passes
 * reports to it; with none installed they are dropped.
 */
#include "game/menu/RewardSkips.h"

#include <utility>

namespace RewardSkips {
namespace {

Listener& listener() {
    static Listener installed;
    return installed;
}

}  // namespace

void setListener(Listener replacement) {
    listener() = std::move(replacement);
}

void report(int id, int type, int count) {
    if (listener()) {
        listener()(id, type, count);
    }
}

}  // namespace RewardSkips
