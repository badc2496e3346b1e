#pragma once
// Fire for bots that fight along the ground, soldiers and ground vehicles:
// each full evaluation scores every spotted enemy, keeps the previous target
// unless a clearly better one turns up, and hands the target and a weapon
// hint to the fire plan; the urgency grows with the best score and with the
// fire calls the bot hears. Between full evaluations it only keeps or drops
// its target. A target the infantry plan failed to aim at is passed over
// for a while unless the two are moving.
#include <map>
#include <vector>

#include "ai/behaviour/BehaviourBase.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/ResponseCurves.h"

namespace kelv::vh::ai {

class BotMain;
class IAIObject;
class Information;
class IPIArmament;
class IPIMobile;
class IPIUnit;
struct BotSpottedObject;

class BBFire : public BehaviourBase, public FireFeedbackSource {
public:
    static constexpr float c_feedbackHold = 20.0f;  // seconds a stamped target is passed over
    static constexpr float c_feedbackPurge = 60.0f; // seconds between purges of stale records
    static constexpr float c_keepOldTarget = 1.2f;

    explicit BBFire(const BehaviourArguments& arguments);
    ~BBFire() override;

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    BBPFeedback* getBBPFeedback(unsigned handle) override;
    virtual void initializeGenerator(BotMain* bot, int weapon, bool first, bool second);

    // 1 + 1.012 (2x - 0.95)^21: almost always 1, sometimes about 0.66,
    // rarely up to about 3.8.
    static float modifiedSoftStepFunc(float x);
    // One step of the engine's generator from the seed, as a value in (0, 1].
    static float noiseDraw(unsigned seed, int& state);

    std::size_t getFeedbackCount() const { return m_feedback.size(); }
    int getWeaponChoice(Bot* bot) const;

    // What one full evaluation reads once.
    struct Context {
        BotMain* bot = nullptr;
        int botId = 0;
        int side = 0;
        float t = 0.0f;
        Information* own = nullptr;
        unsigned ownHandle = 0;
        IPIUnit* ownUnit = nullptr;
        IPIMobile* ownMobile = nullptr;
        IPIArmament* armament = nullptr;
        IAIObject* ownObject = nullptr;
        int ownType = 0;
        int soldierType = -1; // -1: no exposed soldier
        sarn::Pos3 ownPos;
        sarn::Vec3 forward;
        int vehicleNumber = -1; // the bot's own pathfinding vehicle
        bool mobile = false;
        bool flying = false;
        float ownMaxSpeed = 0.0f;
        sarn::Vec3 ownSpeed;
        const float* armour = nullptr;
        bool hasOrderedArea = false;
        int orderedArea = -1;
        float botAreaFactor = 1.0f;
        float harmless = 0.0f;
        bool ordered = false; // it takes orders for this behaviour
        const std::list<unsigned>* orders = nullptr;
        std::size_t orderedFound = 0;
    };

    // The candidate's score, or false when it is dropped; weapon gets its
    // best slot.
    bool scoreCandidate(Context& c, const BotSpottedObject& seen, Information* target, float& score, int& weapon);
    // False when the bot's own equipment lacks what scoring reads; a kind
    // that weighs no strengths of its own needs no unit plug-in.
    bool setUpContext(Context& c, BotMain* bot, Information* own, bool needsUnit = true);

protected:
    // The best weapon against a strength type: its slot and term, and the
    // reach of every filled slot. Without a sighting no shot has missed.
    struct WeaponPick {
        float best = 0.0f;
        int slot = -1;
        float maxRange = 0.0f;
    };
    // A weapon whose minimum range is above minRangeAt scores nothing; a
    // negative distance tests no minimum range.
    static WeaponPick pickWeapon(IPIArmament* armament, int type, const BotSpottedObject* seen,
                                 float minRangeAt = -1.0f);
    // An enemy worth scoring: alive, of the other side, neither low priority,
    // vegetation nor cold, and not held back by its feedback record.
    bool eligibleTarget(Context& c, unsigned h, Information* target);
    static bool liveEnemy(const Context& c, Information* target);
    // The speed term when no air rule settles it: 1 for a target that cannot
    // move, less the faster it goes, a quarter out of reach and less still
    // when it is faster than the bot and pulls away.
    static float pursuitFactor(const Context& c, float d, float maxR, const sarn::Vec3& dir, const sarn::Vec3& tv,
                               bool targetMoves, IAIObject* targetObject);
    // The speed term of the heavier kinds: a ground shooter takes an aircraft
    // in full with anti-aircraft arms well in reach, and not at all without
    // them beyond half its reach or faster than 15; else the pursuit term.
    static float hitFactor(const Context& c, bool airTarget, float d, float maxR, const sarn::Vec3& dir,
                           const sarn::Vec3& tv, bool targetMoves, IAIObject* targetObject);
    // A target beyond 0.89 of the reach stays only for a bot that moves and
    // cannot drive where it stands.
    static bool beyondReachKept(const Context& c, Information* target);
    // Whether the world stands between the bot's camera and the seen point;
    // byDetail tests coarsely for a bot not in full detail.
    bool lineOfFireBlocked(Context& c, const BotSpottedObject& seen, Information* target, IPIMobile* pm,
                           bool byDetail = true);
    // The distance from the bot, at least 0.5, and the offset over it.
    static float aim(const Context& c, const sarn::Pos3& at, sarn::Vec3& dir);
    static float maxSpeedOf(IAIObject* object);
    // The strength type, -1 without a physical plug-in or outside the tables.
    static int strengthTypeOf(Information* information);
    // Drops stale feedback records at most once a minute.
    void purgeFeedback(float t);
    // The cheap road: keeps the target while it lives.
    void cheapUpdate(Bot* bot, BotMain* owner, int i);

    // The order weight of a handle while the bot takes orders for this behaviour.
    float orderWeight(Context& c, unsigned handle) const;
    void dropTarget(Bot* bot, BotMain* owner, int i);

    std::vector<int> m_weaponChoice;
    float m_lastFeedbackPurge = 0.0f;
    std::map<unsigned, BBPFeedback> m_feedback;
    int m_noiseSeed = 1973272912;
    CustomCurve m_noiseCurve;
    std::vector<IAIObject*> m_lineIgnore; // the two objects a line of fire passes
};

// The same behaviour on the infantry fire plan.
class BBFireInfantery final : public BBFire {
public:
    using BBFire::BBFire;
    void initializeGenerator(BotMain* bot, int weapon, bool first, bool second) override
    {
        BBFire::initializeGenerator(bot, weapon, first, second);
    }
};

} // namespace kelv::vh::ai
