#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

struct FighterModel;

// The small pop-up that explains an equipment part, a bag item or skill, or a free title with a
// text. It takes every touch and closes when the first one ends.
class ElementInfo : public engine::Layer {
  public:
    // The second argument is not read.
    static ElementInfo* create(int id, int unused);
    static ElementInfo* createWithPid(int pid, int type);
    static ElementInfo* createWithInfo(std::string title, std::string text);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    using engine::Layer::init;
    virtual bool init(int id, int unused);
    virtual bool initWithPid(int pid, int type);
    virtual bool initWithInfo(std::string title, std::string text);

    // Belongs to this layer; the dispatcher drops it with the layer.
    engine::EventListenerTouchOneByOne* listener = nullptr;

  protected:
    ElementInfo() = default;

  private:
    // The part's description with every "&&" replaced by the figure its element shows.
    static std::string partDescription(const FighterModel& part);
    template <typename Init>
    static ElementInfo* make(Init&& init);
    // The layer, the touch listener and the frame shared by every form.
    bool initCommon();
    // Icon, divider, name, kind and description of the part and item forms.
    void addDetails(const std::string& iconImage, const std::string& iconFrame,
                    const std::string& leftTop, const std::string& name, const std::string& kindKey,
                    const std::string& description);
};
