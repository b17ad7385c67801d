#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// Something a node runs over time. The action runner starts it on its target, steps it once per
// frame until it is done, then stops it. clone() copies what the action does, never its progress
// or its tag.
class Action : public RefCounted {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;

    // Not virtual, and neither is step: the action runner asks both of every action every frame.
    bool isDone() const { return _done; }
    // Starts from scratch, also when the action ran before.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is taken off its target.
    virtual void stop();
    void step(float dt) { advance(dt); }
    // Moves the action on by dt seconds. Returns the part of dt left over past the action's end
    // (0 while it still runs).
    virtual double advance(double dt);
    // Applies the state at a point in time, 0 = start, 1 = end.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Changes each time the action is started or stopped, so that a composite stepping its
    // children can tell that a child's call-back restarted or stopped it.
    unsigned int getRunSerial() const { return _runSerial; }

  protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    // Set by the step that finishes the action, cleared when it starts.
    bool _done = false;

  private:
    unsigned int _runSerial = 0;
};

}  // namespace engine
