#include "Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "Global.h"
#include "MyUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"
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
        // A test host that resets the engine lets go of the held bullets with it.
        engine::ResetRegistry::add([] {
            delete m_instance;
            m_instance = nullptr;
        });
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

HitPoint Tools::collsionPosition(const std::vector<engine::Rect>& a,
                                 const std::vector<engine::Rect>& b) {
    for (const engine::Rect& p : a) {
        for (const engine::Rect& q : b) {
            if (!p.intersectsRect(q)) {
                continue;
            }
            const float middle =
                (std::max(p.getMinX(), q.getMinX()) + std::min(p.getMaxX(), q.getMaxX())) * 0.5f;
            const float jitterX = static_cast<float>(rand() % 6);
            const float jitterY = static_cast<float>(rand() % 6);
            return {true,
                    engine::Vec2(middle + jitterX, std::max(p.getMinY(), q.getMinY()) + jitterY)};
        }
    }
    return {};
}

void Tools::changeAllCas(engine::Node* node) {
    // A held copy: the list is walked while each child's subtree is changed.
    const engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children) {
        changeAllCas(child);
    }
    node->setCascadeOpacityEnabled(true);
}

engine::Vec2 Tools::getVecByRotation(float radians) {
    constexpr float kPi = 3.14159265358979f;
    float a = radians;
    if (a > kPi) {
        a -= 2 * kPi;
    } else if (a <= -kPi) {
        a += 2 * kPi;
    }
    if (a == kPi) {
        return engine::Vec2(-1, 0);
    }
    if (a == 0) {
        return engine::Vec2(1, 0);
    }
    const float sign = a > 0 && a < kPi ? 1.0f : -1.0f;
    if (std::fabs(std::fabs(a) - kPi / 2) < 1e-6f) {
        return engine::Vec2(0, sign);
    }
    return engine::Vec2(sign / std::tan(a), sign);
}

void Tools::removeBulletWithType(Bullet* bullet, int kind) {
    if (kind == 1) {
        Global::getInstance()->removeUnAvailableBullet0(bullet);
    } else {
        Global::getInstance()->removeUnAvailableBullet(bullet);
    }
}

void Tools::removeBulletWithType2(Bullet* bullet, int kind) {
    if (kind == 1) {
        Global::getInstance()->removeUnAvailableBullet3(bullet);
    } else {
        Global::getInstance()->removeUnAvailableBullet2(bullet);
    }
}
