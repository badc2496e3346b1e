#pragma once
// The level's landing zones as the strategic areas find them by name; the
// AI's landing zone manager answers.
#include <string>

namespace kelv::vh::ai {

class AILandingZone;

class ILandingZones {
public:
    // Null for a name no zone has.
    virtual AILandingZone* getAILandingZone(const std::string& name) = 0;

    static inline ILandingZones* instance = nullptr;

    virtual ~ILandingZones()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    ILandingZones() { instance = this; }
};

} // namespace kelv::vh::ai
