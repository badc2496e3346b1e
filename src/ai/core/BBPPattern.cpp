/*
 * Keeps one initiated flag per bot for a plan generator. Reads and writes both turn the bot into
 * an index through the same bounds check, so a null bot or an id past the array reads as not
 * initiated and writes for it are dropped.
 */
#include "ai/core/BBPPattern.h"

#include "ai/core/Bot.h"
#include "ai/core/IAISettings.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

BBPPattern::BBPPattern()
{
    // Without settings, or with a limit of zero or less, the array stays empty and slot refuses
    // every bot.
    const core::IAISettings* settings = core::IAISettings::instance;
    const int n = settings ? settings->getMaxNBots() : 0;
    m_initiated.assign(n > 0 ? static_cast<std::size_t>(n) : 0u, std::uint8_t{0});
}

BBPPattern::~BBPPattern() = default;

int BBPPattern::slot(const Bot* bot)
{
    if (bot == nullptr)
        return -1;
    const unsigned id = bot->getBotId();
    // With 64 flags, id 63 passes and id 64 gets -1.
    if (id < m_initiated.size())
        return static_cast<int>(id);
    // The bot limit grew after the generator was made; its arrays did not.
    if (!m_warnedPast) {
        m_warnedPast = true;
        sarn::Debug(sarn::c_DTWarning) << "Bot " << id << " is past the " << m_initiated.size()
                                       << " bots of its plan generator: it gets no plan";
    }
    return -1;
}

bool BBPPattern::isInitiated(Bot* bot)
{
    const int i = slot(bot);
    return i >= 0 && m_initiated[static_cast<std::size_t>(i)] != 0;
}

void BBPPattern::unInit(Bot* bot)
{
    const int i = slot(bot);
    if (i >= 0)
        m_initiated[static_cast<std::size_t>(i)] = 0;
}

void BBPPattern::forceInitiated(Bot* bot) { markInitiated(bot); }

void BBPPattern::markInitiated(Bot* bot)
{
    const int i = slot(bot);
    if (i >= 0)
        m_initiated[static_cast<std::size_t>(i)] = 1;
}

} // namespace kelv::vh::ai
