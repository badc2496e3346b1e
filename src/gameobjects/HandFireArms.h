#pragma once
// The firearm a soldier carries, selects and drops: a firearm in every
// respect, and an item besides. While a soldier carries it its spread grows
// with the soldier's movement, turning and one further action, each in a
// capped channel of its own, all scaled by the soldier's stance; a weapon
// with charge ammunition recharges while it is put away.
#include "gameobjects/FireArms.h"
#include "gameobjects/HandFireArmsTemplate.h"
#include "gameobjects/IHeldFireArms.h"
#include "gameobjects/IItem.h"
#include "world/IItemObject.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::vh::gameobjects {

class IVHSoldier;

class HandFireArms : public FireArms, public IItem, public sarn::world::IItemObject, public IHeldFireArms {
public:
    explicit HandFireArms(HandFireArmsTemplate* t);

    sarn::u32 addRef() override { return FireArms::addRef(); }
    sarn::u32 release() override { return FireArms::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // The firearm's, overridden for the carrying soldier.
    bool isReadyToUse() override { return FireArms::isReadyToUse(); }
    // The soldier's stance factor; 1 unless a soldier is the root.
    float getDevMod() override;
    void updateDeviation(bool misc) override;
    void checkIfToTriggerRefillSound() override;

    // Pick-up gives the weapon an owner and a place in the carrier's item
    // slots; the drop ends a running shot cycle first.
    void handlePickup(IPlayer* player, IObject* carrier) override;
    void handleDrop(IPlayer* player, IObject* carrier) override;
    void setOwnerId(int id) override { m_ownerId = id; }
    int getOwnerId() const override { return m_ownerId; }
    void setItemType(int type) override { m_itemType = type; }
    int getItemType() const override { return m_itemType; }
    // Select: refused (false) when already selected, or without rounds when
    // the template says so. Put away: nothing when not selected.
    bool enable() override;
    void disable() override;
    bool isEnabled() const override { return m_enabled; }
    int getItemIndex() const override { return m_handTemplate->getItemIndex(); }
    // A weapon belongs to no team.
    int getTeam() const override { return -1; }
    void setTeam(int) override {}
    int getSelectInhibitLink() const override;
    sarn::Vec3 getSoldierCameraPosition() const override;

    // The selected weapon as its soldier asks it.
    bool isAnimationReadyToUse() override { return FireArms::isAnimationReadyToUse(); }
    bool isAltFireAnimationReadyToUse() override { return FireArms::isAltFireAnimationReadyToUse(); }
    bool isZoomed() override { return FireArms::isZoomed(); }
    void setZoom(bool on) override { FireArms::setZoom(on); }
    bool getInhibtAltFire() override { return FireArms::getInhibtAltFire(); }
    void setInhibtAltFire(bool on) override { FireArms::setInhibtAltFire(on); }
    int getTotalAmmo() override { return FireArms::getTotalAmmo(); }
    float getTimeToFireFinished() override { return FireArms::getTimeToFireFinished(); }
    float getTimeToNotAllowChange() override { return FireArms::getTimeToNotAllowChange(); }
    bool hasTemplate() override { return true; }
    sarn::u32 getTemplateClassID() override { return CID_HandFireArmsTemplate; }
    float getZoomFov() override;
    bool getUseScope() override;
    float getReloadTime() override;
    bool getChangeWeaponWhenNoAmmo() override;
    bool getHasRecoilForce() override;
    bool getGoBackOnRecoil() override;
    const sarn::RandomDistribution& getRecoilForceUp() override;
    const sarn::RandomDistribution& getRecoilForceLeftRight() override;

    float getTurnSpread() const { return m_turnSpread; }
    float getSpeedSpread() const { return m_speedSpread; }
    float getMiscSpread() const { return m_miscSpread; }
    const HandFireArmsTemplate* handTemplate() const { return m_handTemplate; }

    // The clock the put-away time is read from; the system's when null.
    static void setClock(const sarn::io::IClock* clock) { s_clock = clock; }

private:
    // The soldier at the root of the weapon's tree; null for any other root.
    IVHSoldier* rootSoldier() const;
    float stanceFactor(const IVHSoldier& soldier) const;
    static double now();

    static inline const sarn::io::IClock* s_clock = nullptr;

    const HandFireArmsTemplate* m_handTemplate;
    int m_ownerId = -1;
    int m_itemType;
    bool m_enabled = false;
    float m_turnSpread = 0.0f;
    float m_speedSpread = 0.0f;
    float m_miscSpread = 0.0f;
    double m_lastDisableTime;
};

static_assert(sizeof(HandFireArms) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
