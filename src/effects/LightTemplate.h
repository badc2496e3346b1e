#pragma once
// The template of lights: a simple object template with an ambient colour,
// which the server only keeps and writes back.
#include "base/math/Vector.h"
#include "effects/EffectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class LightTemplate : public SimpleObjectTemplate {
public:
    u32 getClassID() const override { return CID_LightTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // A Light from the shared object pool.
    IObject* createObject() override;
    // The simple-object lines, then the ambient line, always.
    bool makeScript(io::IStream* stream) override;

    void setAmbient(const Vec3& colour) { m_ambient = colour; }
    const Vec3& getAmbient() const { return m_ambient; }

protected:
    ~LightTemplate() override = default;

private:
    Vec3 m_ambient{0.25f, 0.25f, 0.25f};
};

} // namespace kelv::sarn::world
