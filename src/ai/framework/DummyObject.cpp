/*
 * Makes the AI's plain world objects and answers questions about their class and interfaces, with
 * null for whatever they do not know.
 */
#include "ai/framework/DummyObject.h"

#include "world/ObjectMemory.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

// A dummy object has to fit one block of the object memory; a field that outgrows it stops the
// build.
static_assert(sizeof(DummyObject) <= sarn::world::c_objectBlockSize);

sarn::world::IObject* DummyObjectTemplate::createObject() { return new DummyObject(this); }

const sarn::world::IObjectTemplate* DummyObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_DummyObjectTemplate ? this : nullptr;
}

sarn::IBase* DummyObject::queryInterface(u32 iid)
{
    if (iid == sarn::IID_IBase || iid == sarn::world::IID_IObject)
        return static_cast<sarn::world::IObject*>(this);
    return nullptr;
}

} // namespace kelv::vh::ai
