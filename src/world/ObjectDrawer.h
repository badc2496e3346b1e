#pragma once
// Collects the objects of one view, brings their visual state up to date,
// orders them by distance from the camera and hands their geometries to the
// renderer.
#include <map>

#include "base/IBase.h"
#include "world/IObjectManager.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::rend {
class IRenderView;
class IRenderContext;
} // namespace kelv::sarn::rend

namespace kelv::sarn::world {

class IObjectDrawer : public IBase {
public:
    virtual void drawVisible(float frameTime) = 0;
    virtual void drawAll() = 0;
    virtual void drawSingle(IObject* object) = 0;
    virtual void drawVisibleSelectedGeoms(float frameTime) = 0;
    // 0: the visible objects of the collision grid; else those without collision.
    virtual ObjectList& getVisibleObjects(int which) = 0;
    virtual void setRenderView(rend::IRenderView* view) = 0;
    virtual rend::IRenderView* getRenderView() = 0;
    virtual void setRenderContext(rend::IRenderContext* context) = 0;
    virtual rend::IRenderContext* getRenderContext() = 0;

protected:
    ~IObjectDrawer() override = default;
};

class ObjectDrawer : public IObjectDrawer {
public:
    // Takes the global render view, adding a reference.
    ObjectDrawer();
    ~ObjectDrawer() override;
    ObjectDrawer(const ObjectDrawer&) = delete;
    ObjectDrawer& operator=(const ObjectDrawer&) = delete;

    u32 addRef() override;
    u32 release() override;
    IBase* queryInterface(u32 iid) override;
    void drawVisible(float frameTime) override;
    void drawAll() override;
    void drawSingle(IObject* object) override;
    void drawVisibleSelectedGeoms(float frameTime) override;
    ObjectList& getVisibleObjects(int which) override;
    void setRenderView(rend::IRenderView* view) override;
    rend::IRenderView* getRenderView() override { return m_view; }
    void setRenderContext(rend::IRenderContext* context) override;
    rend::IRenderContext* getRenderContext() override { return m_context; }

    // Draws sort mode 0 at once and files the rest by distance.
    void addObject(IObject* object);
    // The object and all its descendants.
    void addChilds(IObject* object);
    // Draws the filed geometries and empties both lists.
    void draw();
    void objectsVisualUpdate(const ObjectList& objects, float frameTime);
    void setIntensityObjectGeometry(IObject* object, float intensity, float frameTime);

    struct RenderObject {
        IObject* object;
        geom::IGeometry* geometry;
    };

private:
    float distanceToCamera(const IObject* object) const;

    int m_refs = 1;
    std::multimap<float, RenderObject> m_sorted;
    std::multimap<float, RenderObject> m_backToFront;
    rend::IRenderView* m_view = nullptr;
    rend::IRenderContext* m_context = nullptr;
    ObjectList m_visible;
    ObjectList m_visibleNoCollision;
};

} // namespace kelv::sarn::world
