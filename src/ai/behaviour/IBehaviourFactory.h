#pragma once
// How the behaviour manager's create functions make the behaviour classes:
// one kind per class, with the arguments each class's constructor takes.
// The behaviours provide it; without it no behaviour is made.
#include <cstdint>
#include <list>

namespace kelv::vh::ai {

class BotBehaviour;
class PlanGenerator;
class UrgeCurve;

enum class BehaviourKind {
    Avoid, MoveTo, MoveToFixed, MedicAssist, Idle, Scout, Fire, Fire3d, FireInfantery, FireUnarmed,
    FireLargeBore, FireGuided, FireArtilleryDriver, Roam, TakeCover, TakeCoverInfantry, TakeCover3d, BailOut,
    Change, ChangeLandingCraft, ChangeTeleport
};

// What a constructor is handed; a kind takes only what its constructor
// names (the fixed move and the unarmed fire only id and group).
struct BehaviourArguments {
    std::uint8_t id = 0;
    std::uint8_t group = 0;
    PlanGenerator* generator = nullptr; // the behaviour owns it
    bool sharedGenerator = false;       // unless the behaviour it serves inside owns it
    std::list<std::uint8_t> bits;      // the player-input channels it uses
    UrgeCurve* curve = nullptr;
    float* weights = nullptr; // shared
    bool largeBoreFlag = false;
};

class IBehaviourFactory {
public:
    virtual ~IBehaviourFactory() = default;
    // A new behaviour, owned by the caller; null when the kind cannot be made.
    virtual BotBehaviour* make(BehaviourKind kind, const BehaviourArguments& arguments) = 0;
};

} // namespace kelv::vh::ai
