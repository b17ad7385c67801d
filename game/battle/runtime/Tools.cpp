#include "Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "MyUtil.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// The pattern with its first placeholder of the given kind ("%d" or "%s") replaced by the text.
// Nothing else in the pattern is interpreted, so a stray conversion in a frame name is harmless.
std::string fillPlaceholder(const std::string& pattern, const char* placeholder,
                            const std::string& text) {
    const std::size_t at = pattern.find(placeholder);
    if (at == std::string::npos) {
        return pattern;
    }
    return pattern.substr(0, at) + text + pattern.substr(at + 2);
}

// The row of number sprites, made and added in the order of the frames; `rightToLeft` says that
// the first frame is the rightmost column. The width is kept whole after each addition and the
// height is that of the last sprite made; every sprite gets an equal cell of the average width,
// whatever its own width. A frame missing from the cache is left out.
engine::Sprite* rowOfFrames(const std::vector<std::string>& framesInCreationOrder,
                            bool rightToLeft) {
    engine::Sprite* row = engine::Sprite::create();
    std::vector<engine::Sprite*> pieces;
    float width = 0;
    float height = 0;
    for (const std::string& frame : framesInCreationOrder) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
        if (piece == nullptr) {
            continue;
        }
        row->addChild(piece);
        pieces.push_back(piece);
        width = std::trunc(width + piece->getContentSize().width);
        height = std::trunc(piece->getContentSize().height);
    }
    const float count = static_cast<float>(pieces.size());
    for (std::size_t made = 0; made < pieces.size(); ++made) {
        const std::size_t column = rightToLeft ? pieces.size() - 1 - made : made;
        pieces[made]->setPosition((static_cast<float>(column) + 0.5f) * width / count, height / 2);
    }
    row->setContentSize(engine::Size(width, height));
    return row;
}

}  // namespace

Tools* Tools::m_instance = nullptr;

Tools* Tools::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Tools();
        m_instance->adaptDesignSize(engine::Director::getInstance()->getVisibleSize());
    }
    return m_instance;
}

void Tools::adaptDesignSize(const engine::Size& visible) {
    constexpr double kDesignRatio = 480.0 / 854.0;
    const double ratio = visible.height > 0 ? visible.width / visible.height : kDesignRatio;
    if (ratio > kDesignRatio) {
        designScaleW = static_cast<float>(ratio / kDesignRatio);
        designWidth = designScaleW * 480;
        designHeight = 854;
        designScaleH = 1;
    } else {
        designScaleH = static_cast<float>(kDesignRatio / ratio);
        designWidth = 480;
        designHeight = designScaleH * 854;
        designScaleW = 1;
    }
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
    for (auto character = text.rbegin(); character != text.rend(); ++character) {
        frames.push_back(fillPlaceholder(pattern, "%s", std::string(1, *character)));
    }
    return rowOfFrames(frames, true);
}

engine::Sprite* Tools::getNumWithPlist(int value, std::string pattern) {
    std::vector<std::string> frames;
    for (const char digit : std::to_string(std::max(value, 0))) {
        frames.push_back(fillPlaceholder(pattern, "%d", std::string(1, digit)));
    }
    return rowOfFrames(frames, false);
}
