#pragma once
// The template of entry points: a simple object with the reach within which
// the game's search offers it to a soldier.
#include "world/WorldIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class EntryPointTemplate : public SimpleObjectTemplate {
public:
    u32 getClassID() const override { return CID_EntryPointTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    // An EntryPoint from the object pool.
    IObject* createObject() override;
    // The simple-object lines, then the entry radius, always.
    bool makeScript(io::IStream* stream) override;

    void setEntryRadius(float radius) { m_entryRadius = radius; }
    float getEntryRadius() const { return m_entryRadius; }

protected:
    ~EntryPointTemplate() override = default;

private:
    float m_entryRadius = 3.0f;
};

} // namespace kelv::sarn::world
