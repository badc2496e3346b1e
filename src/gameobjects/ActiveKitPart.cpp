/*
 * Runs a kit part that bursts on a trigger, heats up as it works and cools on every tick. update()
 * derives the state from the player's input, while simpleUpdate() follows a state handed in
 * through setCurrentState(). Both use activeTick() and passiveTick() for heat and effects and
 * finish with cool(). init() has to run first to find the default effect, which switchEffects()
 * treats apart from the other children. getAcceleration() then turns the resulting state into a
 * push.
 */
#include "gameobjects/ActiveKitPart.h"

#include "gameobjects/ObjectAbovePredicator.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::IPlayer;

namespace {

bool pressed(const sarn::io::PlayerInput& input, int i)
{
    // The range test has to come first, as i indexes the values array. PINone therefore never
    // counts as pressed, nor does a value of exactly 0.5.
    return i >= 0 && i < static_cast<int>(sarn::io::PINone) &&
           input.isInputMapped(static_cast<sarn::io::PlayerInputMap>(i)) && input.values[i] > 0.5f;
}

} // namespace

bool hasRoomForJump(const Vec3& position, IObject* object)
{
    IObject* root = object ? sarn::world::getRootParent(object) : nullptr;
    ObjectAbovePredicator above(sarn::world::OFRoot | sarn::world::OFCollision, root);
    // With no world to search nothing can be in the way, so the jump is allowed.
    if (sarn::world::objectManager == nullptr)
        return true;
    IObject* hit = nullptr;
    Vec3 point, normal;
    int unused = 0;
    sarn::world::objectManager->intersectLine(hit, point, normal, unused, position,
                                              Vec3(0.0f, ActiveKitPart::c_roomAbove, 0.0f), &above);
    return hit == nullptr;
}

IActiveKitPart* asActiveKitPart(IObject* object)
{
    const sarn::world::IObjectTemplate* t = object ? object->m_template : nullptr;
    // The template's class is what proves the type; the static_cast checks nothing itself.
    return t && t->queryImplementation(CID_ActiveKitPartTemplate) ? static_cast<ActiveKitPart*>(object) : nullptr;
}

// A part with an activater starts switched off; one without starts ready, and update() can never
// switch it off, because PINone is never pressed. m_reportedState copies m_state, so m_state must
// be declared before it in the class.
ActiveKitPart::ActiveKitPart(ActiveKitPartTemplate* t)
    : KitPart(t), m_kitTemplate(t), m_state(t->getActivater() != sarn::io::PINone ? AKPSOff : AKPSReady),
      m_reportedState(m_state)
{
}

void ActiveKitPart::init()
{
    KitPart::init();
    // Cleared first, so that each early return leaves no default effect instead of one from an
    // earlier init().
    m_defaultEffect = nullptr;
    const std::string& name = m_kitTemplate->getDefaultEffectTemplate();
    if (name.empty() || sarn::world::objectTemplateManager == nullptr)
        return;
    const sarn::world::IObjectTemplate* effect = sarn::world::objectTemplateManager->getTemplate(name);
    if (effect == nullptr)
        return;
    for (IObject* child = getChild(); child; child = child->m_nextSibling)
        if (child->m_template == effect) {
            m_defaultEffect = child;
            return;
        }
}

void ActiveKitPart::switchEffects(int toDefault, int toOthers, IPlayer* player)
{
    for (IObject *child = getChild(), *next = nullptr; child; child = next) {
        // The next child is read before the message goes out, so the walk survives a handler that
        // unlinks the child.
        next = child->m_nextSibling;
        child->handleMessage(static_cast<sarn::world::TemplateMessage>(child == m_defaultEffect ? toDefault : toOthers),
                             player);
    }
}

void ActiveKitPart::activeTick(IPlayer* player)
{
    m_heat += m_kitTemplate->activeHeatPerTick();
    switchEffects(1, 0, player);
    m_reportedState = AKPSActive;
}

void ActiveKitPart::passiveTick(IPlayer* player, bool endsBurst)
{
    m_heat += m_kitTemplate->passiveHeatPerTick();
    // With a persistence of 3 and the counter at 0 after a burst, four passive ticks keep the
    // effects and raise it to 4; the fifth finds 3 < 4 and switches them off.
    if (m_kitTemplate->persistenceTicks() < static_cast<float>(m_persistenceCounter)) {
        if (endsBurst)
            m_effectActive = false;
        switchEffects(0, 1, player);
        m_reportedState = AKPSPassive;
        return;
    }
    // The burst effects persist; the idle one stays off meanwhile.
    ++m_persistenceCounter;
    if (m_defaultEffect)
        m_defaultEffect->handleMessage(static_cast<sarn::world::TemplateMessage>(1), player);
}

void ActiveKitPart::cool()
{
    m_heat -= m_kitTemplate->coolingPerTick();
    if (m_heat < 0.0f)
        m_heat = 0.0f;
}

void ActiveKitPart::update(const sarn::io::PlayerInput& input, int flags, IPlayer* player)
{
    const ActiveKitPartTemplate& t = *m_kitTemplate;
    const auto mask = static_cast<u32>(flags);
    if (m_state == AKPSOff) {
        // Switched on here; the activater is not looked at again this tick.
        if (pressed(input, t.getActivater()))
            m_state = AKPSReady;
    } else {
        // One negative bit is enough to block, but all positive bits are required: with a positive
        // mask of 6, flags of 2 give 2 and block. Cooling below still runs, so an overheated part
        // recovers.
        if ((mask & t.getNegativeMask()) != 0 || (mask & t.getPositiveMask()) != t.getPositiveMask() ||
            m_heat >= 1.0f) {
            m_state = AKPSReady;
        } else {
            bool burst = false;
            if (pressed(input, t.getTrigger()) && m_burstTimer <= 0.0f) {
                // Without a soldier to stand on there is nothing to push off from.
                IObject* soldier = player ? player->getVehicle() : nullptr;
                // Changes only when the trigger is pressed and the burst timer has run out. In
                // between it keeps its last answer, which getAcceleration() uses for the passive
                // push.
                m_hasRoomForJump = soldier && hasRoomForJump(soldier->getAbsolutePosition(), soldier);
                burst = m_hasRoomForJump;
            }
            if (burst) {
                m_effectActive = true;
                m_state = AKPSActive;
                m_burstTimer = t.burstPeriod();
                activeTick(player);
                m_persistenceCounter = 0;
            } else {
                m_state = AKPSPassive;
                passiveTick(player, true);
            }
        }
        if (pressed(input, t.getActivater())) {
            m_state = AKPSOff;
            m_reportedState = AKPSOff;
        }
    }
    cool();
    // Lowered in the burst's own tick as well: a period of three steps allows the next burst three
    // updates later, rounding aside.
    m_burstTimer -= c_timerStep;
}

void ActiveKitPart::simpleUpdate()
{
    sarn::world::IPlayerControlObject* control = nullptr;
    for (IObject* o = this; o && !control; o = o->m_parent)
        control = static_cast<sarn::world::IPlayerControlObject*>(
            o->queryInterface(sarn::world::IID_IPlayerControlObject));
    IPlayer* player = control ? control->getOccupingPlayer() : nullptr;
    if (player == nullptr)
        return;
    if (m_state == AKPSActive) {
        // A state from the network counts for one update.
        if (m_holdActive == 0.0f)
            m_state = AKPSPassive;
        else
            m_holdActive = 0.0f;
    }
    if (m_state == AKPSActive) {
        activeTick(player);
        // Starts one lower than in update(), so the effects persist for one passive tick more.
        m_persistenceCounter = -1;
    } else if (m_state == AKPSPassive) {
        // The burst flag is the network's here.
        passiveTick(player, false);
    }
    cool();
}

void ActiveKitPart::setCurrentState(int state)
{
    m_state = state;
    // Without this mark the next simpleUpdate() would turn the state passive before its active
    // tick ran.
    if (state == AKPSActive)
        m_holdActive = 1.0f;
}

const Vec3& ActiveKitPart::getAcceleration() const
{
    if (m_state == AKPSActive)
        return m_kitTemplate->getActiveAcceleration();
    if (m_state == AKPSPassive && m_hasRoomForJump)
        return m_kitTemplate->getPassiveAcceleration();
    return ActiveKitPartTemplate::m_zeroAcceleration;
}

bool ActiveKitPart::hasHeat() const
{
    // Judged by the template's rates and not by m_heat, so the answer stays the same while the
    // part heats and cools.
    return m_kitTemplate->activeHeatPerTick() + m_kitTemplate->passiveHeatPerTick() > 0.0f;
}

} // namespace kelv::vh::gameobjects
