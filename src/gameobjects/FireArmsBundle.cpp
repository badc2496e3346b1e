/*
 * Makes a group of child firearms act as one weapon, firing them in turn or all together. Fire and
 * alternate fire messages are dropped unless the bundle is idle; otherwise they go on to the
 * chosen children and start the bundle's own fire timer. A reload message starts a reload timer,
 * sends the turn back to the first child and continues through the base class. The update counts
 * both timers down. Questions about ammunition and settings such as spread are answered by, or
 * passed to, the children.
 */
#include "gameobjects/FireArmsBundle.h"

#include <algorithm>
#include <cstdint>

#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsBundleTemplate.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

constexpr int c_msgFire = 6;
constexpr int c_msgAltFire = 7;
constexpr int c_msgReload = 9;
// An update with this bit asks nothing of the bundle.
constexpr u32 c_updateSkip = 4;

} // namespace

// The timers run down in handleUpdate, so the bundle must ask for updates from the start.
FireArmsBundle::FireArmsBundle(FireArmsBundleTemplate* t) : Bundle(t), m_bundleTemplate(t)
{
    updateFlags(world::OFHasUpdate, 0);
}

// The number counts matching firearms, not all children, so it can be compared with m_activeIndex
// even when other children stand between them.
template <class F>
void FireArmsBundle::forEachFireArms(F f)
{
    int number = 0;
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling)
        // Hand-held firearms and every other kind of child are left out.
        if (child->m_template != nullptr && child->m_template->getClassID() == CID_FireArmsTemplate)
            f(child, number++);
}

void FireArmsBundle::handleUpdate(float step, u32 flags)
{
    if (flags & c_updateSkip)
        return;
    if (m_reloadTimer > 0.0f)
        m_reloadTimer -= step;
    if (m_fireTimer > 0.0f)
        m_fireTimer -= step;
}

void FireArmsBundle::handleMessage(TemplateMessage message, IPlayer* player)
{
    const int m = static_cast<int>(message);
    // These end here and do not reach the base class, because Fire itself hands them to the
    // children whose turn it is.
    if (m == c_msgFire || m == c_msgAltFire) {
        if (idle())
            Fire(message, player);
        return;
    }
    if (m == c_msgReload) {
        if (!idle())
            return;
        m_reloadTimer = m_bundleTemplate->getReloadTime();
        m_activeIndex = 0;
    }
    Bundle::handleMessage(message, player);
}

void FireArmsBundle::Fire(TemplateMessage message, IPlayer* player)
{
    int n = 0;
    forEachFireArms([&n](IObject*, int) { ++n; });
    const int s = m_activeIndex;
    // The turn moves on before firing and wraps at the end: with three firearms, index 2 fires and
    // the next is 0. It moves even when all fire at once.
    m_activeIndex = s + 1 >= n ? 0 : s + 1;
    const bool all = m_bundleTemplate->getFireAllAtOnce();
    forEachFireArms([&](IObject* child, int number) {
        if (all || number == s)
            child->handleMessage(message, player);
    });
    // The rate is turned into a wait, so a rate of 10 gives 0.1. The wait starts whether or not a
    // child really fired.
    m_fireTimer = 1.0f / m_bundleTemplate->getRoundOfFire();
}

// One child with unlimited ammunition makes the whole bundle unlimited. Otherwise the sum is kept
// in 64 bits and capped, so large counts do not wrap to negative.
int FireArmsBundle::getTotalAmmo()
{
    std::int64_t total = 0;
    bool unlimited = false;
    forEachFireArms([&](IObject* child, int) {
        auto* arms = dynamic_cast<FireArms*>(child);
        if (arms == nullptr || unlimited)
            return;
        const int ammo = arms->getTotalAmmo();
        if (ammo == -1)
            unlimited = true;
        else
            total += ammo;
    });
    if (unlimited)
        return -1;
    return static_cast<int>(std::min<std::int64_t>(total, 0x7FFFFFFF));
}

// The bundle has no magazines to show. The list is emptied on each call, so anything a caller put
// in it is gone by the next.
std::vector<int>& FireArmsBundle::getAmmo()
{
    m_ammo.clear();
    return m_ammo;
}

const world::IObjectTemplate* FireArmsBundle::getProjectileTemplate()
{
    const world::IObjectTemplate* first = nullptr;
    bool found = false;
    // Only the first firearm is asked, even if it gives null, so a mixed bundle reports the
    // projectile of its first child.
    forEachFireArms([&](IObject* child, int) {
        if (found)
            return;
        found = true;
        if (auto* arms = dynamic_cast<FireArms*>(child))
            first = arms->getProjectileTemplate();
    });
    return first;
}

Mat4 FireArmsBundle::getFireArmsTransformation()
{
    return getAbsoluteTransformation();
}

Pos3 FireArmsBundle::getFireArmsPosition()
{
    return getAbsolutePosition();
}

// Registers with the firearms present at the time of the call; a child attached later does not get
// the callback.
void FireArmsBundle::addFireCallback(FireArmsCallback* callback)
{
    forEachFireArms([callback](IObject* child, int) {
        if (auto* arms = dynamic_cast<FireArms*>(child))
            arms->addFireCallback(callback);
    });
}

void FireArmsBundle::setFakeFire(bool on)
{
    forEachFireArms([on](IObject* child, int) {
        if (auto* arms = dynamic_cast<FireArms*>(child))
            arms->setFakeFire(on);
    });
}

void FireArmsBundle::setAIDeviation(float deviation)
{
    forEachFireArms([deviation](IObject* child, int) {
        if (auto* arms = dynamic_cast<FireArms*>(child))
            arms->setAIDeviation(deviation);
    });
}

} // namespace kelv::vh::gameobjects
