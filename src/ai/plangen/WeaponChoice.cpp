/*
 * Picks a weapon by index in one pass over a bot's list. Each chooser drops entries without a
 * usable template, then those with no positive strength against the target, and answers -1 when
 * nothing is left. One puts range before strength, one weighs strength alone under a mask of
 * permitted kinds, and one stops at the first thrown weapon that qualifies.
 */
#include "ai/plangen/WeaponChoice.h"

#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Weapon.h"

namespace kelv::vh::ai {

namespace {

// The template of a weapon that may be chosen at all, else null.
const WeaponTemplate* usable(Weapon* weapon)
{
    if (weapon == nullptr || weapon->getAmmo() == 0)
        return nullptr;
    return weapon->getWeaponTemplate();
}

} // namespace

int choseWeapon(const std::vector<Weapon*>& weapons, int preferred, float distance, int strengthType,
                bool excludeIndirect, bool healing)
{
    int best = -1;
    int score = 0;
    bool inRangeFound = false;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const WeaponTemplate* t = usable(weapons[i]);
        if (t == nullptr || t->getHealing() != healing || (excludeIndirect && t->m_indirect))
            continue;
        const int v = t->getStrength(strengthType);
        if (v <= 0)
            continue;
        const bool inRange = t->m_minRange < distance && distance < t->m_maxRange;
        bool take = false;
        if (inRange) {
            // The flag must be read before it is set: the first weapon in range then replaces
            // whatever is held, so strength 2 in range displaces 9 out of range, and later weapons
            // out of range no longer compete.
            take = !inRangeFound || v >= score;
            inRangeFound = true;
        } else {
            take = !inRangeFound && v > score;
        }
        if (!take)
            continue;
        best = static_cast<int>(i);
        score = best == preferred ? v * 3 : v;
    }
    return best;
}

int choseWeaponDistanceIndependent(int preferred, int strengthType, const std::vector<Weapon*>& weapons,
                                   unsigned allow)
{
    int best = -1;
    int score = 0;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const WeaponTemplate* t = usable(weapons[i]);
        if (t == nullptr)
            continue;
        // A healing weapon needs this bit and the one for its kind of fire below, so WCAHealing
        // alone admits nothing.
        if (t->getHealing() && (allow & WCAHealing) == 0)
            continue;
        if ((allow & (t->m_indirect ? WCAIndirect : WCADirect)) == 0)
            continue;
        const int v = t->getStrength(strengthType);
        if (v <= 0)
            continue;
        // A preferred weapon of strength 4 scores 12 and beats a rival's 11.
        const int s = static_cast<int>(i) == preferred ? 3 * v : v;
        if (s > score) {
            score = s;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int soldier_choseThrownWeapon(const std::vector<Weapon*>& weapons, int, float distance, int strengthType)
{
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const WeaponTemplate* t = usable(weapons[i]);
        if (t != nullptr && t->getIsThrown() && t->getStrength(strengthType) > 0 && t->m_minRange <= distance)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace kelv::vh::ai
