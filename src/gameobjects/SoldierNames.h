#pragma once
// Names the soldier's code looks up as content files carry them.
namespace kelv::vh::gameobjects::soldier_names {

// The bone below which a half-body seat freezes the legs.
constexpr const char* c_pelvisBone = "Bip01 Pelvis";
constexpr const char* c_spineBone = "Bip01 Spine";
constexpr const char* c_headBone = "Bip01 Head";
constexpr const char* c_rightHandBone = "Bip01 R Hand";
// The child part the soldier opens when it jumps; matched exactly.
constexpr const char* c_parachuteTemplate = "Parachute";
constexpr const char* c_stopDummyState = "StopDummyState";

// The animation states the soldier asks for by name as it plays: a missing
// one is a warning each time. The lower body's state, then the upper's.
struct StatePair {
    const char* lower;
    const char* upper;
};
constexpr StatePair c_standToCrouch{"Lb_StandToCrouch", "Ub_StandToCrouch"};
constexpr StatePair c_lieToCrouch{"Lb_LieToCrouch", "Ub_LieToCrouch"};
constexpr StatePair c_crouchToLie{"Lb_CrouchToLie", "Ub_CrouchToLie"};
constexpr StatePair c_lieToStand{"Lb_LieToStand", "Ub_LieToStand"};
constexpr StatePair c_runStandToLie{"Lb_RunStandToLie", "Ub_RunStandToLie"};
constexpr StatePair c_standToLie{"Lb_StandToLie", "Ub_StandToLie"};
constexpr StatePair c_climbLadder{"Lb_ClimbLadder1", "Ub_ClimbLadder1"};
constexpr StatePair c_startSwim{"Lb_StartSwim", "Ub_StartSwim"};
constexpr StatePair c_endSwim{"Lb_EndSwim", "Ub_EndSwim"};
constexpr StatePair c_dieHitGround{"Lb_DieHitGround", "Ub_DieHitGround"};
constexpr StatePair c_parachuteOpen{"Lb_ParachuteOpen", "Ub_ParachuteOpen"};
constexpr StatePair c_parachuteHitGround{"Lb_ParachuteHitGround", "Ub_ParachuteHitGround"};
constexpr StatePair c_parachuteDeadHitGround{"Lb_ParachuteDeadHitGround", "Ub_ParachuteDeadHitGround"};
constexpr StatePair c_explosionForward{"Lb_ExplosionForward", "Ub_ExplosionForward"};
constexpr StatePair c_explosionBackward{"Lb_ExplosionBackward", "Ub_ExplosionBackward"};
constexpr StatePair c_landStanding{"Lb_Stand", "Ub_StandAim"};
constexpr StatePair c_explosionLandFrontSurvive{"Lb_ExplosionLandFrontSurvive", "Ub_ExplosionLandFrontSurvive"};
constexpr StatePair c_explosionLandBackSurvive{"Lb_ExplosionLandBackSurvive", "Ub_ExplosionLandBackSurvive"};
constexpr StatePair c_explosionLandFront{"Lb_ExplosionLandFront", "Ub_ExplosionLandFront"};
constexpr StatePair c_explosionLandBack{"Lb_ExplosionLandBack", "Ub_ExplosionLandBack"};
constexpr StatePair c_explosionBounceBack{"Lb_ExplosionBounceBack", "Ub_ExplosionBounceBack"};
constexpr StatePair c_explosionBounceFront{"Lb_ExplosionBounceFront", "Ub_ExplosionBounceFront"};
constexpr StatePair c_pairStates[] = {
    c_standToCrouch,        c_lieToCrouch,        c_crouchToLie,
    c_lieToStand,           c_runStandToLie,      c_standToLie,
    c_climbLadder,          c_startSwim,          c_endSwim,
    c_dieHitGround,         c_parachuteOpen,      c_parachuteHitGround,
    c_parachuteDeadHitGround, c_explosionForward, c_explosionBackward,
    c_landStanding,         c_explosionLandFrontSurvive, c_explosionLandBackSurvive,
    c_explosionLandFront,   c_explosionLandBack,  c_explosionBounceBack,
    c_explosionBounceFront,
};
// The upper body's own.
constexpr const char* c_dieInVehicleState = "Ub_DieInVehicle";
constexpr const char* c_fireState = "Ub_Fire";
constexpr const char* c_lieFireState = "Ub_LieFire";
constexpr const char* c_standReloadState = "Ub_StandReload";
constexpr const char* c_lieReloadState = "Ub_LieReload";
constexpr const char* c_standEjectClipState = "Ub_StandEjectClip";
constexpr const char* c_lieEjectClipState = "Ub_LieEjectClip";
constexpr const char* c_upperStates[] = {
    c_dieInVehicleState,  c_fireState,          c_lieFireState,      c_standReloadState,
    c_lieReloadState,     c_standEjectClipState, c_lieEjectClipState,
};
// Raising an item: the stance's prefix followed by the item's template name.
constexpr const char* c_standRaisePrefix = "Ub_StandRaiseWeapon";
constexpr const char* c_crouchRaisePrefix = "Ub_CrouchRaiseWeapon";
constexpr const char* c_lieRaisePrefix = "Ub_LieRaiseWeapon";
constexpr const char* c_raisePrefixes[] = {c_standRaisePrefix, c_crouchRaisePrefix, c_lieRaisePrefix};

} // namespace kelv::vh::gameobjects::soldier_names
