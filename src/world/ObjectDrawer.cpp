/*
 * Turns the object manager's grids into ordered draw calls. A draw entry point picks objects and
 * passes them to addObject, which either draws the geometry at once or files it by camera
 * distance; draw() then works off the two filed lists and empties them, so nothing carries over to
 * the next pass. drawVisible also runs the visual update before filing, and keeps its two result
 * lists for getVisibleObjects until its next call. The pause flag is the one piece of state shared
 * between drawers.
 */
#include "world/ObjectDrawer.h"

#include "world/IGame.h"
#include "world/ITerrain.h"
#include "world/IGeometry.h"
#include "world/IRenderView.h"

namespace kelv::sarn::world {

namespace {

// Shared by all drawers: one visual update runs in the first paused frame.
bool g_firstPausedFrame = true;

// Visible objects, culled unless they ask not to be.
class DrawVisiblePredicate : public ObjectFlagPredicator {
public:
    DrawVisiblePredicate() : ObjectFlagPredicator(OFVisible) {}
    bool performCulling(IObject* object) override { return (object->m_flags & OFNoCull) == 0; }
};

// Without a game the status is None, which objectsVisualUpdate treats as not paused.
vh::GameStatus gameStatus()
{
    auto* g = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    return g ? g->getGameStatus() : vh::GameStatus::None;
}

template <class T>
void replaceCounted(T*& slot, T* value)
{
    // The new value gains its reference before the old one loses its own. If both are the same
    // object with a count of one, the other order would destroy it in between.
    if (value)
        value->addRef();
    if (slot)
        slot->release();
    slot = value;
}

// Without a view, distances are measured from a default Vec3, so filing still works.
Vec3 cameraPosition(const rend::IRenderView* view)
{
    return view ? view->getTransformation().getTranslation() : Vec3{};
}

} // namespace

ObjectDrawer::ObjectDrawer()
{
    replaceCounted(m_view, rend::renderView);
}

ObjectDrawer::~ObjectDrawer()
{
    replaceCounted(m_view, static_cast<rend::IRenderView*>(nullptr));
    replaceCounted(m_context, static_cast<rend::IRenderContext*>(nullptr));
}

u32 ObjectDrawer::addRef()
{
    return static_cast<u32>(++m_refs);
}

u32 ObjectDrawer::release()
{
    // The count is copied first because m_refs is gone once the object deletes itself. It starts
    // at 1, so the creator's own release is the one that brings it to 0 if nobody else holds a
    // reference.
    const int n = --m_refs;
    if (n == 0)
        delete this;
    return static_cast<u32>(n);
}

// Leaves the count unchanged: a caller that keeps the pointer adds its own reference.
IBase* ObjectDrawer::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_IObjectDrawer)
        return static_cast<IObjectDrawer*>(this);
    return nullptr;
}

void ObjectDrawer::setRenderView(rend::IRenderView* view)
{
    replaceCounted(m_view, view);
}

void ObjectDrawer::setRenderContext(rend::IRenderContext* context)
{
    replaceCounted(m_context, context);
}

ObjectList& ObjectDrawer::getVisibleObjects(int which)
{
    return which == 0 ? m_visible : m_visibleNoCollision;
}

float ObjectDrawer::distanceToCamera(const IObject* object) const
{
    return (cameraPosition(m_view) - object->getAbsoluteTransformation().getTranslation()).length();
}

void ObjectDrawer::addObject(IObject* object)
{
    geom::IGeometry* geometry = object->m_geometry;
    if (!geometry)
        return;
    // Comes before the draw and the distance, so that both see the updated object.
    object->updateComponents();
    const int mode = geometry->getSortMode();
    if (mode == 0) {
        geometry->draw(m_view, m_context);
        return;
    }
    // Mode 2 is drawn far to near, any other non-zero mode near to far. The entry holds plain
    // pointers without a reference, so object and geometry must live until draw() has run.
    auto& list = mode == 2 ? m_backToFront : m_sorted;
    list.emplace(distanceToCamera(object), RenderObject{object, geometry});
}

// Parent first, then each child's subtree. Neither visibility nor culling is tested here.
void ObjectDrawer::addChilds(IObject* object)
{
    addObject(object);
    for (IObject* child = object->getChild(); child; child = child->m_nextSibling)
        addChilds(child);
}

void ObjectDrawer::draw()
{
    for (auto& [distance, entry] : m_sorted)
        entry.geometry->draw(m_view, m_context);
    // Equal distances keep their order of addition here too.
    for (auto it = m_backToFront.rbegin(); it != m_backToFront.rend();) {
        // The reverse iterator stands on the last entry of the farthest group, and equal_range
        // lets that group be drawn forwards. With A and B at 5 and C at 9, the order is C, A, B.
        // The reverse iterator made from range.first then refers to the entry before the group, or
        // equals rend() when there is none.
        const float distance = it->first;
        auto range = m_backToFront.equal_range(distance);
        for (auto at = range.first; at != range.second; ++at)
            at->second.geometry->draw(m_view, m_context);
        it = std::make_reverse_iterator(range.first);
    }
    m_sorted.clear();
    m_backToFront.clear();
}

void ObjectDrawer::objectsVisualUpdate(const ObjectList& objects, float frameTime)
{
    // During a pause the first call passes and clears the flag, and later calls return here until
    // a call outside the pause sets it again.
    if (gameStatus() == vh::GameStatus::Paused) {
        if (!g_firstPausedFrame)
            return;
        g_firstPausedFrame = false;
    } else {
        g_firstPausedFrame = true;
    }
    for (IObject* object : objects) {
        if (object->m_flags & OFVisualUpdate)
            object->handleVisualUpdate(frameTime, distanceToCamera(object));
        // Only roots sample the terrain; the value found at the root's position is passed down, so
        // the whole tree is lit evenly.
        if ((object->m_flags & OFDynamicShadow) && !object->m_parent && collision::terrainBase) {
            Vec3 position = object->getAbsoluteTransformation().getTranslation();
            setIntensityObjectGeometry(object, collision::terrainBase->getIntensity(position), frameTime);
        }
    }
}

void ObjectDrawer::setIntensityObjectGeometry(IObject* object, float intensity, float frameTime)
{
    if (object->m_geometry)
        object->m_geometry->setIntensity(intensity, frameTime);
    // Children are visited even when this object has no geometry of its own.
    for (IObject* child = object->getChild(); child; child = child->m_nextSibling)
        setIntensityObjectGeometry(child, intensity, frameTime);
}

void ObjectDrawer::drawVisible(float frameTime)
{
    // Cleared before the test, so without a manager or view getVisibleObjects yields empty lists,
    // not those of an earlier frame.
    m_visible.clear();
    m_visibleNoCollision.clear();
    if (objectManager && m_view) {
        DrawVisiblePredicate predicate;
        objectManager->getObjectsFromGrid(m_view->getFrustum(), m_visible, &predicate, true, 0.0f);
        // The update must precede addObject, which draws sort mode 0 immediately and would
        // otherwise show the previous state.
        objectsVisualUpdate(m_visible, frameTime);
        for (IObject* object : m_visible)
            addObject(object);
        objectManager->getNoCollisionObjectsFromGrid(m_view->getFrustum(), m_visibleNoCollision, &predicate, true,
                                                     0.0f);
        objectsVisualUpdate(m_visibleNoCollision, frameTime);
        for (IObject* object : m_visibleNoCollision)
            addObject(object);
    }
    draw();
}

// Ignores the frustum and the visible flag, runs no visual update and leaves the lists of
// getVisibleObjects as they were.
void ObjectDrawer::drawAll()
{
    if (objectManager) {
        for (const auto& [id, object] : objectManager->getAllObjectsFromGrid())
            addChilds(object);
        for (const auto& [id, object] : objectManager->getAllNoCollisionObjectsFromGrid())
            addChilds(object);
    }
    draw();
}

void ObjectDrawer::drawSingle(IObject* object)
{
    if (object)
        addChilds(object);
    // Runs for a null object too, and so still draws what addObject filed earlier.
    draw();
}

void ObjectDrawer::drawVisibleSelectedGeoms(float)
{
    // One list for all drawers, kept for the program's lifetime.
    static ObjectList selected;
    selected.clear();
    if (objectManager && m_view) {
        DrawVisiblePredicate predicate;
        const auto addSelected = [this] {
            for (IObject* object : selected) {
                geom::IGeometry* g = object->m_geometry;
                // Geometry that answers to neither mesh interface is left out. The frame time is
                // unused because this pass runs no visual update.
                if (g && (g->queryInterface(geom::IID_IStandardMesh) || g->queryInterface(geom::IID_ITreeMesh)))
                    addObject(object);
            }
        };
        objectManager->getObjectsFromGrid(m_view->getFrustum(), selected, &predicate, true, 0.0f);
        addSelected();
        objectManager->getNoCollisionObjectsFromGrid(m_view->getFrustum(), selected, &predicate, true, 0.0f);
        addSelected();
    }
    draw();
}

} // namespace kelv::sarn::world
