// The components a simple-object template gives each of its objects: the
// physics node, the collision response and the armour with its damage effects.
#include <algorithm>
#include <new>
#include <strings.h>

#include "base/Debug.h"
#include "world/IPhysicsNode.h"
#include "world/IArmor.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

using physics::PhysicsNodeClass;
using physics::ResponsePhysicsClass;

namespace {

void reportError(const char* text)
{
    Debug(c_DTError) << text;
}

// What a pool gave, reported when it gave nothing.
template <class T>
T* fromPool(T* made)
{
    // Callers pass null when the pool itself is missing, so that case is reported with the same
    // text as a pool that is used up.
    if (made == nullptr)
        reportError("mem err");
    return made;
}

// Tells the manager, when there is one, that the object's component goes,
// detaches it and gives back the reference it was created with.
template <class T, class Unregister>
void releaseMade(IObject* object, T* made, u32 componentId, bool managed, Unregister unregister)
{
    // Null means the component was never made, so removal may be called for every object.
    // Otherwise the creation reference goes last and keeps the component alive through both the
    // manager's call and the emptying of the slot.
    if (made == nullptr)
        return;
    if (managed)
        unregister();
    object->setComponent(componentId, nullptr);
    made->release();
}

} // namespace

// Attaches a node of the kind the switches ask for. Point physics counts only together with mobile
// physics; without the mobile switch the node is static. On a null node the object simply goes on
// without one.
void SimpleObjectTemplate::setPhysicsNodeComponent(ICompositeObject* object)
{
    const bool mobile = getPhysicsSwitch(PSHasMobilePhysics);
    const PhysicsNodeClass kind = !mobile                                ? PhysicsNodeClass::Static
                                  : getPhysicsSwitch(PSHasPointPhysics) ? PhysicsNodeClass::Point
                                                                         : PhysicsNodeClass::Full;
    physics::IPhysicsNode* node =
        fromPool(physics::physicsComponentPools ? physics::physicsComponentPools->newPhysicsNode(kind) : nullptr);
    if (node == nullptr)
        return;
    // The creation reference stays out until removePhysicsNodeComponent.
    node->setCompositeObject(object);
    object->setComponent(IID_IPhysicsNode, node);
    if (!mobile) // a static node is never simulated
        return;
    // From here on only mobile nodes are left: they get the physics flag, their drag and mass
    // values, and a place in the manager's list.
    object->updateFlags(OFPhysics, 0);
    node->setDrag(m_props.drag);
    node->setDragOffset(m_props.dragOffset);
    node->setMass(m_props.mass);
    // Only the full kind is given a centre of mass offset; a point node skips it.
    if (kind == PhysicsNodeClass::Full)
        node->setCenterOfMassOffset(m_props.centerOfMassOffset);
    node->setInertiaModifier(m_props.inertiaModifier);
    // A missing manager is reported, but the node stays attached to the object.
    if (physics::physicsNodeManager)
        physics::physicsNodeManager->addPhysicsNode(node);
    else
        reportError("No physicsNodeManager allocated.");
}

void SimpleObjectTemplate::removePhysicsNodeComponent(ICompositeObject* object)
{
    // SimpleObject's destructor calls this for objects that were never given a node too; the
    // pointer is then null and releaseMade returns at once.
    physics::IPhysicsNode* node = object->m_physicsNode;
    releaseMade(object, node, IID_IPhysicsNode, physics::physicsNodeManager != nullptr,
                [node] { physics::physicsNodeManager->removePhysicsNode(node); });
}

void SimpleObjectTemplate::setResponsePhysicsComponent(ICompositeObject* object)
{
    // Point physics is tested before mobile physics, the reverse of the node's choice. A template
    // with the point switch but not the mobile one therefore gets a point response beside a static
    // node.
    const ResponsePhysicsClass kind = getPhysicsSwitch(PSHasPointPhysics)    ? ResponsePhysicsClass::Point
                                      : getPhysicsSwitch(PSHasMobilePhysics) ? ResponsePhysicsClass::Full
                                                                              : ResponsePhysicsClass::Static;
    physics::IResponsePhysics* response = fromPool(
        physics::physicsComponentPools ? physics::physicsComponentPools->newResponsePhysics(kind) : nullptr);
    if (response == nullptr)
        return;
    // The creation reference stays out until removeResponsePhysicsComponent.
    object->setComponent(IID_IResponsePhysics, response);
    response->setObject(object);
    // The grip flags travel as one byte, so a flag above the low eight bits would be lost here.
    response->setPermanentGrip(static_cast<unsigned char>(m_grip));
    response->addToCollisionGroup(m_collisionGroups);
    // The manager is given the object, not the response, so this comes after the response is
    // attached and filled in.
    if (physics::responsePhysicsManager)
        physics::responsePhysicsManager->addObject(object);
    else
        reportError("No responsePhysicsManager allocated.");
}

void SimpleObjectTemplate::removeResponsePhysicsComponent(ICompositeObject* object)
{
    releaseMade(object, object->m_responsePhysics, IID_IResponsePhysics, physics::responsePhysicsManager != nullptr,
                [object] { physics::responsePhysicsManager->removeObject(object); });
}

// Gives the object an armour filled from the template's values. The effects must be added first,
// because the new armour is handed the map they are stored in.
void SimpleObjectTemplate::setArmorComponent(IObject* object)
{
    // The names are looked up when the first armour is made, so effect templates registered up to
    // then are found. Clearing the flag matters: addEffect appends, and a second pass would enter
    // each effect twice.
    if (m_armorEffectsPending) {
        // The three lists describe one effect per index; should their lengths differ, the shortest
        // sets the count and no index runs past an end.
        const std::size_t effects = std::min(
            {m_armorEffectNames.size(), m_armorEffectPositions.size(), m_armorEffectLevels.size()});
        for (std::size_t i = 0; i < effects; ++i)
            addEffect(m_armorEffectNames[i], m_armorEffectPositions[i], m_armorEffectLevels[i]);
        m_armorEffectsPending = false;
    }
    vh::rules::IArmor* armor =
        fromPool(vh::rules::armorMemoryPool ? vh::rules::armorMemoryPool->newArmor(m_damageEffects) : nullptr);
    // Without an armour the object stays as it is, and damage to it goes to the nearest ancestor
    // that has one.
    if (armor == nullptr)
        return;
    const SimpleObjectProperties& p = m_props;
    armor->init(object);
    armor->setMaxHitPoints(static_cast<float>(m_maxHitPoints));
    armor->setHitPoints(static_cast<float>(m_hitPoints));
    armor->setDamageMod(p.damageMod);
    armor->setDamageFromWater(p.damageFromWater);
    armor->setSpeedMod(p.speedMod);
    armor->setCriticalDamage(p.criticalDamage);
    armor->setAngleMod(p.angleMod);
    armor->setExplosionRadius(p.explosionRadius);
    armor->setExplosionMaterial(p.explosionMaterial);
    armor->setExplosionDamage(p.explosionDamage);
    armor->setExplosionForce(p.explosionForce);
    armor->setExplosionForceMod(p.explosionForceMod);
    armor->setExplosionForceMax(p.explosionForceMax);
    armor->setHpLostWhileCriticalDamage(p.hpLostWhileCriticalDamage);
    armor->setHpLostWhileUpSideDown(p.hpLostWhileUpSideDown);
    armor->setHpLostWhileDamageFromWater(p.hpLostWhileDamageFromWater);
    armor->setCanBeRepairedAndDestroyed(p.canBeRepairedAndDestroyed);
    armor->setWaterDamageDelay(p.waterDamageDelay);
    armor->setHpLostWhileDamageFromDeepWater(p.hpLostWhileDamageFromDeepWater);
    armor->setDamageFromDeepWater(p.damageFromDeepWater);
    armor->setDeepWaterLevel(p.deepWaterLevel);
    armor->setDeepWaterDamageDelay(p.deepWaterDamageDelay);
    // The object holds the only reference from here on.
    object->setComponent(vh::rules::IID_IArmor, armor);
    armor->release();
}

void SimpleObjectTemplate::removeArmorComponent(IObject* object)
{
    // Emptying the slot is enough here, unlike for the physics components, because no creation
    // reference is still out.
    if (object->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor))
        object->setComponent(vh::rules::IID_IArmor, nullptr);
}

// Files one effect under its damage level. Several effects may share a level, and they keep the
// order in which they were added.
void SimpleObjectTemplate::addEffect(const std::string& name, const Vec3& position, int level)
{
    if (strcasecmp(name.c_str(), "none") == 0) {
        // "none", in upper or lower case, enters the level with an empty record. try_emplace
        // leaves a record that already exists alone, so a later "none" does not wipe out real
        // effects.
        m_damageEffects.try_emplace(level);
        return;
    }
    const IObjectTemplate* effect = objectTemplateManager ? objectTemplateManager->getTemplate(name) : nullptr;
    // An unknown name is dropped without a message, and before the map is touched, so it leaves no
    // empty level behind.
    if (effect == nullptr)
        return;
    std::unique_ptr<DamageEffects>& record = m_damageEffects[level];
    // A level declared "none" earlier still takes a real effect named later.
    if (!record) {
        // The nothrow form yields null instead of an exception, which is what makes the check
        // below work; on failure the level remains with an empty record.
        record.reset(new (std::nothrow) DamageEffects);
        if (!record) {
            reportError("Unable to allocate memory!");
            return;
        }
    }
    // Ids and positions are parallel lists, so both must grow together.
    record->effectTemplateIds.push_back(effect->getId());
    record->effectPositions.push_back(position);
}

} // namespace kelv::sarn::world
