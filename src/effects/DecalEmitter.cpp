/*
 * Turns a position and a normal into a four-cornered decal stamped with its creation time, and
 * manages the emitter's lifetime by reference count. The emitter starts with one reference and
 * deletes itself when the last is released.
 */
#include "effects/DecalEmitter.h"

#include "io/System.h"

namespace kelv::sarn::world {

u32 DecalEmitter::release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<u32>(count);
}

IBase* DecalEmitter::queryInterface(u32 iid)
{
    // Both bases lead to IBase, so one fixed path is chosen; no reference is added for the caller.
    if (iid == IID_IBase || iid == effects::IID_IDecalEmitter)
        return static_cast<IDecalEmitter*>(this);
    if (iid == IID_IObjectComponent)
        return static_cast<IObjectComponent*>(this);
    return nullptr;
}

void DecalEmitter::addDecal(const Vec3& position, const Vec3& normal, int kind)
{
    // A full list reuses its front decal in place and keeps its order.
    Decal* d = nullptr;
    if (m_decals.size() < c_maxDecals) {
        d = &m_decals.emplace_back();
    } else {
        d = &m_decals.front();
        *d = Decal();
    }
    // Two directions across the normal, neither normalised.
    const Vec3 side = cross(Vec3(0.0f, 1.0f, 0.0f), normal);
    const Vec3 up = cross(normal, side);
    // For a normal of (0, 0, 1), side is (1, 0, 0) and up is (0, 1, 0), so the offsets run from
    // (-1, -1, 0) to (1, 1, 0).
    const Vec3 offsets[4] = {-side - up, -side + up, side - up, side + up};
    static constexpr float uv[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        d->corners[i].position = position + offsets[i];
        d->corners[i].u = uv[i][0];
        d->corners[i].v = uv[i][1];
    }
    d->kind = kind;
    d->creationTime = static_cast<float>(io::System::getExactTime());
}

} // namespace kelv::sarn::world
