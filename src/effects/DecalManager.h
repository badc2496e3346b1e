#pragma once
// Hands out decal emitters and keeps them; made only by class id, so the
// server has none unless something asks for one.
#include <vector>

#include "base/IBase.h"
#include "world/IDecalManager.h"

namespace kelv::sarn::world {

class DecalEmitter;

class DecalManager : public IDecalManager {
public:
    DecalManager();

    // Null when an outer object is given or the interface is missing.
    static IBase* create(u32 iid, IBase* outer);

    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override;
    IBase* queryInterface(u32 iid) override;
    IDecalEmitter* createEmitter() override;
    void draw(rend::IRenderView*) override {}

    std::size_t emitterCount() const { return m_emitters.size(); }

private:
    ~DecalManager() override;

    int m_refCount = 1;
    // One reference each.
    std::vector<DecalEmitter*> m_emitters;
};

} // namespace kelv::sarn::world
