/*
 * Records static Java calls and lets installed fake classes answer them. A call gets a signature
 * built from its argument types, goes to the fake registered under its class name if there is one,
 * and is then logged with the answer. The fakes and the log share one static state, which
 * registers its reset on first use.
 */
#include "engine/services/JavaBridge.h"

#include "engine/base/ResetRegistry.h"

#include <map>
#include <utility>

namespace engine {

namespace {

struct BridgeState {
    std::map<std::string, JavaBridge::FakeClass> fakeClasses;
    std::vector<JavaCall> log;
    bool registered = false;
};

BridgeState& storage() {
    static BridgeState bridgeState;
    return bridgeState;
}

// Resetting clears the registered flag too, so the first use afterwards registers again. reset()
// goes through storage() directly and so doesn't register itself.
BridgeState& state() {
    BridgeState& s = storage();
    if (!s.registered) {
        s.registered = true;
        ResetRegistry::add(&JavaBridge::reset);
    }
    return s;
}

// Two ints give "(II)V" and no arguments give "()V"; the return type is fixed as void.
std::string signatureOf(const std::vector<JavaArgument>& arguments) {
    std::string signature = "(";
    for (const JavaArgument& argument : arguments) {
        signature += std::holds_alternative<int>(argument) ? "I" : "Ljava/lang/String;";
    }
    return signature + ")V";
}

}  // namespace

bool JavaBridge::call(const std::string& className, const std::string& methodName,
                      std::vector<JavaArgument> arguments) {
    BridgeState& s = state();
    JavaCall call;
    call.className = className;
    call.methodName = methodName;
    call.signature = signatureOf(arguments);
    call.arguments = std::move(arguments);

    auto fake = s.fakeClasses.find(className);
    if (fake != s.fakeClasses.end()) {
        // Copied so that a fake may remove or replace itself while it runs.
        const FakeClass handler = fake->second;
        // The fake sees found as false, and the call is logged only after it returns. Bridge calls
        // made inside the fake therefore come earlier in the log.
        call.found = handler(call);
    }
    s.log.push_back(call);
    return call.found;
}

void JavaBridge::installFakeClass(const std::string& className, FakeClass fakeClass) {
    // Calling an empty std::function throws, so one is never stored.
    if (!fakeClass) {
        removeFakeClass(className);
        return;
    }
    state().fakeClasses[className] = std::move(fakeClass);
}

void JavaBridge::removeFakeClass(const std::string& className) {
    state().fakeClasses.erase(className);
}

const std::vector<JavaCall>& JavaBridge::getCallLog() {
    return state().log;
}

void JavaBridge::clearCallLog() {
    state().log.clear();
}

void JavaBridge::reset() {
    storage() = BridgeState{};
}

}  // namespace engine
