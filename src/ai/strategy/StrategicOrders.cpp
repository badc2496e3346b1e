/*
 * Answers queries about bots' orders and strategic areas by passing each one on. Bot queries go
 * through the main AI instance to the commander of the given side, area queries through the
 * strategic object manager. Both are looked up again on every call and nothing is cached here.
 * When a lookup finds nothing, the caller gets a fallback value instead of an error.
 */
#include "ai/strategy/StrategicOrders.h"

#include "ai/core/IAIMain.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/ISAI.h"

namespace kelv::vh::ai {

namespace {

AIStrategicArea* areaOf(int id) { return AIStrategicObjectManager::getInstance()->getStrategicArea(id); }

// Null while no main AI instance is set, so callers test the result before using it.
ISAI* commanderOf(int side) { return core::IAIMain::instance ? core::IAIMain::instance->getSAI(side) : nullptr; }

} // namespace

bool StrategicOrders::isEnabled() { return core::IAIMain::instance && core::IAIMain::instance->getSAIEnable(); }

int StrategicOrders::getBotOrderedPos(int side, int botId)
{
    ISAI* sai = commanderOf(side);
    return sai ? sai->getBotOrderedPos(botId) : c_noOrderedPos;
}

int StrategicOrders::getBotCurrentPos(int side, int botId)
{
    ISAI* sai = commanderOf(side);
    return sai ? sai->getBotCurrentPos(botId) : c_noCurrentPos;
}

bool StrategicOrders::isArea(int object) { return areaOf(object) != nullptr; }

bool StrategicOrders::isInsideArea(int object, const sarn::Vec3& point)
{
    const AIStrategicArea* area = areaOf(object);
    return area && area->isInside(sarn::Pos3(point.x, point.y, point.z));
}

int StrategicOrders::getAreaStatus(int object, int side)
{
    const AIStrategicArea* area = areaOf(object);
    // Only sides 1 and 2 have a status to read; another side or an unknown area gives -1.
    return area && (side == 1 || side == 2) ? static_cast<int>(area->getStatus(side)) : -1;
}

sarn::Vec2 StrategicOrders::getAreaPosition(int object, int side)
{
    const AIStrategicArea* area = areaOf(object);
    // An unknown area yields a default-constructed position, which the result does not mark as
    // missing; isArea tells the two apart.
    const sarn::Pos2 p = area ? area->getPosition(side) : sarn::Pos2();
    return sarn::Vec2(p.x, p.y);
}

sarn::Vec2 StrategicOrders::getAreaTopLeftCorner(int object)
{
    const AIStrategicArea* area = areaOf(object);
    const sarn::Pos2 p = area ? area->getTopLeftCorner() : sarn::Pos2();
    return sarn::Vec2(p.x, p.y);
}

int StrategicOrders::getNeighbourCount(int object)
{
    const AIStrategicArea* area = areaOf(object);
    return area ? static_cast<int>(area->getNeighbours().size()) : 0;
}

int StrategicOrders::getNeighbour(int object, int index)
{
    const AIStrategicArea* area = areaOf(object);
    if (area == nullptr || index < 0)
        return -1;
    // Walks the neighbours in container order: index 1 skips the first and returns the second's
    // id. An index past the end falls through to -1.
    int i = 0;
    for (const AIStrategicObject* n : area->getNeighbours())
        if (i++ == index)
            return n ? n->getId() : -1;
    return -1;
}

const IWaypointArea* StrategicOrders::getStrategicArea(int id) const { return areaOf(id); }

} // namespace kelv::vh::ai
