/*
 * Forwards each call to the logger rounds::eventLog() gives at that moment and drops it when there
 * is none. No logger pointer is kept between calls, so isOpen answers for the moment it is asked
 * and does not bind the calls after it.
 */
#include "game/SoldierEventLog.h"

#include "game/GameServerRoundParts.h"
#include "game/IEventLogger.h"

namespace kelv::vh {

bool SoldierEventLog::isOpen() const
{
    return rounds::eventLog() != nullptr;
}

void SoldierEventLog::beginEvent(const std::string& name, sarn::world::IPlayer* player)
{
    if (IEventLogger* log = rounds::eventLog())
        log->beginEvent(name, player);
}

void SoldierEventLog::addEventParam(const std::string& name, int value)
{
    if (IEventLogger* log = rounds::eventLog())
        log->addEventParam(name, value);
}

void SoldierEventLog::addEventParam(const std::string& name, const std::string& value)
{
    if (IEventLogger* log = rounds::eventLog())
        log->addEventParam(name, value);
}

void SoldierEventLog::endEvent()
{
    if (IEventLogger* log = rounds::eventLog())
        log->endEvent();
}

} // namespace kelv::vh
