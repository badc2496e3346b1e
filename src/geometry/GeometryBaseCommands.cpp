/*
 * Builds the console command table for tree, simple, standard and animated mesh templates, for the
 * active object's geometry and for process-wide mesh settings. A command reaches its subject
 * through a Target, which pairs a name with a finder function, and a null from the finder leaves
 * the command inactive. The finders start from getGeometryTemplate or getGeometry, ask for an
 * interface id and then cast, or they read a singleton. They cache nothing, so making another
 * template or object active moves the commands to it. The table itself is built once and then
 * shared by registration and unregistration.
 */
#include "geometry/GeometryBaseCommands.h"

#include <string>

#include "base/ConsoleCommandList.h"
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryCommands.h"
#include "geometry/IAnimatedMesh.h"
#include "geometry/IStandardMeshRenderer.h"
#include "geometry/ParticleSystem.h"
#include "geometry/SimpleGeom.h"
#include "geometry/SimpleGeomTemplate.h"
#include "geometry/StandardMesh.h"
#include "geometry/StandardMeshTemplate.h"
#include "geometry/TreeMesh.h"
#include "geometry/TreeMeshTemplate.h"

namespace kelv::sarn::geom {

namespace {

// The tree renderer's settings. The server never makes a tree renderer, so
// its commands are registered and never active.
struct TreeRenderer {
    // Nothing in this file constructs a TreeRenderer, so these initial values are never read. The
    // table uses the fields through member pointers such as &R::enable, which need the type but no
    // instance.
    bool enable = true;
    bool spritesEnable = true;
    bool swayEnable = true;
    float billboardDistanceScale = 1.0f;
    float billboardFadeScale = 1.0f;
    std::string billboardPath;
    Vec3 billboardLightScale{1.0f, 1.0f, 1.0f};
    bool useNewBillboardFadeFunc = false;
    float mipmapBias = 0.0f;
    float textureLodBias = 0.0f;
};

// The finder of the "treeRenderer" target. Its null is what keeps that group's commands inactive
// while their names stay registered.
TreeRenderer* treeRenderer()
{
    return nullptr;
}

// Narrows the active template to T in two steps, each of which may give null: the interface query
// by id, then a checked cast. T may be a concrete class or an interface, but iid has to be an id
// that objects of type T answer to, or the result is null even for the right object.
template <class T>
T* activeTemplateAs(u32 iid)
{
    // getGeometryTemplate already gives null without a manager or an active template, so this one
    // test covers both cases.
    IGeometryTemplate* active = getGeometryTemplate();
    IBase* face = active ? active->queryInterface(iid) : nullptr;
    // The query returns an IBase pointer, which says nothing of the class behind it. dynamic_cast
    // finds the T within the same object, adjusts the pointer where T is another base, and gives
    // null when a different class answers the same id.
    return face ? dynamic_cast<T*>(face) : nullptr;
}

// The same two steps for the geometry of the active object. It doesn't look at the active
// template, so a template getter and a geometry getter can give unrelated results at the same
// moment.
template <class T>
T* activeGeometryAs(u32 iid)
{
    IGeometry* geometry = getGeometry();
    IBase* face = geometry ? geometry->queryInterface(iid) : nullptr;
    return face ? dynamic_cast<T*>(face) : nullptr;
}

// The sway settings a tree template hands to its swayer template.
template <class V, class Get, class Set>
auto sway(Get get, Set set)
{
    // Both lambdas hold their member pointer by copy, because get and set are gone once this
    // function returns while the accessors live on in the table. V appears in no parameter, so it
    // can't be deduced and callers spell it out, as in sway<float>(...). Each call goes through
    // t.sway() again, so no pointer to the swayer template is kept.
    return cmd::accessors([get](TreeMeshTemplate& t) { return (t.sway().*get)(); },
                          [set](TreeMeshTemplate& t, const V& v) { (t.sway().*set)(v); });
}

// Written out instead of using the sway helper, which would pass the const value straight to the
// setter.
void setSwayDirection(TreeMeshTemplate& t, const Vec2& direction)
{
    // The setter gets a local, modifiable copy, so whatever it does to its argument can't reach
    // the caller's value.
    Vec2 d = direction;
    t.sway().setSwayDirection(d);
}

void setBillboard(TreeMeshTemplate& t, bool on)
{
    // The billboard images load only for drawing: nothing more to do here.
    t.setBillboardEnable(on);
}

// A Target takes a function, and this one reads the singleton pointer at each call. Storing the
// pointer's value in the table would fix it at whatever it was when the table was first built.
IStandardMeshRenderer* meshRendererOf()
{
    return standardMeshRenderer;
}

// Gives the "reload" command a function whose void result matches its declared signature. Nothing
// that reload may return reaches the console.
void reloadTree(TreeMeshTemplate& t)
{
    t.reload();
}

void reloadStandard(StandardMeshTemplate& t)
{
    t.reload();
}

// Reloads through the active object's mesh, whereas reloadStandard works on the active template.
// The two are reached by "geometry.reload" in the Object group and "reload" in the
// GeometryTemplate group.
void reloadInstance(StandardMesh& m)
{
    m.reload();
}

} // namespace

// Casts to the concrete class, not to an interface, since the table binds members of
// TreeMeshTemplate and the sway commands need its sway().
TreeMeshTemplate* getTreeMeshTemplate()
{
    return activeTemplateAs<TreeMeshTemplate>(IID_ITreeMeshTemplate);
}

// Stops at the interface, which is enough for setSkin, the one command on this target. The
// software skinning switch doesn't come through here: it is bound to AnimatedMeshTemplate
// directly, with no active template.
IAnimatedMeshTemplate* getAnimatedMeshTemplate()
{
    return activeTemplateAs<IAnimatedMeshTemplate>(IID_IAnimatedMeshTemplate);
}

SimpleGeomTemplate* getSimpleGeomTemplate()
{
    return activeTemplateAs<SimpleGeomTemplate>(IID_ISimpleGeomTemplate);
}

SimpleGeom* getSimpleGeom()
{
    return activeGeometryAs<SimpleGeom>(IID_ISimpleGeom);
}

StandardMeshTemplate* getStandardMeshTemplate()
{
    return activeTemplateAs<StandardMeshTemplate>(IID_IStandardMeshTemplate);
}

// Asks for the ability to be scaled, not for one kind of template. It can therefore succeed
// together with one of the kind getters above, and "scale" is then active alongside that kind's
// own commands.
IScaleable* getScaleableTemplate()
{
    return activeTemplateAs<IScaleable>(IID_IScaleable);
}

ITreeMesh* getTreeMesh()
{
    return activeGeometryAs<ITreeMesh>(IID_ITreeMesh);
}

StandardMesh* getStandardMesh()
{
    return activeGeometryAs<StandardMesh>(IID_IStandardMesh);
}

// The counterpart of getScaleableTemplate for the active object: it gives the geometry's own
// IScaleable, so "geometry.scale" and the template's "scale" work on different objects.
IScaleable* getScaleable()
{
    return activeGeometryAs<IScaleable>(IID_IScaleable);
}

// Applies the three pairs in order and skips those with a negative level. For example (0, 50, 1,
// 100, -1, 0) sets level 0 to 50 and level 1 to 100 and ignores the third pair. When a level is
// repeated, setLodDistance is called for it again with the later distance. Levels that are too
// high are passed on, so judging them is left to setLodDistance.
void setLodRange(int level0, float distance0, int level1, float distance1, int level2, float distance2)
{
    StandardMeshTemplate* t = getStandardMeshTemplate();
    // This command is registered on the target "always", so it can run with no standard mesh
    // template active and must do the null test itself.
    if (!t)
        return;
    // A negative level is as far out of range as one of 10 or more.
    for (auto [level, distance] : {std::pair{level0, distance0}, {level1, distance1}, {level2, distance2}})
        if (level >= 0)
            t->setLodDistance(static_cast<unsigned>(level), distance);
}

// Returns the same list at each call. GeometryBaseModule::init registers it and close unregisters
// it, so both must see the same command objects.
std::list<ConsoleObject*>& geometryBaseModuleCommands()
{
    using namespace cmd;
    using T = TreeMeshTemplate;
    using S = StandardMeshTemplate;
    using R = TreeRenderer;
    using W = SwayerTemplate;
    using G = SimpleGeomTemplate;
    using A = AnimatedMeshTemplate;
    // A function-local static is initialised once, on the first call, even if threads race for it.
    // The list is made with new and never deleted, so no destructor runs at exit while descriptors
    // may still be in use.
    static CommandList* list = [] {
        // Each target pairs a label with the address of its finder. The finder's return type has
        // to match the Target's type, and the member pointers in the entries below have to belong
        // to that type.
        const Target<R> renderer{"treeRenderer", &treeRenderer};
        const Target<IAnimatedMeshTemplate> animated{"activeAnimatedMeshTemplate", &getAnimatedMeshTemplate};
        const Target<T> tree{"activeTreeMeshTemplate", &getTreeMeshTemplate};
        const Target<G> simple{"activeSimpleGeomTemplate", &getSimpleGeomTemplate};
        const Target<S> standard{"activeStandardMeshTemplate", &getStandardMeshTemplate};
        // Has the same type as scaleableGeometry below but a different finder: this one follows
        // the active template, that one the active object. Swapping them would still compile.
        const Target<IScaleable> scaleable{"activeScaleableTemplate", &getScaleableTemplate};
        const Target<ITreeMesh> treeMesh{"activeObjectTreeMesh", &getTreeMesh};
        const Target<SimpleGeom> simpleGeom{"activeObjectSimpleGeom", &getSimpleGeom};
        const Target<IStandardMeshRenderer> meshRenderer{"standardMeshRenderer", &meshRendererOf};
        const Target<StandardMesh> standardMesh{"activeObjectStandardMesh", &getStandardMesh};
        const Target<IScaleable> scaleableGeometry{"activeObjectScaleable", &getScaleable};
        // Entries belong to the group line above them, so moving one across a group changes its
        // full name. Some names occur twice in a group: "file", "reload" and "shadowAmbient" for
        // tree and standard templates, "color" for tree and simple ones, "geometry.color" for tree
        // meshes and simple geometry. Their targets tell them apart, so such entries must keep
        // different targets. Entries on "always" need no active object. "Renderer" is the one
        // group with endUserAccess.
        return new CommandList{
            group("treeRenderer", fullAccess),
            property<"bool">("enable", Dynamic, renderer, field(&R::enable)),
            property<"bool">("spritesEnable", Dynamic, renderer, field(&R::spritesEnable)),
            property<"bool">("swayEnable", Dynamic, renderer, field(&R::swayEnable)),
            property<"float">("billboardDistanceScale", Dynamic, renderer, field(&R::billboardDistanceScale)),
            property<"float">("billboardFadeScale", Dynamic, renderer, field(&R::billboardFadeScale)),
            property<"std::string">("billboardPath", Dynamic, renderer, field(&R::billboardPath)),
            property<"Vec3">("billboardLightScale", Dynamic, renderer, field(&R::billboardLightScale)),
            property<"bool">("useNewBillboardFadeFunc", Dynamic, renderer, field(&R::useNewBillboardFadeFunc)),
            property<"float">("mipmapBias", Dynamic, renderer, field(&R::mipmapBias)),
            property<"float">("textureLodBias", Dynamic, renderer, field(&R::textureLodBias)),
            group("GeometryTemplate", fullAccess),
            method<"void", "std::string">("setSkin", Dynamic, animated, &IAnimatedMeshTemplate::setSkin),
            property<"std::string">("file", Dynamic, tree, accessors(&T::getFile, &T::setFile)),
            property<"float">("alphaTestDistance", Dynamic, tree,
                              accessors(&T::getAlphaTestDistance, &T::setAlphaTestDistance)),
            property<"bool">("billboard", Dynamic, tree, accessors(&T::getBillboardEnable, &setBillboard)),
            property<"BaseVector3<uint>">("billboardResolution", Dynamic, tree,
                                          accessors(&T::getBillboardResolution, &T::setBillboardResolution)),
            property<"float">("billboardDistance", Dynamic, tree,
                              accessors(&T::getBillboardDistance, &T::setBillboardDistance)),
            property<"Vec3">("color", Dynamic, tree, accessors(&T::getColor, &T::setColor)),
            property<"Vec3">("lightColor", Dynamic, tree, accessors(&T::getLightColor, &T::setLightColor)),
            property<"Vec3">("shadowColor", Dynamic, tree, accessors(&T::getShadowColor, &T::setShadowColor)),
            property<"Vec3">("specularColor", Dynamic, tree, accessors(&T::getSpecularColor, &T::setSpecularColor)),
            property<"float">("specularPower", Dynamic, tree, accessors(&T::getSpecularPower, &T::setSpecularPower)),
            property<"float">("gradiantFactor", Dynamic, tree,
                              accessors(&T::getGradiantFactor, &T::setGradiantFactor)),
            method<"void">("reload", Dynamic, tree, &reloadTree),
            property<"Vec2">("swayDirection", Dynamic, tree,
                             accessors([](T& t) { return t.sway().getSwayDirection(); }, &setSwayDirection)),
            property<"bool">("mergeable", Dynamic, tree, accessors(&T::getMergeable, &T::setMergeable)),
            property<"Vec3">("shadowAmbient", Dynamic, tree, accessors(&T::getShadowAmbient, &T::setShadowAmbient)),
            property<"float">("swayWindFactor", Dynamic, tree,
                              sway<float>(&W::getSwayWindFactor, &W::setSwayWindFactor)),
            property<"float">("swayRangeDegrees", Dynamic, tree,
                              sway<float>(&W::getSwayRangeDegrees, &W::setSwayRangeDegrees)),
            property<"float">("swayPeriodSeconds", Dynamic, tree,
                              sway<float>(&W::getSwayPeriodSeconds, &W::setSwayPeriodSeconds)),
            property<"float">("swayForceRangeDegrees", Dynamic, tree,
                              sway<float>(&W::getSwayForceRangeDegrees, &W::setSwayForceRangeDegrees)),
            property<"float">("swayForcePeriodSeconds", Dynamic, tree,
                              sway<float>(&W::getSwayForcePeriodSeconds, &W::setSwayForcePeriodSeconds)),
            property<"float">("swayForceLengthSeconds", Dynamic, tree,
                              sway<float>(&W::getSwayForceLengthSeconds, &W::setSwayForceLengthSeconds)),
            property<"bool">("swayEnable", Dynamic, tree, accessors(&T::getSwayEnable, &T::setSwayEnable)),
            property<"SimpleGeomType">("type", Dynamic, simple, accessors(&G::getType, &G::setType)),
            property<"Vec3">("color", Dynamic, simple, accessors(&G::getColor, &G::setColor)),
            property<"BaseVector2<uint>">("tesselation", Dynamic, simple,
                                          accessors(&G::getTesselation, &G::setTesselation)),
            method<"void">("reloadShader", Dynamic, simple, &G::reloadShader),
            property<"std::string">("file", Dynamic, standard, accessors(&S::getFile, &S::setFile)),
            readOnly<"uint">("lods", Dynamic, standard, &S::getLodCount),
            method<"void", "int", "float", "int", "float", "int", "float">("setLodRange", Dynamic, always,
                                                                           &setLodRange),
            method<"void", "uint", "float">("setLodDistance", Dynamic, standard, &S::setLodDistance),
            method<"float", "uint">("getLodDistance", Dynamic, standard, &S::getLodDistance),
            method<"void">("reload", Dynamic, standard, &reloadStandard),
            property<"float">("textureFadeMaxDist", Dynamic, standard,
                              accessors(&S::getTextureFadeMaxDist, &S::setTextureFadeMaxDist)),
            property<"float">("alphaLodDistance", Dynamic, standard,
                              accessors(&S::getAlphaLodDistance, &S::setAlphaLodDistance)),
            property<"float">("alphaTestValue", Dynamic, standard,
                              accessors(&S::getAlphaTestValue, &S::setAlphaTestValue)),
            property<"float">("triangleSortLodDistance", Dynamic, standard,
                              accessors(&S::getTriangleSortLodDistance, &S::setTriangleSortLodDistance)),
            property<"bool">("hasDynamicShadow", Dynamic, standard,
                             accessors(&S::getHasDynamicShadow, &S::setHasDynamicShadow)),
            property<"Vec3">("shadowAmbient", Dynamic, standard,
                             accessors(&S::getShadowAmbient, &S::setShadowAmbient)),
            property<"float">("cullFactor", Dynamic, standard, accessors(&S::getCullFactor, &S::setCullFactor)),
            property<"Vec3">("scale", Dynamic, scaleable, accessors(&IScaleable::getScale, &IScaleable::setScale)),
            group("Object", fullAccess),
            property<"Vec3">("geometry.color", Dynamic, treeMesh,
                             accessors(&ITreeMesh::getColor, &ITreeMesh::setColor)),
            method<"void", "float">("geometry.applySwayForce", Dynamic, treeMesh, &ITreeMesh::applySwayForce),
            method<"void", "Vec2", "float">("geometry.applySway", Dynamic, treeMesh, &ITreeMesh::applySway),
            method<"void">("geometry.reload", Dynamic, standardMesh, &reloadInstance),
            property<"SimpleGeomType">("geometry.type", Dynamic, simpleGeom,
                                       accessors(&SimpleGeom::getType, &SimpleGeom::setType)),
            property<"Vec3">("geometry.color", Dynamic, simpleGeom,
                             accessors(&SimpleGeom::getColor, &SimpleGeom::setColor)),
            property<"BaseVector2<uint>">("geometry.tesselation", Dynamic, simpleGeom,
                                          accessors(&SimpleGeom::getTesselation, &SimpleGeom::setTesselation)),
            property<"Vec3">("geometry.scale", Dynamic, scaleableGeometry,
                             accessors(&IScaleable::getScale, &IScaleable::setScale)),
            group("ParticleSystem", fullAccess),
            property<"float">("cullFactorScale", Static, always, field(&ParticleSystem::m_cullFactorScale)),
            group("StandardMesh", fullAccess),
            method<"void">("loadLightmapPalette", Dynamic, meshRenderer, &IStandardMeshRenderer::loadLightmapPalette),
            method<"void">("reloadLightmaps", Dynamic, meshRenderer, &IStandardMeshRenderer::reloadLightmaps),
            property<"bool">("enable", Dynamic, meshRenderer,
                             accessors(&IStandardMeshRenderer::getEnable, &IStandardMeshRenderer::setEnable)),
            property<"int">("drawCollisionLods", Static, always, field(&S::m_drawCollisionLod)),
            group("Renderer", endUserAccess),
            property<"int">("simplifyMeshes", Static, always, field(&S::m_simplifyMeshes)),
            property<"bool">("forceSwSkinning", Static, always,
                             accessors(&A::getForceSwSkinning, &A::setForceSwSkinning)),
        };
    }();
    return list->list();
}

} // namespace kelv::sarn::geom
