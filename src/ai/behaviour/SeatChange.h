#pragma once
// What the landing craft's and the teleport's change behaviours share: they
// choose only among the places of the bot's own vehicle, weigh each by a
// place factor of where the bot sits now, and either move the bot to a
// better seat or hand it to their plan to get off (or be taken on).
#include "ai/behaviour/BehaviourBase.h"
#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BotMain;
class Information;

class SeatChange : public BehaviourBase {
protected:
    // Where the bot sits: the driver's place, a seat with the driver's place
    // taken, or a seat of a free vehicle on water, ground or in the air.
    enum Place { Driver, SeatTaken, SeatNaval, SeatGround, SeatAir };

    // One evaluation's view of the bot's vehicle; false when it has none.
    struct Ride {
        BotMain* bot = nullptr;
        Information* cur = nullptr;
        unsigned curHandle = 0;
        Information* primary = nullptr;
        unsigned primaryHandle = 0;
        Place place = Driver;
        float radio = 1.0f;
        float orderFactor = 1.0f;
        float fireWeight = 0.5f;
        float moveWeight = 0.5f;
        const float* enemyStrengths = nullptr;
        const float* enemyTypes = nullptr;
        int side = 0;
        // The best place so far (a later one must score more), and staying.
        float best = 0.0f;
        unsigned bestHandle = 0;
        float stay = 0.0f;
        // The vehicle urgency of a place for the bot.
        float score(Information* position, bool checkOccupied) const;
        void offer(float u, unsigned handle)
        {
            if (u > best) {
                best = u;
                bestHandle = handle;
            }
        }
    };

    explicit SeatChange(const BehaviourArguments& arguments);

    // A full evaluation's start: false, with the change dropped, when there
    // is nothing to weigh (a cheap evaluation, no plan, no vehicle).
    bool begin(Bot* bot, bool fullEvaluation, int& i, Ride& out);
    bool ride(Bot* bot, BotMain* owner, Ride& out) const;
    // A partial evaluation keeps the choice; a full one forgets it.
    void clear(Bot* bot, int i, bool forget);
    void chooseSeat(Bot* bot, int i, unsigned seat);
    void handOver(Bot* bot, int i, unsigned handle);
    // Half the best, against staying when staying is worth anything.
    static float ratio(float best, float stay);
    // A team mate asked for the vehicle the bot is in.
    static bool requested(BotMain* owner);

private:
    virtual void init(unsigned target, bool flag, Bot* bot) = 0;
};

// A seat change served by a plan of that family only.
template <class Family>
class SeatChangeOf : public SeatChange {
protected:
    explicit SeatChangeOf(const BehaviourArguments& arguments) : SeatChange(arguments)
    {
        if (dynamic_cast<Family*>(m_planGenerator.get()) == nullptr)
            m_planGenerator.reset();
    }

private:
    void init(unsigned target, bool flag, Bot* bot) override
    {
        static_cast<Family*>(m_planGenerator.get())->init(target, flag, bot);
    }
};

} // namespace kelv::vh::ai
