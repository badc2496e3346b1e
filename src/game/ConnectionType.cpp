/*
 * Holds the line speed table, indexed by connection type; the simulation rate is read once, when
 * the table is initialised, so later changes do not reach it.
 */
#include "game/ConnectionType.h"

#include "base/WorldPref.h"

namespace kelv::vh {

namespace {

std::int32_t simulationFps()
{
    return static_cast<std::int32_t>(sarn::g_simulationFps);
}

} // namespace

const std::array<ConnectionTypeRow, CTNumTypes> g_connectionTypes = {{
    {{10, 4, 160, 260, 200, 200}},
    {{10, 4, 160, 260, 200, 200}},
    {{simulationFps(), 10, 160, 350, 200, 200}},
    {{simulationFps(), 20, 320, 400, 200, 200}},
    {{simulationFps(), 20, 320, 512, 200, 200}},
    {{simulationFps(), 20, 320, 640, 200, 200}},
}};

} // namespace kelv::vh
