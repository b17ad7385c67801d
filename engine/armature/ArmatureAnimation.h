#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/FreeLists.h"
#include "engine/base/InlineFunction.h"

namespace engine {

class Armature;

// Plays the movements of one armature and reports their events through one callback slot. Time
// advances in the armature's per-frame update, so nothing happens while the armature is paused
// or off the scene. It comes from the free lists with its armature.
class ArmatureAnimation : public FreeListObject {
  public:
    // Kept inline (a handler holding a few references), so that setting one allocates nothing.
    using MovementEventCallback = InlineFunction<void(Armature* armature, MovementEventType type,
                                                      const std::string& movementId)>;

    // The loop argument of the play functions: as the export says, once, or looping.
    static constexpr int kLoopAsExported = -1;
    static constexpr int kLoopOnce = 0;

    ArmatureAnimation(Armature* armature, std::shared_ptr<const ArmatureData> data);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // An unknown name changes nothing. The blend time is accepted for the callers' sake; nothing
    // is drawn, so it does not change timing. A loop above 0 loops.
    void play(const std::string& movementName, int durationTo = -1, int loop = kLoopAsExported);
    // Index 0 is the first movement; an index out of range changes nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = kLoopAsExported);
    // Each named movement once, in turn; with `loop` the list starts over after its last entry.
    // Unknown names are skipped.
    void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1,
                       bool loop = true);
    // The movement stops where it is and reports nothing more; its id stays current.
    void stop();
    void pause();
    void resume();

    // "" until something was played.
    const std::string& getCurrentMovementID() const { return currentMovementId_; }
    int getMovementCount() const { return static_cast<int>(data_->movements.size()); }
    const std::vector<std::string>& getMovementNames() const { return data_->movementNames; }

    // Replaces the slot; an empty function clears it. Safe to call from inside the callback.
    void setMovementEventCallFunc(MovementEventCallback callback);

    // Advances by one frame's time; the armature calls it from its update. A looping movement
    // completes at most one pass per update.
    void update(float dt);

  private:
    // The movement's index, or -1 with the miss recorded as a missing asset "export/movement".
    int indexOrMissing(const std::string& movementName, const char* asker) const;
    void start(int movementIndex, int loop);
    void advanceList();
    // False when the callback played, stopped or paused something, so the update must end.
    bool notify(MovementEventType type, const std::string& movementId);

    Armature* armature_;  // owns this player
    std::shared_ptr<const ArmatureData> data_;
    MovementEventCallback callback_;
    unsigned long callbackSerial_ = 0;  // bumped whenever the slot is set
    std::string eventMovementId_;       // the id handed to the callback
    std::string finishedMovementId_;

    std::string currentMovementId_;
    double duration_ = 0.0;
    double elapsed_ = 0.0;
    bool playing_ = false;
    bool startPending_ = false;
    bool looping_ = false;
    bool paused_ = false;
    // Bumped by every play and stop, so that an update notices a callback that changed course.
    unsigned long playSerial_ = 0;

    // Movement indices of the list being played, in free-list storage: every entering enemy
    // plays a list.
    std::vector<int, FreeListAllocator<int>> list_;
    std::size_t listNext_ = 0;
    bool listLoops_ = false;
    bool onList_ = false;
};

}  // namespace engine
