#pragma once

#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Collects " key=value" pairs for one line of the host's tree dump. Numbers print with two
// decimals so that the dump is stable text.
class DumpFields {
  public:
    void add(const std::string& key, const std::string& value);
    void add(const std::string& key, const char* value);
    void add(const std::string& key, float value);
    void add(const std::string& key, double value);
    void add(const std::string& key, int value);
    void add(const std::string& key, long value);
    void add(const std::string& key, unsigned int value);
    void add(const std::string& key, bool value);
    void add(const std::string& key, const Vec2& value);
    void add(const std::string& key, const Size& value);
    void add(const std::string& key, const Rect& value);
    void add(const std::string& key, const Color3B& value);

    const std::string& str() const { return _text; }

    static std::string formatNumber(double value);

  private:
    std::string _text;
};

}  // namespace engine
