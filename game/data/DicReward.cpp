/*
 * Plain accessors for one gift's numbers, stored unchecked; the loader clamps gold beforehand but
 * passes the time on as read.
 */
#include "game/data/DicReward.h"

int DicReward::getID() const {
    return id;
}

void DicReward::setID(int value) {
    id = value;
}

int DicReward::getGold() const {
    return gold;
}

void DicReward::setGold(int value) {
    gold = value;
}

int DicReward::getTime() const {
    return time;
}

void DicReward::setTime(int value) {
    time = value;
}
