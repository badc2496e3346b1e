#pragma once
// The world time and the world's map size. The world time is the clock of
// the process-wide context's simulation (world/Simulation.h), which advances
// and resets it; the world's objects read it here.
namespace kelv::sarn {

struct WorldPref {
    static double mWorldTime; // seconds
    static float mWorldMapSizeX;
    static float mWorldMapSizeZ;
    static int mWorldMapIntSizeX;
    static int mWorldMapIntSizeZ;
};

// Simulation steps per second; per-tick speeds times this are per-second values.
extern float g_simulationFps;

} // namespace kelv::sarn
