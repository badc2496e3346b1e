#pragma once
// A bot's morale: its present morale falls in one of a profile's levels, and
// each level draws one of its modes at random when the bot enters it; a mode
// carries one modifier per behaviour and says whether the bot takes orders.
#include <cstdint>

namespace kelv::vh::ai {

// What the morale administrator reads and sets on a bot.
class BotMoralState {
public:
    virtual ~BotMoralState() = default;
    virtual float getPresentMoral() const = 0;
    virtual void setMoral(float moral) = 0;
    // The level index, 255 before the first.
    virtual std::uint8_t getMode() const = 0;
    virtual void setMode(std::uint8_t level) = 0;
    // Not owned: the mode's array.
    virtual void setCurrentMoralMods(float* mods) = 0;
    virtual void setTakingOrders(bool taking) = 0;
    virtual void calculateMods() = 0;
};

class BotMoral {
public:
    // Takes the arrays, and every modifier array, over.
    BotMoral(unsigned short nModes, float* probabilities, float** modifiers, bool* takingOrders);
    ~BotMoral();
    BotMoral(const BotMoral&) = delete;
    BotMoral& operator=(const BotMoral&) = delete;

    // The first mode at which the summed probabilities exceed a draw in
    // (0, 1]; the last when none does.
    void setMode();
    float* getMode() const { return m_nModes ? m_modifiers[m_mode] : nullptr; }
    bool isTakingOrders() const { return m_nModes ? m_takingOrders[m_mode] : false; }
    unsigned short getDrawnMode() const { return m_mode; }

private:
    float** m_modifiers;
    bool* m_takingOrders;
    float* m_probabilities;
    unsigned short m_nModes;
    unsigned short m_mode = 0;
};

class BotMoralAdmin {
public:
    // Level i spans morale from threshold i up to threshold i + 1; n + 1
    // ascending thresholds. Takes the levels and both arrays over.
    BotMoralAdmin(unsigned short nMorals, BotMoral** morals, float* thresholds);
    ~BotMoralAdmin();
    BotMoralAdmin(const BotMoralAdmin&) = delete;
    BotMoralAdmin& operator=(const BotMoralAdmin&) = delete;

    // One level, thresholds 0 and 1, one mode taking orders with modifier 1
    // for each behaviour.
    static BotMoralAdmin* makeDefault(int behaviours);

    // Finds the bot's level, clamping morale at the top threshold; a new
    // level draws its mode and hands it to the bot.
    void moralUpdate(BotMoralState* bot);

    // A side's standard administration serves every bot of the side and is
    // kept by whoever made it: the bots that use it never delete it.
    void setShared(bool shared) { m_shared = shared; }
    bool isShared() const { return m_shared; }

private:
    bool m_shared = false;
    unsigned short m_nMorals;
    BotMoral** m_morals;
    float* m_thresholds;
};

} // namespace kelv::vh::ai
