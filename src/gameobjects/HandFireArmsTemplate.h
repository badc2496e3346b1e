#pragma once
// The template of the firearm a soldier carries as an item: the firearm's
// settings plus the item slot and type, and the three spread channels
// (turning, movement and one soldier action) with the stance factors that
// scale them. New weapons stay out of the object grid and wait half a second
// before they can be used.
#include <string>

#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/IItemTemplate.h"

namespace kelv::vh::gameobjects {

struct HandDeviation {
    float turnMax = 0.0f;
    // Weights of the vertical and the horizontal mouse-look input.
    float turnY = 0.0f;
    float turnX = 0.0f;
    float turnDecrease = 0.0f;
    float speedMax = 0.0f;
    // Amounts while the throttle and the yaw input are used.
    float speedThrottle = 0.0f;
    float speedYaw = 0.0f;
    float speedDecrease = 0.0f;
    float miscMax = 0.0f;
    float miscAdd = 0.0f;
    float miscDecrease = 0.0f;
    // Stance factors; each is a divisor, so positive.
    float stand = 1.0f;
    float crouch = 1.0f;
    float lie = 1.0f;
};

class HandFireArmsTemplate : public FireArmsTemplate, public IItemTemplate {
public:
    HandFireArmsTemplate();

    sarn::u32 addRef() override { return FireArmsTemplate::addRef(); }
    sarn::u32 release() override { return FireArmsTemplate::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    sarn::u32 getClassID() const override { return CID_HandFireArmsTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;
    // The lines after the firearm's.
    std::string handScript() const;

    void setItemIndex(int index) override { m_itemIndex = index; }
    int getItemIndex() const override { return m_itemIndex; }
    void setItemType(int type) override { m_itemType = type; }
    int getItemType() const override { return m_itemType; }

    // A channel with a value that is not finite is refused with a warning.
    void setTurnDev(float max, float yFactor, float xFactor, float decrease);
    void setSpeedDev(float max, float throttleAdd, float yawAdd, float decrease);
    void setMiscDev(float max, float add, float decrease);
    // Refused unless all three are finite and above 0.
    void setDevMod(float stand, float crouch, float lie);
    void setCantSelectWhenNoAmmo(bool on) { m_cantSelectWhenNoAmmo = on; }
    bool getCantSelectWhenNoAmmo() const { return m_cantSelectWhenNoAmmo; }

    const HandDeviation& deviation() const { return m_deviation; }

protected:
    ~HandFireArmsTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    int m_itemType = -1;
    int m_itemIndex = -1;
    HandDeviation m_deviation;
    bool m_cantSelectWhenNoAmmo = false;
};

} // namespace kelv::vh::gameobjects
