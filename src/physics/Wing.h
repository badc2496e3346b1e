#pragma once
// A wing: its pitch axis is the flap. Each frame it hands its node the lift
// orientation, in which the flap turns the lift direction only by its share
// of the total lift; damage messages from its armour cut and restore lift.
#include "world/RotationalBundle.h"

namespace kelv::sarn::physics {

class WingTemplate;
class PhysicsWing;

class Wing final : public world::RotationalBundle {
public:
    explicit Wing(WingTemplate* t);

    void handleUpdate(float step, u32 argument) override;
    void handleMessage(world::TemplateMessage message, world::IPlayer* player) override;

    // The lift the wing would give with its flap at the given angle.
    float calculateNeutralLift(const Vec3& velocity, float pitchDegrees, float liftFactor) const;

    float m_regulatorInput = 0.0f; // written by the node's regulator
    float m_wingLift;
    float m_flapLift;

private:
    PhysicsWing* node();
    // Lift kept after critical damage, by the wing's place on the vehicle
    // and the side of the last hit.
    void cutLift();

    // rotationX(angle) * bundle as last made, with what it was made from:
    // a wing at rest asks for the same two turns every step.
    struct Turn {
        float angle = 0.0f;
        Mat4 bundle;
        Mat4 turned;
        bool made = false;
    };
    static const Mat4& turn(Turn& memo, float angle, const Mat4& bundle);

    const WingTemplate* m_wingTemplate;
    bool m_toldNoNode = false;
    Turn m_liftTurn;
    Turn m_flapTurn;
};

static_assert(sizeof(Wing) <= world::c_objectBlockSize);

} // namespace kelv::sarn::physics
