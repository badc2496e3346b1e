#pragma once
// A numbered spawn group: a team, a position and the team spawn points that
// joined it. The manager owns it and keys it by its number.
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "rules/IVHSpawnPointManager.h"

namespace kelv::sarn::world {
class ISpawnPoint;
}

namespace kelv::vh::rules {

class VHSpawnGroup : public IVHSpawnGroup {
public:
    int getTeam() const override { return m_team; }
    void setTeam(int team) override;
    bool getEnableToChangeTeam() const override { return m_enableToChangeTeam; }
    // On a client only the active flag counts.
    bool getActive(bool isAI) const override;
    sarn::world::IObject* getSpawnPoint(bool isAI) override;

    // On the server a dirty position is recomputed first.
    const sarn::Vec3& getPos() override;
    bool getOnlyForHuman() const override { return m_onlyForHuman; }
    void setPos(const sarn::Vec3& position) { m_position = position; }
    void addSpawnPoint(sarn::world::ISpawnPoint* point);
    // True when the group held the point; only then is the position dirty.
    bool removeSpawnPoint(const sarn::world::ISpawnPoint* point);
    // The average of the points not below critically damaged armour.
    void calcNewPos();
    void makePositionDirty() { m_positionDirty = true; }
    bool hasPoints() const { return !m_points.empty(); }
    const std::vector<sarn::world::ISpawnPoint*>& getPoints() const { return m_points; }

    int m_team = -1;
    sarn::Vec3 m_position{0.0f, 0.0f, 0.0f};
    std::string m_icon;
    bool m_active = true;
    bool m_enableToChangeTeam = true;
    bool m_onlyForAI = false;
    bool m_onlyForHuman = false;

private:
    std::vector<sarn::world::ISpawnPoint*> m_points; // not owned
    bool m_positionDirty = true;
};

// Whether the global game answers as the game server.
bool onGameServer();

} // namespace kelv::vh::rules
