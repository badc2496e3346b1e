#include "physics/PhysicsNodeManager.h"

#include "base/Debug.h"
#include "world/IGeometry.h"
#include "world/IPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "world/IObject.h"

namespace kelv::sarn::physics {

namespace {

bool disabled(IPhysicsNode* node)
{
    const world::ICompositeObject* object = node->getCompositeObject();
    return object && (object->m_flags & world::OFDisabled);
}

} // namespace

void PhysicsNodeManager::addPhysicsNode(IPhysicsNode* node)
{
    if (node == nullptr || !node->getIsMobile() || node->m_managerPosition)
        return;
    m_nodes.push_front(node);
    node->m_managerPosition = m_nodes.begin();
}

void PhysicsNodeManager::removePhysicsNode(IPhysicsNode* node)
{
    if (node == nullptr || !node->getIsMobile() || !node->m_managerPosition)
        return;
    m_nodes.erase(*node->m_managerPosition);
    node->m_managerPosition.reset();
}

void PhysicsNodeManager::update(float dt, int, IPhysicsNode* node)
{
    if (basicPhysicsSystem)
        basicPhysicsSystem->update(dt);
    if (node) {
        if (!disabled(node))
            node->updatePhysics(dt);
        return;
    }
    for (IPhysicsNode* listed : m_nodes)
        if (!disabled(listed) && !listed->getHasSeparatePhysicsUpdate())
            listed->updatePhysics(dt);
}

std::string PhysicsNodeManager::listProperties()
{
    std::string text;
    for (IPhysicsNode* node : m_nodes) {
        world::ICompositeObject* object = node->getCompositeObject();
        geom::IGeometry* geometry = node->getParent() == nullptr ? findNodeGeometry(object) : nullptr;
        if (geometry == nullptr)
            continue;
        text += (object->m_template ? object->m_template->getName() : std::string()) + "\n";
        const BoxAreas box = getBoxAreas(geometry);
        float iz = 0.0f;
        float iy = 0.0f;
        float ix = 0.0f;
        getGeometryInertia(geometry, &iz, &iy, &ix);
        const float drag = node->getDrag();
        const Vec3& modifier = node->getInertiaModifier();
        text += formatString("size:    X:%-5f Y:%-5f Z:%-5f\n"
                             "drag:    X:%-5f Y:%-5f Z:%-5f (modifier but not mass included)\n"
                             "inertia: X:%-5f Y:%-5f Z:%-5f (modifier included)\n"
                             "mass:  %-7f\n",
                             double(box.width), double(box.height), double(box.depth), double(drag * box.yz),
                             double(drag * box.xz), double(drag * box.xy), double(modifier.x * ix),
                             double(modifier.y * iy), double(modifier.z * iz), double(node->getMass()));
    }
    return text;
}

} // namespace kelv::sarn::physics
