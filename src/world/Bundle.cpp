/*
 * Builds the children during construction and uses each child's id as the index of its template
 * entry. setInputId and getBundleTransformation find their data through that index, the first in
 * this bundle's template and the second in the parent's. handleMessage passes a message through
 * the children before it may call explodePart, which detaches the bundle and then sets the speed
 * of its physics node.
 */
#include "world/Bundle.h"

#include "base/Debug.h"
#include "world/IPhysicsNode.h"
#include "world/IArmor.h"
#include "world/BundleTemplate.h"

namespace kelv::sarn::world {

Bundle::Bundle(BundleTemplate* t) : SimpleObject(t), m_bundleTemplate(t)
{
    t->addBundleChilds(this);
}

void Bundle::setInputId(signed char id)
{
    SimpleObject::setInputId(id);
    for (IObject* child = getChild(); child; child = child->m_nextSibling) {
        const BundleTemplate::TemplateInfo* info = m_bundleTemplate->entry(child->getChildId());
        if (info == nullptr)
            continue;
        // A negative entry inherits the bundle's id: with id 2, an entry of -1 gives the child 2,
        // while an entry of 5 gives it 5.
        child->setInputId(info->inputId < 0 ? id : static_cast<signed char>(info->inputId));
    }
}

void Bundle::handleMessage(TemplateMessage message, IPlayer* player)
{
    // A part that breaks off leaves the list while it is walked.
    for (IObject *child = getChild(), *next = nullptr; child; child = next) {
        next = child->m_nextSibling;
        child->handleMessage(message, player);
    }
    if (m_bundleTemplate->getExplodePartAtDestroy() && static_cast<int>(message) == vh::rules::AMDestroyed &&
        nearestArmorIsSending())
        explodePart();
    SimpleObject::handleMessage(message, player);
}

void Bundle::explodePart()
{
    updateFlags(OFHasUpdate, 0);
    IObject* parent = m_parent;
    if (parent == nullptr)
        return;
    parent->removeChild(this);
    // The root is sought from the saved parent, since this bundle has just left the tree.
    IObject* root = getRootParent(parent);
    const float radius = root->getBoundingRadius();
    // Aims from the root's centre at a point two root radii above the part, so a part level with
    // the centre still flies upward. Normalizing makes the speed 10 whatever the distance.
    Vec3 away = getAbsolutePosition() + Vec3(0.0f, 2.0f * radius, 0.0f) - root->getAbsolutePosition();
    away.normalize();
    auto* node = static_cast<physics::IPhysicsNode*>(queryComponent(IID_IPhysicsNode, IID_IPhysicsNode));
    if (node == nullptr) {
        Debug(c_DTError) << "No physicsNodeComp!";
        return;
    }
    node->setPositionalSpeed(away * 10.0f);
    node->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.0f));
}

Mat4 Bundle::getBundleTransformation() const
{
    const IObjectTemplate* t = m_parent ? m_parent->m_template : nullptr;
    auto* bundle = t ? static_cast<IBundleTemplate*>(const_cast<IObjectTemplate*>(t)->queryInterface(IID_IBundleTemplate))
                     : nullptr;
    return bundle ? bundle->getTransformation(getChildId()) : Mat4();
}

} // namespace kelv::sarn::world
