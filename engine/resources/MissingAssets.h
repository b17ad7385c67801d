#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MissingAsset {
    std::string name;   // as it was asked for
    std::string asker;  // who asked, e.g. "Sprite::create"
};

// Every image, frame, sheet or property list that was asked for and not found. A strict handler,
// when installed, hears about each miss as it is recorded (a test makes that fail at once).
class MissingAssets {
  public:
    using Handler = std::function<void(const MissingAsset&)>;

    static MissingAssets* getInstance();

    void record(const std::string& name, const std::string& asker);
    const std::vector<MissingAsset>& getEntries() const { return entries_; }
    bool contains(const std::string& name) const;
    void clear() { entries_.clear(); }

    // An empty handler turns strict mode off.
    void setStrictHandler(Handler handler) { strictHandler_ = std::move(handler); }
    bool isStrict() const { return static_cast<bool>(strictHandler_); }

  private:
    MissingAssets() = default;

    std::vector<MissingAsset> entries_;
    Handler strictHandler_;
};

}  // namespace engine
