#pragma once
// Several firearms under one object that fire and reload as one weapon. Only
// direct children made from plain firearm templates count as its firearms;
// each accepted fire message goes to the next of them in child order (or to
// all), and the bundle's own timers drop fire and reload messages between.
#include <vector>

#include "base/math/BaseMatrix4.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class FireArms;
class FireArmsBundleTemplate;
class FireArmsCallback;

class FireArmsBundle : public sarn::world::Bundle {
public:
    using IPlayer = sarn::world::IPlayer;
    using TemplateMessage = sarn::world::TemplateMessage;

    explicit FireArmsBundle(FireArmsBundleTemplate* t);
    ~FireArmsBundle() override = default;

    void handleUpdate(float step, sarn::u32 flags) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;

    // -1 as soon as one firearm has unlimited ammunition; 0 without firearms.
    virtual int getTotalAmmo();
    // Always empty.
    virtual std::vector<int>& getAmmo();
    // The first firearm's; null without firearms.
    virtual const sarn::world::IObjectTemplate* getProjectileTemplate();
    // The AI aims from the bundle itself, not from its firearms.
    virtual sarn::Mat4 getFireArmsTransformation();
    virtual sarn::Pos3 getFireArmsPosition();

    // Hands one shot to the firearm whose turn it is (or to all of them) and
    // starts the fire timer.
    void Fire(TemplateMessage message, IPlayer* player);
    // Passed on to every firearm, in child order.
    void addFireCallback(FireArmsCallback* callback);
    void setFakeFire(bool on);
    void setAIDeviation(float deviation);

    int getActiveIndex() const { return m_activeIndex; }
    float getReloadTimer() const { return m_reloadTimer; }
    float getFireTimer() const { return m_fireTimer; }

private:
    bool idle() const { return m_reloadTimer <= 0.0f && m_fireTimer <= 0.0f; }
    // Calls f(child, number) for each firearm child in child order, without
    // a list of its own, since every shot walks them.
    template <class F>
    void forEachFireArms(F f);

    const FireArmsBundleTemplate* m_bundleTemplate;
    int m_activeIndex = 0;
    float m_reloadTimer = 0.0f;
    float m_fireTimer = 0.0f;
    std::vector<int> m_ammo;
};

static_assert(sizeof(FireArmsBundle) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
