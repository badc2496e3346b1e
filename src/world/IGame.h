#pragma once
// What world objects ask of the game object: whether the level is an AI
// level, removal of an object from the world, and the game's handling of
// collisions between objects.
#include <map>
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/GameStatus.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh {

class IGame : public sarn::IBase {
public:
    virtual bool getIsAiLevel() const = 0;
    virtual GameStatus getGameStatus() const = 0;
    // The object's deferred removal from the world.
    virtual void destroyObject(sarn::world::IObject* object) = 0;
    virtual void handleCollision(sarn::world::IObject* a, sarn::world::IObject* b, const sarn::Vec3& speed,
                                 const sarn::Vec3& second, const sarn::Vec3& relativePosition, int firstIndex,
                                 int secondIndex) = 0;
    virtual void handleCollisionForProjectile(sarn::world::IObject* a, sarn::world::IObject* b,
                                              const sarn::Vec3& speed, const sarn::Vec3& second,
                                              const sarn::Vec3& relativePosition, int firstIndex,
                                              int secondIndex) = 0;
    // Keeps the object once in the list of scout cameras.
    virtual void placeScoutCamera(sarn::world::IObject* camera) = 0;
    // Takes the object off that list; nothing when it is not there.
    virtual void removeScoutCamera(sarn::world::IObject* camera) = 0;
    // The index of the tick's input; shots of one tick seed their recoil with it.
    virtual int getCurrentInputIndex() const = 0;
    // The running level's folder; empty when no level runs.
    virtual const std::string& getGameLevelPath() const = 0;
    // Kit number to kit template name.
    virtual const std::map<int, std::string>& getKitNames() const = 0;

protected:
    ~IGame() override = default;
};

// The game object; on a server it answers IID_IGameServer. Null until the
// game exists.
inline sarn::IBase* game = nullptr;

} // namespace kelv::vh
