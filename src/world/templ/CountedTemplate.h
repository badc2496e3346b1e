#pragma once
// A template of one class id that counts its own references: one for the
// template manager at creation, deleted at the last release. It answers the
// base and template interfaces; a derived template adds its own.
#include "world/templ/ObjectTemplate.h"

namespace kelv::sarn::world {

template <u32 ClassId>
class CountedTemplate : public ObjectTemplate {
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
        return nullptr;
    }
    u32 getClassID() const override { return ClassId; }
    const IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == ClassId ? this : ObjectTemplate::queryImplementation(classId);
    }

protected:
    ~CountedTemplate() override = default;

private:
    u32 m_refs = 1;
};

} // namespace kelv::sarn::world
