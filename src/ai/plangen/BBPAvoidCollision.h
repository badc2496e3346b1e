#pragma once
// What the avoidance plans share: per bot the object to avoid, the relative
// velocity, the time until contact and the contact offset the avoid
// behaviour predicted; a new plan on every request while the bot is
// initiated; and the values every avoidance plan reads of the two objects.
#include <cstdint>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::vh::ai {

class BotMain;
class Information;

class BBPAvoidCollisionBase : public BBPAvoidCollision {
public:
    void init(Bot* bot, const sarn::Vec3& contact, unsigned handle, const sarn::Vec3& relativeVelocity,
              float time) override;

    unsigned getObstacle(Bot* bot);
    sarn::Vec3 getRelativeVelocity(Bot* bot);
    float getTimeToContact(Bot* bot);

protected:
    BBPAvoidCollisionBase();
    // Each kind keeps as much of the contact offset as it uses.
    virtual void storeContact(std::size_t slot, const sarn::Vec3& contact) = 0;

    // Every request drops the bot's plan and clears its debugger and
    // variables; null when there is nothing to build for.
    BotMain* prologue(Bot* bot);

    // The two objects, in the ground plane (x, z).
    struct Sight {
        Information* vehicle = nullptr;
        Information* obstacle = nullptr;
        int vehicleNumber = -1;
        float maxSpeed = 0.0f;
        std::uint64_t driveControls = 0;
        sarn::Vec2 P, Q; // positions
        sarn::Vec2 v;    // the vehicle's velocity
        sarn::Vec2 o;    // the obstacle's, of unit length or zero
        sarn::Mat4 transformation;
        float timeToContact = 0.0f;
    };
    // False when the obstacle is gone or not mobile, or the vehicle lacks
    // its motion or templates.
    bool look(Bot* bot, Sight& out);

private:
    std::vector<unsigned> m_obstacle;
    std::vector<sarn::Vec3> m_relativeVelocity;
    std::vector<float> m_timeToContact;
};

} // namespace kelv::vh::ai
