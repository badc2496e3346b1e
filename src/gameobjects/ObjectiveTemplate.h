#pragma once
// The base of the objective templates: the delay between being met and being
// accomplished, the side the objective belongs to and a display name. None
// of them is written back; the script lines are the simple object's.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

// A class-wide pair of completion message keys, team 1 then team 2. The
// first template of the class made puts in the class's defaults; a key set
// after that stays.
class CompletionKeys {
public:
    void initiate(const char* team1, const char* team2);
    // Empty for a team other than 1 or 2.
    const std::string& get(int team) const;
    // A team other than 1 or 2 changes nothing but a Warning.
    void set(const std::string& key, int team);

private:
    std::string m_keys[2];
    bool m_initiated = false;
};

// The keys of one concrete template class and the class-wide setter.
template <class Self>
struct ClassCompletionKeys {
    static void setObjectiveCompletetionString1(const std::string& key, int team)
    {
        m_objectiveCompletetionString1.set(key, team);
    }
    static inline CompletionKeys m_objectiveCompletetionString1;
};

class ObjectiveTemplate : public sarn::world::SimpleObjectTemplate {
public:
    u32 getClassID() const override { return CID_ObjectiveTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;

    virtual const std::string& getObjectiveCompletetionString1(int team) const = 0;

    // Not finite is refused; a negative delay is taken as it is.
    void setObjectiveDelay(float seconds);
    float getObjectiveDelay() const { return m_delay; }
    // Teams 0 to 2.
    void setTeam(int team);
    int getTeam() const { return m_team; }
    void setObjectiveName(const std::string& name) { m_name = name; }
    const std::string& getObjectiveName() const { return m_name; }

    // Faults of the content met in play are reported once per template.
    mutable bool m_networkableReported = false;

protected:
    ~ObjectiveTemplate() override = default;

private:
    float m_delay = 0.0f;
    int m_team = 1;
    std::string m_name;
};

} // namespace kelv::vh::gameobjects
