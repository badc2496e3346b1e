#pragma once
// The armour component of a destructible object: hit points, damage and
// healing, and the collision bookkeeping of the current contact. It reports
// its state changes to its object as template messages (see ArmorMessage).
#include "base/IBase.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::rules {

using sarn::u32;

constexpr u32 IID_IArmor = 50340;

// Template messages the armour sends its object while it is sending messages.
enum ArmorMessage : int {
    AMBackToNormal = 19,
    AMCriticallyDamaged = 20,
    AMDestroyed = 21,
};

class IArmor : public sarn::IBase {
public:
    virtual bool init(sarn::world::IObject* object) = 0;
    virtual u32 getMaxHitPoints() const = 0;
    virtual void setHitPoints(u32 hitPoints) = 0;
    virtual void damage(float amount) = 0;
    virtual void heal(float amount) = 0;
    // False when the owner must skip the rest of its update.
    virtual bool update(float step) = 0;
    virtual bool isSendingMessage() const = 0;
    virtual bool isDestroyed() const = 0;
    virtual void collision() = 0;
    virtual void setLastHitMaterialIndex(int index) = 0;
    // The objects already handled in the current contact.
    virtual bool isInColList(sarn::world::IObject* object) const = 0;
    virtual void addColObject(sarn::world::IObject* object) = 0;
    virtual void setLastCollisionHeight(float height) = 0;

protected:
    ~IArmor() override = default;
};

} // namespace kelv::vh::rules
