#pragma once
// The plain object class the AI registers for content scripts ("DummyObject"
// templates): a simple object template and object under a class of their own.
#include "ai/core/AIIds.h"
#include "world/templ/SimpleObject.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::ai {

class DummyObjectTemplate : public sarn::world::SimpleObjectTemplate {
public:
    // A dummy object from the world's object memory.
    sarn::world::IObject* createObject() override;
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
};

class DummyObject : public sarn::world::SimpleObject {
public:
    explicit DummyObject(DummyObjectTemplate* t) : SimpleObject(t) {}
    // The object itself for IBase and IObject only.
    sarn::IBase* queryInterface(u32 iid) override;
};

} // namespace kelv::vh::ai
