#pragma once
// The level's landing zones: made by script, found by id and by name (the
// first zone of a name), one of them active for the zone commands, listed
// as text, and asked whether a position lies in one. The one manager lives
// for the whole run; the AI's shutdown deletes its zones.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAILandingZone.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/ILandingZones.h"

namespace kelv::vh::ai {

class AILandingZoneManager : public ILandingZones, public IAILandingZones {
public:
    AILandingZoneManager();
    ~AILandingZoneManager() override;
    AILandingZoneManager(const AILandingZoneManager&) = delete;
    AILandingZoneManager& operator=(const AILandingZoneManager&) = delete;

    // Null, with a "Warning", for a name that would not read back as one word of a script.
    AILandingZone* createLandingZone(const std::string& name, const sarn::Pos2& corner1, const sarn::Pos2& corner2,
                                     LandingZoneDirection direction);
    std::string activeZone() const;
    std::string activeZone(int index);
    std::string activeZone(const std::string& name);
    AILandingZone* getActiveZone() const { return m_active; }
    AILandingZone* getAILandingZone(int index) const;
    AILandingZone* getAILandingZone(const std::string& name) override;
    bool isInsideLandingZone(const sarn::Pos3& p) const override;
    bool isInsideLandingZone(const sarn::Pos3& p, AILandingZone*& zone) const;
    // A line per zone: name, minimum corner, maximum corner, direction number.
    std::string listZones() const;
    virtual bool reset();

    static inline AILandingZoneManager* m_instance = nullptr;

private:
    std::map<std::string, AILandingZone*> m_byName;
    std::vector<std::unique_ptr<AILandingZone>> m_zones;
    AILandingZone* m_active = nullptr;
    std::string m_noZone = "No valid zone is active";
};

} // namespace kelv::vh::ai
