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
    INetworkable* getFirstNetworkable() const { return m_writers[0]; }
    // The networkable that writes property i (its first).
    INetworkable* getWriter(std::size_t i) const
    {
        return i < c_keptWriters ? m_writers[i] : m_properties[i].front();
    }

private:
    // Every client's ghost writes and every frame's mask walk take each
    // property's writer: kept here, beside the id and size, they cost no
    // further look-up. More properties than ghosts may carry are rare.
    static constexpr std::size_t c_keptWriters = 12;

    std::uint16_t m_id = 0;
    bool m_isRoot = false;
    bool m_quiet = false;
    bool m_listed = false;
    std::uint32_t m_minimumBitSize = 0;
    std::int32_t m_pcoId = -1;
    // Ahead of the writers, so that the count the walks ask first shares the
    // id's cache line instead of missing on one past the writers.
    std::vector<UniqueNetProperty> m_properties;
    INetworkable* m_writers[c_keptWriters] = {};
};

} // namespace kelv::sarn::io
