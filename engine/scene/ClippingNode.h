#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil is (or, inverted, where it is not). Nothing is drawn,
// so it only keeps the stencil, which enters and exits with it, and the settings.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    virtual bool init(Node* stencil);

    virtual void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    // Stencil pixels with an alpha above the threshold count; 1 (the default) counts them all.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    void describeFields(DumpFields& fields) const override;

  protected:
    ClippingNode() = default;

  private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
