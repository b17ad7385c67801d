#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// A particle emitter defined by a property-list file. Nothing is emitted or drawn; what logic
// sees is the emitter's life: active from the start or a reset until its duration has run out
// (a duration of -1 runs until stopped).
class ParticleSystem : public Node {
  public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;

    // Null when the file is missing or is not a property list (it is recorded as a missing
    // asset).
    static ParticleSystem* create(const std::string& plistFile);
    virtual bool initWithFile(const std::string& plistFile);

    virtual void resetSystem();
    virtual void stopSystem();
    bool isActive() const { return active_; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void describeFields(DumpFields& fields) const override;

  protected:
    ParticleSystem() = default;

  private:
    std::string file_;
    float duration_ = DURATION_INFINITY;
    double elapsed_ = 0.0;
    bool active_ = false;
    PositionType positionType_ = PositionType::FREE;
};

}  // namespace engine
