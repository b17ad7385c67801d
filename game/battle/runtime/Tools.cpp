#include "Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "MyUtil.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"

namespace {

// The pattern filled with one value; empty when the pattern has no room for it.
template <typename Value>
std::string formatFrame(const std::string& pattern, Value value) {
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), value);
    if (length < 0) {
        return std::string();
    }
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(name.data(), name.size(), pattern.c_str(), value);
    name.resize(static_cast<std::size_t>(length));
    return name;
}

// Lays the frames out left to right in a new row node sized to them.
engine::Sprite* rowOfFrames(const std::vector<std::string>& frames) {
    engine::Sprite* row = engine::Sprite::create();
    float width = 0;
    float height = 0;
    for (const std::string& frame : frames) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
        if (piece == nullptr) {
            continue;
        }
        const engine::Size size = piece->getContentSize();
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(width, 0);
        row->addChild(piece);
        width += size.width;
        height = std::max(height, size.height);
    }
    row->setContentSize(engine::Size(width, height));
    return row;
}

}  // namespace

Tools* Tools::m_instance = nullptr;

Tools* Tools::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Tools();
    }
    return m_instance;
}

std::vector<std::string> Tools::splitString(std::string text, char separator) {
    const std::unique_ptr<std::vector<std::string>> pieces(
        MyUtil::splitString(std::move(text), separator));
    return std::move(*pieces);
}

int Tools::getToday() {
    const int64_t seconds = static_cast<int64_t>(std::floor(engine::Clock::now()));
    return static_cast<int>((seconds + 28800) / 86400);
}

engine::Sprite* Tools::getNumStrWithPlist(std::string text, std::string pattern) {
    std::vector<std::string> frames;
    frames.reserve(text.size());
    for (const char character : text) {
        frames.push_back(formatFrame(pattern, std::string(1, character).c_str()));
    }
    return rowOfFrames(frames);
}

engine::Sprite* Tools::getNumWithPlist(int value, std::string pattern) {
    std::vector<std::string> frames;
    for (const char digit : std::to_string(std::max(value, 0))) {
        frames.push_back(formatFrame(pattern, digit - '0'));
    }
    return rowOfFrames(frames);
}
