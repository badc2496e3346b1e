/*
 * Links objects into trees and keeps two matrices per node. OFAbsoluteMaster tells which one is
 * the master, OFMatrixStale that the other must be derived, which the const getters do on demand.
 * updateFlags spreads changes: pose, movement and physics bits go down to the children, a dirty
 * radius goes up to the parents. addChild and removeChild do the linking through setParent, the
 * sibling methods and detach, in an order that matters, because setParent clears the sibling link
 * and, for a new root, frees the relative matrix.
 */
#pragma once
// Objects in a hierarchy: parent, child chain and siblings, a relative
// transformation kept lazily consistent with the absolute one, the cached
// root, a radius that encloses the children, the physics node slot and the
// flags that travel up and down the tree. BPlayerObject adds the input,
// child and layer ids.
#include "world/BObject.h"
#include "world/ObjectMemory.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::world {

template <class I>
class BCompositeObject : public BObject<I> {
    using Base = BObject<I>;

public:
    explicit BCompositeObject(const IObjectTemplate* t) : Base(t) {}
    ~BCompositeObject() override
    {
        // Only a matrix from allocMat4 is freed; identityTrans is shared by the roots.
        if (m_relative != &identityTrans)
            freeMat4(m_relative);
        if (this->m_physicsNode)
            this->m_physicsNode->release();
        this->m_physicsNode = nullptr;
    }

    void destroy() override
    {
        if (this->m_destroyed)
            return;
        if (this->m_parent)
            this->m_parent->removeChild(this);
        // Leaving the parent normally frees the matrix in setParent already. This covers an object
        // that still holds one, for instance because removeSibling did not find it; the reset
        // keeps the destructor from freeing it twice.
        if (m_relative != &identityTrans) {
            freeMat4(m_relative);
            m_relative = &identityTrans;
        }
        Base::destroy();
    }

    void immediateDestroy() override
    {
        if (this->m_parent)
            this->m_parent->removeChild(this);
        // Each child takes itself off this chain through removeChild, so the head moves on. The
        // old pointer is then compared but not followed, since the child may be gone.
        while (m_firstChild) {
            ICompositeObject* child = m_firstChild;
            child->immediateDestroy();
            if (m_firstChild == child) // a child that could not detach
                break;
        }
        Base::immediateDestroy();
    }

    bool setComponent(u32 componentId, IBase* component) override
    {
        if (componentId != IID_IPhysicsNode)
            return Base::setComponent(componentId, component);
        this->stateChanged();
        if (component)
            if (auto* owned = static_cast<IObjectComponent*>(component->queryInterface(IID_IObjectComponent)))
                owned->setObject(this);
        fillSlot(this->m_physicsNode, component, componentId);
        return true;
    }

    IBase* queryComponent(u32 componentId, u32 iid) override
    {
        // The component's own id returns the slot directly; any other interface is asked of the
        // node.
        if (componentId == IID_IPhysicsNode && this->m_physicsNode)
            return iid == componentId ? this->m_physicsNode : this->m_physicsNode->queryInterface(iid);
        return Base::queryComponent(componentId, iid);
    }

    void updateFlags(u32 set, u32 clear) override
    {
        // Bits whose change needs work here are held back from the base, so that the comparison
        // with m_flags below still sees them as changes.
        constexpr u32 own = OFPhysics | OFParentPhysics | OFInGrid | OFAbsoluteMaster;
        Base::updateFlags(set & ~(own | OFRadiusDirty | OFMatrixStale | OFMoved), clear & ~own);
        const u32 w = this->m_flags;
        // Only real changes remain. A bit already set starts no second walk: the climb of
        // OFRadiusDirty, for one, ends at the first ancestor that is already dirty.
        u32 toSet = set & ~w;
        u32 toClear = clear & w;
        if (toSet == 0 && toClear == 0)
            return;
        IObjectManagerForImpl* m = this->m_manager;
        // A root's absolute matrix derives from nothing, so the root drops the bit for itself but
        // still passes it to its children.
        if (toSet & OFMatrixStale) {
            if (this->m_parent == nullptr)
                toSet &= ~u32(OFMatrixStale);
            updateFlagsRecursive(OFMatrixStale, 0);
        }
        if ((toSet & OFRadiusDirty) && this->m_parent)
            this->m_parent->updateFlags(OFRadiusDirty, 0);
        if (toSet & OFMoved) {
            updateFlagsRecursive(OFMoved, 0);
            if (this->m_parent == nullptr && !(w & OFPhysics) && m)
                m->refreshGridObject(this);
        }
        if (toSet & OFPhysics) {
            toSet |= OFChanged & ~w;
            updateFlagsRecursive(OFParentPhysics, 0);
        } else if (toClear & OFPhysics) {
            toClear |= OFChanged & w;
            updateFlagsRecursive(0, OFParentPhysics);
        }
        // The inherited bit travels on to deeper levels. Its clearing stops at a node with physics
        // of its own, whose children still have a parent with physics.
        if (toSet & OFParentPhysics) {
            toSet |= OFChanged & ~w;
            updateFlagsRecursive(OFParentPhysics, 0);
        } else if ((toClear & OFParentPhysics) && !(w & OFPhysics)) {
            toClear |= OFChanged & w;
            updateFlagsRecursive(0, OFParentPhysics);
        }
        if (this->m_parent == nullptr && m) {
            if (toSet & OFInGrid)
                m->addObjectToGrid(this);
            else if (toClear & OFInGrid)
                m->removeObjectFromGrid(this);
        }
        // The matrix is derived before the master bit changes at the end: with OFAbsoluteMaster
        // still set and the stale bit forced on, the getter computes the relative matrix from the
        // absolute one. Setting the bit works the other way round. A root keeps the bit, having no
        // parent to be relative to.
        if (toClear & OFAbsoluteMaster) {
            if (this->m_parent) {
                this->m_flags |= OFMatrixStale;
                getRelativeTransformation();
            } else {
                toClear &= ~u32(OFAbsoluteMaster);
            }
        } else if (toSet & OFAbsoluteMaster) {
            this->m_flags |= OFMatrixStale;
            getAbsoluteTransformation();
        }
        // Works on the current m_flags, not on the copy w, because the getters above may have
        // cleared OFMatrixStale.
        this->m_flags = (this->m_flags | toSet) & ~toClear;
    }

    const Pos3& getAbsolutePosition() const override
    {
        this->m_position = getAbsoluteTransformation().getTranslation();
        return this->m_position;
    }
    const Mat4& getAbsoluteTransformation() const override
    {
        // Child times parent, recursing upwards as far as needed. Without rotation, a relative
        // translation of (1, 0, 0) under a parent at (10, 0, 0) gives (11, 0, 0).
        if ((this->m_flags & OFMatrixStale) && !(this->m_flags & OFAbsoluteMaster) && this->m_parent) {
            const_cast<Mat4&>(this->m_absolute).mult(*m_relative, this->m_parent->getAbsoluteTransformation());
            this->m_flags &= ~u32(OFMatrixStale);
        }
        return this->m_absolute;
    }
    const Vec3& getRelativePosition() const override
    {
        m_relativePosition = getRelativeTransformation().getTranslation();
        return m_relativePosition;
    }
    const Mat4& getRelativeTransformation() const override
    {
        // The reverse case: (11, 0, 0) under the same parent gives back (1, 0, 0). The test for a
        // parent also keeps the write off the shared identityTrans.
        if (this->m_parent && (this->m_flags & OFMatrixStale) && (this->m_flags & OFAbsoluteMaster)) {
            Mat4 inverse;
            inverse.setInverse(this->m_parent->getAbsoluteTransformation());
            m_relative->mult(this->m_absolute, inverse);
            this->m_flags &= ~u32(OFMatrixStale);
        }
        return *m_relative;
    }

    void setAbsolutePosition(const Pos3& p) override
    {
        if (this->m_parent == nullptr) {
            this->m_absolute.setTranslation(p);
        } else {
            // The parent's position is subtracted first, so its matrix is inverted without
            // translation. Only the resulting translation is stored; the child's relative rotation
            // stays. With an unrotated parent at (10, 0, 0), p = (12, 0, 0) stores (2, 0, 0).
            Mat4 l = getAbsoluteTransformation();
            l.setTranslation(p - this->m_parent->getAbsolutePosition());
            Mat4 r = this->m_parent->getAbsoluteTransformation();
            r.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
            Mat4 inverse;
            inverse.setInverse(r);
            Mat4 relative;
            relative.mult(l, inverse);
            m_relative->setTranslation(relative.getTranslation());
        }
        this->transformationChanged();
        if (this->m_parent)
            parentBoundingRadiusWasUpdated();
    }
    void setAbsoluteTransformation(const Mat4& m) override
    {
        if (this->m_parent == nullptr) {
            this->m_absolute = m;
        } else {
            Mat4 l = m;
            l.setTranslation(m.getTranslation() - this->m_parent->getAbsolutePosition());
            Mat4 r = this->m_parent->getAbsoluteTransformation();
            r.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
            Mat4 inverse;
            inverse.setInverse(r);
            m_relative->mult(l, inverse);
        }
        this->transformationChanged();
        if (this->m_parent)
            parentBoundingRadiusWasUpdated();
    }
    void setRelativePosition(const Vec3& v) override
    {
        // A root's m_relative points at the shared identityTrans; writing through it would change
        // the relative matrix of every root.
        if (this->m_parent == nullptr)
            return;
        m_relative->setTranslation(v);
        this->transformationChanged();
        parentBoundingRadiusWasUpdated();
    }
    void setRelativeTransformation(const Mat4& m) override
    {
        if (this->m_parent == nullptr)
            return;
        *m_relative = m;
        this->transformationChanged();
        parentBoundingRadiusWasUpdated();
    }

    float getBoundingRadius() override
    {
        if (this->m_flags & OFDisabled)
            return 0.0f;
        if (!(this->m_flags & OFRadiusDirty))
            return this->m_radius;
        float r = this->m_geometry ? this->m_geometry->getRadius() : 0.0f;
        for (ICompositeObject* c = m_firstChild; c; c = c->m_nextSibling) {
            // With own geometry of radius 2 and a child of radius 1 at distance 5, the larger of 2
            // and 5 + 1 gives 6. A disabled child has radius 0 but still counts with its distance.
            const float candidate = c->getRelativePosition().length() + c->getBoundingRadius();
            if (candidate > r)
                r = candidate;
        }
        if (r != this->m_radius) {
            this->m_radius = r;
            // OFRadiusDirty is still set here, so updateFlags sees no new change in it and does
            // not climb to the parent, which may be in the middle of the same calculation.
            // Clearing it first would mark the parent again.
            this->updateFlags(OFRadiusChanged | OFRadiusDirty | OFChanged, 0);
        }
        this->m_flags &= ~u32(OFRadiusDirty);
        return this->m_radius;
    }

    ICompositeObject* getChild() override { return m_firstChild; }

    void addChild(ICompositeObject* child) override
    {
        if (child == nullptr || child == this)
            return;
        if (this->m_physicsNode == nullptr || child->m_physicsNode == nullptr) {
            if (this->m_physicsNode == nullptr)
                objectError("No physicsNodeComp!");
            if (child->m_physicsNode == nullptr)
                objectError("No physicsNodeComp!");
        } else {
            child->m_physicsNode->setParent(this->m_physicsNode);
        }
        if (physics::responsePhysicsManager)
            physics::responsePhysicsManager->removeObject(child);
        // Comes before the chain is touched: setParent takes the child from a former parent and
        // clears its m_nextSibling. Appending first would drag the former siblings into this
        // chain.
        child->setParent(this);
        if (m_firstChild) {
            m_firstChild->addSibling(child);
        } else {
            m_firstChild = child;
            this->m_flags |= OFHasChildren;
        }
        if (this->m_flags & OFPhysics)
            child->updateFlags(OFParentPhysics, 0);
        if ((child->m_flags & OFInGrid) && this->m_manager)
            this->m_manager->removeObjectFromGrid(child);
        // Makes the relative matrix the master before it is written; the other way round, this
        // step could overwrite the identity with a matrix derived from the old world pose. The
        // child lands on the parent's origin, so a caller who wants another place sets it after
        // addChild.
        child->updateFlags(0, OFAbsoluteMaster);
        child->setRelativeTransformation(Mat4::getIdentity());
        this->radiusChanged();
        dirtyResponsePhysics(child);
    }

    void removeChild(ICompositeObject* child) override
    {
        if (child == nullptr || child->m_parent == nullptr)
            return;
        if (child->m_parent != this) {
            child->m_parent->removeChild(child);
            return;
        }
        dirtyResponsePhysics(child);
        if (child->m_physicsNode)
            child->m_physicsNode->setParent(nullptr);
        else
            objectError("No physicsNodeComp!");
        if (m_firstChild == child) {
            // The next link is read before detach, because setParent(nullptr) clears it on the
            // child.
            m_firstChild = child->m_nextSibling;
            detach(child);
            this->radiusChanged();
            if (m_firstChild == nullptr)
                this->m_flags &= ~u32(OFHasChildren);
        } else if (m_firstChild) {
            m_firstChild->removeSibling(child);
        }
        if (physics::responsePhysicsManager)
            physics::responsePhysicsManager->addObject(child);
    }

    void addSibling(ICompositeObject* s) override
    {
        // Iterative: a long chain of siblings must not deepen the stack.
        ICompositeObject* last = this;
        while (last->m_nextSibling)
            last = last->m_nextSibling;
        last->m_nextSibling = s;
    }

    void removeSibling(ICompositeObject* s) override
    {
        ICompositeObject* previous = this;
        // The search starts behind this object, which is itself not tested; removeChild deals with
        // the first child on its own.
        while (previous->m_nextSibling && previous->m_nextSibling != s)
            previous = previous->m_nextSibling;
        if (previous->m_nextSibling == nullptr) {
            objectError("RemoveChild/Sibling: The child or sibling can not be find:" +
                        (s && s->m_template ? s->m_template->getName() : std::string()));
            return;
        }
        // Saved because detach sets the parent of s to null, while that parent's radius has still
        // to be marked.
        ICompositeObject* parent = s->m_parent;
        previous->m_nextSibling = s->m_nextSibling;
        detach(s);
        if (parent)
            parent->updateFlags(OFRadiusChanged | OFRadiusDirty | OFChanged, 0);
    }

    void setParent(ICompositeObject* p) override
    {
        if (p == this->m_parent)
            return;
        // The test of p prevents an endless round: removeChild comes back here through detach with
        // a null parent, and that call must not ask for removal again.
        if (this->m_parent && p)
            this->m_parent->removeChild(this);
        this->m_parent = p;
        this->m_nextSibling = nullptr;
        // A child records its matrix relative to the parent, a root its absolute one.
        this->stateChanged();
        if (p) {
            if (m_relative == &identityTrans)
                m_relative = allocMat4();
            this->m_flags &= ~u32(OFRoot);
        } else {
            if (m_relative == &identityTrans)
                objectError("Should not free &identyTrans to mMat4MemoryPool");
            else
                freeMat4(m_relative);
            this->m_flags |= OFRoot;
            m_relative = &identityTrans;
        }
        // m_nextSibling is null by now, so the walk covers this object and its descendants, not
        // its former siblings.
        resetCachedRootParents();
    }

    void resetCachedRootParents() override
    {
        // The chain iteratively, the levels below by recursion (bounded by depth).
        for (ICompositeObject* o = this; o; o = o->m_nextSibling) {
            // No cached root here is taken to mean none below, and the subtree is skipped. Code
            // that sets a cached root must keep to that rule.
            if (o->getCachedRootParent() == nullptr)
                continue;
            o->setCachedRootParent(nullptr);
            if (ICompositeObject* c = o->getChild())
                c->resetCachedRootParents();
        }
    }

    ICompositeObject* getCachedRootParent() const override { return m_cachedRoot; }
    void setCachedRootParent(ICompositeObject* root) const override { m_cachedRoot = root; }

    virtual void parentBoundingRadiusWasUpdated() {}
    // Passes the bits to the direct children; their own updateFlags carries
    // the travelling bits further down.
    virtual void updateFlagsRecursive(u32 set, u32 clear)
    {
        for (ICompositeObject* c = m_firstChild; c; c = c->m_nextSibling)
            c->updateFlags(set, clear);
    }

protected:
    // Unlinks a child that the chain no longer holds, keeping its world pose.
    void detach(ICompositeObject* child)
    {
        // Must run while the parent is linked: setting OFAbsoluteMaster derives the absolute
        // matrix from the relative one and the parent's, and setParent(nullptr) takes both away.
        child->updateFlags(OFAbsoluteMaster, OFParentPhysics);
        child->setParent(nullptr);
        if ((child->m_flags & OFInGrid) && this->m_manager)
            this->m_manager->addObjectToGrid(child);
    }

    void dirtyResponsePhysics(ICompositeObject* child)
    {
        ICompositeObject* root = getRootParent(this);
        if (root && root->m_responsePhysics) {
            root->m_responsePhysics->setDirtyCollisionLodCache();
            root->m_responsePhysics->setDirtyNextToCheck();
        }
        if (child->m_responsePhysics)
            child->m_responsePhysics->setDirtyCollisionLodCache();
    }

    // Null means not known; a change of parent empties it.
    mutable ICompositeObject* m_cachedRoot = nullptr;
    ICompositeObject* m_firstChild = nullptr;
    // Owned, and returned with freeMat4, unless it points at the shared identityTrans.
    Mat4* m_relative = &identityTrans;
    mutable Vec3 m_relativePosition;
};

// Adds three ids, each -1 until set, and empty hooks for subclasses. init calls
// initNetworkableComp after the base's init, and only for an object with a template.
template <class I>
class BPlayerObject : public BCompositeObject<I> {
public:
    explicit BPlayerObject(const IObjectTemplate* t) : BCompositeObject<I>(t) {}

    void init() override
    {
        BCompositeObject<I>::init();
        if (this->m_template)
            initNetworkableComp();
    }
    signed char getInputId() const override { return m_inputId; }
    void setInputId(signed char id) override { m_inputId = id; }
    signed char getChildId() const override { return m_childId; }
    void setChildId(signed char id) override { m_childId = id; }
    virtual signed char getLayerId() const { return m_layerId; }
    virtual void setLayerId(signed char id) { m_layerId = id; }
    virtual void initNetworkableComp() {}
    virtual void analyseNetworkableObject() {}

private:
    signed char m_inputId = -1;
    signed char m_childId = -1;
    signed char m_layerId = -1;
};

} // namespace kelv::sarn::world
