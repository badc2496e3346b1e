/*
 * Forwards the ambient colour from the template, so later template changes show through.
 */
#include "effects/Light.h"

#include "effects/LightTemplate.h"

namespace kelv::sarn::world {

Light::Light(LightTemplate* t) : SimpleObject(t), m_lightTemplate(t)
{
}

const Vec3& Light::getAmbient() const
{
    return m_lightTemplate->getAmbient();
}

} // namespace kelv::sarn::world
