#include "base/WorldPref.h"

namespace kelv::sarn {

double WorldPref::mWorldTime = 0.0;
float WorldPref::mWorldMapSizeX = 4096.0f;
float WorldPref::mWorldMapSizeZ = 4096.0f;
int WorldPref::mWorldMapIntSizeX = 4096;
int WorldPref::mWorldMapIntSizeZ = 4096;

float g_simulationFps = 30.0f;

} // namespace kelv::sarn
