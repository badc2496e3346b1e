/*
 * Switches the effect children of a spring by the ground material and passes changes of its state
 * on to its physics node. A collision only records the material and a touched mark; the next
 * handleUpdate compares it with the last material, starts or stops the effects and clears the
 * mark. An update without a collision since the one before therefore means the wheel has left the
 * ground. Messages set the occupied flag or weaken the node.
 */
#include "physics/Spring.h"

#include "physics/PartNodes.h"
#include "physics/PhysicsSpring.h"
#include "physics/SpringTemplate.h"
#include "world/IArmor.h"
#include "world/IEffectMaterials.h"

namespace kelv::sarn::physics {

namespace {

constexpr int c_effectStart = 0;
constexpr int c_effectStop = 1;
constexpr int c_playerTaking = 2;
constexpr int c_playerLeft = 3;
constexpr float c_destroyedShare = 0.25f;

bool isEffect(const world::IObject* o)
{
    return o->m_template && o->m_template->queryImplementation(world::CID_EffectBundleTemplate);
}

bool worksOn(const world::IObject* effect, int material)
{
    // The interface query is not const, so the template's const has to be cast away although it is
    // only asked a question here.
    auto* t = const_cast<world::IObjectTemplate*>(effect->m_template);
    auto* materials = static_cast<world::IEffectMaterials*>(t->queryInterface(world::IID_IEffectMaterials));
    return materials && materials->worksOnMaterial(material);
}

void send(world::IObject* o, int message)
{
    o->handleMessage(static_cast<world::TemplateMessage>(message), nullptr);
}

} // namespace

Spring::Spring(SpringTemplate* t) : Bundle(t)
{
    updateFlags(world::OFHasUpdate, 0);
}

IBase* Spring::queryInterface(u32 iid)
{
    if (iid == IID_ISpring)
        return &m_view;
    return Bundle::queryInterface(iid);
}

PhysicsSpring* Spring::node()
{
    return partNodeOf<PhysicsSpring>(this);
}

void Spring::init()
{
    Bundle::init();
    // A spring without a node is allowed; just the rest place is skipped.
    if (PhysicsSpring* n = node())
        n->setRelationToParentPosition(getRelativePosition());
    stopAllEffects();
}

void Spring::stopAllEffects()
{
    for (world::IObject* child = getChild(); child; child = child->m_nextSibling)
        if (isEffect(child))
            send(child, c_effectStop);
}

bool Spring::handleCollision(world::IObject* other, const Vec3& speed, const Vec3& normal, const Vec3& offset,
                             int ownMaterial, int otherMaterial)
{
    m_touched = true;
    m_currentMaterial = otherMaterial;
    return Bundle::handleCollision(other, speed, normal, offset, ownMaterial, otherMaterial);
}

void Spring::handleUpdate(float, u32)
{
    if (getChild() == nullptr)
        return;
    if (m_touched) {
        // -1 stands for no material, so it neither starts nor replaces anything.
        if (m_currentMaterial != -1 && m_currentMaterial != m_lastMaterial) {
            for (world::IObject* child = getChild(); child; child = child->m_nextSibling) {
                if (!isEffect(child))
                    continue;
                // Only a change of answer sends a message: an effect that works on both the old
                // and the new material runs on without a restart.
                const bool now = worksOn(child, m_currentMaterial);
                const bool before = worksOn(child, m_lastMaterial);
                if (now && !before)
                    send(child, c_effectStart);
                else if (before && !now)
                    send(child, c_effectStop);
            }
            m_lastMaterial = m_currentMaterial;
        }
        // Spent here, so a collision has to set it again before the next update or the effects
        // stop.
        m_touched = false;
    } else if (m_lastMaterial != -1) {
        // Runs once after contact ends, because the last material then becomes -1; the next touch
        // starts the effects afresh.
        stopAllEffects();
        m_lastMaterial = -1;
    }
}

void Spring::handleMessage(world::TemplateMessage message, world::IPlayer* player)
{
    switch (static_cast<int>(message)) {
    case c_playerTaking:
        m_occupied = true;
        break;
    case c_playerLeft:
        m_occupied = false;
        break;
    case vh::rules::AMDestroyed: {
        if (nearestArmorIsSending()) {
            setDestroyedMark(true);
            if (PhysicsSpring* n = node()) {
                // The node keeps a quarter of its values: a strength of 8 becomes 2. The template
                // is not touched, so other springs keep theirs.
                n->m_strength *= c_destroyedShare;
                n->m_damping *= c_destroyedShare;
            }
        }
        // This message ends here and does not reach the Bundle handler, unlike the two player
        // messages above.
        return;
    }
    default:
        break;
    }
    Bundle::handleMessage(message, player);
}

void Spring::initNetworkableComp()
{
    if (!m_template->getNetworkableInfo().empty())
        world::setNetworkableComp(this, CID_SpringNetworkable);
}

IPhysicsSpring* Spring::View::getPhysicsSpring()
{
    return m_spring.node();
}

} // namespace kelv::sarn::physics
