#pragma once
// The AI's named values. Every one is held as a 32-bit signed number, and the
// readers store values that name nothing (a fallback such as -1 or 27), so a
// receiver never assumes that a value is one of the named ones.
//
// Enumerations that belong to a class of a later part of the AI (strategy
// conditions, the status map, strategic objects) sit in a small base here:
// that class derives from it and so answers "StrategyCondition::Compare".
#include <cstdint>
#include <iosfwd>

namespace kelv::vh::ai {

enum InformationType : std::int32_t {
    ITProduction, ITAmmunition, ITRepair, ITUnit, ITAir, ITGround, ITNaval, ITControlpoint, ITRadar,
    ITAirfield, ITTransportation, ITArtillery, ITFixed, ITCover, ITMobile, ITEditors, ITTopography,
    ITUnmanned, ITLowPriority, ITStructure, ITBiological, ITVegetation, ITSoldier, ITObstructedView,
    ITNoTemperature, ITNoRender, ITNoChildRender, ITScaleRender, ITSampling, ITTargetTemperature,
    ITNumberOfTypes
};

enum TemperatureTreeNode : std::int32_t {
    TTNTop, TTNDynamic, TTNStatic, TTNFriendly, TTNHostile, TTNTactical, TTNStrategic,
    TTNFriendGroundAndNaval, TTNHostileGroundAndNaval, TTNFriendArtillery, TTNHostileArtillery,
    TTNFriendGround, TTNFriendNaval, TTNFriendAir, TTNHostileGround, TTNHostileAir, TTNHostileNaval,
    TTNFriendGroundFixed, TTNFriendGroundMobile, TTNFriendNavalFixed, TTNFriendNavalMobile,
    TTNFriendAirFixed, TTNFriendAirMobile, TTNHostileGroundFixed, TTNHostileGroundMobile,
    TTNHostileNavalFixed, TTNHostileNavalMobile, TTNHostileAirFixed, TTNHostileAirMobile,
    TTNDefensivePos, TTNTopography, TTNEditors, TTNFixedWeapons, TTNAirfield, TTNProduction, TTNRadar,
    TTNTransportation, TTNControlPoint, TTNSupplies, TTNSuppliesRepair, TTNSuppliesAmmunition,
    TTNNumberOfNodes
};

// CSTNumberOfTypes is the number of classes and stands for all of them.
enum CombatStrengthType : std::int32_t {
    CSTInfantry, CSTLightArmour, CSTHeavyArmour, CSTNavalArmour, CSTSubmarine, CSTAir, CSTNumberOfTypes
};

enum BotLodLevel : std::int32_t { BLLFull = 0, BLLMedium = 1, BLLLight = 2, BLLNone = 3 };

enum BAPStatementType : std::int32_t {
    BAPSTParallel, BAPSTSerial, BAPSTPlanEnd, BAPSTIf, BAPSTWait, BAPSTWhile, BAPSTAimAt, BAPSTMoveTo,
    BAPSTMoveToDirection, BAPSTMoveToObject, BAPSTTrigger, BAPSTTriggerContinously, BAPSTIdle,
    BAPSTResetControls, BAPSTInfoWrapper, BAPSTAimingWrapper, BAPSTFinishedWrapper, BAPSTWeaponWrapper,
    BAPSTSense, BAPSTLookAt, BAPSTTurn, BAPSTRoll3d, BAPSTSoldierPose, BAPSTUpdateVehicle,
    BAPSTChangeWeapon, BAPSTICChangeVehicle, BAPSTICScout, BAPSTICTurnLock, BAPSTEvaluate,
    BAPSTNotifyBot, BAPSTPhysicsEnable,
    BAPSTNumberOfTypes // 31: names no statement type
};

enum LandingZoneDirection : std::int32_t { LZXMin, LZZMin, LZXMax, LZZMax, LZUndefined };

struct StrategyConditionEnums {
    enum ConditionStrength : std::int32_t {
        Required, RequiredPositive, RequiredNegative, Advisory, AdvisoryPositive, AdvisoryNegative,
        NumberOfStrengths
    };
    enum CompareType : std::int32_t { Crisp, Fuzzy, FuzzySqr, NumberOfCompareTypes };
    enum ConditionSide : std::int32_t { Friendly, Enemy, Both, NumberOfConditionSides };
    enum Compare : std::int32_t {
        Equal, EqualGreater, EqualSmaller, Quotient, QuotientGreater, QuotientSmaller, Difference,
        DifferenceGreater, DifferenceSmaller, NumberOfCompares
    };
    // 3 is the area condition and 4 the base class's own kind; neither has a word.
    enum ConditionType : std::int32_t { Constant, Homogeneous, Heterogeneous, AreaCondition, BaseCondition };
    enum Conditional : std::int32_t {
        Carrier, BattleShip, LCVP, Naval, Bomber, Fighter, AntiAir, Air, Infantery, Artillery, AntiTank,
        HeavyAttack, FastAttack, Security, AverageStrategicStrength, AttackStrategicStrength,
        DefenceStrategicStrength, Ticket, ControlPoint, Time, StartTime, Attacks, Defences,
        NumberOfFriendlyAreas, NumberOfNeutralAreas, NumberOfHostileAreas, Flank, Base, Close, Centre,
        Remote, Route, Bridge, North, West, South, East, FrontFlank, FrontBase, FrontClose, FrontCentre,
        FrontRemote, FrontNeutral, Front, Safe, EnemyObject, UnReachable, UnitConstant,
        NumberOfConditionals
    };
};

struct StatusMapEnums {
    enum Status : std::int32_t { Owned, Hostile, Neutral, Unknown };
};

struct AIStrategicObjectEnums {
    // 0, 21 and 25 have no word; 27 is what the reader gives for any other word.
    enum StrategicObjectType : std::int32_t {
        Flank = 1, Centre, Base, Close, Remote, AirSpawner, LandSpawner, NavalSpawner, SoldierSpawner,
        StrongPoint, ChokePoint, Bridge, AirField, SupplyPoint, Route, ControlPoint, North, West, South,
        East, Front = 22, Safe, Enemy, Neutral = 26, NumberOfObjectTypes = 27
    };
};

// The values' text forms (ai/core/AIStreamOperators.cpp), declared with the
// values so that every file that prints one prints it alike.
std::ostream& operator<<(std::ostream& out, InformationType value);
std::istream& operator>>(std::istream& in, InformationType& value);
std::ostream& operator<<(std::ostream& out, TemperatureTreeNode value);
std::istream& operator>>(std::istream& in, TemperatureTreeNode& value);
std::ostream& operator<<(std::ostream& out, CombatStrengthType value);
std::istream& operator>>(std::istream& in, CombatStrengthType& value);
std::ostream& operator<<(std::ostream& out, BotLodLevel value);
std::istream& operator>>(std::istream& in, BotLodLevel& value);
std::ostream& operator<<(std::ostream& out, BAPStatementType value);
std::istream& operator>>(std::istream& in, BAPStatementType& value);
std::ostream& operator<<(std::ostream& out, LandingZoneDirection value);
std::istream& operator>>(std::istream& in, LandingZoneDirection& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::Conditional value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::Conditional& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::CompareType value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::CompareType& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::Compare value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::Compare& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::ConditionSide value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::ConditionSide& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::ConditionStrength value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::ConditionStrength& value);
std::ostream& operator<<(std::ostream& out, StrategyConditionEnums::ConditionType value);
std::istream& operator>>(std::istream& in, StrategyConditionEnums::ConditionType& value);
std::ostream& operator<<(std::ostream& out, StatusMapEnums::Status value);
std::istream& operator>>(std::istream& in, StatusMapEnums::Status& value);
std::ostream& operator<<(std::ostream& out, AIStrategicObjectEnums::StrategicObjectType value);
std::istream& operator>>(std::istream& in, AIStrategicObjectEnums::StrategicObjectType& value);

} // namespace kelv::vh::ai

namespace kelv::vh::menu {

// The game's radio messages; the AI radio keeps a slot for 0 to 59.
enum RadioMessage : std::int32_t {
    RMNone = 0, RMRoger = 1, RMNegative = 2, RMPickup = 8, RMReinforcement = 9, RMAntitankSupport = 10,
    RMNavalSupport = 11, RMAirSupport = 12, RMArtilleryReady = 13, RMArmorSpotted = 15,
    RMInfantrySpotted = 16, RMUnitSpotted = 17, RMShipSpotted = 18, RMSubmarineSpotted = 19,
    RMAirplaneSpotted = 20, RMScoutSpotted = 21, RMControlPoint1 = 22, RMControlPoint7 = 28,
    RMLocalDefending = 29, RMLocalAttacking = 30, RMLocalRoger = 31, RMLocalNegative = 32,
    RMLocalWait = 36, RMLocalFire = 37, RMLocalHoldFire = 38, RMLocalFireInHole = 39, RMLocalMedic = 40,
    RMLocalTakeCover = 41, RMLocalBailOut = 42, RMLocalCoverMe = 43, RMLocalHoldPosition = 44,
    RMLocalYouTakePoint = 45, RMLocalFallBack = 46, RMLocalStickTogether = 47, RMLocalFollowMe = 48,
    RMLocalGo = 49, RMControlPointAuto = 50, RMLocalGetIn = 51, RMLocalCheckYourSix = 52,
    RMLocalAbandonShip = 53, RMLocalNeedRepairs = 54, RMArtillerySupport = 59,
    RMNumberOfRadioMessages = 60
};

} // namespace kelv::vh::menu
