#pragma once
// The template of a soldier's equipment: an item whose children are the
// weapons and parts the soldier gets with it. It keeps how long a dropped kit
// lies in the world, the kit's role and team, the item indexes of its items
// in child order (filled by the first sound kit made from it) and the icons
// and names the scripts give it per team. Kits never turn.
#include <map>
#include <string>
#include <vector>

#include "gameobjects/ItemTemplate.h"

namespace kelv::vh::gameobjects {

class KitTemplate : public ItemTemplate {
public:
    // The role, 0 to 5 (scout, assault, anti-tank, medic, engineer, rocket
    // pack); 6 is none.
    static constexpr int c_noKitType = 6;

    KitTemplate() { m_yawSpeed = 0.0f; }

    sarn::u32 getClassID() const override { return CID_KitTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    // The first name given for a team stays.
    void setKitIcon(int team, const std::string& name) { m_kitIcons.try_emplace(team, name); }
    void setKitName(int team, const std::string& name) { m_kitNames.try_emplace(team, name); }
    void setKitActiveName(int team, const std::string& name) { m_kitActiveNames.try_emplace(team, name); }
    // Empty for a team without one.
    std::string getKitIcon(int team) const { return lookup(m_kitIcons, team); }
    std::string getKitName(int team) const { return lookup(m_kitNames, team); }
    std::string getKitActiveName(int team) const { return lookup(m_kitActiveNames, team); }
    void addWeaponIcon(const std::string& name) { m_weaponIcons.push_back(name); }
    const std::vector<std::string>& getWeaponIcons() const { return m_weaponIcons; }

    const std::vector<int>& getItemIndexList() const { return m_itemIndexList; }
    void setItemIndexList(std::vector<int> list) { m_itemIndexList = std::move(list); }

    // A kit of this template refused for its contents: true the first time,
    // so that the fault is told once.
    bool firstContentFault();

    float m_timeToLiveAfterDeath = 30.0f;
    int m_kitType = c_noKitType;
    int m_kitTeam = 0;
    std::string m_healthBarIcon;
    std::string m_healthBarFullIcon;

protected:
    ~KitTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    static std::string lookup(const std::map<int, std::string>& m, int team);

    std::vector<int> m_itemIndexList;
    bool m_contentFaultTold = false;
    std::vector<std::string> m_weaponIcons;
    std::map<int, std::string> m_kitIcons;
    std::map<int, std::string> m_kitNames;
    std::map<int, std::string> m_kitActiveNames;
};

} // namespace kelv::vh::gameobjects
