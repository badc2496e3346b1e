#pragma once
// A kit part as the soldier that wears it asks it: the bone it hangs on, how
// many bones drive it, its team and, for an active kit part, that face.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IActiveKitPart.h"

namespace kelv::vh::gameobjects {

class IKitPart : public sarn::IBase {
public:
    // Of its template: the bone's name index (-1 none) and the copy-links count.
    virtual short getBoneNameIndex() const = 0;
    virtual int getCopyLinksCount() const = 0;
    virtual void setTeam(int team) = 0;
    // Null unless it is an active kit part.
    virtual IActiveKitPart* getActiveKitPart() = 0;

protected:
    ~IKitPart() override = default;
};

} // namespace kelv::vh::gameobjects
