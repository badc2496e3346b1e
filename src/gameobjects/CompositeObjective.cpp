#include "gameobjects/CompositeObjective.h"

#include <algorithm>
#include <string>

#include "base/Debug.h"
#include "gameobjects/CompositeObjectiveTemplate.h"
#include "gameobjects/ObjectiveManager.h"

namespace kelv::vh::gameobjects {

namespace {

// Composites that name each other, or name one child more than once, would
// recurse without end or branch out past any depth bound (two names of
// itself make 2^32 visits at depth 32). One walk therefore enters each
// composite once: one met again gives what it has, and a composite on its
// own path or deeper than c_maxNesting is cut off with one warning per
// template.
constexpr std::size_t c_maxNesting = 32;
std::vector<const CompositeObjective*> g_path;    // the walk's composites, outermost first
std::vector<const CompositeObjective*> g_entered; // every composite the walk has entered

bool holds(const std::vector<const CompositeObjective*>& list, const CompositeObjective* o)
{
    return std::find(list.begin(), list.end(), o) != list.end();
}

} // namespace

CompositeObjective::Walk::Walk(CompositeObjective& objective)
{
    if (holds(g_path, &objective) || g_path.size() >= c_maxNesting) {
        objective.reportNesting();
        return;
    }
    if (holds(g_entered, &objective))
        return;
    g_path.push_back(&objective);
    g_entered.push_back(&objective);
    m_entered = true;
}

CompositeObjective::Walk::~Walk()
{
    if (!m_entered)
        return;
    g_path.pop_back();
    if (g_path.empty())
        g_entered.clear();
}

void CompositeObjective::reportNesting() const
{
    const auto* t = static_cast<const CompositeObjectiveTemplate*>(objectiveTemplate());
    if (!t->m_nestingReported) {
        t->m_nestingReported = true;
        sarn::Debug(sarn::c_DTWarning) << t->getName() << ": composite objectives nest too deep or name each other";
    }
}

CompositeObjective::CompositeObjective(CompositeObjectiveTemplate* t) : Objective(t) {}

std::vector<Objective*> CompositeObjective::children() const
{
    const std::vector<std::string> names = static_cast<const CompositeObjectiveTemplate*>(objectiveTemplate())->getChildren();
    std::vector<Objective*> found;
    found.reserve(names.size());
    for (const std::string& name : names)
        found.push_back(ObjectiveManager::getObjectiveFromSpawner(ObjectiveManager::getObjectiveSpawnerFromName(name)));
    return found;
}

void CompositeObjective::reset()
{
    const Walk walk(*this);
    if (!walk.entered())
        return;
    Objective::reset();
    for (Objective* child : children())
        if (child)
            child->reset();
}

float CompositeObjective::getCompletion()
{
    const Walk walk(*this);
    if (!walk.entered())
        return m_completion;
    float sum = 0.0f;
    int count = 0;
    for (Objective* child : children())
        if (child) {
            sum += child->getCompletion();
            ++count;
        }
    m_completion = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    return m_completion;
}

void CompositeObjective::triggerImmediateAward()
{
    teamAward(&Award::giveVocal, 0);
}

void CompositeObjective::triggerAward()
{
    teamAward(&Award::give, 0);
}

} // namespace kelv::vh::gameobjects
