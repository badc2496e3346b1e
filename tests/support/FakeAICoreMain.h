/*
 * Reports an initialised, enabled AI whose one working part is a small table of strategic AIs
 * indexed by side. Bots that ask for a side's strategic AI or its notices both end at that table,
 * and the remaining calls return fixed values or have no effect.
 */
#pragma once
// The AI main object as a bot reaches it: only the sides' strategic AIs,
// which the test hands in; everything else does nothing.
#include "ai/core/IAIMain.h"
#include "ai/strategy/ISAI.h"

namespace vhtest {

class FakeAICoreMain : public kelv::vh::ai::core::IAIMain {
public:
    using IPlayer = kelv::sarn::world::IPlayer;

    bool activateBot(IPlayer*, int, const std::string&) override { return false; }
    bool deactivateBot(int&, int) override { return false; }
    bool deactivateBot(int) override { return false; }
    bool isInitialised() const override { return true; }
    void resetGameTime() override {}
    void tick(float) override {}
    bool action() override { return true; }
    bool getSAIEnable() const override { return true; }
    // Sides other than 1 and 2 give null, which also keeps the index inside the array. A valid
    // side gives null until the test sets its slot.
    kelv::vh::ai::ISAI* getSAI(int side) const override { return side == 1 || side == 2 ? sai[side] : nullptr; }
    kelv::vh::ai::core::IBotNotices* getBotNotices(int side) const override { return getSAI(side); }
    bool isDrawEnabled() const override { return false; }
    bool isRenderStatsEnabled() const override { return false; }
    void updateAIObject(kelv::vh::ai::IAIObject*) override {}
    void reset() override {}
    bool resetLevel() override { return true; }
    void queueSoundEffect(const kelv::sarn::Pos3&, int, int) override {}
    void playSoundEffects(const double&) override {}
    void setAISystemQuotient(const double&) override {}
    double getAISystemQuotient() const override { return 0.0; }
    void setPlayerExitedVehicle(kelv::vh::ai::IAIObject*) override {}

    // Three slots let the side number be the index; slot 0 is not reachable through getSAI. The
    // pointers are not owned.
    kelv::vh::ai::ISAI* sai[3] = {};
};

} // namespace vhtest
