/*
 * Completes the abstract object bases with a reference count, interface lookup, a class id and
 * pooled storage, then names the three resulting classes. When the last reference is released the
 * object deletes itself, and its block returns to the object pool through the inherited operator
 * delete. Such objects must therefore be created with new, not placed on the stack or inside
 * another object.
 */
#pragma once
// The three concrete object classes. Each keeps the world's reference (1 at
// construction), dropped by immediateDestroy.
#include <atomic>

#include "world/BCompositeObject.h"
#include "world/ObjectMemory.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

template <class Base, u32 ClassId>
class ConcreteObject : public Base, public PooledObject<ConcreteObject<Base, ClassId>> {
public:
    explicit ConcreteObject(const IObjectTemplate* t = nullptr) : Base(t) {}

    u32 addRef() override { return ++m_refCount; }
    u32 release() override
    {
        // Kept in a local because the member no longer exists after the delete.
        const u32 count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }
    IBase* queryInterface(u32 iid) override
    {
        // The explicit casts choose the right base subobject, whose address may differ from this.
        // No reference is added, so the caller must not release the result on account of the
        // query.
        if (iid == IID_IBase || iid == IID_IObject)
            return static_cast<IObject*>(this);
        if (iid == io::IID_IConsoleSaveable)
            return static_cast<io::IConsoleSaveable*>(this);
        return nullptr;
    }
    u32 internalRelease() override { return release(); }
    virtual u32 getClassID() const { return ClassId; }

    using PooledObject<ConcreteObject<Base, ClassId>>::operator new;
    using PooledObject<ConcreteObject<Base, ClassId>>::operator delete;

private:
    u32 m_refCount = 1;
};

using Object = ConcreteObject<BObject<IObject>, CID_Object>;
using CompositeObject = ConcreteObject<BCompositeObject<ICompositeObject>, CID_CompositeObject>;
using PlayerObject = ConcreteObject<BPlayerObject<IPlayerObject>, CID_PlayerObject>;

// Pool blocks have one fixed size, so a class that outgrows it must fail to compile; raise
// c_objectBlockSize along with the class.
static_assert(sizeof(Object) <= c_objectBlockSize);
static_assert(sizeof(CompositeObject) <= c_objectBlockSize);
static_assert(sizeof(PlayerObject) <= c_objectBlockSize);

} // namespace kelv::sarn::world
