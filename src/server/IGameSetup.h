#pragma once
// What the game object asks of the start-up object: the settings scripts,
// the level's archives, the hosting mode, the priority daemon, the camera
// places before spawning and the event log. The start-up object answers it;
// tests install a fake.
#include <string>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::vh {

class IEventLogger;

// One map of the rotation as clients are told of it.
struct MapListEntry {
    std::string level;
    int gamePlayMode = 2;
    std::string mod;
};

class IGameSetup {
public:
    virtual ~IGameSetup() = default;
    // Resets the admin settings, then runs "Settings/AdminSettings.con".
    virtual void loadAdminSettings() = 0;
    // Mounts the base mod's, the level's and the running mod's archives.
    virtual void loadArchives(const std::string& mapId) = 0;
    virtual std::string getMapId() const = 0;
    // 0 until a hosted game starts, then 2.
    virtual int getGameMode() const = 0;
    // The path from which a settings file is read.
    virtual std::string getValidLoadSettingsDir(const std::string& file) const = 0;
    virtual bool usePriorityDaemon() const = 0;
    virtual void requestPlayPriority() const = 0;
    // Team 1 or 2; other values are clamped to those.
    virtual const sarn::Pos3& getBeforeSpawnCameraPosition(int team) const = 0;
    // Null while event logging is off.
    virtual IEventLogger* getEventLogger() const = 0;

    // What a joining client is told, and how far players see.
    virtual std::vector<MapListEntry> getMapListEntries() const = 0;
    virtual int getServerWelcomeMessageCount() const = 0;
    virtual std::string getServerWelcomeMessage(int line) const = 0;
    virtual bool getServerCrossHairCenterPoint() const = 0;
    virtual float getViewDistance() const = 0;
};

// Null until the start-up object installs itself.
inline IGameSetup* gameSetup = nullptr;

} // namespace kelv::vh
