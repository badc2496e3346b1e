/*
 * Creates decal emitters and holds one reference to each until the manager is destroyed.
 * Construction publishes the manager through the decalManager global, and the class list entry
 * lets it be made by class id.
 */
#include "effects/DecalManager.h"

#include "effects/DecalEmitter.h"
#include "effects/EffectIds.h"
#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

DecalManager::DecalManager()
{
    decalManager = this;
}

DecalManager::~DecalManager()
{
    for (DecalEmitter* e : m_emitters)
        e->release();
    // A manager built later may have taken the global over, and its entry must stay.
    if (decalManager == this)
        decalManager = nullptr;
}

IBase* DecalManager::create(u32 iid, IBase* outer)
{
    if (outer != nullptr)
        return nullptr;
    auto* manager = new DecalManager;
    IBase* itf = manager->queryInterface(iid);
    // The query added no reference, so releasing the creating one destroys the manager; on success
    // that reference passes to the caller.
    if (itf == nullptr)
        manager->release();
    return itf;
}

u32 DecalManager::release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<u32>(count);
}

IBase* DecalManager::queryInterface(u32 iid)
{
    return iid == IID_IBase || iid == IID_IDecalManager ? static_cast<IDecalManager*>(this) : nullptr;
}

IDecalEmitter* DecalManager::createEmitter()
{
    // The list keeps the creating reference.
    auto* emitter = new DecalEmitter(this);
    m_emitters.push_back(emitter);
    return emitter;
}

void appendDecalManagerClasses(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_DecalManager, "kelv.sarn.world.DecalManager", &DecalManager::create});
}

} // namespace kelv::sarn::world
