#pragma once
// The process-wide bone-name registry: every bone name becomes a small index,
// so skeletons, animations and skins match bones without string compares.
// Names are only ever appended, so an index stays valid for the process.
#include <cstdint>
#include <string>
#include <vector>

namespace kelv::anim {

class BoneManager {
public:
    // An index is a signed 16-bit number.
    static constexpr std::size_t c_maxNames = 32768;

    static BoneManager& getInstance();

    // The index of the name (ignoring case), appended when it is new; -1 once
    // the registry is full.
    std::int16_t addBoneName(const std::string& name);
    // -1 when the name is not registered; nothing is added.
    std::int16_t getBoneNameIndex(const std::string& name) const;
    const std::string& getBoneName(short index) const;
    std::size_t getNameCount() const { return m_names.size(); }
    void debugInfo() const {}

private:
    BoneManager() = default;

    std::vector<std::string> m_names;
    const std::string m_invalidName = "Invalid bone name index";
};

} // namespace kelv::anim
