#pragma once
// The base of every plan generator: one object serves every bot, so what it
// keeps per bot lives in arrays indexed by bot id, sized once from the bot
// limit when it is made. A bot id past them is never initiated: it gets no
// plan, and the generator says so once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/core/PlanGenerator.h"

namespace kelv::vh::ai {

class BBPPattern : public PlanGenerator {
public:
    ~BBPPattern() override;
    BBPPattern(const BBPPattern&) = delete;
    BBPPattern& operator=(const BBPPattern&) = delete;

    bool isInitiated(Bot* bot) override;
    void unInit(Bot* bot) override;
    void forceInitiated(Bot* bot) override;

    // The owning behaviour's id, which every statement it builds keeps.
    int getGeneratorId() const { return m_id; }
    std::size_t getBotCapacity() const { return m_initiated.size(); }

protected:
    BBPPattern();

    // The bot's index in the per-bot arrays; -1 when it has none.
    int slot(const Bot* bot);
    // What every init does first.
    void markInitiated(Bot* bot);
    // A per-bot array of the same length as the flags.
    template <class T>
    std::vector<T> perBot(const T& initial) const
    {
        return std::vector<T>(m_initiated.size(), initial);
    }

    int m_id = 0;

private:
    std::vector<std::uint8_t> m_initiated;
    bool m_warnedPast = false;
};

} // namespace kelv::vh::ai
