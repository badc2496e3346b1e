#pragma once
// The object made from a light template; it adds nothing to a simple object.
#include "base/math/Vector.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class LightTemplate;

class Light : public SimpleObject {
public:
    explicit Light(LightTemplate* t);
    ~Light() override = default;

    const Vec3& getAmbient() const;

private:
    const LightTemplate* m_lightTemplate;
};

} // namespace kelv::sarn::world
