#pragma once
// The marks left on one object: at most 128 decals, the oldest reused once
// the list is full. The server keeps them and draws none.
#include <list>

#include "base/math/Vector.h"
#include "world/IDecalManager.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

class DecalManager;

struct Decal {
    struct Corner {
        Vec3 position{0.0f, 0.0f, 0.0f};
        u32 colour = 0xffffffffu;
        float u = 0.0f;
        float v = 0.0f;
    };
    Corner corners[4];
    int kind = 0;
    float creationTime = 0.0f;
};

class DecalEmitter : public IDecalEmitter, public IObjectComponent {
public:
    static constexpr std::size_t c_maxDecals = 128;

    explicit DecalEmitter(DecalManager* manager) : m_manager(manager) {}

    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override;
    IBase* queryInterface(u32 iid) override;

    void addDecal(const Vec3& position, const Vec3& normal, int kind) override;
    void setObject(IObject* object) override { m_object = object; }
    IObject* getObject() override { return m_object; }

    const std::list<Decal>& getDecals() const { return m_decals; }
    DecalManager* getManager() const { return m_manager; }

private:
    ~DecalEmitter() override = default;

    int m_refCount = 1;
    IObject* m_object = nullptr; // not counted
    std::list<Decal> m_decals;
    DecalManager* m_manager; // not counted
};

} // namespace kelv::sarn::world
