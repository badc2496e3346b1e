#pragma once
// What the vehicle part templates and objects share: installing a part's
// physics node, refusing settings that would divide by zero, and the node of
// an object as the part's own node class.
#include <type_traits>
#include <typeinfo>

#include "world/IObject.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

// The node becomes the object's physics node component, keeping its creation
// reference, and is listed with the node manager; the base template's removal
// takes it away again.
void installPartNode(world::ICompositeObject* object, IPhysicsNode* node);

// A setting that divides or scales: non-finite or not above 0 is refused
// with a warning naming it.
bool acceptPositive(float value, const char* setting);

// The object as the class T when it is of that very class; null otherwise.
// The part classes are final, so their type alone tells: a resting vehicle's
// parts ask every step, and a cast through the class tree costs more than
// what they then do.
template <class T, class From>
T* exactly(From* object)
{
    static_assert(std::is_final_v<T>);
    return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}

// The object's node when it is of the part's node class; null otherwise.
template <class Node>
Node* partNodeOf(world::ICompositeObject* object)
{
    return object ? exactly<Node>(object->m_physicsNode) : nullptr;
}

// A content fault met every step is told once per object or node.
void warnOnce(bool& told, const char* text);

} // namespace kelv::sarn::physics
