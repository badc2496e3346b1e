#pragma once
// Which behaviour a bot chose last and when: while it stays chosen, its
// urgency follows the behaviour's urge curve over the time since, so a bot
// can tire of, or settle into, what it does.
namespace kelv::vh::ai {

class BotBehaviour;

class BotMemory {
public:
    BotMemory() { reset(); }
    void reset()
    {
        m_currentBehaviour = 0;
        m_previousBehaviour = -1;
        m_factor = 1.0f;
        m_flag = 1;
    }

    // 1 for any behaviour but the remembered one; for that one its curve at
    // the time since it was chosen (1 without a curve).
    double modifyBehaviourUrgency(BotBehaviour* behaviour, double now) const;

    int m_currentBehaviour; // -1 while a full reselection is due
    int m_previousBehaviour;
    float m_factor;
    int m_flag;
    double m_time = 0.0; // game time m_currentBehaviour was written
};

} // namespace kelv::vh::ai
