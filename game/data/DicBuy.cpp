/*
 * Plain storage for one pack: the setters check nothing, so limits such as a gold count of at
 * least 0 are applied by the table loader before it calls them. Text getters return copies, which
 * stay valid after the record is deleted. The two count maps have no accessors and are filled
 * directly.
 */
#include "game/data/DicBuy.h"

#include <utility>

int DicBuy::getID() const {
    return id;
}

void DicBuy::setID(int value) {
    id = value;
}

int DicBuy::getGold() const {
    return gold;
}

void DicBuy::setGold(int value) {
    gold = value;
}

float DicBuy::getAmount() const {
    return amount;
}

void DicBuy::setAmount(float value) {
    amount = value;
}

std::string DicBuy::getName() const {
    return name;
}

void DicBuy::setName(std::string value) {
    name = std::move(value);
}

std::string DicBuy::getInfo1() const {
    return info1;
}

void DicBuy::setInfo1(std::string value) {
    info1 = std::move(value);
}

std::string DicBuy::getInfo2() const {
    return info2;
}

void DicBuy::setInfo2(std::string value) {
    info2 = std::move(value);
}

std::string DicBuy::getInfo3() const {
    return info3;
}

void DicBuy::setInfo3(std::string value) {
    info3 = std::move(value);
}
