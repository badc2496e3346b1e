/*
 * Builds a template's object with its components and carries it from damage to removal or repair.
 * The constructor asks the template for physics, armour, AI and the rest; init then starts the AI
 * components and registers portals, and the destructor gives these back. A collision goes through
 * the nearest armour to the game, and the armour's messages come back through handleMessage, which
 * sets the destroyed mark. handleUpdate reads that mark, waits one update, counts the time to live
 * down and calls fade on the way. The marks and the time are shared by these methods, so a repair
 * must reset them together.
 */
#include "world/templ/SimpleObject.h"

#include <cmath>

#include "base/Debug.h"
#include "base/math/VectorText.h"
#include "world/IAIMain.h"
#include "world/IAITemplates.h"
#include "world/IArmor.h"
#include "world/IArmorHost.h"
#include "world/IDecalManager.h"
#include "world/IGame.h"
#include "world/ILodObject.h"
#include "world/IObjectSpawner.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectUtils.h"
#include "world/portal/IPortalManager.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

using vh::rules::IArmor;

namespace {

vh::IGame* theGame()
{
    return vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
}

// The game object's server face, as the host of the damage it deals; null
// when the game is no server.
vh::rules::IArmorHost* theGameServer()
{
    IBase* face = vh::game ? vh::game->queryInterface(vh::IID_IGameServer) : nullptr;
    // dynamic_cast turns a null pointer into null, so a missing game and a game without a server
    // face end the same way.
    return dynamic_cast<vh::rules::IArmorHost*>(face);
}

bool gameIsServer()
{
    return vh::game && vh::game->queryInterface(vh::IID_IGameServer);
}

bool isAiLevel()
{
    vh::IGame* g = theGame();
    return g && g->getIsAiLevel();
}

IArmor* armorOf(IObject* object)
{
    return static_cast<IArmor*>(object->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor));
}

// The first object, this one or an ancestor, that a player controls.
IPlayerControlObject* controlObjectOf(IObject* object)
{
    for (IObject* o = object; o; o = o->m_parent)
        if (auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(IID_IPlayerControlObject)))
            return pco;
    return nullptr;
}

bool isProjectile(const IObject* object)
{
    // A null object counts as no projectile; handleCollision passes null when the contact is with
    // terrain.
    return object && object->m_template && object->m_template->queryImplementation(CID_ProjectileTemplate);
}

const std::string& templateName(const IObject* object)
{
    // The static empty string gives the returned reference something lasting to point at when
    // there is no object or no template.
    static const std::string none;
    return object && object->m_template ? object->m_template->getName() : none;
}

template <class T>
T* aiComponent(IObject* object, u32 iid)
{
    return static_cast<T*>(object->queryComponent(iid, iid));
}

} // namespace

// A template marked destroyed gives an object that starts with both the destroyed and the
// critically damaged mark, so its countdown needs no damage message.
SimpleObject::SimpleObject(SimpleObjectTemplate* t)
    : PlayerObject(t), m_simpleTemplate(t), m_material(t->m_props.material), m_isDestroyed(t->m_props.destroyed),
      m_criticallyDamaged(t->m_props.destroyed), m_timeToLive(t->m_props.timeToLiveAfterDeath)
{
    const SimpleObjectProperties& p = t->m_props;
    // SimpleObjectTemplate's own setPhysicsComponent only logs an error, so from that class an
    // object gets a physics node only when PSIsBundable is set.
    if (t->getPhysicsSwitch(PSIsBundable))
        t->setPhysicsNodeComponent(this);
    else
        t->setPhysicsComponent(this);
    m_updateFrequency = static_cast<u32>(p.physicsFrequency);
    if (t->getPhysicsSwitch(PSHasCollisionPhysics))
        updateFlags(OFCollision, 0);
    // The collision response is requested whatever the switches say; they only choose its kind
    // inside the template.
    t->setResponsePhysicsComponent(this);
    if (t->getPhysicsSwitch(PSHasDynamicShadow))
        updateFlags(OFDynamicShadow, 0);
    // The manager keeps its emitters; the component slot takes its own reference.
    if (t->getPhysicsSwitch(PSHasDecalEmitter) && decalManager)
        if (IDecalEmitter* emitter = decalManager->createEmitter()) {
            setComponent(effects::IID_IDecalEmitter, emitter);
            m_decalEmitterAttached = true;
        }
    if (!t->getGeometry().empty())
        setGeometry(this, t->getGeometry());
    // The countdown after death runs in handleUpdate, so an object that starts destroyed needs
    // updates even when it has no armour.
    if (p.destroyed)
        updateFlags(OFHasUpdate, 0);
    if (p.hasArmor) {
        updateFlags(OFHasUpdate, 0);
        t->setArmorComponent(this);
    }
    const bool aiLevel = isAiLevel();
    attachAIComponent();
    initSound(t);
    if (aiLevel && p.isPortalPassing && portalManager)
        portalManager->registerPortalPassingObject(this, p.portalPassingPosition);
}

void SimpleObject::attachAIComponent()
{
    const std::string& name = m_simpleTemplate->m_props.aiTemplate;
    // A component already in either slot ends the call, so calling it again cannot replace one
    // that is attached.
    if (!isAiLevel() || vh::ai::IAIMain::instance == nullptr || name.empty() ||
        queryComponent(IID_IAIObject, IID_IAIObject) || queryComponent(vh::ai::IID_IWeapon, vh::ai::IID_IWeapon))
        return;
    vh::ai::IAIComponent* made = nullptr;
    u32 slot = IID_IAIObject;
    // The name is looked up among the AI templates first and among the weapon templates only when
    // that finds nothing; the slot follows from where it was found.
    if (auto* ai = vh::ai::aiTemplateManager ? vh::ai::aiTemplateManager->getTemplate(name) : nullptr) {
        made = ai->createObject(0, this);
    } else if (auto* weapon = vh::ai::weaponTemplateManager ? vh::ai::weaponTemplateManager->getTemplate(name)
                                                            : nullptr) {
        made = weapon->createWeapon(true, this);
        slot = vh::ai::IID_IWeapon;
    }
    if (made) {
        setComponent(slot, made);
        // The slot keeps its own reference, so the one from creation is given back here.
        made->release();
    }
}

// The template's remove methods hand back the creation references that its set methods left out.
// The armour needs no such step, because setArmorComponent already gave its creation reference up.
// The call to unregisterPortals runs this class's version even if a derived class overrides it,
// since the derived part is gone by now.
SimpleObject::~SimpleObject()
{
    m_simpleTemplate->removeResponsePhysicsComponent(this);
    m_simpleTemplate->removePhysicsNodeComponent(this);
    setComponent(IID_IAIObject, nullptr);
    setComponent(vh::ai::IID_IWeapon, nullptr);
    if (m_sound)
        m_sound->release();
    m_sound = nullptr;
    unregisterPortals();
}

void SimpleObject::init()
{
    PlayerObject::init();
    // An object that is itself a player control object does not have its AI component started
    // here; its AI weapon is still started below.
    if (queryInterface(IID_IPlayerControlObject) == nullptr)
        if (auto* ai = aiComponent<vh::ai::IAIComponent>(this, IID_IAIObject))
            ai->init();
    // Only a root object whose mesh has at least one portal becomes a sector; a child is never
    // registered as one here.
    if (isAiLevel() && m_parent == nullptr && portalManager) {
        geom::IPortalMesh* mesh = getPortalMesh(this, nullptr);
        if (mesh && mesh->getPortalCount() > 0)
            portalManager->registerSectorObject(this);
    }
    if (auto* weapon = aiComponent<vh::ai::IAIComponent>(this, vh::ai::IID_IWeapon))
        weapon->init();
}

void SimpleObject::unregisterPortals()
{
    if (!isAiLevel() || portalManager == nullptr)
        return;
    // The attached components tell whether the object was registered, so an object that never was
    // passes through untouched.
    if (queryComponent(IID_IPortalPassing, IID_IPortalPassing))
        portalManager->unRegisterPortalPassingObject(this);
    if (queryComponent(IID_ISector, IID_ISector))
        portalManager->unRegisterSectorObject(this);
}

IArmor* SimpleObject::ownArmor()
{
    return armorOf(this);
}

// The walk starts at the object itself, so a part without armour falls back on the closest
// ancestor that has some.
IArmor* SimpleObject::nearestArmor()
{
    for (IObject* o = this; o; o = o->m_parent)
        if (IArmor* armor = armorOf(o))
            return armor;
    return nullptr;
}

bool SimpleObject::nearestArmorIsSending()
{
    IArmor* armor = nearestArmor();
    return armor && armor->isSendingMessage();
}

void SimpleObject::handleDamage(float amount)
{
    IArmor* armor = nearestArmor();
    // With no armour anywhere up to the root the amount is dropped.
    if (armor == nullptr)
        return;
    if (amount > 0.0f)
        armor->damage(amount);
    else
        armor->heal(-amount);
}

// True when the root is held by a spawner and the other object belongs to the same hierarchy as
// that spawner. The root's control object names the spawner by id, and the spawner must in turn
// name this root as the object it holds, so a stale id on one side is not enough.
bool SimpleObject::touchesOwnSpawner(IObject* other)
{
    ICompositeObject* root = getRootParent(this);
    IPlayerControlObject* pco = controlObjectOf(root);
    if (pco == nullptr || !pco->getObjectSpawnerHolding() || m_manager == nullptr || other == nullptr)
        return false;
    IObject* spawner = m_manager->getObjectSpawner(pco->getObjectSpawnerId());
    auto* face = spawner ? static_cast<vh::gameobjects::IObjectSpawner*>(
                               spawner->queryInterface(vh::gameobjects::IID_IObjectSpawner))
                         : nullptr;
    return face && face->getHoldObjectId() == root->m_id && getRootParent(spawner) == getRootParent(other);
}

// Returns false only when a held object touches its own spawner; every other path, the skipped
// contacts included, returns true. The order matters: the early exits come before the armour is
// told anything, so they leave no trace in its collision state.
bool SimpleObject::handleCollision(IObject* other, const Vec3& speed, const Vec3& second,
                                   const Vec3& relativePosition, int firstIndex, int secondIndex)
{
    if (std::isnan(speed.x) || std::isnan(speed.y) || std::isnan(speed.z)) {
        // A broken contact is skipped, never fatal.
        Debug(c_DTWarning) << "speed:" << speed << " other:"
                           << (other ? templateName(other) : std::string(" terrain"))
                           << " me:" << templateName(this) << " relPos:" << relativePosition
                           << " mat:" << secondIndex;
        return true;
    }
    // Index 99 destroys by sheer amount: 1e10 is more than the 4294967295 that wholeHitPoints can
    // return at most. Without a server face no damage is given, but the contact still ends here.
    if (secondIndex == 99) {
        if (vh::rules::IArmorHost* server = theGameServer())
            server->giveDamage(static_cast<IObject*>(this), 1e10f, -1, -1, -1, Pos3(0.0f, 0.0f, 0.0f), -1, false, true);
        return true;
    }
    // A projectile's hit is reported from the projectile's own side further down, so the object it
    // strikes does nothing here.
    if (firstIndex == 37 || secondIndex == 37 || isProjectile(other))
        return true;
    vh::IGame* g = theGame();
    IArmor* armor = nearestArmor();
    // Without armour there is no list of past contacts, so a projectile reports each contact that
    // gets this far and other objects report none.
    if (armor == nullptr) {
        if (g && isProjectile(this))
            g->handleCollisionForProjectile(this, other, speed, second, relativePosition, firstIndex, secondIndex);
        return true;
    }
    if (touchesOwnSpawner(other))
        return false;
    armor->collision();
    armor->setLastHitMaterialIndex(secondIndex);
    // The list keeps one lasting contact from being reported again while the other object is still
    // in it. The two game calls take the pair in opposite order: the projectile call has this
    // object first, the general one has the other object first and swaps the indices to match.
    if (!armor->isInColList(other)) {
        if (g && isProjectile(this))
            g->handleCollisionForProjectile(this, other, speed, second, relativePosition, firstIndex, secondIndex);
        else if (g)
            g->handleCollision(other, this, speed, second, relativePosition, secondIndex, firstIndex);
        armor->addColObject(other);
    }
    // Noticing the death here saves handleUpdate its waiting pass, so the countdown can start with
    // the next update.
    if (armor->isDestroyed())
        m_deathNoticed = true;
    armor->setLastCollisionHeight(getAbsoluteTransformation().getTranslation().y);
    return true;
}

// Each check hands over to the next only while there is still something to do: armour first, then
// the destroyed mark, the one-update wait, the countdown, and last the fade.
void SimpleObject::handleUpdate(float step, u32 argument)
{
    if (argument & 4)
        return;
    IArmor* armor = ownArmor();
    if (armor && !armor->update(step))
        return;
    // handleMessage can mark a part destroyed through an ancestor's armour. Such a part must not
    // count down and remove itself, so it stops here.
    if (m_parent && armor == nullptr)
        return;
    if (!m_isDestroyed || m_simpleTemplate->m_props.stayAsDestroyed)
        return;
    // The first update that sees the destroyed mark only records it; the countdown begins with the
    // one after.
    if (!m_deathNoticed) {
        m_deathNoticed = true;
        return;
    }
    vh::IGame* g = theGame();
    // Where the game is no server, an object with m_networkable set is neither counted down, faded
    // nor removed by this code.
    if (!gameIsServer() && m_networkable)
        return;
    const auto removeFromWorld = [&] {
        if (g)
            g->destroyObject(this);
        else
            destroy();
    };
    // A time to live that is negative from the start means removal without a countdown, and this
    // comes before the reset is considered.
    if (m_timeToLive < 0.0f) {
        removeFromWorld();
        return;
    }
    // Zero is not yet the end: with 1 second left and steps of 0.25, four updates reach 0 and the
    // fifth, at -0.25, ends the life.
    m_timeToLive -= step;
    if (m_timeToLive < 0.0f) {
        if (!m_simpleTemplate->getResetWhenRemoved()) {
            removeFromWorld();
            return;
        }
        // The repair needs armour of the object's own. Without it the time stays negative and the
        // next update removes the object.
        if (armor) {
            armor->setHitPoints(static_cast<float>(armor->getMaxHitPoints()));
            m_deathNoticed = false;
            m_timeToLive = m_simpleTemplate->m_props.timeToLiveAfterDeath;
            m_criticallyDamaged = false;
            m_isDestroyed = false;
        }
    }
    if (m_simpleTemplate->m_props.fadeAtTimeToLiveAfterDeath)
        fade();
}

// Fades over the last part of the time to live. With a life of 10 and a fade start of 8 the window
// is 2 seconds, so nothing happens until less than 2 remain; at 1.5 the opacity is 0.75 and the
// alpha 191.
void SimpleObject::fade()
{
    const SimpleObjectProperties& p = m_simpleTemplate->m_props;
    const float window = p.timeToLiveAfterDeath - m_simpleTemplate->getTimeToStartFadeAfterDeath();
    // Written as a negated comparison so that a NaN in either number also leaves the object as it
    // is.
    if (!(window > m_timeToLive))
        return;
    float opacity = m_timeToLive / window;
    if (!(opacity > 0.0f))
        return;
    // The ratio passes 1 only when both the window and the time are negative; the limit keeps the
    // later cast within a byte.
    opacity = std::min(opacity, 1.0f);
    // This switch is one static value shared by all objects, so every way out after it is set to 1
    // must put it back to 0.
    int& lodSwitch = DistCompareLodSelector2Switch::m_comparisonLodSelectorValue;
    lodSwitch = 1;
    geom::IGeometry* geometry = nullptr;
    // With a LOD object among the children, its first level is faded. Failing that, a child object
    // is left alone and a root fades its own geometry.
    if (IObject* lod = internalFindFirstChildOfCID(getChild(), CID_LodObjectTemplate,
                                                   CID_PlayerControlObjectTemplate)) {
        IObject* level = lod->getChild();
        geometry = level ? level->m_geometry : nullptr;
        if (level == nullptr) {
            lodSwitch = 0;
            return;
        }
    } else if (m_parent) {
        lodSwitch = 0;
        return;
    } else {
        geometry = m_geometry;
    }
    if (geometry)
        if (auto* mesh = static_cast<geom::IStandardMesh*>(geometry->queryInterface(geom::IID_IStandardMesh))) {
            const auto alpha = static_cast<unsigned char>(opacity * 255.0f);
            mesh->setAlpha(alpha);
            m_alpha = alpha;
        }
    lodSwitch = 0;
}

// The marks change only while the nearest armour is the sender, so a message from some other
// armour cannot mark this object.
void SimpleObject::handleMessage(TemplateMessage message, IPlayer*)
{
    switch (static_cast<int>(message)) {
    case vh::rules::AMBackToNormal:
    case vh::rules::AMCriticallyDamaged: {
        IArmor* armor = nearestArmor();
        if (armor && armor->isSendingMessage()) {
            m_criticallyDamaged = static_cast<int>(message) == vh::rules::AMCriticallyDamaged;
            // Both messages mean the object is not destroyed, so either one lifts an earlier
            // destroyed mark and stops the countdown.
            m_isDestroyed = false;
        }
        break;
    }
    case vh::rules::AMDestroyed: {
        // The AI components go on any destroyed message, whether or not the nearest armour sent
        // it.
        setComponent(vh::ai::IID_IWeapon, nullptr);
        setComponent(IID_IAIObject, nullptr);
        IArmor* armor = nearestArmor();
        if (armor && armor->isSendingMessage()) {
            m_isDestroyed = true;
            if (m_simpleTemplate->m_props.noCollisionAsDestroyed)
                updateFlags(0, OFCollision);
        }
        // Objects of a soldier template keep their sound after death; the others give it up here
        // rather than in the destructor.
        if (!m_simpleTemplate->queryImplementation(CID_VHSoldierTemplate) && m_sound) {
            m_sound->release();
            m_sound = nullptr;
        }
        break;
    }
    default:
        break;
    }
}

void SimpleObject::setSoundObject(IBase* sound)
{
    // The new reference is taken before the old one is given back, so setting the sound already
    // held cannot free it in between.
    if (sound)
        sound->addRef();
    if (m_sound)
        m_sound->release();
    m_sound = sound;
}

void SimpleObject::reloadSoundScript()
{
    // The flag is static and so shared by all objects; it is put back to its earlier value, not
    // just cleared, in case it was already on.
    const bool previous = m_reloadSoundScript;
    m_reloadSoundScript = true;
    initSound(m_simpleTemplate);
    m_reloadSoundScript = previous;
}

} // namespace kelv::sarn::world
