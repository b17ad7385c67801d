/*
 * Both hooks start empty, and calling an empty std::function throws, so callers must test them
 * first.
 */
#include "game/data/GoldHooks.h"

std::function<void()> GoldHooks::goldChanged;
std::function<void()> GoldHooks::spendingCounted;
