#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The floating number of a hit's damage: a row of digit sprites with a symbol on its left, in the
// critical or the ordinary style. The battle scene pools, places and animates it.
class NumberShowNode : public engine::Node {
  public:
    static constexpr int kSlotCount = 13;

    static NumberShowNode* createWithNumAndBaoJi(int n, bool critical);

    bool initWithNumAndBaoJi(int n, bool critical);
    // Shows another value and style on this node.
    void refreshByNumAndBaoJi(int n, bool critical);

    ~NumberShowNode() override;

    virtual int getNumm() { return numm; }
    virtual void setNumm(int value) { numm = value; }

    // Slot 0 is the rightmost digit; the slot after the last digit shows the symbol.
    engine::RefVector<engine::Sprite> digitSprites;
    int numm = 0;

  protected:
    NumberShowNode() = default;

  private:
    void layOut(int n, bool critical);
};
