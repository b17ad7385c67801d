#pragma once

namespace engine {

class Node;

// What a listener receives beside its touch or key; lives for one dispatch.
class Event {
  public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return _type; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    // No later listener gets this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

  private:
    Type _type;
    Node* _currentTarget = nullptr;
    bool _stopped = false;
};

}  // namespace engine
