#pragma once
// The one wheel-track database: it makes the skid marks that sliding wheels
// leave, keeps them oldest first, destroys the oldest finished ones past the
// limit, and holds the "skidMark" settings. Until init has made its two
// templates it is disabled and the settings for the geometry are dropped.
#include <list>
#include <string>

#include "base/math/BaseVector3.h"
#include "world/IObject.h"

namespace kelv::sarn::geom {
class SkidMarkTemplate;
}

namespace kelv::sarn::world {

class WheelTrack;
class WheelTrackTemplate;

class WheelTrackDB {
public:
    static constexpr u32 c_materials = 32;
    static constexpr float c_defaultTrigLevels[4] = {0.75f, 0.25f, 0.75f, 0.5f};

    WheelTrackDB();
    ~WheelTrackDB();
    WheelTrackDB(const WheelTrackDB&) = delete;
    WheelTrackDB& operator=(const WheelTrackDB&) = delete;

    void init();
    void close();
    // Destroys every track.
    void reset();

    // Null while disabled or when no track could be made.
    WheelTrack* initWheelTrack(Vec3& position, Vec3& second, int material, float intensity);
    // True while disabled or for no track of this database.
    bool continousWheelTrack(Vec3& position, Vec3& second, int material, float intensity, IObject* track);
    void closeWheelTrack(Vec3&, Vec3&, int, float, IObject* track);
    // Appends, then destroys the oldest closed tracks past the limit.
    void addWheelTrack(WheelTrack* track);
    void removeWheelTrack();
    // A track that goes leaves the list.
    void forgetWheelTrack(WheelTrack* track);
    const std::list<WheelTrack*>& getWheelTracks() const { return m_tracks; }

    void setEnable(int on);
    // The request; isEnabled is what holds.
    bool getEnable() const { return m_enableRequested; }
    bool isEnabled() const { return m_enabled; }

    static void setNumSkidMarks(u32 count) { mNumSkidMarks = count; }
    static u32 getNumSkidMarks() { return mNumSkidMarks; }

    // Passed to the geometry template; without it the setters do nothing
    // and the getters answer 0.
    void setPatchSize(float size);
    float getPatchSize() const;
    void setNumPatches(u32 count);
    u32 getNumPatches() const;
    void setShowBump(bool on);
    bool getShowBump() const;
    void setTexture(const std::string& name);
    void setBumpTexture(const std::string& name);
    void setMaterialSkidMarkExtraWidth(u32 material, float width);

    // A material of 32 or more has no row: the set is ignored, the read answers null.
    void setMaterialTrigLevels(u32 material, float a, float b, float c, float d);
    const float* getMaterialTrigLevels(u32 material) const;

    geom::SkidMarkTemplate* getSkidMarkTemplate() const { return m_skidMarkTemplate; }

    // How many tracks the list keeps before finished ones go.
    static inline u32 mNumSkidMarks = 20;

private:
    void destroyTrack(WheelTrack* track);

    WheelTrackTemplate* m_trackTemplate = nullptr;
    geom::SkidMarkTemplate* m_skidMarkTemplate = nullptr;
    std::list<WheelTrack*> m_tracks;
    bool m_enabled = false;
    bool m_enableRequested = true;
    float m_trigLevels[c_materials][4];
};

extern WheelTrackDB gWheelTrackDB;

} // namespace kelv::sarn::world
