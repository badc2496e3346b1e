#pragma once
// A firearm as a bot reads and handles it: its ammunition, whether it is
// ready, its heat and barrels, the projectile it fires, and the shots it
// tells the bot of.
#include <string>
#include <vector>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {
class IObjectTemplate;
}

namespace kelv::vh::gameobjects {

class FireArmsCallback;

class IFireArmsState : public sarn::IBase {
public:
    // Not owned; told of each shot until removed.
    virtual void addFireCallback(FireArmsCallback* callback) = 0;
    virtual void removeFireCallback(FireArmsCallback* callback) = 0;

    // Rounds of every magazine, -1 for unlimited.
    virtual int getTotalAmmo() = 0;
    // Round counts; the first is the magazine in use.
    virtual std::vector<int>& getAmmo() = 0;
    virtual int getNumOfMag() const = 0;
    // Adds rounds to the magazines; what it took.
    virtual int reloadAmmo(int rounds) = 0;
    virtual bool isReadyToUse() = 0;
    virtual float getHeat() const = 0;
    virtual bool getHasHeat() const = 0;
    // The extra spread a bot's skill puts on its shots.
    virtual void setAIDeviation(float deviation) = 0;
    virtual void setFakeFire(bool on) = 0;
    virtual bool getFakeFire() const = 0;

    virtual sarn::Mat4 getFireArmsTransformation() = 0;
    virtual sarn::Pos3 getFireArmsPosition() = 0;
    virtual sarn::Vec3 getActiveBarellOffset() = 0;
    // Null before the firearm found its projectile's template.
    virtual const sarn::world::IObjectTemplate* getProjectileTemplate() const = 0;

    // Of the template (a hand-held weapon answers its own reload time apart).
    virtual const std::string& getProjectileTemplateName() const = 0;
    virtual float getVelocity() const = 0;
    virtual float getTemplateReloadTime() const = 0;
    virtual bool getAutoReload() const = 0;
    virtual sarn::Vec3 getProjectilePosition() const = 0;
    virtual int getNumberOfBarrels() const = 0;
    virtual bool getAsynchronyFire() const = 0;

protected:
    ~IFireArmsState() override = default;
};

} // namespace kelv::vh::gameobjects
