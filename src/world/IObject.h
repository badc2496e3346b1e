#pragma once
// A thing of the game world. Every object answers one interface id for its
// three views (plain, hierarchy, player input); whether it really has a
// hierarchy shows only in how its hierarchy operations behave. The data
// members are filled by the object bases and read directly by the managers,
// the cullers and replication, which walks them through the view the network
// engine declares.
#include <iosfwd>
#include <string>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"
#include "net/INetworkable.h"
#include "net/IReplicatedObject.h"
#include "world/ICuller.h"
#include "world/IObjectTemplate.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::physics {
class IPhysicsNode;
class IResponsePhysics;
} // namespace kelv::sarn::physics

namespace kelv::sarn::world {

class IObjectTemplate;
class IObject;
class IPlayer;

// The hierarchy and player-input views add no operations of their own.
using ICompositeObject = IObject;
using IPlayerObject = IObject;

enum ObjectFlag : u32 {
    OFDisabled = 0x1,
    OFVisible = 0x2,
    OFNoCull = 0x4,
    OFPhysics = 0x8,
    OFParentPhysics = 0x10,
    OFChanged = 0x20,
    OFVisibleInEditor = 0x40,
    OFDynamicShadow = 0x80,
    OFCollision = 0x200,
    OFAlive = 0x400,
    OFInGrid = 0x800,
    OFHasUpdate = 0x1000,
    OFVisualUpdate = 0x2000,
    OFFrameUpdate = 0x4000,
    OFInNameHash = 0x8000,
    OFAbsoluteMaster = 0x10000,
    OFTweakMode = 0x20000,
    OFSaveable = 0x40000,
    OFRadiusDirty = 0x80000,
    OFMatrixStale = 0x100000,
    OFRadiusChanged = 0x200000,
    OFMoved = 0x400000,
    OFHasGeometry = 0x800000,
    OFHasChildren = 0x1000000,
    OFRoot = 0x2000000,
    OFInCuller = 0x8000000,
};

// OFRoot, OFRadiusDirty, OFAbsoluteMaster, OFAlive.
constexpr u32 c_objectFlagsAtConstruction = 0x2090400;

// Update category; the world's step update runs category 0 only.
enum UpdateFreqencyType : u32 { UFTDefault = 0 };

// Message codes are defined by the classes that post and handle them.
enum TemplateMessage : int {};

// A component that wants to know its owner.
class IObjectComponent : public IBase {
public:
    virtual void setObject(IObject* object) = 0;
    virtual IObject* getObject() = 0;
};

class IObject : public io::IReplicatedObject {
public:
    virtual void init() = 0;
    virtual void destroy() = 0;
    virtual void immediateDestroy() = 0;
    virtual bool isObjectDestroyed() const = 0;
    // A null component removes it.
    virtual bool setComponent(u32 componentId, IBase* component) = 0;
    // The component's interface, not a counted reference; null when absent.
    virtual IBase* queryComponent(u32 componentId, u32 iid) = 0;
    virtual void updateFlags(u32 set, u32 clear) = 0;
    virtual const std::string& getName() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual const Pos3& getAbsolutePosition() const = 0;
    virtual void setAbsolutePosition(const Pos3& position) = 0;
    virtual const Mat4& getAbsoluteTransformation() const = 0;
    virtual void setAbsoluteTransformation(const Mat4& m) = 0;
    virtual float getBoundingRadius() = 0;
    virtual void handleVisualUpdate(float a, float b) = 0;
    virtual void handleFrameUpdate(float frameTime) = 0;
    virtual void handleUpdate(float step, u32 argument) = 0;
    virtual bool handleCollision(IObject* other, const Vec3& speed, const Vec3& second, const Vec3& relativePosition,
                                 int firstIndex, int secondIndex) = 0;
    virtual void updateComponents() = 0;
    virtual u32 getUpdateFrequency() const = 0;
    virtual UpdateFreqencyType getUpdateFrequencyType() const = 0;
    virtual void setUpdateFrequencyType(UpdateFreqencyType type) = 0;
    virtual const Vec3& getRelativePosition() const = 0;
    virtual void setRelativePosition(const Vec3& position) = 0;
    virtual const Mat4& getRelativeTransformation() const = 0;
    virtual void setRelativeTransformation(const Mat4& m) = 0;
    // First child, null when none.
    ICompositeObject* getChild() override = 0;
    virtual void addChild(ICompositeObject* child) = 0;
    virtual void removeChild(ICompositeObject* child) = 0;
    virtual void addSibling(ICompositeObject* sibling) = 0;
    virtual void removeSibling(ICompositeObject* sibling) = 0;
    // Low-level parent link; null detaches.
    virtual void setParent(ICompositeObject* parent) = 0;
    virtual void resetCachedRootParents() = 0;
    virtual void handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step) = 0;
    virtual void handleMessage(TemplateMessage message, IPlayer* player) = 0;
    virtual signed char getInputId() const = 0;
    virtual void setInputId(signed char id) = 0;
    virtual signed char getChildId() const = 0;
    virtual void setChildId(signed char id) = 0;
    // The cached hierarchy root (composite objects); null where none is kept.
    virtual ICompositeObject* getCachedRootParent() const = 0;
    virtual void setCachedRootParent(ICompositeObject* root) const = 0;

    // The replication view reads the members below.
    io::IReplicatedObject* getReplicatedParent() const final { return m_parent; }
    io::IReplicatedObject* getReplicatedNextSibling() const final { return m_nextSibling; }
    const io::IReplicatedTemplate* getReplicatedTemplate() const final { return m_template; }
    io::INetworkable* getNetworkable() const final { return m_networkable; }

    // Written by the object bases through their own rules (and directly by
    // the lazy matrix reads, which are const).
    mutable u32 m_flags = c_objectFlagsAtConstruction;
    u32 m_id = 0;
    const IObjectTemplate* m_template = nullptr; // may be null
    ICompositeObject* m_parent = nullptr;        // null for a root; not counted
    ICompositeObject* m_nextSibling = nullptr;   // not counted
    float m_unusedValue = 474711.0f;
    // Fixed component slots, each holding one reference.
    IBase* m_aiObject = nullptr;
    geom::IGeometry* m_geometry = nullptr;
    physics::IPhysicsNode* m_physicsNode = nullptr;
    physics::IResponsePhysics* m_responsePhysics = nullptr;
    io::INetworkable* m_networkable = nullptr; // null when not replicated
    // The grid's culler entry; owned by the object manager.
    CullerHandle m_cullerHandle = 0;

protected:
    ~IObject() override = default;
};

// The root of the object's hierarchy, cached where the object keeps a cache
// (every ancestor of an object with a cached root has one too).
inline ICompositeObject* getRootParent(const ICompositeObject* object)
{
    ICompositeObject* o = const_cast<ICompositeObject*>(object);
    // OFRoot holds exactly when there is no parent; the link is what counts.
    if (o->m_parent == nullptr) {
        o->setCachedRootParent(o);
        return o;
    }
    if (ICompositeObject* cached = o->getCachedRootParent())
        return cached;
    ICompositeObject* root = getRootParent(o->m_parent);
    o->setCachedRootParent(root);
    return root;
}

// "NoObject", the name, or "id" and the id. Declared with the object, so
// that every file that prints an object's pointer prints it alike.
std::ostream& operator<<(std::ostream& os, const IObject* object);

} // namespace kelv::sarn::world
