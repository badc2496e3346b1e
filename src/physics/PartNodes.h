#pragma once
// What the vehicle part templates and objects share: installing a part's
// physics node, refusing settings that would divide by zero, and the node of
// an object as the part's own node class.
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

// The object's node when it is of the part's node class; null otherwise.
template <class Node>
Node* partNodeOf(world::ICompositeObject* object)
{
    return object ? dynamic_cast<Node*>(object->m_physicsNode) : nullptr;
}

// A content fault met every step is told once per object or node.
void warnOnce(bool& told, const char* text);

} // namespace kelv::sarn::physics
