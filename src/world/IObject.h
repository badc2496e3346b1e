#pragma once
// A thing of the game world, as far as replication walks it: the tree of
// parent, first child and next siblings, the template and the networkable
// component. Every object answers the one interface id of its three views.
#include "base/IBase.h"

namespace kelv::sarn::io {
class INetworkable;
}

namespace kelv::sarn::world {

class IObjectTemplate;
class IObject;

// The hierarchy and player-input views add no operations of their own.
using ICompositeObject = IObject;
using IPlayerObject = IObject;

constexpr u32 IID_IObject = 50040;
constexpr u32 IID_ICompositeObject = 50040;
constexpr u32 IID_IPlayerObject = 50040;

class IObject : public IBase {
public:
    // First child, null when none.
    virtual ICompositeObject* getChild() = 0;

    // Filled by the object bases and read directly by the engine.
    const IObjectTemplate* m_template = nullptr; // may be null
    ICompositeObject* m_parent = nullptr;        // null for a root; not counted
    ICompositeObject* m_nextSibling = nullptr;   // not counted
    io::INetworkable* m_networkable = nullptr;   // the networkable component, null when not replicated
};

// The root of the object's hierarchy; the object itself when it has no parent.
inline ICompositeObject* getRootParent(const ICompositeObject* object)
{
    ICompositeObject* o = const_cast<ICompositeObject*>(object);
    while (o && o->m_parent)
        o = o->m_parent;
    return o;
}

} // namespace kelv::sarn::world
