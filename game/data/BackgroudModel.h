#pragma once

#include <memory>
#include <string>
#include <vector>

// One stage background: the looping layers and the two decoration sets that drift through the view.
// The lists of a set run in parallel, one value per picture; all eight are always there.
struct BackgroudModel {
    template <typename T>
    using List = std::unique_ptr<std::vector<T>>;

    BackgroudModel()
        : layerImages(std::make_unique<std::vector<std::string>>()),
          layerZ(std::make_unique<std::vector<int>>()),
          decoImages1(std::make_unique<std::vector<std::string>>()),
          decoImages2(std::make_unique<std::vector<std::string>>()),
          decoZ1(std::make_unique<std::vector<int>>()),
          decoZ2(std::make_unique<std::vector<int>>()),
          layerSpeeds(std::make_unique<std::vector<float>>()),
          layerRepeats(std::make_unique<std::vector<int>>()) {}
    BackgroudModel(const BackgroudModel&) = delete;
    BackgroudModel& operator=(const BackgroudModel&) = delete;

    int bg = 0;
    List<std::string> layerImages;
    List<int> layerZ;
    List<std::string> decoImages1;
    List<std::string> decoImages2;
    List<int> decoZ1;
    List<int> decoZ2;
    List<float> layerSpeeds;
    // 999999999 loops without end.
    List<int> layerRepeats;
    float decoSpeed1 = 0.0f;
    float decoSpeed2 = 0.0f;
    int decoMin1 = 0;
    int decoMax1 = 0;
    int decoMin2 = 0;
    int decoMax2 = 0;
};
