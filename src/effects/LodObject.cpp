/*
 * Holds alternative versions of an object as levels and lets a selector choose which one
 * getChild() returns. addChild and removeChild keep the level list, parent links, physics nodes
 * and flags in step, so levels should change only through them. Input ids and recursive flag
 * updates go to every level, not just the selected one.
 */
#include "effects/LodObject.h"

#include <algorithm>

#include "base/Debug.h"
#include "effects/ILodSelectorTemplateManager.h"
#include "effects/LodObjectTemplate.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPhysicsSystem.h"

namespace kelv::sarn::world {

LodObject::LodObject(LodObjectTemplate* t) : Bundle(t), m_lodTemplate(t) {}

LodObject::~LodObject()
{
    if (m_selector)
        m_selector->release();
}

IBase* LodObject::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_ILodObject)
        return static_cast<ILodObject*>(this);
    if (iid == IID_IObject)
        return static_cast<IObject*>(this);
    if (iid == io::IID_IConsoleSaveable)
        return static_cast<io::IConsoleSaveable*>(this);
    return nullptr;
}

void LodObject::initLodObject(const LodObjectTemplate* t)
{
    const std::string name = t->getLodSelector();
    if (!name.empty())
        setLodSelector(name);
}

bool LodObject::setLodSelector(const std::string& name)
{
    if (lodSelectorTemplateManager == nullptr)
        return false;
    ILodSelectorTemplate* t = lodSelectorTemplateManager->getTemplate(name);
    if (t == nullptr)
        return false;
    // The old selector is dropped only once the name has resolved, so an unknown name leaves it in
    // use. If creation then gives null, getChild falls back to the first level.
    if (m_selector)
        m_selector->release();
    m_selector = t->createLodSelector();
    return m_selector != nullptr;
}

ICompositeObject* LodObject::getChild()
{
    if (m_levels.empty())
        return nullptr;
    if (forceHighestLod || m_selector == nullptr)
        return m_levels.front();
    const u32 level = m_selector->getLodLevel(this);
    // With 3 levels, 2 picks the last one, while 3 is past the end and gives the first.
    if (level >= m_levels.size())
        return m_levels.front();
    return *std::next(m_levels.begin(), static_cast<std::ptrdiff_t>(level));
}

void LodObject::addChild(ICompositeObject* child)
{
    if (child == nullptr || child == this)
        return;
    // A missing physics node is reported but does not stop the add; only the node link is left
    // out.
    if (m_physicsNode == nullptr || child->m_physicsNode == nullptr)
        objectError("No physicsNodeComp!");
    else
        child->m_physicsNode->setParent(m_physicsNode);
    dirtyResponsePhysics(child);
    if (physics::responsePhysicsManager)
        physics::responsePhysicsManager->removeObject(child);
    child->setParent(this);
    m_flags |= OFHasChildren;
    m_levels.push_back(child);
    if (m_flags & OFPhysics)
        child->updateFlags(OFParentPhysics, 0);
    if ((child->m_flags & OFInGrid) && m_manager)
        m_manager->removeObjectFromGrid(child);
    child->updateFlags(0, OFAbsoluteMaster);
    // Identity puts the level exactly at this object's place; any offset it had is lost.
    child->setRelativeTransformation(Mat4::getIdentity());
    updateFlags(OFRadiusDirty | OFRadiusChanged | OFChanged, 0);
}

void LodObject::removeChild(ICompositeObject* child)
{
    // The search only compares addresses, so it may run before the null test. Parent link and list
    // entry must both agree before anything changes.
    const auto found = std::find(m_levels.begin(), m_levels.end(), child);
    if (child == nullptr || child->m_parent != this || found == m_levels.end()) {
        Debug(c_DTWarning) << "tried to break a non child->parent relation";
        return;
    }
    detach(child);
    updateFlags(OFRadiusDirty | OFRadiusChanged | OFChanged, 0);
    m_levels.erase(found);
    if (m_levels.empty())
        m_flags &= ~u32(OFHasChildren);
    if (child->m_physicsNode)
        child->m_physicsNode->setParent(nullptr);
    else
        objectError("No physicsNodeComp!");
    dirtyResponsePhysics(child);
    if (physics::responsePhysicsManager)
        physics::responsePhysicsManager->addObject(child);
}

void LodObject::immediateDestroy()
{
    if (m_parent)
        m_parent->removeChild(this);
    while (!m_levels.empty()) {
        IObject* level = m_levels.front();
        // This may delete the level, so its pointer is only compared afterwards, not followed.
        level->immediateDestroy();
        // A level that could not detach itself must not hold the loop.
        if (!m_levels.empty() && m_levels.front() == level)
            m_levels.pop_front();
    }
    Bundle::immediateDestroy();
}

void LodObject::resetCachedRootParents()
{
    // Siblings come before the early return, so an object with no cached root still passes the
    // reset along.
    if (m_nextSibling)
        m_nextSibling->resetCachedRootParents();
    if (getCachedRootParent() == nullptr)
        return;
    setCachedRootParent(nullptr);
    for (IObject* level : m_levels)
        level->resetCachedRootParents();
}

void LodObject::setInputId(signed char id)
{
    SimpleObject::setInputId(id);
    const u32 count = m_lodTemplate->getChildTemplateCount();
    // Every level gets the bundle's rule, not only the current one.
    for (IObject* level : m_levels)
        for (IObject* o = level; o; o = o->m_nextSibling) {
            const int c = o->getChildId();
            if (c < 0 || static_cast<u32>(c) >= count)
                continue;
            // A negative template value means the id passed in: with id 3, -1 gives 3 and 5 gives
            // 5. Children without a template entry were skipped above.
            const int r = m_lodTemplate->getChildTemplateInputId(static_cast<u32>(c));
            o->setInputId(r < 0 ? id : static_cast<signed char>(r));
        }
}

// Reaches each level and the siblings after it, but leaves this object's own flags alone.
void LodObject::updateFlagsRecursive(u32 set, u32 clear)
{
    for (IObject* level : m_levels)
        for (IObject* o = level; o; o = o->m_nextSibling)
            o->updateFlags(set, clear);
}

} // namespace kelv::sarn::world
