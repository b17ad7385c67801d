#pragma once

#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/data/PassProperty.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class IconSprite;

// The body of the pre-battle dialog: the stage's title and stars, its bosses bobbing in a strip,
// the recommended power (flashing red when the player's set is weaker), the explanation and the
// best score. It has no buttons: the stage map puts it in the dialog frame and answers the frame.
// The banner ad shows while it lives.
class StageReady : public engine::Layer {
  public:
    // Hard stages have ids from here on.
    static constexpr int kFirstHardStage = 1000;
    // Stages of this kind have the short frame and show no bosses.
    static constexpr int kShortKind = 1;
    // The explanation's first line break; the next ones come at twice the previous position.
    static constexpr std::size_t kExplanationBreak = 40;

    // Null when the layer cannot be initialised.
    static StageReady* createWithPassProperty(PassProperty stage, int stars, int playerPower,
                                              int bestScore);

    using engine::Layer::init;
    virtual bool init(PassProperty stage, int stars, int playerPower, int bestScore);

    // No stars earned shows three empty ones; three or more, three earned ones.
    static engine::Sprite* getStarSpriteByNum(int n);
    // The explanation's line breaks.
    static std::string modString(std::string text);
    static engine::Node* getSpecialImages() { return nullptr; }
    // An item's icon, with the pack badge for items of package type 1.
    static IconSprite* getSpriteByGoodsId(int id);
    void menuCallback(engine::RefCounted* /*sender*/) {}
    void menuCallBack2(engine::RefCounted* /*sender*/) {}

    engine::Size visibleSize;
    // Children of the content.
    engine::Sprite* bossArea = nullptr;
    engine::Sprite* infoArea = nullptr;
    engine::RefVector<engine::Node> bosses;
    int stageId = 0;
    int bossType = 0;
    std::string stageName;
    int stars = 0;
    int stageKind = 0;
    int recommendedPower = 0;
    std::string explanation;
    // Shared with the stage dictionary, which outlives every dialog.
    PassProperty::SharedList<int> bossIds;
    int playerPower = 0;
    PassProperty::SharedList<std::string> bossMovements;
    int bestScore = 0;
    PassProperty::SharedList<float> bossScales;

  protected:
    StageReady() = default;

  private:
    bool hardStage() const { return stageId >= kFirstHardStage; }
    void addBosses();
    void takeTurns();
    void addTexts();

    BannerWhileOpen banner;
};
