/*
 * Reports a level's begin, completion and failure to SdkTool as an event made of the level's name
 * and a numeric code, all through one helper. The other hooks have empty bodies, so calls to them
 * cost nothing and change nothing.
 */
#include "game/app/InfoStatistics.h"

#include <string>

#include "game/app/SdkTool.h"

namespace {

// The values go to SdkTool unchanged, so renumbering them changes what is reported.
enum EventCode { kBegun = 0, kCompleted = 1, kFailed = 2 };

// A null name is sent as an empty string, because building a std::string from a null pointer is
// undefined.
void sendEvent(const char* name, EventCode code) {
    SdkTool::startEvent(name == nullptr ? std::string() : std::string(name), code);
}

}  // namespace

void InfoStatistics::gamePassBegin(const char* name) {
    sendEvent(name, kBegun);
}

void InfoStatistics::gamePassCompleted(const char* name) {
    sendEvent(name, kCompleted);
}

void InfoStatistics::gamePassFail(const char* name, const char* /*reason*/) {
    sendEvent(name, kFailed);
}

void InfoStatistics::onChargeRequest(const char* /*orderId*/, const char* /*name*/,
                                     double /*amount*/, double /*virtualAmount*/) {}

void InfoStatistics::OnChargeSuccess(const char* /*orderId*/) {}

void InfoStatistics::getOrderId() {}

void InfoStatistics::setLevel(int /*level*/) {}

void InfoStatistics::GameReward(double /*amount*/, const char* /*reason*/) {}

void onPurchase(const char* /*item*/, int /*count*/, double /*price*/) {}

void onUse(const char* /*item*/, int /*count*/) {}
