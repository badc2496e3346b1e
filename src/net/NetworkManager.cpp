/*
 * Registers networkables under 16-bit ids and moves their state to and from bit streams.
 * Registering an object splits its tree into one descriptor per control object, each a list of
 * properties, and addDescriptor enters it in the tables and tells the ghost listener. Updates walk
 * the properties in descriptor order when writing and when reading, so both sides must group a
 * tree alike. Changed descriptors collect in a list that takeChanged empties. The tables hold raw
 * pointers but own the descriptors, which dropDescriptor deletes and clear retires.
 */
#include "net/NetworkManager.h"

#include <algorithm>
#include <utility>

#include "base/Debug.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "net/IGhostListener.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"
#include "net/IReplicatedObject.h"
#include "net/NetworkableStateMask.h"

namespace kelv::sarn::io {

NetworkManager* networkManager = nullptr;

namespace {

// One past the highest 16-bit id. It is also the size of the tables indexed by id, so a u16 index
// is always in range.
constexpr std::uint32_t c_idsExhausted = 0x10000;

void reportError(const std::string& text)
{
    Debug(c_DTError) << text;
}

// The world object a networkable replicates; null for a plain networkable.
IReplicatedObject* ownerOf(INetworkable* networkable)
{
    IBase* face = networkable->queryInterface(IID_INetworkableObject);
    return face ? static_cast<INetworkableObject*>(face)->getOwner() : nullptr;
}

IReplicatedControl* asControl(IReplicatedObject* object)
{
    return static_cast<IReplicatedControl*>(object->queryInterface(IID_IReplicatedControl));
}

// An object without a template counts as class 0.
std::uint32_t classIdOf(const IReplicatedObject* object)
{
    const IReplicatedTemplate* t = object->getReplicatedTemplate();
    return t ? t->getClassID() : 0;
}

std::string templateNameOf(const IReplicatedObject* object)
{
    const IReplicatedTemplate* t = object ? object->getReplicatedTemplate() : nullptr;
    return t ? t->getName() : std::string();
}

bool rotationalBundleSettings(const IReplicatedTemplate* t, RotationalBundleSettings& settings)
{
    return t && t->getRotationalBundleSettings(settings);
}

} // namespace

NetworkManager::NetworkManager(GhostListenerLookup ghosts)
    : m_byId(c_idsExhausted, nullptr), m_kinds(c_idsExhausted, None), m_ghosts(std::move(ghosts))
{
}

// The listener is looked up afresh for each use and may be null, so callers test the result.
IGhostListener* NetworkManager::ghostListener() const { return m_ghosts ? m_ghosts() : nullptr; }

NetworkManager::~NetworkManager()
{
    clear();
}

void NetworkManager::clear()
{
    // The descriptors move to m_retired instead of being deleted here, and the ghost listener is
    // not told, unlike in dropDescriptor. The template groupings are kept, since they depend on
    // templates and not on registered objects.
    for (auto& [id, descriptor] : m_descriptors)
        m_retired.emplace_back(descriptor);
    m_objects.clear();
    m_descriptors.clear();
    std::fill(m_byId.begin(), m_byId.end(), nullptr);
    std::fill(m_kinds.begin(), m_kinds.end(), None);
    m_static.clear();
    m_scopable.clear();
    m_changed.clear();
    m_loud.clear();
    m_taken.clear();
    m_nextId = c_firstObjectId;
}

// Moves the id counter back to just past the highest id in use, but not below c_lowestRegressedId:
// with 900 as the highest, the next is 901 unless that bound is larger. Returns the highest id, or
// 0xFFFFFFFF when nothing is registered.
std::uint32_t NetworkManager::regressNetworkableIds()
{
    const std::uint32_t highest = m_descriptors.empty() ? 0xFFFFFFFFu : m_descriptors.rbegin()->first;
    m_nextId = m_descriptors.empty() ? c_lowestRegressedId
                                     : std::max<std::uint32_t>(highest + 1, c_lowestRegressedId);
    return highest;
}

// A request of 0 takes the next id from the counter; another value is granted only if it is free.
// A result of 0 means failure, so 0 is never a valid id.
NetworkManager::u16 NetworkManager::assignId(u16 requested)
{
    if (requested == 0) {
        // The counter is 32 bits wide so that it can stand at 0x10000 once 65535 has been given
        // out, instead of wrapping to 0.
        if (m_nextId >= c_idsExhausted)
            return 0;
        return static_cast<u16>(m_nextId++);
    }
    if (m_descriptors.count(requested)) {
        reportError(formatString("Duplicate descriptor detected error %d", requested));
        return 0;
    }
    // The counter is kept above every granted id, so automatic ids cannot collide with requested
    // ones. A request for 500 while the counter is at 200 moves it to 501; a request for 65535
    // leaves no automatic ids.
    if (requested >= m_nextId)
        m_nextId = static_cast<std::uint32_t>(requested) + 1;
    return requested;
}

NetworkManager::u16 NetworkManager::addPlayerNetworkable(IReplicatedPlayer* player)
{
    IBase* face = player ? player->queryInterface(IID_INetworkable) : nullptr;
    if (!face)
        return 0;
    // Players get odd ids computed from their player id: player 0 gets 1 and player 3 gets 7.
    return addNetworkable(static_cast<INetworkable*>(face), static_cast<u16>(2 * player->getId() + 1));
}

NetworkManager::u16 NetworkManager::addObject(IReplicatedObject* object)
{
    return addObject(object, 0);
}

NetworkManager::u16 NetworkManager::addObject(IReplicatedObject* object, u16 id)
{
    if (!object)
        return 0;
    // The template is marked before the tree is analysed, so the mark stays even if nothing gets
    // registered.
    if (const IReplicatedTemplate* t = object->getReplicatedTemplate())
        m_preCache[static_cast<int>(t->getId())] = true;
    return analyseObject(object, id);
}

NetworkManager::u16 NetworkManager::addNetworkable(INetworkable* networkable)
{
    return addNetworkable(networkable, 0);
}

NetworkManager::u16 NetworkManager::addNetworkable(INetworkable* networkable, u16 id)
{
    if (!networkable)
        return 0;
    // A networkable that belongs to an object is registered through that object, with the whole
    // tree below it. The rest of this method serves networkables without an owner, which get a
    // descriptor with a single property.
    if (IReplicatedObject* object = ownerOf(networkable))
        return addObject(object, id);
    auto descriptor = std::make_unique<NetworkableDescriptor>();
    descriptor->addProperty({networkable});
    const u16 assigned = assignId(id);
    if (assigned == 0) {
        reportError("Failed to assign networkID");
        return 0;
    }
    if (!addDescriptor(descriptor.get(), assigned))
        return 0;
    // Ownership passes to the tables only here, after addDescriptor has accepted the descriptor;
    // until then a failure deletes it. The root flag must be set afterwards because addDescriptor
    // resets it to false.
    descriptor.release()->setIsRoot(true);
    return networkable->getNetworkableId();
}

// On false the caller still owns the descriptor. On true the tables own it, and the caller must
// let go of its pointer.
bool NetworkManager::addDescriptor(NetworkableDescriptor* descriptor, u16 id)
{
    INetworkable* first = descriptor ? descriptor->getFirstNetworkable() : nullptr;
    if (!first || id == 0)
        return false;

    // Everything is checked before anything changes, so a refused descriptor
    // leaves no trace in the tables or the networkable.
    IReplicatedObject* object = ownerOf(first);
    // Stays -1 for anything that is not a control object.
    std::int32_t pcoId = -1;
    if (object) {
        const INetworkableInfo* info = first->getNetworkableInfo();
        // A control object may have a descriptor wherever it sits in a tree, and so may an object
        // whose info forces an id of its own. Others must be the root of their tree.
        if (IReplicatedControl* control = asControl(object)) {
            pcoId = control->getPcoId();
        } else if (!(info && info->getForceNetworkableId()) && object->queryInterface(IID_IReplicatedObject)) {
            IReplicatedObject* root = getRootParent(object);
            if (root != object) {
                reportError("Descriptors can only be assigned to PCO:s or RootObjects. RootObject = " +
                            templateNameOf(root) + " Object = " + templateNameOf(object));
                return false;
            }
        }
    }
    if (m_descriptors.count(id)) {
        reportError(formatString("Duplicate descriptor %d detected error", id));
        return false;
    }

    // Only the first networkable learns the id. removeDescriptors reads it back from there to find
    // the descriptor.
    first->setNetworkableId(id);
    descriptor->setId(id);
    descriptor->setIsRoot(false);
    descriptor->setPcoId(pcoId);
    // One networkable writes for each property, so one per property is counted. Properties of 10
    // and 22 bits give 32, and writeUpdate then refuses a stream with 31 bits left.
    std::uint32_t minimumBits = 0;
    for (const UniqueNetProperty& property : descriptor->getProperties())
        minimumBits += property.front()->getMinimumBitSize();
    descriptor->setMinimumBitSize(minimumBits);
    // Only a lone networkable can tell of its changes: the others of a tree
    // do not know the descriptor's id.
    descriptor->setQuiet(descriptor->getPropertyCount() == 1 && first->getTellsChanges());
    // A new descriptor starts out listed, so the next takeChanged returns it without a call to
    // markChanged. A quiet one is then returned only after further changes; the others sit in
    // m_loud and come back on each call.
    descriptor->setListed(true);
    (descriptor->getQuiet() ? m_changed : m_loud).push_back(id);
    if (object)
        m_objects.emplace(id, object);
    m_descriptors[id] = descriptor;
    m_byId[id] = descriptor;

    IGhostListener* server = ghostListener();
    const float priority = first->getBasePriority();
    // Three cases by base priority: below zero, or no owner, makes the ghost static; above zero
    // makes it scopable; exactly zero also files it as scopable but does not announce it to the
    // listener.
    if (!object || priority < 0.0f) {
        m_static[id] = descriptor;
        m_kinds[id] = Static;
        if (server)
            server->addStaticGhost(descriptor);
    } else {
        m_scopable[id] = descriptor;
        m_kinds[id] = Scopable;
        if (priority > 0.0f && server)
            server->addScopableGhost(descriptor);
    }
    return true;
}

// Lists the object before its children, depth first. The cached groupings store positions in this
// list, so a change of the order would make them point at other objects.
void NetworkManager::_analyseObject(IReplicatedObject* object, std::vector<OBJECTINFO>& entries)
{
    if (!object)
        return;
    if (object->getNetworkable())
        entries.push_back({classIdOf(object), object});
    // A control object below gets descriptors of its own.
    for (IReplicatedObject* child = object->getChild(); child; child = child->getReplicatedNextSibling())
        if (!asControl(child))
            _analyseObject(child, entries);
}

// Unlike _analyseObject this also descends below control objects, so a control nested in another
// is found too. The outer one comes first in the list.
void NetworkManager::getAllPlayerControlObjects(IReplicatedObject* object, std::vector<IReplicatedObject*>& controls)
{
    if (!object)
        return;
    if (asControl(object))
        controls.push_back(object);
    for (IReplicatedObject* child = object->getChild(); child; child = child->getReplicatedNextSibling())
        getAllPlayerControlObjects(child, controls);
}

// Decides whether two objects may share one property. The same template is enough; different
// templates need the same class and equal rotational bundle settings. Two objects without a
// template never match, as neither has settings to compare.
bool NetworkManager::compareProperties(const OBJECTINFO& a, const OBJECTINFO& b) const
{
    const IReplicatedTemplate* ta = a.object->getReplicatedTemplate();
    const IReplicatedTemplate* tb = b.object->getReplicatedTemplate();
    if (ta && ta == tb)
        return true;
    if (a.classId != b.classId)
        return false;
    // Pivot, continuous speed and the stabilisation settings do not count.
    RotationalBundleSettings ra, rb;
    return rotationalBundleSettings(ta, ra) && rotationalBundleSettings(tb, rb) && ra == rb;
}

std::vector<IReplicatedObject*> NetworkManager::controlsOf(IReplicatedObject* root)
{
    std::vector<IReplicatedObject*> controls;
    getAllPlayerControlObjects(root, controls);
    // The root stands in only when the tree holds no control object, so the result is never empty.
    if (controls.empty())
        controls.push_back(root);
    return controls;
}

// Works out, for each control that has a networkable, which of its entries share a property. The
// result holds positions and not pointers, so it can be applied to another object of the same
// template.
NetworkManager::ObjectDescriptor NetworkManager::groupTree(IReplicatedObject* root,
                                                           const std::vector<IReplicatedObject*>& controls)
{
    ObjectDescriptor grouping;
    for (IReplicatedObject* control : controls) {
        // A control without a networkable adds no element to the grouping. analyseObject skips the
        // same controls, which keeps its position in the grouping in step.
        if (!control->getNetworkable())
            continue;
        std::vector<OBJECTINFO> entries;
        _analyseObject(control, entries);
        DescDescriptor groups;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            IReplicatedObject* object = entries[i].object;
            if (entries[i].classId == CID_ProjectileTemplate && object->getReplicatedParent())
                continue;
            const INetworkableInfo* info = object->getNetworkable()->getNetworkableInfo();
            // Such an object is registered under an id of its own.
            if (info && info->getForceNetworkableId() && object != root && object->getReplicatedParent())
                continue;
            // A unique networkable opens a group of its own without looking for a match.
            if (info && info->getIsUnique()) {
                groups.push_back({i});
                continue;
            }
            // An entry joins the first group whose first member matches it. For a root followed by
            // two children of one other template, entries 0, 1 and 2 become the groups {0} and {1,
            // 2}, and both children then read the same bits.
            auto shared = std::find_if(groups.begin(), groups.end(), [&](const std::vector<std::size_t>& group) {
                return compareProperties(entries[group.front()], entries[i]);
            });
            if (shared != groups.end())
                shared->push_back(i);
            else
                groups.push_back({i});
        }
        grouping.push_back(std::move(groups));
    }
    return grouping;
}

// Builds and registers a descriptor for each control object of the tree. Returns the id held by
// the root's networkable, or 0 when there is none or a registration fails.
NetworkManager::u16 NetworkManager::analyseObject(IReplicatedObject* root, u16 id)
{
    if (!root || !root->getNetworkable())
        return 0;
    const std::vector<IReplicatedObject*> controls = controlsOf(root);

    // Every object of one template is taken to have the same tree, so the
    // grouping is worked out once per template.
    ObjectDescriptor uncached;
    const ObjectDescriptor* grouping = &uncached;
    if (const IReplicatedTemplate* t = root->getReplicatedTemplate()) {
        const std::uint32_t templateId = t->getId();
        auto cached = m_templateCache.find(templateId);
        if (cached == m_templateCache.end())
            cached = m_templateCache.emplace(templateId, groupTree(root, controls)).first;
        grouping = &cached->second;
    } else {
        uncached = groupTree(root, controls);
    }

    // The requested id goes to the first descriptor registered; those after it take automatic ids.
    bool first = true;
    std::size_t next = 0;
    for (IReplicatedObject* control : controls) {
        if (!control->getNetworkable())
            continue;
        // A tree that differs from its template's first one is cut to the
        // cached grouping rather than read past it.
        if (next >= grouping->size())
            break;
        const DescDescriptor& groups = (*grouping)[next++];
        std::vector<OBJECTINFO> entries;
        _analyseObject(control, entries);

        auto descriptor = std::make_unique<NetworkableDescriptor>();
        for (const std::vector<std::size_t>& group : groups) {
            UniqueNetProperty property;
            // A cached position past the end of this tree's entries is left out.
            for (std::size_t index : group)
                if (index < entries.size())
                    property.push_back(entries[index].object->getNetworkable());
            descriptor->addProperty(std::move(property));
        }
        // Tested before assignId, so a control that yields no properties does not use up an id.
        if (descriptor->getPropertyCount() == 0)
            continue;
        const u16 assigned = assignId(first ? id : 0);
        if (assigned == 0) {
            reportError("Failed to assign networkID");
            return 0;
        }
        if (!addDescriptor(descriptor.get(), assigned))
            return 0;
        first = false;
        // Only the descriptor of the tree's root is marked as root; those of controls further down
        // are not.
        descriptor.release()->setIsRoot(control == root);
    }
    return root->getNetworkable()->getNetworkableId();
}

void NetworkManager::dropDescriptor(u16 id)
{
    auto found = m_descriptors.find(id);
    if (found == m_descriptors.end())
        return;
    // Takes ownership first, so the descriptor is out of the tables but still alive when the
    // listener is told to remove its ghost. It is deleted on return. Its id may remain in
    // m_changed or m_loud, where takeChanged skips it.
    std::unique_ptr<NetworkableDescriptor> descriptor(found->second);
    m_objects.erase(id);
    m_descriptors.erase(found);
    m_byId[id] = nullptr;
    m_static.erase(id);
    m_scopable.erase(id);
    m_kinds[id] = None;
    if (IGhostListener* server = ghostListener())
        server->removeGhost(descriptor.get());
}

void NetworkManager::removeObject(u16 id)
{
    NetworkableDescriptor* descriptor = getDescriptor(id);
    if (!descriptor)
        return;
    INetworkable* first = descriptor->getFirstNetworkable();
    // An id of an owned object removes the descriptors of that object and of the controls below
    // it. A plain networkable has only its own descriptor to drop.
    if (IReplicatedObject* object = first ? ownerOf(first) : nullptr) {
        removeDescriptors(object);
        return;
    }
    dropDescriptor(id);
}

void NetworkManager::removeDescriptors(IReplicatedObject* root)
{
    if (!root)
        return;
    // Walks the same controls that registration did. A control's own networkable comes first among
    // its entries and so carries the descriptor's id; dropDescriptor ignores an id that is not
    // registered.
    for (IReplicatedObject* control : controlsOf(root))
        if (control->getNetworkable())
            dropDescriptor(control->getNetworkable()->getNetworkableId());
}

IReplicatedObject* NetworkManager::getObject(u16 id)
{
    auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second;
}

NetworkableDescriptor* NetworkManager::getDescriptor(u16 id) { return m_byId[id]; }

// Shared by the full and the delta forms, which differ only in whether there is a baseline. False
// can also come after some properties were written, and their bits stay in the stream, so the
// caller must not send it as a whole update.
bool NetworkManager::writeUpdate(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData* baseline,
                                 NetworkableStateMask* mask, int precision, bool ghost)
{
    if (!descriptor || stream.getAvailableBits() < descriptor->getMinimumBitSize())
        return false;
    // A mask holds one entry per property, so a descriptor with more than c_maxProperties can only
    // be written without one.
    if (mask && descriptor->getPropertyCount() > c_maxProperties) {
        reportError("To many statemasks");
        return false;
    }
    // Each pass goes through the baseline from its start, as the networkables work through it one
    // after another.
    if (baseline)
        baseline->m_position = 0;
    const std::size_t properties = descriptor->getPropertyCount();
    for (std::size_t i = 0; i < properties; ++i) {
        INetworkable* writer = descriptor->getWriter(i);
        unsigned int bits = ghost ? writer->getGhostStateMask() : 0xFFFFFFFFu;
        int p = precision;
        // For a ghost the mask can only narrow what its writer allows: a ghost mask of 0x0F and a
        // mask of 0x3C leave 0x0C. Otherwise the mask is used as it stands, and without one all
        // bits are set.
        if (mask)
            bits = ghost ? bits & mask->masks[i] : mask->masks[i];
        // The caller's precision counts for ghosts and for masked updates without a baseline.
        // Other updates are written at full precision.
        if (!ghost && (!mask || baseline))
            p = StatePrecisionFull;
        if (!writer->getNetUpdate(stream, baseline, bits, p, !ghost))
            return false;
    }
    return true;
}

// True says only that there was a descriptor; what the readers return is not looked at.
bool NetworkManager::readUpdate(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData* baseline,
                                float time, bool reset, bool fullPrecision)
{
    if (!descriptor)
        return false;
    if (baseline)
        baseline->m_position = 0;
    for (const UniqueNetProperty& property : descriptor->getProperties()) {
        // Every networkable of a property reads the same bits.
        BSPosition start;
        stream.getPosition(start);
        for (INetworkable* reader : property) {
            // The update holds one copy of the bits per property, so each reader is put back to
            // its start. The last reader leaves the stream at the next property.
            stream.setPosition(start);
            reader->setNetUpdate(stream, time, reset, baseline, fullPrecision);
        }
    }
    return true;
}

// The forms that take an id look up the descriptor and pass it on. An unregistered id gives null,
// which is answered with false.
bool NetworkManager::getNetUpdate(BitStream& stream, u16 id, NetworkableStateMask* mask, int precision, bool ghost)
{
    return getNetUpdate(stream, getDescriptor(id), mask, precision, ghost);
}

bool NetworkManager::getNetUpdate(BitStream& stream, NetworkableDescriptor* descriptor, NetworkableStateMask* mask,
                                  int precision, bool ghost)
{
    return writeUpdate(stream, descriptor, nullptr, mask, precision, ghost);
}

bool NetworkManager::setNetUpdate(BitStream& stream, NetworkableDescriptor* descriptor, float time, bool reset,
                                  bool fullPrecision)
{
    return readUpdate(stream, descriptor, nullptr, time, reset, fullPrecision);
}

bool NetworkManager::setNetUpdate(BitStream& stream, u16 id, float time, bool reset, bool fullPrecision)
{
    return setNetUpdate(stream, getDescriptor(id), time, reset, fullPrecision);
}

bool NetworkManager::getBaseLine(BaseLineData& baseline, u16 id)
{
    return getBaseLine(baseline, getDescriptor(id));
}

bool NetworkManager::getBaseLine(BaseLineData& baseline, NetworkableDescriptor* descriptor)
{
    if (!descriptor)
        return false;
    baseline.m_position = 0;
    // The first networkable of a property speaks for all that share it, and the properties come in
    // the same order as in the updates.
    for (const UniqueNetProperty& property : descriptor->getProperties())
        if (!property.front()->getBaseLine(baseline))
            return false;
    return true;
}

bool NetworkManager::getNetUpdateDelta(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData& baseline,
                                       NetworkableStateMask* mask, int precision, bool ghost)
{
    return writeUpdate(stream, descriptor, &baseline, mask, precision, ghost);
}

bool NetworkManager::getNetUpdateDelta(BitStream& stream, u16 id, BaseLineData& baseline, NetworkableStateMask* mask,
                                       int precision, bool ghost)
{
    return getNetUpdateDelta(stream, getDescriptor(id), baseline, mask, precision, ghost);
}

bool NetworkManager::setNetUpdateDelta(BitStream& stream, NetworkableDescriptor* descriptor, BaseLineData& baseline,
                                       float time, bool reset, bool fullPrecision)
{
    return readUpdate(stream, descriptor, &baseline, time, reset, fullPrecision);
}

bool NetworkManager::setNetUpdateDelta(BitStream& stream, u16 id, BaseLineData& baseline, float time, bool reset,
                                       bool fullPrecision)
{
    return setNetUpdateDelta(stream, getDescriptor(id), baseline, time, reset, fullPrecision);
}

bool NetworkManager::updateStateMask(const NetworkableDescriptor* descriptor, NetworkableStateMask* mask)
{
    if (!descriptor || !mask)
        return false;
    if (descriptor->getPropertyCount() > c_maxProperties) {
        reportError("To many statemasks");
        return false;
    }
    const std::size_t properties = descriptor->getPropertyCount();
    // Mask i belongs to property i, as in writeUpdate, so a mask must stay with the descriptor it
    // was filled for.
    for (std::size_t i = 0; i < properties; ++i)
        descriptor->getWriter(i)->updateStateMask(&mask->masks[i]);
    return true;
}

void NetworkManager::markChanged(u16 id)
{
    NetworkableDescriptor* descriptor = m_byId[id];
    // Descriptors that are not quiet are returned by takeChanged anyway, and one already listed is
    // waiting in m_changed. The listed flag thus keeps an id from being queued twice, however
    // often it changes.
    if (!descriptor || !descriptor->getQuiet() || descriptor->getListed())
        return;
    descriptor->setListed(true);
    m_changed.push_back(id);
}

// Returns the quiet descriptors listed since the last call and all that are not quiet, in rising
// order of id. The result is a member that the next call overwrites, and its pointers do not
// outlive their descriptors, so it should be used up before objects are removed.
const std::vector<NetworkableDescriptor*>& NetworkManager::takeChanged()
{
    std::vector<u16>& ids = m_takenIds;
    ids.assign(m_changed.begin(), m_changed.end());
    m_changed.clear();
    ids.insert(ids.end(), m_loud.begin(), m_loud.end());
    std::sort(ids.begin(), ids.end());
    // An id can come up twice when it was dropped and given out again between calls. With 9 and 4
    // changed and 7 in m_loud, the sorted list is 4, 7, 9.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<NetworkableDescriptor*>& taken = m_taken;
    taken.clear();
    // m_loud is rebuilt from the descriptors that still exist, which clears out dropped ids.
    m_loud.clear();
    for (u16 id : ids) {
        NetworkableDescriptor* descriptor = m_byId[id];
        if (!descriptor)
            continue;
        if (!descriptor->getQuiet()) {
            m_loud.push_back(id);
            taken.push_back(descriptor);
        } else if (descriptor->getListed()) {
            // Clearing the flag lets markChanged queue the descriptor again.
            descriptor->setListed(false);
            taken.push_back(descriptor);
        }
    }
    return taken;
}

} // namespace kelv::sarn::io
