#include "Chains.h"

Chains* Chains::create() {
    auto* chain = new Chains();
    if (!chain->init()) {
        chain->release();
        return nullptr;
    }
    chain->autorelease();
    return chain;
}
