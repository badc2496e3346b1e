#pragma once
// A firearm's ammunition as replication sees it.
#include <vector>

#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IFireArms : public sarn::IBase {
public:
    // The firearm that holds this one's magazines (cached once found), this one
    // when there is none.
    virtual IFireArms* mags() = 0;
    // Round counts; the first is the magazine in use.
    virtual std::vector<int>& getMagazines() = 0;
    // Of the template: rounds per magazine and magazines; either may be -1.
    virtual int getMagSize() const = 0;
    virtual int getNumOfMag() const = 0;
    // Read by the firearm's own update.
    virtual void setReloadRequest(bool on) = 0;
    virtual void setMagazineLoaded(bool on) = 0;
    // Shots that only play their effects; a soldier that picks a kit up
    // turns it off on every weapon.
    virtual void setFakeFire(bool on) = 0;
    // What the holder's animations follow; the started ones hold in the tick
    // the reload (eject) begins.
    virtual float getTimeToReloadFinished() = 0;
    virtual bool startedReloading() = 0;
    virtual bool startedEjecting() = 0;

protected:
    ~IFireArms() override = default;
};

} // namespace kelv::vh::gameobjects
