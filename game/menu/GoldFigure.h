#pragma once

namespace engine {
class Node;
}

// The gold balance as digit sprites, shared by every window that shows it.
class GoldFigure {
  public:
    // Replaces the holder's children by one "num2_%d.png" sprite per decimal digit of the balance,
    // most significant first, each at the summed width of the digits before it; a balance of 0 or
    // less shows a single "num2_0.png".
    static void redraw(engine::Node* holder);
    // The same drawing for any amount.
    static void drawAmount(engine::Node* holder, long long amount);
};
