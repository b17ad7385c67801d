#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/MissingAssets.h"

namespace engine {

ArmatureAnimation::ArmatureAnimation(Armature* armature, std::shared_ptr<const ArmatureData> data)
    : armature_(armature), data_(std::move(data)) {}

int ArmatureAnimation::indexOrMissing(const std::string& movementName, const char* asker) const {
    const int index = data_->indexOfMovement(movementName);
    if (index < 0) {
        MissingAssets::getInstance()->record(data_->name + "/" + movementName, asker);
    }
    return index;
}

void ArmatureAnimation::play(const std::string& movementName, int, int loop) {
    const int index = indexOrMissing(movementName, "ArmatureAnimation::play");
    if (index < 0) {
        return;
    }
    onList_ = false;
    start(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        return;
    }
    onList_ = false;
    start(index, loop);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames, int,
                                      bool loop) {
    const bool anyKnown =
        std::count_if(movementNames.begin(), movementNames.end(), [this](const std::string& name) {
            return indexOrMissing(name, "ArmatureAnimation::playWithNames") >= 0;
        }) > 0;
    if (!anyKnown) {
        return;
    }
    list_.clear();
    for (const std::string& name : movementNames) {
        const int index = data_->indexOfMovement(name);
        if (index >= 0) {
            list_.push_back(index);
        }
    }
    listNext_ = 0;
    listLoops_ = loop;
    advanceList();
}

void ArmatureAnimation::advanceList() {
    if (listNext_ >= list_.size()) {
        if (!listLoops_) {
            onList_ = false;
            return;
        }
        listNext_ = 0;
    }
    start(list_[listNext_++], kLoopOnce);
    onList_ = true;
}

void ArmatureAnimation::start(int movementIndex, int loop) {
    const MovementData& movement = data_->movements[static_cast<std::size_t>(movementIndex)];
    currentMovementId_ = movement.name;
    duration_ = data_->durationOf(movement);
    elapsed_ = 0.0;
    looping_ = loop == kLoopAsExported ? movement.loop : loop > 0;
    playing_ = true;
    startPending_ = true;
    paused_ = false;
    ++playSerial_;
    armature_->showMovementBounds(movement);
}

void ArmatureAnimation::stop() {
    playing_ = false;
    startPending_ = false;
    onList_ = false;
    ++playSerial_;
}

void ArmatureAnimation::pause() {
    paused_ = true;
}

void ArmatureAnimation::resume() {
    paused_ = false;
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback) {
    callback_ = std::move(callback);
    ++callbackSerial_;
}

void ArmatureAnimation::update(float dt) {
    if (paused_ || !playing_) {
        return;
    }
    // A callback may remove the armature, which owns this player.
    const RefPtr<Armature> keepAlive(armature_);
    if (startPending_) {
        startPending_ = false;
        if (!notify(MovementEventType::START, currentMovementId_)) {
            return;
        }
    }
    elapsed_ += dt;
    if (looping_) {
        if (duration_ <= 0.0) {
            notify(MovementEventType::LOOP_COMPLETE, currentMovementId_);
            return;
        }
        if (elapsed_ + Scheduler::kEpsilon < duration_) {
            return;
        }
        // One pass completes per frame, however short the movement: the passes a frame would
        // finish beyond the first are dropped, so one update's work stays bounded.
        elapsed_ -= duration_;
        if (elapsed_ + Scheduler::kEpsilon >= duration_) {
            elapsed_ = std::fmod(elapsed_, duration_);
        }
        notify(MovementEventType::LOOP_COMPLETE, currentMovementId_);
        return;
    }
    if (elapsed_ + Scheduler::kEpsilon < duration_) {
        return;
    }
    // Holds the last frame. The next movement of a list is already current when the callback
    // hears of this one, so a callback that plays something else overrides the list.
    playing_ = false;
    finishedMovementId_ = currentMovementId_;
    if (onList_) {
        advanceList();
    }
    notify(MovementEventType::COMPLETE, finishedMovementId_);
}

bool ArmatureAnimation::notify(MovementEventType type, const std::string& movementId) {
    if (!callback_) {
        return true;
    }
    const unsigned long serial = playSerial_;
    // The handler may play over the current id and replace or clear the slot while it runs: it
    // gets a steady copy of the id, and the running callback is put back only if the slot was
    // left alone. Both reuse their storage, so steady playing allocates nothing.
    eventMovementId_ = movementId;
    MovementEventCallback callback = std::move(callback_);
    callback_ = nullptr;
    const unsigned long callbackSerial = ++callbackSerial_;
    callback(armature_, type, eventMovementId_);
    if (callbackSerial == callbackSerial_) {
        callback_ = std::move(callback);
    }
    return serial == playSerial_ && !paused_;
}

}  // namespace engine
