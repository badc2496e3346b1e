#pragma once
// What the particle templates share: their own reference count (one for the
// template manager at creation, deleted at the last release), their class id
// and the two interfaces they answer. Every effect template is pre-cached.
#include "world/templ/ObjectTemplate.h"

namespace kelv::sarn::world {

template <u32 ClassId>
class CountedEffectTemplate : public ObjectTemplate {
public:
    u32 addRef() override { return ++m_refs; }
    u32 release() override
    {
        const u32 left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == IID_IObjectTemplate)
            return static_cast<IObjectTemplate*>(this);
        if (iid == io::IID_IConsoleSaveable)
            return static_cast<io::IConsoleSaveable*>(this);
        return nullptr;
    }
    u32 getClassID() const override { return ClassId; }
    const IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == ClassId ? this : ObjectTemplate::queryImplementation(classId);
    }

protected:
    CountedEffectTemplate() { updateFlags(TFPreCacheObject, 0); }
    ~CountedEffectTemplate() override = default;

private:
    u32 m_refs = 1;
};

} // namespace kelv::sarn::world
