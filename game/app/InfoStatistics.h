#pragma once

// Level statistics for the host app, and the statistics hooks that this build leaves empty.
class InfoStatistics {
  public:
    InfoStatistics() = delete;

    static void gamePassBegin(const char* name);
    static void gamePassCompleted(const char* name);
    // The reason stays on this side.
    static void gamePassFail(const char* name, const char* reason);

    static void onChargeRequest(const char* orderId, const char* name, double amount,
                                double virtualAmount);
    static void OnChargeSuccess(const char* orderId);
    static void getOrderId();
    static void setLevel(int level);
    static void GameReward(double amount, const char* reason);
};

void onPurchase(const char* item, int count, double price);
void onUse(const char* item, int count);
