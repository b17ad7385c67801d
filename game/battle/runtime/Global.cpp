#include "Global.h"

#include "MyUtil.h"
#include "ParticleModel.h"

Global* Global::m_instance = nullptr;

Global* Global::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Global();
    }
    return m_instance;
}

void Global::initPar() {
    MyUtil::getParticleModelListInfo();
    for (const auto& entry : *MyUtil::praticleList) {
        freeParticles[entry.first].clear();
    }
}
