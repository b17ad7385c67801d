#include "game/app/SdkTool.h"

#include "engine/services/JavaBridge.h"

// Arguments go to Java as data; a failed lookup is not an error here.
void SdkTool::startEvent(const std::string& name, int code) {
    engine::JavaBridge::callStaticVoidMethod(kClassName, "startEvent", name, code);
}

void SdkTool::showAD() {
    engine::JavaBridge::callStaticVoidMethod(kClassName, "showAD");
}

void SdkTool::showBanner(const std::string& flag) {
    engine::JavaBridge::callStaticVoidMethod(kClassName, "showBanner", flag);
}

void SdkTool::exit() {
    engine::JavaBridge::callStaticVoidMethod(kClassName, "exit");
}
