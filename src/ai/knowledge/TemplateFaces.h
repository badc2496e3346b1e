#pragma once
// The faces of an object's template. The world hands templates out const,
// yet only queryInterface reaches their faces; asking changes nothing.
#include "world/IObject.h"
#include "world/IObjectTemplate.h"
#include "world/templ/ISimpleObjectTemplate.h"

namespace kelv::vh::ai {

template <class Face>
Face* templateFace(const sarn::world::IObjectTemplate* t, sarn::u32 iid)
{
    return t ? static_cast<Face*>(const_cast<sarn::world::IObjectTemplate*>(t)->queryInterface(iid)) : nullptr;
}

inline const sarn::world::ISimpleObjectTemplate* simpleTemplateOf(const sarn::world::IObjectTemplate* t)
{
    return templateFace<sarn::world::ISimpleObjectTemplate>(t, sarn::world::IID_ISimpleObjectTemplate);
}

inline const sarn::world::ISimpleObjectTemplate* simpleTemplateOf(const sarn::world::IObject* o)
{
    return o ? simpleTemplateOf(o->m_template) : nullptr;
}

} // namespace kelv::vh::ai
