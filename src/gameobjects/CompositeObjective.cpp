#include "gameobjects/CompositeObjective.h"

#include <string>

#include "base/Debug.h"
#include "gameobjects/CompositeObjectiveTemplate.h"
#include "gameobjects/ObjectiveManager.h"

namespace kelv::vh::gameobjects {

namespace {

// Composites that name each other would recurse without end; content deeper
// than this is cut off with one warning per template.
constexpr int c_maxNesting = 32;
int g_nesting = 0;

struct Nested {
    Nested() { ++g_nesting; }
    ~Nested() { --g_nesting; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
};

} // namespace

bool CompositeObjective::tooDeep()
{
    if (g_nesting < c_maxNesting)
        return false;
    const auto* t = static_cast<const CompositeObjectiveTemplate*>(objectiveTemplate());
    if (!t->m_nestingReported) {
        t->m_nestingReported = true;
        sarn::Debug(sarn::c_DTWarning) << t->getName() << ": composite objectives nest too deep or name each other";
    }
    return true;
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
    Objective::reset();
    if (tooDeep())
        return;
    const Nested nested;
    for (Objective* child : children())
        if (child)
            child->reset();
}

float CompositeObjective::getCompletion()
{
    float sum = 0.0f;
    int count = 0;
    if (tooDeep())
        return m_completion = 0.0f;
    const Nested nested;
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
