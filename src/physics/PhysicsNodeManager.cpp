/*
 * Keeps the mobile nodes in one vector and steps them from the back in a single pass, gathering
 * plain bodies into a batch and calling the others virtually. Each node stores the index of its
 * own slot, so a removal needs no search: it empties the slot and leaves the gap for compact() to
 * close. While a pass runs m_stepping holds that closing up back, because moving slots would upset
 * the pass's index.
 */
#include "physics/PhysicsNodeManager.h"

#include <typeinfo>

#include "base/Debug.h"
#include "world/IGeometry.h"
#include "world/IPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "world/IObject.h"

namespace kelv::sarn::physics {

namespace {

// A node without a composite object counts as enabled.
bool disabled(IPhysicsNode* node)
{
    const world::ICompositeObject* object = node->getCompositeObject();
    return object && (object->m_flags & world::OFDisabled);
}

} // namespace

void PhysicsNodeManager::addPhysicsNode(IPhysicsNode* node)
{
    // The position is tested for being set, not for its value, so a node in slot 0 still counts as
    // listed and a second add does nothing.
    if (node == nullptr || !node->getIsMobile() || node->m_managerPosition)
        return;
    // Classes derived from the body keep their own steps.
    auto* plain = typeid(*node) == typeid(PhysicsNode) ? static_cast<PhysicsNode*>(node) : nullptr;
    node->m_managerPosition = m_nodes.size();
    m_nodes.push_back({node, plain});
}

void PhysicsNodeManager::removePhysicsNode(IPhysicsNode* node)
{
    if (node == nullptr || !node->getIsMobile() || !node->m_managerPosition)
        return;
    Slot& slot = m_nodes[*node->m_managerPosition];
    // During a pass the body may already have been handed to the batch, which must not keep a
    // pointer to a removed node.
    if (m_stepping && slot.plain)
        m_batch.forget(slot.plain);
    slot = Slot{};
    node->m_managerPosition.reset();
    ++m_holes;
    // Gaps are closed only once they outnumber the live slots, which keeps removals cheap: with 10
    // slots the fifth gap stays and the sixth triggers the closing.
    if (!m_stepping && m_holes * 2 > m_nodes.size())
        compact();
}

void PhysicsNodeManager::compact()
{
    std::size_t kept = 0;
    for (const Slot& slot : m_nodes)
        if (slot.node) {
            slot.node->m_managerPosition = kept;
            // The write index never passes the read index, so the slots can be moved down in
            // place.
            m_nodes[kept++] = slot;
        }
    m_nodes.resize(kept);
    m_holes = 0;
}

void PhysicsNodeManager::update(float dt, int, IPhysicsNode* node)
{
    // Runs before either branch, so the wind and gravity read below are those after the update.
    if (basicPhysicsSystem)
        basicPhysicsSystem->update(dt);
    // A single node is stepped even if it is not listed or has a separate physics update; only a
    // disabled object stops it.
    if (node) {
        if (!disabled(node))
            node->updatePhysics(dt);
        return;
    }
    const Vec3 wind = basicPhysicsSystem ? basicPhysicsSystem->getWind() : Vec3();
    const float gravity = basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f;
    // Nodes listed during the pass wait for the next one, as do removed
    // slots for their closing up. Every other node sees the plain bodies
    // before it in the pass finished.
    m_stepping = true;
    m_batch.start(dt, wind, gravity);
    for (std::size_t i = m_nodes.size(); i-- > 0;) {
        // Copied, not referenced: a step may add nodes, and the vector may then reallocate.
        const Slot slot = m_nodes[i];
        if (slot.plain) {
            m_batch.add(*slot.plain);
        } else if (slot.node && !disabled(slot.node) && !slot.node->getHasSeparatePhysicsUpdate()) {
            m_batch.finish();
            slot.node->updatePhysics(dt);
        }
    }
    // Bodies gathered since the last virtual step are still waiting here.
    m_batch.finish();
    m_stepping = false;
    if (m_holes * 2 > m_nodes.size())
        compact();
}

std::string PhysicsNodeManager::listProperties()
{
    std::string text;
    for (std::size_t i = m_nodes.size(); i-- > 0;) {
        IPhysicsNode* node = m_nodes[i].node;
        if (node == nullptr)
            continue;
        world::ICompositeObject* object = node->getCompositeObject();
        geom::IGeometry* geometry = node->getParent() == nullptr ? findNodeGeometry(object) : nullptr;
        if (geometry == nullptr)
            continue;
        text += (object->m_template ? object->m_template->getName() : std::string()) + "\n";
        const BoxAreas box = getBoxAreas(geometry);
        float iz = 0.0f;
        float iy = 0.0f;
        float ix = 0.0f;
        // The outputs are passed in z, y, x order, while the report prints x first.
        getGeometryInertia(geometry, &iz, &iy, &ix);
        const float drag = node->getDrag();
        const Vec3& modifier = node->getInertiaModifier();
        // Drag along an axis uses the box side facing it: a drag of 0.5 with a yz area of 4 prints
        // 2 for X.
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
