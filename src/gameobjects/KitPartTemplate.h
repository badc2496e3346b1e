#pragma once
// The template of a visible piece of a soldier's equipment (a helmet, a
// pack): the bone it hangs on, how many bones drive it, and the geometry it
// shows for each team. Active kit parts build on it.
#include <map>
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

class KitPartTemplate : public sarn::world::BundleTemplate {
public:
    KitPartTemplate() = default;

    sarn::u32 getClassID() const override { return CID_KitPartTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    // Through the process-wide bone name table.
    virtual void setBoneName(const std::string& name);
    virtual std::string getBoneName() const;
    virtual short getBoneNameIndex() const { return m_boneNameIndex; }
    virtual void setCopyLinksCount(int count) { m_copyLinksCount = count; }
    virtual int getCopyLinksCount() const { return m_copyLinksCount; }

    // The first name given for a team stays.
    void setTeamGeometry(int team, const std::string& geometry) { m_teamGeometry.try_emplace(team, geometry); }
    // The team's geometry, else team 0's; null with neither.
    const std::string* teamGeometry(int team) const;

    bool isActive() const { return m_active; }

protected:
    ~KitPartTemplate() override = default;
    sarn::world::IObject* constructObject() override;

    bool m_active = false;

private:
    short m_boneNameIndex = -1;
    int m_copyLinksCount = 0;
    std::map<int, std::string> m_teamGeometry;
};

} // namespace kelv::vh::gameobjects
