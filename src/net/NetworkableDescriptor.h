#pragma once
// The unit of replication: one id, and the properties (replicated states) of
// one object, one player-control object of a tree, or one plain networkable.
#include <cstdint>
#include <vector>

namespace kelv::sarn::io {

class INetworkable;

// Networkables that share one replicated state: the first writes it, every
// one of them reads the same bits.
using UniqueNetProperty = std::vector<INetworkable*>;

class NetworkableDescriptor {
public:
    std::int32_t getPcoId() const { return m_pcoId; }
    void setPcoId(std::int32_t pcoId) { m_pcoId = pcoId; }
    std::uint16_t getId() const { return m_id; }
    void setId(std::uint16_t id) { m_id = id; }
    bool getIsRoot() const { return m_isRoot; }
    void setIsRoot(bool isRoot) { m_isRoot = isRoot; }
    std::uint32_t getMinimumBitSize() const { return m_minimumBitSize; }
    void setMinimumBitSize(std::uint32_t bits) { m_minimumBitSize = bits; }
    // A quiet descriptor is walked for its masks only while listed as changed.
    bool getQuiet() const { return m_quiet; }
    void setQuiet(bool quiet) { m_quiet = quiet; }
    bool getListed() const { return m_listed; }
    void setListed(bool listed) { m_listed = listed; }

    const std::vector<UniqueNetProperty>& getProperties() const { return m_properties; }
    std::size_t getPropertyCount() const { return m_properties.size(); }
    // An empty property is not added.
    void addProperty(UniqueNetProperty property);
    // The first networkable of the first property, null without properties;
    // kept apart, as every frame's walks ask it of every changed descriptor.
    INetworkable* getFirstNetworkable() const { return m_first; }

private:
    std::int32_t m_pcoId = -1;
    std::uint16_t m_id = 0;
    std::vector<UniqueNetProperty> m_properties;
    INetworkable* m_first = nullptr;
    bool m_isRoot = false;
    std::uint32_t m_minimumBitSize = 0;
    bool m_quiet = false;
    bool m_listed = false;
};

} // namespace kelv::sarn::io
