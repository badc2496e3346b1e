/*
 * Walks object trees through getChild and m_nextSibling to set flags, collect objects and find
 * geometries, meshes and cameras, and converts object references to and from text. The mesh
 * lookups try the object's own component first, then the highest level of a level-of-detail child,
 * then a deeper search for a level-of-detail object with a given selector class. That highest
 * level is reached by raising a static flag for a moment. The lookups add no reference to what
 * they return.
 */
#include "world/ObjectUtils.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>

#include "base/Debug.h"
#include "base/StringUtil.h"

#include "world/ICameraObject.h"
#include "world/ICollisionMesh.h"
#include "world/ILodObject.h"
#include "world/ILodSelector.h"
#include "world/IGeometry.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/camera/Camera.h"

namespace kelv::sarn::world {

namespace {

// An object without a template counts as class 0, so a search for class 0, or a stop class of 0,
// would match it.
u32 classOf(const IObject* object)
{
    return object->m_template ? object->m_template->getClassID() : 0;
}

// Null passes through, so the result of getChild or of a search can be handed in unchecked.
ILodObject* asLod(IObject* object)
{
    return object ? static_cast<ILodObject*>(object->queryInterface(IID_ILodObject)) : nullptr;
}

// The flag is static and shared by all level-of-detail objects, so it is raised for this one
// getChild call only; left on, it would affect later getChild calls elsewhere.
IObject* highestLevel(ILodObject* lod)
{
    ILodObject::forceHighestLod = true;
    IObject* level = lod->getChild();
    ILodObject::forceHighestLod = false;
    return level;
}

// Without its geometry an object has no collision mesh and falls through
// the world: said once for each template and name, however many it makes.
void warnMissingGeometry(const IObject* object, const std::string& name)
{
    static std::set<std::string> reported;
    const std::string owner = object->m_template ? object->m_template->getName() : std::string();
    // The key ignores case, and the newline keeps pairs such as "ab" + "c" and "a" + "bc" apart.
    // Once 1024 pairs are stored nothing new is reported, which bounds both the set and the log.
    if (reported.size() < 1024 && reported.insert(getLowerCase(owner) + '\n' + getLowerCase(name)).second)
        Debug(c_DTWarning) << "Object of template \"" << owner << "\": geometry template \"" << name
                           << "\" not found; the object has no geometry";
}

} // namespace

bool setGeometry(IObject* object, const std::string& name)
{
    geom::IGeometryTemplateManager* manager = geom::geometryTemplateManager;
    geom::IGeometryTemplate* t = manager ? manager->getTemplate(name) : nullptr;
    geom::IGeometry* geometry = t ? t->createGeometry() : nullptr;
    if (geometry == nullptr) {
        // An empty name means no geometry was asked for, and a template that makes none is a
        // different case; neither is reported as missing.
        if (t == nullptr && !name.empty())
            warnMissingGeometry(object, name);
        return false;
    }
    const bool result = object->setComponent(IID_IGeometry, geometry);
    // Drops the reference that came from createGeometry. It must follow setComponent, since
    // releasing earlier could destroy the geometry before the object holds it.
    geometry->release();
    return result;
}

void updateFlagsRecursive(IObject* object, u32 set, u32 clear)
{
    // Iterative pre-order, so deep trees cannot exhaust the stack.
    std::vector<IObject*> pending{object};
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        o->updateFlags(set, clear);
        // Children A, B, C are pushed in chain order and the part above the mark is reversed to C,
        // B, A, so A is popped next and its whole subtree is done before B. Entries below the mark
        // belong to earlier levels and keep their place.
        const std::size_t mark = pending.size();
        for (IObject* c = o->getChild(); c; c = c->m_nextSibling)
            pending.push_back(c);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
}

void setTransformation(IObject* object, const Mat4& m)
{
    if (object->m_parent)
        object->setRelativeTransformation(m);
    else
        object->setAbsoluteTransformation(m);
}

geom::IGeometry* getGeometry(IObject* object, IObject** owner)
{
    if (object->m_geometry) {
        if (owner)
            *owner = object;
        return object->m_geometry;
    }
    // The class ids limit the deeper search: a distance-comparing selector is wanted, and a player
    // control object ends the chain it stands in, so a vehicle's nested position does not lend its
    // geometry.
    return findLodGeometry(object, CID_LodObjectTemplate, CID_DistCompareLodSelector, CID_PlayerControlObjectTemplate);
}

geom::IPortalMesh* getPortalMesh(IObject* object, IObject** owner)
{
    if (IBase* mesh = object->queryComponent(IID_IGeometry, geom::IID_IPortalMesh)) {
        if (owner)
            *owner = object;
        return static_cast<geom::IPortalMesh*>(mesh);
    }
    geom::IGeometry* lod =
        findLodGeometry(object, CID_LodObjectTemplate, CID_DistCompareLodSelector, CID_PlayerControlObjectTemplate);
    // The level's geometry may not offer a portal mesh, in which case the result is null.
    return lod ? static_cast<geom::IPortalMesh*>(lod->queryInterface(geom::IID_IPortalMesh)) : nullptr;
}

collision::ICollisionMesh* getCollisionMesh(IObject* object, IObject** owner)
{
    if (IBase* mesh = object->queryComponent(IID_IGeometry, IID_ICollisionMesh)) {
        if (owner)
            *owner = object;
        return static_cast<collision::ICollisionMesh*>(mesh);
    }
    return findLodCollisionMesh(object, CID_LodObjectTemplate, CID_DistCompareLodSelector,
                                CID_PlayerControlObjectTemplate);
}

void getChilds(IObject* object, std::vector<IObject*>& out, ObjectPredicator* accept, ObjectPredicator* stop)
{
    // The stop test comes before accept, so a stopped object is not appended itself, even when
    // accept would take it.
    if (stop && stop->predicate(object))
        return;
    if (accept == nullptr || accept->predicate(object))
        out.push_back(object);
    IObject* child = object->getChild();
    // A level-of-detail object in first place is replaced by its highest level: it is not appended
    // itself, and the loop goes on along the sibling chain of that level.
    if (ILodObject* lod = asLod(child))
        child = highestLevel(lod);
    for (; child; child = child->m_nextSibling)
        getChilds(child, out, accept, stop);
}

IObject* internalFindFirstChildOfCID(ICompositeObject* node, u32 cid, u32 stop)
{
    if (node == nullptr)
        return nullptr;
    // A disabled node is neither matched nor entered, and its class cannot stop the search, but
    // its later siblings are still visited.
    const bool live = !(node->m_flags & OFDisabled);
    if (live) {
        const u32 c = classOf(node);
        if (c == stop)
            return nullptr;
        if (c == cid)
            return node;
    }
    // Later siblings come before the children.
    if (IObject* found = internalFindFirstChildOfCID(node->m_nextSibling, cid, stop))
        return found;
    return live ? internalFindFirstChildOfCID(node->getChild(), cid, stop) : nullptr;
}

ICompositeObject* internalFindChildOfLodSelectorCID(ICompositeObject* node, u32 lodCid, u32 selectorCid, u32 stop)
{
    // Children are searched before the next sibling, the reverse of internalFindFirstChildOfCID. A
    // stop class ends only the chain it stands in: the caller one level up sees null and moves on
    // to its next sibling.
    for (; node; node = node->m_nextSibling) {
        const u32 c = classOf(node);
        if (c == stop)
            return nullptr;
        if (c == lodCid) {
            ILodObject* lod = asLod(node);
            IPersist* selector = lod ? lod->getLodSelector() : nullptr;
            // The class alone is not enough; a node whose selector is absent or of another class
            // is passed over, though its children are still searched.
            if (selector && selector->getClassID() == selectorCid)
                return node;
        }
        if (ICompositeObject* found = internalFindChildOfLodSelectorCID(node->getChild(), lodCid, selectorCid, stop))
            return found;
    }
    return nullptr;
}

ILodObject* findChildOfLodSelectorCID(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop)
{
    if (object == nullptr)
        return nullptr;
    // The search starts at the first child, so the object itself is never returned and its own
    // class cannot stop the search.
    return asLod(internalFindChildOfLodSelectorCID(object->getChild(), lodCid, selectorCid, stop));
}

geom::IGeometry* findLodGeometry(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop)
{
    if (object == nullptr || !(object->m_flags & OFHasChildren))
        return nullptr;
    // A level-of-detail object in first place is taken whatever its template or selector class;
    // the stricter search runs only if its highest level has no geometry.
    if (ILodObject* lod = asLod(object->getChild())) {
        IObject* level = highestLevel(lod);
        if (level && level->m_geometry)
            return level->m_geometry;
    }
    ILodObject* lod = findChildOfLodSelectorCID(object, lodCid, selectorCid, stop);
    IObject* level = lod ? highestLevel(lod) : nullptr;
    return level ? level->m_geometry : nullptr;
}

collision::ICollisionMesh* findLodCollisionMesh(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop)
{
    // A null at any step, from the level-of-detail object to the geometry, gives null, so both
    // attempts below can pass their result straight in.
    const auto meshOf = [](ILodObject* lod) -> collision::ICollisionMesh* {
        IObject* level = lod ? highestLevel(lod) : nullptr;
        geom::IGeometry* geometry = level ? level->m_geometry : nullptr;
        return geometry ? static_cast<collision::ICollisionMesh*>(geometry->queryInterface(IID_ICollisionMesh))
                        : nullptr;
    };
    if (object == nullptr || object->getChild() == nullptr)
        return nullptr;
    // This also fails when the level has a geometry without a collision mesh, and the deeper
    // search then gets its turn.
    if (collision::ICollisionMesh* mesh = meshOf(asLod(object->getChild())))
        return mesh;
    return meshOf(findChildOfLodSelectorCID(object, lodCid, selectorCid, stop));
}

std::ostream& operator<<(std::ostream& os, const IObject* object)
{
    if (object == nullptr)
        return os << "NoObject";
    if (!object->getName().empty())
        return os << object->getName();
    return os << "id" << object->m_id;
}

std::istream& operator>>(std::istream& is, IObject*& object)
{
    std::string word;
    is >> word;
    // Cleared before the manager is checked, so a failed lookup cannot leave the caller's old
    // pointer in place.
    object = nullptr;
    IObjectManager* manager = objectManager;
    if (manager == nullptr)
        return is;
    // At least one digit must follow the letters, in either case: "ID7" is an id, while "id" alone
    // is a name. The cast to unsigned char keeps isdigit defined for negative char values.
    const bool idForm = word.size() > 2 && (word[0] == 'i' || word[0] == 'I') && (word[1] == 'd' || word[1] == 'D') &&
                        std::isdigit(static_cast<unsigned char>(word[2]));
    if (idForm) {
        u32 id = 0;
        // Reading stops at the first character that is not a digit, so "id12x" gives 12. Values
        // beyond 32 bits wrap around.
        for (std::size_t i = 2; i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])); ++i)
            id = id * 10 + static_cast<u32>(word[i] - '0');
        object = manager->getObjectFromGrid(id);
    } else {
        // A word such as "idle" is an ordinary name.
        object = manager->getObjectFromNameHash(word);
    }
    return is;
}

namespace {

ICameraObject* cameraOfPosition(IObject* object, int pcoId)
{
    auto* camera = static_cast<ICameraObject*>(object->queryInterface(IID_ICameraObject));
    if (camera == nullptr)
        return nullptr;
    // The position id is read from the Camera class, so another implementation of the camera
    // interface is never matched.
    auto* standard = dynamic_cast<Camera*>(camera);
    return standard != nullptr && standard->getPcoId() == pcoId ? camera : nullptr;
}

} // namespace

void findCameras(IObject* root, int pcoId, std::list<ICameraObject*>& cameras)
{
    if (root == nullptr)
        return;
    if (ICameraObject* camera = cameraOfPosition(root, pcoId))
        cameras.push_back(camera);
    std::deque<IObject*> queue{root};
    while (!queue.empty()) {
        IObject* object = queue.front();
        queue.pop_front();
        for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling) {
            if (ICameraObject* camera = cameraOfPosition(child, pcoId)) {
                const int id = camera->getCameraId();
                auto at = cameras.begin();
                // Moves past equal ids too, so cameras with the same id stay in the order they
                // were met: with 1, 3 in the list, a new 3 goes last and a 2 goes between. The
                // list is not cleared, and entries passed in should already be ordered by id.
                while (at != cameras.end() && (*at)->getCameraId() <= id)
                    ++at;
                cameras.insert(at, camera);
            }
            queue.push_back(child);
        }
    }
}

} // namespace kelv::sarn::world
