#pragma once

#include <vector>

#include "game/battle/scene/PlaneLayer.h"

struct EndlessBuff;

// The battle layer of the endless mode: segments of the pool ("json/endless/endless%03d.json")
// one after the other, each harder than the last, with a sky sprint between two; a pre-run buff,
// a start sprint bought with a start item, a final sprint bought with an end item, and chests
// that bosses may leave. The run ends with the fighter's death.
class PlaneLayerEndless : public PlaneLayer {
  public:
    // Groups the start and the final sprint carry the fighter through.
    static constexpr int kSprintGroups = 13;

    // Null when the layer cannot be initialised.
    static PlaneLayerEndless* create(int buffId);

    virtual bool init(int buffId);
    void passSuccess2() override;
    void gameResultBack(bool won, bool firstPass) override;
    void backgroundMove(float dt) override;
    void addSkyBackground() override;
    void updateSkyBackground(float dt) override;
    void addRandomProp(float dt) override;
    void addMyPlane() override;
    void addEnemyByPassInfo(PassInfo* info) override;
    void gameOverResultDialog() override;
    void gameOver() override;
    void addBaoXiangNum(int n) override;
    float getEnemyHpById(int hp) override;
    int getBossLevel(int level) override;
    void baoXiangDiaoluo() override;

    // ---- The run ----
    // Start values; with a start item the run begins with a sprint (the item is taken once the
    // run is built).
    void initEndLessData();
    // The next segment of the pool, harder than the last.
    void refreshData();
    // Swaps groups of the loaded segment at random; boss groups and the last group stay.
    void randomStageData();
    // The segment number of the pool for the next segment.
    int pickSegment();
    void addPlaneMoveListener();
    void updateChongChi(float dt);
    void updateHuiJin(float dt);
    void myPlaneDie();

    // ---- The fighter and the pre-run buff ----
    void addMyPlane2();
    void addMyPlaneByFid(int fid);
    // Remembers a trial fighter the player does not own, for the start page after the run.
    void buyPlane(int fid);
    // The buff's effect on the fighter built; answers its score bonus.
    float applyBuff(const EndlessBuff& buff);

    // ---- The segment change and the chests ----
    void changeBackground();
    void addBaoXiangUI();
    void updateBaoXiangNumSpriteByNum();

    int segmentCount = 0;
    bool changingBackground = false;
    bool groundStopped = false;
    float bossHp = 0;
    int buffId = 0;
    bool canControl = false;
    bool finalSprintUsed = false;
    std::vector<int> usedSegments;
    int chestChance = 0;
    engine::Sprite* chestDigits = nullptr;

  protected:
    PlaneLayerEndless();
    ~PlaneLayerEndless() override;

  private:
    // Once the run is built it takes a start item for its sprint and the held buff: a run that
    // cannot be built costs nothing.
    void takeHeldGoods();
    // The fighter of the pieces fid to fid + 300 with the battle's follow and anchor.
    bool buildFighter(int fid);
    // Groups of the segment file, null or empty when it is missing or has none.
    static std::unique_ptr<StageList> loadSegment(int number);
    // The sprint-speed armatures on the layer, the body and the anchor.
    std::vector<engine::Node*> sprintEffects();
    bool sprintRuns() const { return sprintGroupsLeft > 0; }
};
