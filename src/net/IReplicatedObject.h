#pragma once
// What the replication core reads of the game world: an object's tree, its
// template and networkable component, whether a player controls it, and a
// player's id. The world's objects, templates and players implement these
// views; the engine names nothing of the world beyond them.
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "net/NetIds.h"

namespace kelv::sarn::io {

class INetworkable;

// The settings of a rotational bundle's template that decide whether two
// bundles can share one replicated state.
struct RotationalBundleSettings {
    bool automaticReset = false;
    int inputToYaw = 55;
    int inputToPitch = 55;
    int inputToRoll = 55;
    Vec3 maxRotation{0.0f, 0.0f, 0.0f};
    Vec3 minRotation{0.0f, 0.0f, 0.0f};
    Vec3 maxSpeed{1.0f, 1.0f, 1.0f};
    Vec3 acceleration{0.1f, 0.1f, 0.1f};

    // Component by component with the float ==.
    bool operator==(const RotationalBundleSettings& other) const
    {
        return automaticReset == other.automaticReset && inputToYaw == other.inputToYaw &&
               inputToPitch == other.inputToPitch && inputToRoll == other.inputToRoll &&
               maxRotation == other.maxRotation && minRotation == other.minRotation && maxSpeed == other.maxSpeed &&
               acceleration == other.acceleration;
    }
};

// The template an object is made from: its id groups the objects that share
// one tree, its class (getClassID) tells the kinds apart.
class IReplicatedTemplate : public IPersist {
public:
    virtual const std::string& getName() const = 0;
    virtual u32 getId() const = 0;
    // Fills the settings and answers true when this is a rotational bundle
    // template (or derives from one).
    virtual bool getRotationalBundleSettings(RotationalBundleSettings& settings) const = 0;
};

class IReplicatedObject : public IBase {
public:
    // First child, null when none.
    virtual IReplicatedObject* getChild() = 0;
    // Null for a root; not counted.
    virtual IReplicatedObject* getReplicatedParent() const = 0;
    // Not counted.
    virtual IReplicatedObject* getReplicatedNextSibling() const = 0;
    // May be null.
    virtual const IReplicatedTemplate* getReplicatedTemplate() const = 0;
    // The networkable component, null when not replicated.
    virtual INetworkable* getNetworkable() const = 0;
};

// The root of the object's hierarchy; the object itself when it has no parent.
inline IReplicatedObject* getRootParent(const IReplicatedObject* object)
{
    IReplicatedObject* o = const_cast<IReplicatedObject*>(object);
    while (o && o->getReplicatedParent())
        o = o->getReplicatedParent();
    return o;
}

// The view answered for IID_IReplicatedControl; each such object gets a
// descriptor of its own.
class IReplicatedControl : public IBase {
public:
    virtual int getPcoId() = 0;
};

// A player: its id makes its networkable id, and it answers IID_INetworkable
// with its networkable.
class IReplicatedPlayer : public IPersist {
public:
    virtual int getId() = 0;
};

} // namespace kelv::sarn::io
