#pragma once
// The world clock and the world's map size.
namespace kelv::sarn {

struct WorldPref {
    static int mTickCount;
    static double mWorldTime; // seconds
    static float mWorldMapSizeX;
    static float mWorldMapSizeZ;
    static int mWorldMapIntSizeX;
    static int mWorldMapIntSizeZ;
};

// Simulation steps per second; per-tick speeds times this are per-second values.
extern float g_simulationFps;

} // namespace kelv::sarn
