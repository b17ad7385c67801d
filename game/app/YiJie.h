#pragma once

#include <string>

#include "engine/scene/Node.h"

// The host app's ads and exit, reached through the Java bridge, and the settlement of packs in
// the game's gold. A node used as a singleton.
class YiJie : public engine::Node {
  public:
    // Created on the first call; released only by a reset.
    static YiJie* getInstance();

    static void ShowAD();
    // 1 when a window that shows the banner is created, 0 when it is destroyed.
    static void ShowBanner(int show);
    static void exit();
    static int GetYiJieUserId();

    enum BuyState : int {
        kBuyPending = 0,
        kBought = 1,
        kBuyFailed = 2,
    };

    // The gold price of a pack; 0 for packs outside the price table.
    static int getPackPrice(int pack);

    // Starts the order of a pack and settles it at once. Ignored while a settlement runs.
    void sendSMS(int pack);
    // Settles the current order, once.
    void sendPay();
    // Takes the pack's price off the gold, or shows the shortage tip and fails.
    void sendPay2(int pack);
    int getBuyState() const;
    void setBuyState(int state);

    // The common floating tip with the text, on the one scene above everything.
    static void showFloatingTip(const std::string& text);

    int buyState = kBuyPending;
    int packId = 0;
    // True while a settlement runs.
    bool busy = false;

  private:
    YiJie() = default;

    static void showShortageTip();
};
