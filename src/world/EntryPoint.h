#pragma once
// Where a player gets into a vehicle or seat: a small object inside the
// vehicle's hierarchy. On its first update it links, once and for good, to the
// nearest object at or above it that players control, and lets a player in
// only while that object is free.
#include "world/IEntryPointObject.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class EntryPointTemplate;
class IPlayerControlObject;

class EntryPoint : public SimpleObject, public IEntryPointObject {
public:
    explicit EntryPoint(EntryPointTemplate* t);

    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    IBase* queryInterface(u32 iid) override;
    // Resolves the link; an entry point has no simple-object life cycle to run.
    void handleUpdate(float step, u32 argument) override;

    // The position is left as it is.
    bool enter(IPlayer* player, int& position) override;
    bool exit(IPlayer*) override { return true; }
    IPlayer* getPlayer() override { return nullptr; }
    virtual IPlayerControlObject* getLinkedPlayerControlObject() { return m_linked; }

private:
    // Not counted: the control object is an ancestor and goes with the hierarchy.
    IPlayerControlObject* m_linked = nullptr;
};

static_assert(sizeof(EntryPoint) <= c_objectBlockSize);

} // namespace kelv::sarn::world
