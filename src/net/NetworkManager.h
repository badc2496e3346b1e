#pragma once
// The registry of everything the server replicates: hands out networkable
// ids, groups the networkables of an object tree into descriptors, sorts them
// into the static and scopable tables (telling the game server), and hands the
// bit stream to a descriptor's networkables to write or read its state.
//
// Ids: players take 2 * player id + 1 (1 to 511); everything else comes from a
// counter that starts at 513 and only grows within a level.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "net/NetworkableDescriptor.h"
#include "net/PredictionMode.h"

namespace kelv::sarn::io {

class BitStream;
class IGhostListener;
class IReplicatedObject;
class IReplicatedPlayer;
class NetworkableStateMask;
struct BaseLineData;

class NetworkManager {
public:
    using u16 = std::uint16_t;
    using ObjectMap = std::map<u16, IReplicatedObject*>;
    // Finds the game server each time a descriptor comes or goes, as it
    // comes and goes with the game; when it answers null (or is empty),
    // nobody is told.
    using GhostListenerLookup = std::function<IGhostListener*()>;
    using DescriptorMap = std::map<u16, NetworkableDescriptor*>;
    using PreCacheMap = std::map<int, bool>;

    // An analysed object of a tree: its template class and the object.
    struct OBJECTINFO {
        std::uint32_t classId = 0;
        IReplicatedObject* object = nullptr;
    };
    // The grouping of one control object: each group lists indexes into the
    // control's analysis entries and becomes one property.
    using DescDescriptor = std::vector<std::vector<std::size_t>>;
    // The grouping of a whole tree, one entry per control object.
    using ObjectDescriptor = std::vector<DescDescriptor>;

    static constexpr u16 c_firstObjectId = 513;
    static constexpr u16 c_lowestRegressedId = 512;
    // One state-mask word per property.
    static constexpr std::size_t c_maxProperties = 12;

    explicit NetworkManager(GhostListenerLookup ghosts);
    virtual ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Empties the tables and restarts ids at 513; the precache table and the
    // template cache stay.
    virtual void clear();
    // Lets new ids continue after the highest one in use (never below 512);
    // returns that highest id, 0xFFFFFFFF when no descriptor exists.
    virtual std::uint32_t regressNetworkableIds();

    virtual u16 addPlayerNetworkable(IReplicatedPlayer* player);
    virtual u16 addObject(IReplicatedObject* object);
    virtual u16 addObject(IReplicatedObject* object, u16 id);
    virtual u16 addNetworkable(INetworkable* networkable);
    virtual u16 addNetworkable(INetworkable* networkable, u16 id);
    virtual void removeObject(u16 id);
    virtual IReplicatedObject* getObject(u16 id);
    virtual NetworkableDescriptor* getDescriptor(u16 id);

    virtual bool getNetUpdate(BitStream& stream, u16 id, NetworkableStateMask* mask, int precision, bool ghost);
    virtual bool getNetUpdate(BitStream& stream, NetworkableDescriptor* descriptor, NetworkableStateMask* mask,
                              int precision, bool ghost);
    virtual bool setNetUpdate(BitStream& stream, NetworkableDescriptor* descriptor, float time, bool reset,
                              bool fullPrecision);
    virtual bool setNetUpdate(BitStream& stream, u16 id, float time, bool reset, bool fullPrecision);
    virtual bool getBaseLine(BaseLineData& baseline, u16 id);
    virtual bool getBaseLine(BaseLineData& baseline, NetworkableDescriptor* descriptor);
    virtual bool getNetUpdateDelta(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData& baseline,
                                   NetworkableStateMask* mask, int precision, bool ghost);
    virtual bool getNetUpdateDelta(BitStream& stream, u16 id, BaseLineData& baseline, NetworkableStateMask* mask,
                                   int precision, bool ghost);
    virtual bool setNetUpdateDelta(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData& baseline,
                                   float time, bool reset, bool fullPrecision);
    virtual bool setNetUpdateDelta(BitStream& stream, u16 id, BaseLineData& baseline, float time, bool reset,
                                   bool fullPrecision);
    virtual bool updateStateMask(const NetworkableDescriptor* descriptor, NetworkableStateMask* mask);
    // Lists the descriptor as changed since its masks were last collected.
    void markChanged(u16 id);
    // The descriptors to collect masks from, by id: every one that is not
    // quiet and the quiet ones listed, whose listing ends here. Valid until
    // the next call.
    const std::vector<NetworkableDescriptor*>& takeChanged();

    virtual ObjectMap& getObjectMap() { return m_objects; }
    virtual DescriptorMap& getDescriptorMap() { return m_descriptors; }
    virtual DescriptorMap& getScopableDescriptors() { return m_scopable; }
    virtual DescriptorMap& getStaticDescriptors() { return m_static; }
    // Whether the descriptor of the id is in the static or the scopable table.
    bool isStatic(u16 id) const { return m_kinds[id] == Static; }
    bool isScopable(u16 id) const { return m_kinds[id] == Scopable; }
    virtual PreCacheMap& getPreCacheMap() { return m_preCache; }

    // Builds the descriptors of a tree; the first one registered takes the
    // requested id. Returns the root networkable's id, 0 on failure.
    virtual u16 analyseObject(IReplicatedObject* root, u16 id);
    // Registers a descriptor under the id and sorts it into the static or
    // scopable table; false (nothing changed) when it cannot be registered.
    virtual bool addDescriptor(NetworkableDescriptor* descriptor, u16 id);

    // 0 asks for the next id; 0 is also the failure result.
    u16 assignId(u16 requested);
    // Ids are not reused within a level.
    void releaseId() {}
    void _analyseObject(IReplicatedObject* object, std::vector<OBJECTINFO>& entries);
    bool compareProperties(const OBJECTINFO& a, const OBJECTINFO& b) const;
    void getAllPlayerControlObjects(IReplicatedObject* object, std::vector<IReplicatedObject*>& controls);
    // Drops the descriptors of every control object of the tree (of the
    // object itself when it holds none).
    void removeDescriptors(IReplicatedObject* root);

    void setGlobalPredictionMode(PredictionMode mode) { m_globalPredictionMode = mode; }
    PredictionMode getGlobalPredictionMode() const { return m_globalPredictionMode; }
    // The times the networkables' prediction looks back and ahead, in ms.
    std::uint32_t getInterpolationTime() const { return m_interpolationTime; }
    std::uint32_t getExtrapolationTime() const { return m_extrapolationTime; }
    void setInterpolationTime(std::uint32_t ms) { m_interpolationTime = ms; }
    void setExtrapolationTime(std::uint32_t ms) { m_extrapolationTime = ms; }
    // While on, networkables keep the exact time of each update they read.
    bool getDumpNetworkDebugStats() const { return m_dumpNetworkDebugStats; }
    void setDumpNetworkDebugStats(bool on) { m_dumpNetworkDebugStats = on; }

private:
    bool writeUpdate(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData* baseline,
                     NetworkableStateMask* mask, int precision, bool ghost);
    bool readUpdate(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData* baseline, float time,
                    bool reset, bool fullPrecision);
    ObjectDescriptor groupTree(IReplicatedObject* root, const std::vector<IReplicatedObject*>& controls);
    std::vector<IReplicatedObject*> controlsOf(IReplicatedObject* root);
    // Takes the descriptor out of every table, tells the game server and frees it.
    void dropDescriptor(u16 id);
    IGhostListener* ghostListener() const;

    ObjectMap m_objects;
    // Wider than an id so that the counter stops after 65535 instead of
    // wrapping back into the players' range.
    std::uint32_t m_nextId = c_firstObjectId;
    DescriptorMap m_descriptors;
    // The same descriptors by id, for the per-frame look-ups, and the table
    // each is in.
    std::vector<NetworkableDescriptor*> m_byId;
    enum Kind : std::uint8_t { None, Static, Scopable };
    std::vector<Kind> m_kinds;
    DescriptorMap m_static;
    DescriptorMap m_scopable;
    PreCacheMap m_preCache;
    std::uint32_t m_interpolationTime = 100;
    std::uint32_t m_extrapolationTime = 1200;
    bool m_dumpNetworkDebugStats = false;
    PredictionMode m_globalPredictionMode = PMLinear;
    GhostListenerLookup m_ghosts;
    std::map<std::uint32_t, ObjectDescriptor> m_templateCache;
    // Descriptors emptied out of the tables by clear: callers may still hold
    // them until the level is gone, so they live as long as the manager.
    std::vector<std::unique_ptr<NetworkableDescriptor>> m_retired;
    // Ids, checked against the table when taken: a dropped descriptor's
    // entry just lapses.
    std::vector<u16> m_changed;
    std::vector<u16> m_loud;
    // takeChanged's work and answer, kept so that a frame allocates nothing.
    std::vector<u16> m_takenIds;
    std::vector<NetworkableDescriptor*> m_taken;
};

// The one replication registry, made by the start-up code.
extern NetworkManager* networkManager;

} // namespace kelv::sarn::io
