// Names for bots: drawn from the team's first and second names, always one
// that no player has.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/Game.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// How many random draws getRandomNameForTeam() makes before it stops relying on chance.
constexpr int c_candidates = 20;

// Without a player manager no name can be taken, so every name counts as free.
bool nameIsFree(const std::string& name)
{
    return !sarn::world::playerManager || !sarn::world::playerManager->getPlayerFromName(name);
}

// The first free one of base + 1, base + 2... (or base itself first).
std::string firstFreeNumbered(const std::string& base, bool baseFirst, int first)
{
    if (baseFirst && nameIsFree(base))
        return base;
    // The loop has no upper bound; it ends at the first gap, as the players hold only finitely
    // many names.
    for (int n = first;; ++n) {
        std::string name = base + std::to_string(n);
        if (nameIsFree(name))
            return name;
    }
}

std::size_t draw(std::size_t count)
{
    // count must not be zero, as the remainder would be undefined; the caller has already turned
    // empty lists away.
    return static_cast<std::size_t>(std::rand()) % count;
}

} // namespace

void Game::addFirstNameOnTeam(sarn::u32 team, const std::string& name)
{
    if (team == 1 || team == 2)
        m_firstNames[team - 1].push_back(name);
}

void Game::addSecondNameOnTeam(sarn::u32 team, const std::string& name)
{
    if (team == 1 || team == 2)
        m_secondNames[team - 1].push_back(name);
}

std::string Game::getRandomNameForTeam(sarn::u32 team) const
{
    // The team test comes first because it guards the index: teams 1 and 2 use entries 0 and 1.
    // Without usable lists the names run Player, Player2, Player3.
    if ((team != 1 && team != 2) || m_firstNames[team - 1].empty() || m_secondNames[team - 1].empty())
        return firstFreeNumbered("Player", true, 2);
    const auto& first = m_firstNames[team - 1];
    const auto& second = m_secondNames[team - 1];
    // With 5 first and 3 second names there are 3 pairs, so one index is valid in both lists.
    const std::size_t pairs = std::min(first.size(), second.size());
    std::string candidate;
    for (int tries = 0; tries < c_candidates; ++tries) {
        if (m_randomNames) {
            const std::size_t f = draw(first.size());
            candidate = first[f] + " " + second[draw(second.size())];
        } else {
            const std::size_t i = draw(pairs);
            candidate = first[i] + " " + second[i];
        }
        if (nameIsFree(candidate))
            return candidate;
    }
    // Chance can miss a free pair, so in paired mode each pair is tried in order before a number
    // is added.
    if (!m_randomNames) {
        for (std::size_t i = 0; i < pairs; ++i) {
            std::string name = first[i] + " " + second[i];
            if (nameIsFree(name))
                return name;
        }
    }
    // candidate still holds the last draw, which was taken; "A B" becomes "A B1", then "A B2".
    return firstFreeNumbered(candidate, false, 1);
}

void Game::setMaxNameTagDistance(float distance, float scopeDistance)
{
    m_maxNameTagDistance = distance;
    m_maxNameTagDistanceScoop = scopeDistance;
}

} // namespace kelv::vh
