/*
 * Carries an object from registration to release and gives plain defaults for calls a simple
 * object has no use for. The constructor fetches the manager and an id, init turns template flags
 * into object flags, destroy hands the object to the manager, and the destructor leaves the
 * manager's lists before it releases the components. The transform setters store their value, then
 * call updateFlags, which keeps the lists in step, and stateChanged, which tells the networkable.
 * A radius change only marks the radius dirty; the geometry is asked at the next
 * getBoundingRadius.
 */
#pragma once
// The base of every world object: template, id, name, flag word, absolute
// transformation, bounding radius and components. The object manager's lists
// follow the flag word: every change goes through updateFlags.
#include <map>
#include <sstream>
#include <string>

#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "base/math/MatrixFunctions.h"
#include "world/IGeometry.h"
#include "io/IConsoleSaveable.h"
#include "net/INetworkable.h"
#include "world/IPhysicsNode.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

// Reports one of the base's misuse errors in the common form.
inline void objectError(const std::string& text)
{
    Debug(c_DTError) << text;
}

// Releases what a fixed slot holds and stores the component's interface iid.
template <class T>
void fillSlot(T*& slot, IBase* component, u32 iid)
{
    // The old component is released first, so the slot ends up null both when component is null
    // and when it does not answer the iid. The slot takes its own reference, which releaseSlot or
    // the next fillSlot gives back.
    if (slot)
        slot->release();
    slot = nullptr;
    if (component) {
        slot = static_cast<T*>(component->queryInterface(iid));
        if (slot)
            slot->addRef();
    }
}

template <class I>
class BObject : public I, public io::IConsoleSaveable {
public:
    // The hold needs a non-const template to count references, hence the cast. Without an object
    // manager m_manager stays null and no id is drawn here; the later steps that need the manager
    // test for that.
    explicit BObject(const IObjectTemplate* t) : m_templateHold(const_cast<IObjectTemplate*>(t))
    {
        this->m_template = t;
        if (objectManager)
            m_manager = static_cast<IObjectManagerForImpl*>(objectManager->queryInterface(IID_IObjectManagerForImpl));
        if (m_manager) {
            this->m_id = m_manager->getNewID();
            m_manager->registerObject(this);
        }
    }

    ~BObject() override
    {
        // Clearing the flags makes updateFlags take the object out of the grid, the update list
        // and the name hash while its name and components still exist. The call is qualified
        // because a derived override can no longer run at this point.
        BObject::updateFlags(0, OFPhysics | OFParentPhysics | OFChanged | OFInGrid | OFHasUpdate | OFInNameHash |
                                    OFTweakMode);
        if (m_manager) {
            m_manager->unregisterObject(this);
            m_manager->removeAlwaysVisibleObject(this);
        }
        // Components in the map go before the fixed slots, so they can still reach the geometry or
        // networkable while they are torn down.
        m_components.clear();
        releaseSlot(this->m_networkable);
        releaseSlot(this->m_responsePhysics);
        releaseSlot(this->m_physicsNode);
        releaseSlot(this->m_geometry);
        releaseSlot(this->m_aiObject);
    }

    void init() override
    {
        // init also makes a destroyed object live again: destroy sets this mark and works once
        // until init clears it.
        m_destroyed = false;
        const IObjectTemplate* t = this->m_template;
        // Without a template the flags stay as they are, so the object is neither made visible nor
        // put in the grid here.
        if (t == nullptr)
            return;
        const u32 tf = t->getFlags();
        if (!(tf & TFCreateInvisible))
            this->updateFlags(OFVisible, 0);
        if (!(tf & TFCreateNotInGrid))
            this->updateFlags(OFInGrid, 0);
        if (!(tf & TFCreateVisibleInEditor))
            this->updateFlags(OFVisibleInEditor, 0);
        const_cast<IObjectTemplate*>(t)->updateFlags(TFTemplateHasBeenUsed, 0);
    }

    void destroy() override
    {
        // A second call is ignored, so the manager gets the object once per life.
        if (m_destroyed)
            return;
        // Disabling comes first, so the networkable hears of it and the bounding radius already
        // reads 0 when the manager takes over.
        this->updateFlags(OFDisabled, 0);
        if (m_manager)
            m_manager->destroyObject(this);
        m_destroyed = true;
    }

    // Skips the manager's destroyObject and leaves m_destroyed alone. internalRelease comes last
    // because it may end the object's life, so nothing may touch members after it.
    void immediateDestroy() override
    {
        this->updateFlags(0, 0x29C39);
        if (m_manager)
            m_manager->removeAlwaysVisibleObject(this);
        internalRelease();
    }

    bool isObjectDestroyed() const override { return m_destroyed; }

    bool setComponent(u32 componentId, IBase* component) override
    {
        stateChanged();
        // The component learns its owner before it is stored. One that does not offer
        // IObjectComponent is stored all the same, without a link back.
        if (component)
            if (auto* owned = static_cast<IObjectComponent*>(component->queryInterface(IID_IObjectComponent)))
                owned->setObject(this);
        switch (componentId) {
        case IID_IAIObject:
            fillSlot(this->m_aiObject, component, componentId);
            break;
        case io::IID_INetworkable:
            fillSlot(this->m_networkable, component, componentId);
            break;
        case IID_IResponsePhysics:
            fillSlot(this->m_responsePhysics, component, componentId);
            break;
        case IID_IGeometry:
            fillSlot(this->m_geometry, component, componentId);
            if (component)
                this->updateFlags(OFHasGeometry, 0);
            else
                this->updateFlags(0, OFHasGeometry);
            // The geometry supplies the radius, so both setting and removing one mark it dirty.
            radiusChanged();
            break;
        default:
            // Ids without a fixed slot live in the map, where a null component erases the entry,
            // so no stored pointer is null. emplace leaves an existing entry in place; clear it
            // with null before storing another under the same id.
            if (component == nullptr)
                m_components.erase(componentId);
            else
                m_components.emplace(componentId, SmartPtr<IBase>(component));
        }
        return true;
    }

    IBase* queryComponent(u32 componentId, u32 iid) override
    {
        IBase* slot = nullptr;
        switch (componentId) {
        case IID_IResponsePhysics:
            slot = this->m_responsePhysics;
            break;
        case IID_IGeometry:
            slot = this->m_geometry;
            break;
        case io::IID_INetworkable:
            slot = this->m_networkable;
            break;
        case IID_IAIObject:
            slot = this->m_aiObject;
            break;
        default:
            break;
        }
        // A slot was filled by querying for its own id, so a request for that same interface needs
        // no second query. An empty slot falls through to the map, which has no entry for slot
        // ids, and yields null.
        if (slot)
            return iid == componentId ? slot : slot->queryInterface(iid);
        auto it = m_components.find(componentId);
        return it == m_components.end() ? nullptr : it->second->queryInterface(iid);
    }

    // Acts only on bits that really change. toSet comes from bits now off and toClear from bits
    // now on, so the two never overlap: old 0101 with set 0011 and clear 0100 gives toSet 0010,
    // toClear 0100 and a final word of 0011. An ordinary bit passed in both arguments is flipped.
    void updateFlags(u32 set, u32 clear) override
    {
        const u32 old = this->m_flags;
        u32 toSet = set & ~old;
        // OFAbsoluteMaster is masked out of every clear, so this method can set it but not take it
        // away.
        u32 toClear = clear & old & ~OFAbsoluteMaster;
        if (toSet == 0 && toClear == 0)
            return;
        // OFChanged follows OFPhysics: it is switched on with it and off with it, even when the
        // caller names only OFPhysics.
        if (toSet & OFPhysics)
            toSet |= OFChanged & ~old;
        if (toClear & OFPhysics)
            toClear |= OFChanged & old;
        IObjectManagerForImpl* m = m_manager;
        if (m && ((toSet | toClear) & OFDisabled) && (old & OFRoot) && !(old & OFPhysics))
            m->refreshGridObject(this);
        // These calls run before m_flags is written, so a manager that reads the flags here sees
        // the old word.
        if (m) {
            if (toSet & OFInGrid)
                m->addObjectToGrid(this);
            else if (toClear & OFInGrid)
                m->removeObjectFromGrid(this);
            if (toSet & OFHasUpdate)
                m->addObjectToUpdate(this);
            else if (toClear & OFHasUpdate)
                m->removeObjectFromUpdate(this);
            if (toSet & OFInNameHash)
                m->addObjectToNameHash(this);
            else if (toClear & OFInNameHash)
                m->removeObjectFromNameHash(this);
        }
        // When OFCollision changes on a root object already in the grid, the object is removed
        // under its old flags and added again under the new ones. The write to m_flags must stay
        // between the two calls.
        const bool reenter = m && ((toSet | toClear) & OFCollision) && (old & OFRoot) && (old & OFInGrid);
        if (reenter)
            m->removeObjectFromGrid(this);
        this->m_flags = (old | toSet) & ~toClear;
        if (reenter)
            m->addObjectToGrid(this);
        // Sent after the write, so the networkable sees the new disabled state. Other flag changes
        // do not notify it.
        if ((toSet | toClear) & OFDisabled)
            stateChanged();
    }

    const std::string& getName() const override { return m_name; }

    // The hash entry is dropped while m_name still holds the old name and made again once the new
    // one is in place. Changing m_name directly would leave the hash with a stale name.
    void setName(const std::string& name) override
    {
        if (!m_name.empty())
            this->updateFlags(0, OFInNameHash);
        m_name = cleanName(name);
        this->updateFlags(OFInNameHash, 0);
    }

    const Pos3& getAbsolutePosition() const override
    {
        // The result is a reference to a member refreshed on each call, so a caller that keeps it
        // sees it change after a later call. Copy it to compare positions over time.
        m_position = m_absolute.getTranslation();
        return m_position;
    }
    void setAbsolutePosition(const Pos3& p) override
    {
        m_absolute.setTranslation(p);
        transformationChanged();
    }
    const Mat4& getAbsoluteTransformation() const override { return m_absolute; }
    void setAbsoluteTransformation(const Mat4& m) override
    {
        m_absolute = m;
        transformationChanged();
    }

    float getBoundingRadius() override
    {
        // A disabled object counts as having no extent. The stored radius and the dirty flag are
        // kept for when it is enabled again.
        if (this->m_flags & OFDisabled)
            return 0.0f;
        if (!(this->m_flags & OFRadiusDirty))
            return m_radius;
        // Without a geometry the last radius stands. For example, from the initial 0.01 a geometry
        // of radius 2.5 stores 2.5 and raises OFRadiusChanged, and the next call returns 2.5
        // without asking the geometry.
        const float r = this->m_geometry ? this->m_geometry->getRadius() : m_radius;
        if (r != m_radius) {
            m_radius = r;
            radiusChanged();
        }
        // Must follow radiusChanged, which sets this same bit. The bit belongs to no manager list,
        // so it is cleared directly.
        this->m_flags &= ~u32(OFRadiusDirty);
        return m_radius;
    }

    void handleVisualUpdate(float, float) override {}
    void handleFrameUpdate(float) override {}
    void handleUpdate(float, u32) override {}
    bool handleCollision(IObject*, const Vec3&, const Vec3&, const Vec3&, int, int) override { return true; }
    void updateComponents() override
    {
        if (this->m_geometry)
            this->m_geometry->setTransformation(getAbsoluteTransformation());
    }
    u32 getUpdateFrequency() const override { return m_updateFrequency; }
    UpdateFreqencyType getUpdateFrequencyType() const override { return m_updateFrequencyType; }
    void setUpdateFrequencyType(UpdateFreqencyType type) override { m_updateFrequencyType = type; }
    const Vec3& getRelativePosition() const override
    {
        static const Vec3 zero(0.0f, 0.0f, 0.0f);
        return zero;
    }
    void setRelativePosition(const Vec3&) override {}
    const Mat4& getRelativeTransformation() const override { return Mat4::getIdentity(); }
    void setRelativeTransformation(const Mat4&) override {}
    // A null child makes code that walks the tree treat this object as a leaf. The calls that
    // would alter the tree log an error and change nothing.
    ICompositeObject* getChild() override { return nullptr; }
    void addChild(ICompositeObject*) override { objectError("TRIED TO ADD CHILD FOR A NON COMPOSITE OBJECT"); }
    void removeChild(ICompositeObject*) override { objectError("TRIED TO REMOVE CHILD FOR A NON COMPOSITE OBJECT"); }
    void addSibling(ICompositeObject*) override { objectError("TRIED TO ADD SIBLING FOR A NON COMPOSITE OBJECT"); }
    void removeSibling(ICompositeObject*) override
    {
        objectError("TRIED TO REMOVE SIBLING FOR A NON COMPOSITE OBJECT");
    }
    void setParent(ICompositeObject*) override { objectError("TRIED TO SET PARENT FOR A NON COMPOSITE OBJECT"); }
    void resetCachedRootParents() override {}
    // No cache here: the root is found by walking up.
    ICompositeObject* getCachedRootParent() const override { return nullptr; }
    void setCachedRootParent(ICompositeObject*) const override {}
    void handlePlayerInput(IPlayer*, const io::PlayerInput&, float) override {}
    void handleMessage(TemplateMessage, IPlayer*) override {}
    signed char getInputId() const override { return 0; }
    void setInputId(signed char) override {}
    signed char getChildId() const override { return 0; }
    void setChildId(signed char) override {}

    bool makeScript(io::IStream* stream) override
    {
        // The object's own lines are gathered and written before the geometry adds its lines, so
        // those come after Object.create. Name and rotation are left out when empty or zero, while
        // the position is always written.
        std::ostringstream out;
        out << "Object.create " << (this->m_template ? scriptName(this->m_template->getName()) : std::string()) << " \n";
        if (!m_name.empty())
            out << "Object.name " << scriptName(m_name) << '\n';
        out << "Object.absolutePosition " << getAbsolutePosition() << '\n';
        const Vec3 rotation = getRotation(getAbsoluteTransformation());
        if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f)
            out << "Object.rotation " << rotation << '\n';
        const std::string text = out.str();
        stream->write(text.data(), static_cast<u32>(text.size()));
        if (this->m_geometry)
            if (auto* saveable =
                    static_cast<io::IConsoleSaveable*>(this->m_geometry->queryInterface(io::IID_IConsoleSaveable)))
                saveable->makeScript(stream);
        return true;
    }

    // The concrete class drops the world's reference here.
    virtual u32 internalRelease()
    {
        objectError("Should not have come here!!");
        return 0;
    }

    IObjectManagerForImpl* getManager() const { return m_manager; }

protected:
    void transformationChanged()
    {
        // The explicit stateChanged is needed: updateFlags reports only OFDisabled changes, and it
        // returns early when these flags are still set from an earlier move.
        this->updateFlags(OFMoved | OFMatrixStale | OFChanged, 0);
        stateChanged();
    }
    // Every change to what the object's networkable records comes through
    // here, so the networkable need not be asked each frame.
    void stateChanged()
    {
        if (this->m_networkable)
            this->m_networkable->ownerChanged();
    }
    void radiusChanged() { this->updateFlags(OFRadiusChanged | OFRadiusDirty | OFChanged, 0); }

    // A template lives while any object made from it does, whatever the
    // template manager lets go. First, so it is released last.
    SmartPtr<IObjectTemplate> m_templateHold;
    IObjectManagerForImpl* m_manager = nullptr;
    Mat4 m_absolute;
    mutable Pos3 m_position;
    // Used until a geometry supplies a radius, and kept at its last value if the geometry is
    // removed.
    float m_radius = 0.01f;
    std::map<u32, SmartPtr<IBase>> m_components;
    std::string m_name;
    u32 m_updateFrequency = 0;
    UpdateFreqencyType m_updateFrequencyType = UFTDefault;
    bool m_destroyed = false;

private:
    template <class T>
    static void releaseSlot(T*& slot)
    {
        // Nulling the slot lets whatever is torn down next see it as empty instead of reaching a
        // released component.
        if (slot)
            slot->release();
        slot = nullptr;
    }
};

} // namespace kelv::sarn::world
