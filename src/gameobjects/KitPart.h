#pragma once
// A kit part on a soldier: hung on its template's bone, showing the geometry
// of its wearer's team.
#include "gameobjects/IKitPart.h"
#include "gameobjects/KitPartTemplate.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class KitPart : public sarn::world::Bundle, public IKitPart {
public:
    explicit KitPart(KitPartTemplate* t);

    sarn::u32 addRef() override { return Bundle::addRef(); }
    sarn::u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    short getBoneNameIndex() const override { return m_kitPartTemplate->getBoneNameIndex(); }
    int getCopyLinksCount() const override { return m_kitPartTemplate->getCopyLinksCount(); }
    // Without a geometry for the team or for team 0 it keeps the one it has.
    void setTeam(int team) override;
    int getTeam() const { return m_team; }
    IActiveKitPart* getActiveKitPart() override { return nullptr; }
    bool isActiveKitPart() const { return m_kitPartTemplate->isActive(); }

private:
    const KitPartTemplate* m_kitPartTemplate;
    int m_team = 0;
};

static_assert(sizeof(KitPart) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
