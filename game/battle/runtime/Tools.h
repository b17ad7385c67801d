#pragma once

#include <string>
#include <vector>

class PackageModel;

namespace engine {
struct Size;
class Sprite;
}  // namespace engine

// The battle runtime's helper singleton: shared lists and small services.
class Tools {
  public:
    // Created on the first call, never destroyed.
    static Tools* getInstance();

    // Pieces of the text between separators, empty ones kept; the rest after the last separator is
    // always the final piece.
    static std::vector<std::string> splitString(std::string text, char separator);

    // Whole days since the epoch counted in UTC+8 (the day changes at 16:00 UTC).
    static int getToday();

    // A new node holding one sprite per character of the text, side by side in one row: each the
    // frame named by `pattern` (one "%s") filled with that character. The node's size is the
    // row's, so the whole row can be anchored and placed. A character without a frame is left
    // out.
    static engine::Sprite* getNumStrWithPlist(std::string text, std::string pattern);
    // The same for the decimal digits of a non-negative value, `pattern` holding one "%d".
    static engine::Sprite* getNumWithPlist(int value, std::string pattern);

    // The player's bag: records owned by the item dictionary, filled and saved by the bag
    // operations.
    std::vector<PackageModel*> userPackages;
    // The design area adapted to the screen's shape: the stretch factors and the size.
    float designScaleW = 0;
    float designScaleH = 0;
    float designWidth = 0;
    float designHeight = 0;

  private:
    Tools() = default;
    void adaptDesignSize(const engine::Size& visible);

    static Tools* m_instance;
};
