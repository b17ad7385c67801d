#pragma once

#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"

class IconSprite;

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

// The result dialog of a battle: stars, score count-up, drops, records and the gold payout.
// Zero stars is a loss (three empty stars and a hint); otherwise the score and the jewel gold count
// up, the result is recorded once (by the end of the count-up or by a skip) and the big button
// pays the gold and hands back to the battle layer that holds the dialog.
class GameResultLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kFrameHeight = 11;
    // Stage ids: 0 the endless mode, 1 to 999 normal stages, 1000 and above hard stages.
    static constexpr int kFirstHardStage = 1000;
    // Ticks of the count-up, 0.02 s apart.
    static constexpr int kCountSteps = 100;

    // Null when the layer cannot be initialised.
    static GameResultLayer* create(int stage, int stars, int jewelCount1, int jewelCount2,
                                   int jewelCount3, int score, int bonusPercent, int chestCount);

    using engine::Layer::init;
    virtual bool init(int stage, int stars, int jewelCount1, int jewelCount2, int jewelCount3,
                      int score, int bonusPercent, int chestCount);
    // Pays the jewel gold and leaves through the battle layer; ignored while counting and once it
    // has run.
    void clickBigBtn() override;

    void addStarByNum();
    void gameFailUI();
    void startAdd();
    void updateScore(float dt);
    // Records the result: stage records, the endless best, or the first-pass keys.
    void showMaxScore();
    void maxScoreUI();
    void showRandomDiaoluo();
    void showBaoXiang();
    // A row of reward icons, each opening its description when tapped.
    engine::Node* getSpecialImages(const std::vector<int>& ids, const std::vector<int>& counts);
    // Null for an item id without an item record.
    IconSprite* getSpriteByGoodsId(int id, int count);
    // Right-aligned large digits.
    engine::Node* getBigByNum(int n);
    // Left-aligned small digits; style '=' with the "=" prefix and a gem, 'x' with the "x" prefix,
    // '1' bare (its width is kept in goldNumberWidth).
    engine::Node* getSmartByNum(int n, char style);

    // The upload tip, unless an upload is busy.
    void uploadScore();
    // Pauses every descendant of the node, deepest first, then the node.
    static void pause(engine::Node* node);
    using engine::Layer::pause;
    // Kept for the dialog's interface; they do nothing and nothing calls them.
    void addXinshou1();
    void initContent();

    // Gold per jewel of kinds 1, 2 and 3 for the plane page and stage.
    static std::vector<int> jewelWeights(int page, int stage);

    // Turns the banner on while the dialog lives.
    BannerWhileOpen banner;
    engine::Size visibleSize;
    engine::Node* contentNode = nullptr;
    int countStep = 0;
    engine::Sprite* gemIcon = nullptr;
    engine::Node* scoreNumber = nullptr;
    float goldNumberWidth = 0;
    // The button works only once the count-up has ended or was skipped.
    bool countFinished = false;
    // The dialog pays and leaves once, however often its button is called.
    bool closed = false;
    engine::Node* jewelRow1 = nullptr;
    engine::Node* jewelRow2 = nullptr;
    engine::Node* jewelRow3 = nullptr;
    engine::Node* goldNumber = nullptr;
    int goldReward = 0;
    int jewelCount1 = 0;
    int jewelCount2 = 0;
    int jewelCount3 = 0;
    int stars = 0;
    int score = 0;
    int bonusPercent = 0;
    int stage = 0;
    bool won = false;
    bool firstPass = false;
    int chestCount = 0;
    bool uploadBusy = false;
    engine::Node* uploadWaitNode = nullptr;
    bool firstUpload = false;

  protected:
    GameResultLayer() = default;

  private:
    void buildWinLayout();
    void addJewelRows();
    void addBonusLabels();
    void skipCount();
    // Puts the figures at their values for the step and the gem after the gold.
    void showFigures(int shownScore, int shownGold);
    void recordEndless();
    void recordHard();
    void recordNormal();
    // Lights the star: sound at the pitch, the lit movement, a shake and the sparkle.
    void lightStar(engine::Armature* star, float pitch);
    engine::Armature* addStar(float dx);

    std::vector<int> weights;
};
