#pragma once
// The template of entry points: a simple object with the reach within which
// the game's search offers it to a soldier.
#include "world/IEntryPointTemplate.h"
#include "world/WorldIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class EntryPointTemplate : public SimpleObjectTemplate, public IEntryPointTemplate {
public:
    u32 addRef() override { return SimpleObjectTemplate::addRef(); }
    u32 release() override { return SimpleObjectTemplate::release(); }
    IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return CID_EntryPointTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // An EntryPoint from the object pool.
    IObject* createObject() override;
    // The simple-object lines, then the entry radius, always.
    bool makeScript(io::IStream* stream) override;

    void setEntryRadius(float radius) { m_entryRadius = radius; }
    float getEntryRadius() const override { return m_entryRadius; }

protected:
    ~EntryPointTemplate() override = default;

private:
    float m_entryRadius = 3.0f;
};

} // namespace kelv::sarn::world
