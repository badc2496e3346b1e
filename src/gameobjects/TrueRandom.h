#pragma once
// Random numbers from the platform generator, seeded from the calendar clock
// on first use so that runs differ. Nothing here is fit for a secret or for
// the seed of one.
namespace kelv {

class TrueRandom {
public:
    // Seeds from the calendar time in seconds.
    static void init();
    // In [0, 1).
    static float random();
    // False at or below 1e-5 without drawing.
    static bool doIt(float probability);
    // low up to, not including, high when high > low.
    static int between(int low, int high);
    static float between(float low, float high);
    // count bytes of 0 to 254; nothing for a count of 0 or less. Always true.
    static bool random(unsigned char* buffer, int count);

    static bool initialized() { return m_initialized; }

private:
    static inline bool m_initialized = false;
};

} // namespace kelv
