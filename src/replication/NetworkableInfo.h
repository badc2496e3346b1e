#pragma once
// A named set of replication settings that object templates refer to: how
// receivers predict the objects, how much they count for ghosting, and a few
// flags. Made only by the info manager.
#include <string>

#include "base/Component.h"
#include "net/INetworkableInfo.h"

namespace kelv::sarn::world {

class NetworkableInfo : public SimpleComponent<io::INetworkableInfo, io::IID_INetworkableInfo> {
public:
    static constexpr float c_maxBasePriority = 255.0f;

    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    int getID() const { return m_id; }
    void setID(int id) { m_id = id; }
    void setPredictionMode(io::PredictionMode mode) { m_predictionMode = mode; }
    io::PredictionMode getPredictionMode() const override { return m_predictionMode; }
    // Above 255 is stored as 255; there is no lower bound. A value that is
    // not a number is refused, since priorities order the ghost heap.
    void setBasePriority(float priority);
    float getBasePriority() const override { return m_basePriority; }
    void setIsUnique(bool unique) { m_isUnique = unique; }
    bool getIsUnique() const override { return m_isUnique; }
    void setForceNetworkableId(bool force) { m_forceNetworkableId = force; }
    bool getForceNetworkableId() const override { return m_forceNetworkableId; }
    int getIsControlledBy() const { return m_isControlledBy; }
    void setIsControlledBy(int id) { m_isControlledBy = id; }
    bool getHasOrientation() const { return m_hasOrientation; }
    void setHasOrientation(bool on) { m_hasOrientation = on; }
    bool getHasYaw() const { return m_hasYaw; }
    bool getHasPitch() const { return m_hasPitch; }
    bool getHasRoll() const { return m_hasRoll; }
    void setHasYaw(bool on) { m_hasYaw = on; }
    void setHasPitch(bool on) { m_hasPitch = on; }
    void setHasRoll(bool on) { m_hasRoll = on; }

    // Set by every lookup through the manager since the info was made.
    bool m_isUsed = false;

protected:
    ~NetworkableInfo() override = default;

private:
    int m_isControlledBy = -1;
    bool m_hasOrientation = false;
    bool m_hasYaw = false;
    bool m_hasPitch = false;
    bool m_hasRoll = false;
    bool m_isUnique = false;
    float m_basePriority = 1.0f;
    bool m_forceNetworkableId = false;
    int m_id = 0;
    io::PredictionMode m_predictionMode = io::PMNone;
    std::string m_name;
};

} // namespace kelv::sarn::world
