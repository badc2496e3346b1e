/*
 * Attaches part nodes to their objects and reports bad part settings as warnings instead of
 * stopping.
 */
#include "physics/PartNodes.h"

#include <cmath>

#include "base/Debug.h"

namespace kelv::sarn::physics {

void installPartNode(world::ICompositeObject* object, IPhysicsNode* node)
{
    // The node knows its object before the manager lists it, as its placement calls may need one.
    node->setCompositeObject(object);
    object->setComponent(IID_IPhysicsNode, node);
    object->updateFlags(world::OFPhysics, 0);
    if (physicsNodeManager)
        physicsNodeManager->addPhysicsNode(node);
    else
        Debug(c_DTWarning) << "No physicsNodeManager allocated.";
}

bool acceptPositive(float value, const char* setting)
{
    // The finite test is what refuses infinity, which is above 0.
    if (std::isfinite(value) && value > 0.0f)
        return true;
    Debug(c_DTWarning) << setting << " must be above 0; " << value << " refused.";
    return false;
}

void warnOnce(bool& told, const char* text)
{
    if (told)
        return;
    told = true;
    Debug(c_DTWarning) << text;
}

} // namespace kelv::sarn::physics
