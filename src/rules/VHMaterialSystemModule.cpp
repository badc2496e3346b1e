#include "rules/VHMaterialSystemModule.h"

namespace kelv::vh::rules {

bool VHMaterialSystemModule::init()
{
    Armor::initMemory();
    if (armorMemoryPool == nullptr)
        armorMemoryPool = &m_armorPool;
    return true;
}

bool VHMaterialSystemModule::close()
{
    if (armorMemoryPool == &m_armorPool)
        armorMemoryPool = nullptr;
    Armor::closeMemory();
    return true;
}

} // namespace kelv::vh::rules
