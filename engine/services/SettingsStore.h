#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value store for the player's switches and small counters. Kept in "settings.json" in the
// writable path: read on first use through the save store, rewritten whole by flush(), which
// stages it with the frame's other saves. Writes that were never flushed are lost when the process
// ends.
class SettingsStore {
  public:
    static constexpr const char* kFileName = "settings.json";

    static SettingsStore* getInstance();
    // Forgets everything held in memory; the next getInstance() reads the file again.
    static void reset();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Stages the file whole in the save store; false when it cannot be written, and the old file
    // is then left untouched.
    bool flush();
    // Whether a flush can be taken now: an effect that pays first asks before it pays.
    bool canFlush();

  private:
    using Value = std::variant<bool, int, double, std::string>;

    SettingsStore() = default;

    void loadOnce();
    const Value* find(const std::string& key);
    std::string filePath() const;

    bool _loaded = false;
    std::map<std::string, Value> _values;
};

}  // namespace engine
