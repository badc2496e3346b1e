/*
 * Runs a bundle of child effects that start and stop on shared signals. Messages and player input
 * are matched against the template's mask for each member and passed on as message 0 to start or 1
 * to stop. For a bundle with a water band, handleMessage drops messages outside debug mode and
 * updateWaterBand sends them to the members directly. Lifetime and band are worked in
 * handleUpdate; a bundle with neither is enabled and disabled by its count of playing emitters.
 */
#include "effects/EffectBundle.h"

#include "base/Random.h"
#include "effects/EffectBundleTemplate.h"
#include "effects/Emitter.h"
#include "effects/FxModuleParts.h"
#include "effects/IEmitterTemplate.h"
#include "io/Input.h"
#include "world/ITerrain.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::world {

namespace {

constexpr u32 c_skipUpdate = 4;
constexpr float c_orphanLifetime = 0.5f;
constexpr int c_poolObjects = 4096;

IEmitterTemplate* emitterTemplateOf(const IObject* object)
{
    auto* t = const_cast<IObjectTemplate*>(object->m_template);
    return t ? static_cast<IEmitterTemplate*>(t->queryInterface(IID_IEmitterTemplate)) : nullptr;
}

bool pressed(const io::PlayerInput& input, io::PlayerInputMap channel)
{
    // Exactly 0.5 does not count as pressed, and the value of an unmapped channel is not read.
    return input.isInputMapped(channel) && input.values[channel] > 0.5f;
}

template <class F>
void forEachChild(IObject* parent, F f)
{
    // A child that a message removes leaves the list while it is walked.
    for (IObject *child = parent->getChild(), *next = nullptr; child; child = next) {
        next = child->m_nextSibling;
        f(child);
    }
}

} // namespace

void EffectBundle::initMemory()
{
    if (mMemoryPool == nullptr)
        mMemoryPool = createMemoryPool(static_cast<int>(sizeof(EffectBundle)),
                                       static_cast<int>(sizeof(EffectBundle)) * c_poolObjects, false, 0);
}

void* EffectBundle::operator new(std::size_t size)
{
    return allocFromPool(mMemoryPool, size);
}

void EffectBundle::operator delete(void* p)
{
    freeToPool(mMemoryPool, p);
}

void initEffectBundleMemory()
{
    EffectBundle::initMemory();
}

EffectBundle::EffectBundle(EffectBundleTemplate* t) : Bundle(t), m_effectTemplate(t)
{
    m_timeToLive = t->m_timeToLive.getValue(Rand);
    // A draw of 0 or less means no countdown. Without a water band such a bundle begins disabled,
    // until init or the first playing emitter changes that.
    m_countingDown = m_timeToLive > 0.0f;
    if (m_countingDown || t->m_minDistanceUnderWaterSurface >= 0.0f)
        updateFlags(OFHasUpdate, 0);
    else
        updateFlags(OFDisabled, 0);
}

void EffectBundle::init()
{
    Bundle::init();
    // Only a negative draw gets the half second; a parentless bundle that drew exactly 0 stays
    // without an end.
    if (m_timeToLive < 0.0f && m_parent == nullptr) {
        m_timeToLive = c_orphanLifetime;
        m_countingDown = true;
        updateFlags(OFHasUpdate, OFDisabled);
    }
    // Counted first and sent afterwards, so no message alters the child list during this walk.
    // Each message goes to the whole bundle, not to one emitter: with three such emitters message
    // 0 is handled three times.
    int starts = 0;
    forEachChild(this, [&](IObject* child) {
        IEmitterTemplate* e = emitterTemplateOf(child);
        starts += e && e->getStartAtCreation() ? 1 : 0;
    });
    for (int i = 0; i < starts; ++i)
        handleMessage(TemplateMessage(0), nullptr);
}

void EffectBundle::handleUpdate(float step, u32 flags)
{
    if (flags & c_skipUpdate)
        return;
    // Steps that add up to the lifetime exactly leave 0, which is not yet past it.
    if (m_countingDown) {
        m_timeToLive -= step;
        if (m_timeToLive < 0.0f)
            destroy();
    }
    if (m_effectTemplate->m_minDistanceUnderWaterSurface >= 0.0f)
        updateWaterBand();
}

void EffectBundle::updateWaterBand()
{
    // Without a terrain there is no water to be under.
    collision::ITerrain* terrain = collision::terrainBase;
    if (terrain == nullptr)
        return;
    // With the water at 10 and the bundle at height 7 the depth is 3, inside a band from 2 to 5.
    // Above the surface the depth is negative and outside any band.
    const float depth = terrain->getWaterLevel(0.0f, 0.0f) - getAbsolutePosition().y;
    const bool inBand = depth >= 0.0f && depth >= m_effectTemplate->m_minDistanceUnderWaterSurface &&
                        depth <= m_effectTemplate->m_maxDistanceUnderWaterSurface;
    // Only a crossing sends anything. The state begins as outside, so a bundle created out of the
    // band sends no stop.
    if (inBand == m_inWaterBand)
        return;
    m_inWaterBand = inBand;
    sendToChildren(TemplateMessage(inBand ? 0 : 1), nullptr);
}

void EffectBundle::sendToChildren(TemplateMessage message, IPlayer* player)
{
    forEachChild(this, [&](IObject* child) { child->handleMessage(message, player); });
}

void EffectBundle::handleMessage(TemplateMessage message, IPlayer* player)
{
    // Tested before the water band, so in debug mode spawn effects get messages even in a bundle
    // that has a band.
    if (Emitter::mDebugNoParticles) {
        forEachChild(this, [&](IObject* child) {
            if (IEmitterTemplate* e = emitterTemplateOf(child); e && e->getIsSpawnEffect())
                child->handleMessage(message, player);
        });
        return;
    }
    // The water band drives the members.
    if (m_effectTemplate->m_minDistanceUnderWaterSurface >= 0.0f)
        return;
    const int code = static_cast<int>(message);
    // Messages 2 to 5 map to bits 8, 16, 32 and 64, clear of the input bits 1, 2 and 4. A member
    // with the bit in both masks is started.
    if (code >= 2 && code <= 5) {
        const u32 bit = 1u << (code + 1);
        forEachChild(this, [&](IObject* child) {
            const EffectBundleTemplate::EffectInfo* info = m_effectTemplate->effectEntry(child->getChildId());
            if (info == nullptr)
                return;
            if (info->startOnEffects & bit)
                child->handleMessage(TemplateMessage(0), player);
            else if (info->stopOnEffects & bit)
                child->handleMessage(TemplateMessage(1), player);
        });
    }
    Bundle::handleMessage(message, player);
}

void EffectBundle::handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float)
{
    if (Emitter::mDebugNoParticles)
        return;
    struct Check {
        u32 bit;
        io::PlayerInputMap channel;
    };
    static constexpr Check checks[] = {{ETFire, io::PIFire}, {ETAction, io::PIAction}, {ETUse, io::PIUse}};
    forEachChild(this, [&](IObject* child) {
        const EffectBundleTemplate::EffectInfo* info = m_effectTemplate->effectEntry(child->getChildId());
        if (info == nullptr)
            return;
        // The first pressed channel found in either mask decides, in the order fire, action, use.
        // A member that stops on fire and starts on use gets only the stop while both are held.
        // The message is repeated on every call as long as the input stays pressed.
        for (const Check& c : checks) {
            if (!pressed(input, c.channel))
                continue;
            if (info->startOnEffects & c.bit) {
                child->handleMessage(TemplateMessage(0), player);
                return;
            }
            if (info->stopOnEffects & c.bit) {
                child->handleMessage(TemplateMessage(1), player);
                return;
            }
        }
    });
}

bool EffectBundle::countsEmitters() const
{
    return !m_countingDown && m_effectTemplate->m_minDistanceUnderWaterSurface < 0.0f;
}

EffectBundle* EffectBundle::effectParent() const
{
    IObject* parent = m_parent;
    if (parent == nullptr || parent->m_template == nullptr ||
        parent->m_template->queryImplementation(CID_EffectBundleTemplate) == nullptr)
        return nullptr;
    return dynamic_cast<EffectBundle*>(parent);
}

void EffectBundle::addNumEmittersPlaying()
{
    // The count goes up level by level and ends at the first bundle that does not count, so
    // ancestors beyond it are untouched.
    for (EffectBundle* b = this; b && b->countsEmitters(); b = b->effectParent()) {
        if (b->m_numEmittersPlaying == 0)
            b->updateFlags(0, OFDisabled);
        ++b->m_numEmittersPlaying;
    }
}

void EffectBundle::decNumEmittersPlaying()
{
    for (EffectBundle* b = this; b && b->countsEmitters(); b = b->effectParent()) {
        if (--b->m_numEmittersPlaying <= 0) {
            // Held at 0, so that a surplus decrement cannot make the next added emitter bring the
            // count to 0 instead of 1.
            b->m_numEmittersPlaying = 0;
            b->updateFlags(OFDisabled, 0);
        }
    }
}

const std::vector<u32>& EffectBundle::getWorkOnMaterials() const
{
    return m_effectTemplate->getWorkOnMaterials();
}

} // namespace kelv::sarn::world
