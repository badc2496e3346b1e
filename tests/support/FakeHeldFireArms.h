/*
 * Lets soldier code handle a weapon whose timings, ammo and readiness are set by hand instead of
 * simulated. It is a real PlayerObject with the firearm and item faces added, and queryInterface
 * leads from one to another. Setters for zoom, alternate fire and fake fire store their value,
 * whereas reload requests are ignored, so no reload begins unless the test changes the fields. The
 * fields are independent: nothing here lowers ammo or advances a timer.
 */
#pragma once
// A weapon in a soldier's hands: an item object whose firearm and item
// answers are fields the test sets, with its deviation updates on record.
#include <vector>

#include "gameobjects/IFireArms.h"
#include "gameobjects/IHeldFireArms.h"
#include "support/FakeItemFace.h"
#include "world/Objects.h"
#include "world/WorldIds.h"

namespace vhtest {

class FakeHeldFireArms : public kelv::sarn::world::PlayerObject,
                         public kelv::vh::gameobjects::IHeldFireArms,
                         public kelv::vh::gameobjects::IFireArms,
                         public FakeItemFace {
public:
    using u32 = kelv::sarn::u32;
    using RandomDistribution = kelv::sarn::RandomDistribution;
    using Base = kelv::sarn::world::PlayerObject;

    explicit FakeHeldFireArms(const kelv::sarn::world::IObjectTemplate* t) : Base(t) {}

    // Forwarding to Base makes the firearm and item faces share the one count of the underlying
    // object.
    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        // With isItem false the null is returned at once, without asking Base, so a test can
        // present an object that is not an item. IID_IItem is still answered in that case.
        if (iid == kelv::sarn::world::IID_IItemObject)
            return isItem ? static_cast<kelv::sarn::world::IObject*>(this) : nullptr;
        if (iid == kelv::vh::gameobjects::IID_IHeldFireArms)
            return static_cast<IHeldFireArms*>(this);
        if (iid == kelv::vh::gameobjects::IID_IFireArms)
            return static_cast<IFireArms*>(this);
        if (iid == kelv::vh::gameobjects::IID_IItem)
            return static_cast<IItem*>(this);
        return Base::queryInterface(iid);
    }

    bool isAnimationReadyToUse() override { return animationReady; }
    bool isAltFireAnimationReadyToUse() override { return altFireReady; }
    bool isReadyToUse() override { return ready; }
    bool isZoomed() override { return zoomed; }
    void setZoom(bool on) override { zoomed = on; }
    bool getInhibtAltFire() override { return inhibitAltFire; }
    void setInhibtAltFire(bool on) override { inhibitAltFire = on; }
    int getTotalAmmo() override { return totalAmmo; }
    float getDevMod() override { return devMod; }
    // Stores the jumping flag of each call in order and leaves devMod alone, so the test can check
    // both how often and with what value it was called.
    void updateDeviation(bool jumping) override { deviationUpdates.push_back(jumping); }
    float getTimeToFireFinished() override { return timeToFireFinished; }
    float getTimeToNotAllowChange() override { return timeToNotAllowChange; }
    bool hasTemplate() override { return withTemplate; }
    u32 getTemplateClassID() override { return templateClass; }
    float getZoomFov() override { return zoomFov; }
    bool getUseScope() override { return useScope; }
    float getReloadTime() override { return reloadTime; }
    bool getChangeWeaponWhenNoAmmo() override { return changeWhenEmpty; }
    bool getHasRecoilForce() override { return recoilForce; }
    bool getGoBackOnRecoil() override { return goBack; }
    const RandomDistribution& getRecoilForceUp() override { return recoilUp; }
    const RandomDistribution& getRecoilForceLeftRight() override { return recoilLeftRight; }
    // The object is its own magazine holder, so calls made through mags() reach the same fields as
    // direct ones.
    IFireArms* mags() override { return this; }
    // A mutable reference: adding or removing magazines through it changes getNumOfMag() at once,
    // but not totalAmmo.
    std::vector<int>& getMagazines() override { return magazines; }
    // Fixed whatever the magazines vector holds; a test with other fill levels still sees a size
    // of 30.
    int getMagSize() const override { return 30; }
    int getNumOfMag() const override { return static_cast<int>(magazines.size()); }
    // Does nothing, so startedReloading() keeps answering with reloadStarted as the test left it.
    void setReloadRequest(bool) override {}
    void setMagazineLoaded(bool) override {}
    void setFakeFire(bool on) override { fakeFire = on; }
    float getTimeToReloadFinished() override { return timeToReloadFinished; }
    bool startedReloading() override { return reloadStarted; }
    bool startedEjecting() override { return ejectStarted; }

    bool isItem = true;
    bool animationReady = true;
    bool altFireReady = true;
    bool ready = true;
    bool zoomed = false;
    bool inhibitAltFire = false;
    int totalAmmo = 30;
    float devMod = 1.0f;
    std::vector<bool> deviationUpdates;
    float timeToFireFinished = 0.0f;
    float timeToNotAllowChange = -1.0f;
    bool withTemplate = true;
    u32 templateClass = kelv::vh::gameobjects::CID_HandFireArmsTemplate;
    float zoomFov = 0.5f;
    bool useScope = false;
    float reloadTime = 0.0f;
    bool changeWhenEmpty = false;
    bool recoilForce = true;
    bool goBack = true;
    RandomDistribution recoilUp;
    RandomDistribution recoilLeftRight;
    // Braces make this a list of one element, a single magazine with 30 in it; parentheses would
    // mean 30 magazines of 0.
    std::vector<int> magazines{30};
    // Starts true so that a setFakeFire(false) call leaves a visible change.
    bool fakeFire = true;
    float timeToReloadFinished = 0.0f;
    bool reloadStarted = false;
    bool ejectStarted = false;
};

} // namespace vhtest
