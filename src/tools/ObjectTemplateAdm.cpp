/*
 * Carries out commands on world objects and their templates through the object and template
 * managers. Activating an object also makes its template the active one, so making, selecting and
 * looking up by empty name all meet in the managers' active pair. Script output shares one scratch
 * stream: initMemStream empties it, makeConsoleScript appends to it and getAsString copies the
 * text out. Template loading checks path and file before it deletes anything, then runs the script
 * on the main console. Layers live in a fixed table where an empty name marks a free slot.
 */
#include "tools/ObjectTemplateAdm.h"

#include "base/ConsoleObject.h"
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "world/IGame.h"
#include "world/ITerrain.h"
#include "console/Console.h"
#include "world/ILodObject.h"
#include "io/IConsoleSaveable.h"
#include "io/FileManager.h"
#include "io/InstallationPath.h"
#include "io/MemStream.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::tool {

using world::IObject;
using world::IObjectTemplate;

const char* const DefaultLayer = "main";

ObjectTemplateAdm objectTemplateAdm;

// Slot 0 is named from the start but not active: index -1 means no layer has been chosen yet, and
// lets activateNextLayer begin its search at slot 0.
std::string ObjectTemplateAdm::mActiveLayer = "None";
int ObjectTemplateAdm::mActiveLayerId = -1;
std::string ObjectTemplateAdm::mDefaultSaveObjectFile = "level/Objects.con";
std::string ObjectTemplateAdm::mDefaultSaveObjectTemplateFile = "object/ObjectTemplates.con";

namespace {

// Reads the global at each call instead of keeping a copy. It may be null, so callers test the
// result before using it.
world::IObjectManager* objects()
{
    return world::objectManager;
}

world::IObjectTemplateManager* templates()
{
    return world::objectTemplateManager;
}

// Null gives id 0, which lets getTemplateCategory search its table without a null test of its own.
u32 classOf(const IObjectTemplate* t)
{
    return t ? t->getClassID() : 0;
}

bool hasGeometry(IObject* object)
{
    return object->queryComponent(world::IID_IGeometry, world::IID_IGeometry) != nullptr;
}

// The grid objects made from the template, taken before anything runs: a
// script run for them makes more objects of the same template.
world::ObjectList gridObjectsOf(const IObjectTemplate* t)
{
    world::ObjectList found;
    // Templates are compared by pointer, not by name, so a null t would collect the objects that
    // have no template; deleteTemplate and updateTemplate rule out null before they call this.
    if (world::IObjectManager* manager = objects())
        for (const auto& entry : manager->getAllObjectsFromGrid())
            if (entry.second && entry.second->m_template == t)
                found.push_back(entry.second);
    return found;
}

// Without a terrain the caller's own height comes back, so a ground placement then leaves the
// height as it was.
float terrainHeight(float x, float z, float otherwise)
{
    collision::ITerrain* terrain = collision::terrainBase;
    return terrain ? terrain->getHeight(x, z) : otherwise;
}

} // namespace

bool isSpawnPoint(IObject* object)
{
    // Asks the object itself for an interface, while the two tests below go by the class id of the
    // object's template and are false for an object without one.
    return object && object->queryInterface(IID_ISpawnPoint);
}

bool isControlPoint(IObject* object)
{
    return object && object->m_template && object->m_template->getClassID() == CID_ControlPointTemplate;
}

bool isObjectSpawner(IObject* object)
{
    return object && object->m_template && object->m_template->getClassID() == CID_ObjectSpawnerTemplate;
}

bool isSpawnPointTemplate(const IObjectTemplate* t)
{
    return t && (t->getClassID() == CID_VHSpawnPointTemplate || t->getClassID() == CID_SpawnPointTemplate);
}

bool isControlPointTemplate(const IObjectTemplate* t)
{
    return t && t->getClassID() == CID_ControlPointTemplate;
}

bool isObjectSpawnerTemplate(const IObjectTemplate* t)
{
    return t && t->getClassID() == CID_ObjectSpawnerTemplate;
}

bool makeConsoleScript(const IBase* thing, io::IStream* out)
{
    if (thing == nullptr || out == nullptr)
        return false;
    auto* saveable =
        static_cast<io::IConsoleSaveable*>(const_cast<IBase*>(thing)->queryInterface(io::IID_IConsoleSaveable));
    return saveable && saveable->makeScript(out);
}

std::string getAsString(io::IMemStream* stream)
{
    if (stream == nullptr || stream->getSize() == 0)
        return std::string();
    // The size is passed along because the stream's bytes need not end in a zero; a zero byte
    // inside them is kept as well.
    return std::string(static_cast<const char*>(stream->getPtr()), stream->getSize());
}

ObjectTemplateAdm::ObjectTemplateAdm()
{
    // Naming slot 0 here keeps it out of the search for a free slot, so the first layer created
    // lands in slot 1.
    mLayers[0].name = DefaultLayer;
}

// ---- creation and activation -----------------------------------------------------

IObject* ObjectTemplateAdm::createObject(const IObjectTemplate* t)
{
    return createObject(t, Pos3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.0f));
}

IObject* ObjectTemplateAdm::createObject(const IObjectTemplate* t, const Pos3& position)
{
    return createObject(t, position, Vec3(0.0f, 0.0f, 0.0f));
}

IObject* ObjectTemplateAdm::createObject(const IObjectTemplate* t, const Pos3& position, const Vec3& rotation)
{
    // The object is made from the template the manager reports as active, not from t directly. A
    // null t, a missing manager or a refused activation all end with no active object and a null
    // result.
    const IObjectTemplate* active = t ? setActiveObjectTemplate(t) : nullptr;
    if (active == nullptr) {
        activateObject(nullptr, false);
        return nullptr;
    }
    IObject* object = const_cast<IObjectTemplate*>(active)->createObject();
    if (object) {
        object->setAbsolutePosition(position);
        // Read after the position is set, so the matrix already carries it. An object with a
        // parent is rotated relative to that parent, a free one in world space, and the result is
        // written back in the same space it was read from.
        Mat4 m = object->m_parent ? object->getRelativeTransformation() : object->getAbsoluteTransformation();
        setRotation(m, rotation);
        if (object->m_parent)
            object->setRelativeTransformation(m);
        else
            object->setAbsoluteTransformation(m);
        // Replaces the whole transformation set above, which is why the given position and
        // rotation do not last. It comes before init, so init runs on an object that already
        // stands in its final place.
        object->setAbsoluteTransformation(getMoveObjectToCameraMatrix(object));
        object->updateFlags(world::OFSaveable, 0);
        object->init();
    }
    // Runs for a failed creation too: a null object clears the active object, while the template
    // chosen above stays active.
    activateObject(object, false);
    return object;
}

bool ObjectTemplateAdm::activateObject(IObject* object, bool toggle)
{
    world::IObjectManager* manager = objects();
    // An object without a template is refused before anything changes, since its template has to
    // become the active one along with it.
    if (object && object->m_template == nullptr)
        return false;
    if (manager == nullptr)
        return false;
    // Toggling the object that is already active deselects it. The active template is left alone,
    // and the call still counts as a success.
    if (toggle && object && manager->getActiveObject() == object) {
        manager->setActiveObject(nullptr);
        return true;
    }
    manager->setActiveObject(object);
    if (object)
        setActiveObjectTemplate(object->m_template);
    return true;
}

void ObjectTemplateAdm::setActiveObject(IObject* object)
{
    activateObject(object, false);
}

const IObjectTemplate* ObjectTemplateAdm::setActiveObjectTemplate(const IObjectTemplate* t)
{
    world::IObjectTemplateManager* manager = templates();
    if (manager == nullptr)
        return nullptr;
    manager->setActiveObjectTemplate(const_cast<IObjectTemplate*>(t));
    // Read back from the manager rather than returning t, so the caller sees what was really made
    // active.
    return manager->getActiveObjectTemplate();
}

Mat4 ObjectTemplateAdm::getMoveObjectToCameraMatrix(IObject* object)
{
    IObject* camera = objects() ? objects()->getCamera() : nullptr;
    const Mat4 c = camera ? camera->getAbsoluteTransformation() : Mat4();
    float radius = object->getBoundingRadius();
    // An object with no geometry of its own takes its radius from a detail level. The LOD object
    // is the object itself or else its first child, and that one's first child is the level
    // measured; if any link is missing, the object's own radius stands.
    if (!hasGeometry(object) && object->getChild()) {
        auto* lod = static_cast<world::ILodObject*>(object->queryInterface(world::IID_ILodObject));
        if (lod == nullptr)
            lod = static_cast<world::ILodObject*>(object->getChild()->queryInterface(world::IID_ILodObject));
        IObject* level = lod ? lod->getChild() : nullptr;
        if (level && hasGeometry(level))
            radius = level->getBoundingRadius();
    }
    Mat4 m;
    // Row 2 is the camera's forward axis. With the camera at (0, 0, 0), forward (0, 0, 1) and a
    // radius of 2, the object lands at (0, 0, 6), far enough away to be seen whole. Only the
    // translation is taken from the camera, not its rotation.
    m.setTranslation(c.getTranslation() + c.getRow(2) * (radius * 3.0f));
    return m;
}

void ObjectTemplateAdm::moveActiveObjectToCamera()
{
    if (IObject* active = objects() ? objects()->getActiveObject() : nullptr)
        active->setAbsoluteTransformation(getMoveObjectToCameraMatrix(active));
}

void ObjectTemplateAdm::moveCameraToActiveObject()
{
    IObject* active = objects() ? objects()->getActiveObject() : nullptr;
    IObject* camera = active ? objects()->getCamera() : nullptr;
    if (camera == nullptr)
        return;
    Vec3 forward = camera->getAbsoluteTransformation().getRow(2);
    forward.normalize();
    // The factor is negative so that the camera backs away from the object along its own view and
    // ends up facing it. With the object at z 10, forward (0, 0, 1) and radius 2, the camera goes
    // to z 4.
    camera->setAbsolutePosition(active->getAbsoluteTransformation().getTranslation() +
                                forward * (active->getBoundingRadius() * -3.0f));
}

Vec3 ObjectTemplateAdm::setObjectToGround(IObject* object)
{
    if (object == nullptr)
        return Vec3(0.0f, 0.0f, 0.0f);
    Pos3 p = object->getAbsolutePosition();
    // With no terrain the object is not touched and its present position is returned. A null
    // object gives the origin, which looks the same as a real position there.
    if (collision::terrainBase) {
        p.y = terrainHeight(p.x, p.z, p.y);
        object->setAbsolutePosition(p);
    }
    return p;
}

Vec3 ObjectTemplateAdm::getGroundPos(const Vec3& v)
{
    return Vec3(v.x, terrainHeight(v.x, v.z, v.y), v.z);
}

void ObjectTemplateAdm::start(IObject* object)
{
    if (object)
        object->handleMessage(world::TemplateMessage(0), nullptr);
}

void ObjectTemplateAdm::stop(IObject* object)
{
    if (object)
        object->handleMessage(world::TemplateMessage(1), nullptr);
}

IObject* ObjectTemplateAdm::getObjectFromName(const std::string& name)
{
    if (objects() == nullptr)
        return nullptr;
    // An empty name means the active object, which may itself be null; any other name is looked up
    // by its hash.
    return name.empty() ? objects()->getActiveObject() : objects()->getObjectFromNameHash(name);
}

const IObjectTemplate* ObjectTemplateAdm::getTemplateFromName(const std::string& name)
{
    if (templates() == nullptr)
        return nullptr;
    // Follows the same rule as getObjectFromName: an empty name means the active template.
    return name.empty() ? templates()->getActiveObjectTemplate() : templates()->getTemplate(name);
}

// ---- deletion ----------------------------------------------------------------------

void ObjectTemplateAdm::deleteTemplate(const IObjectTemplate* t)
{
    world::IObjectTemplateManager* manager = templates();
    if (t == nullptr || manager == nullptr)
        return;
    // Through the game while one runs: it tells the clients that hold them.
    auto* game = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    // Works on a copied list, since destroying objects while walking the manager's grid could
    // upset the walk.
    for (IObject* object : gridObjectsOf(t)) {
        if (game)
            game->destroyObject(object);
        else
            object->destroy();
    }
    // Must be asked before the deletion, while t can still be matched with the manager's active
    // template; afterwards the selection is cleared so that it does not point at a deleted
    // template.
    const bool wasActive = manager->getActiveObjectTemplate() == t;
    // Objects still made from it keep it alive: they hold a reference.
    manager->deleteTemplate(t);
    if (wasActive)
        manager->setActiveObjectTemplate(nullptr);
}

void ObjectTemplateAdm::deleteAllTemplates()
{
    world::IObjectTemplateManager* manager = templates();
    if (manager == nullptr)
        return;
    manager->deleteAll();
}

// ---- information ---------------------------------------------------------------------

std::string ObjectTemplateAdm::getObjectInfo(const IObject* object)
{
    if (object == nullptr)
        return "No object";
    const std::string& name = object->getName();
    // An unnamed object with id 12, made from template crate of class Bundle, reads: "Untitled"
    // with ID 12 of template "crate" of primitive Bundle.
    return "\"" + (name.empty() ? std::string("Untitled") : name) + "\" with ID " + std::to_string(object->m_id) +
           " of template " + getObjectTemplateInfo(object->m_template);
}

std::string ObjectTemplateAdm::getObjectTemplateInfo(const IObjectTemplate* t)
{
    if (t == nullptr)
        return "No object template";
    return "\"" + t->getName() + "\" of primitive " + getTemplateType(t);
}

std::string ObjectTemplateAdm::getTemplateType(const IObjectTemplate* t)
{
    if (t == nullptr)
        return "No object template";
    // With no template manager the type is empty text, whereas a null template gets a message of
    // its own.
    return templates() ? templates()->getClassNameFromTemplateClassID(t->getClassID()) : std::string();
}

int ObjectTemplateAdm::getTemplateCategory(const IObjectTemplate* t)
{
    // Class ids missing from this table get 0, the same value that effect bundles and emitters
    // have, so a result of 0 does not show whether the class was listed.
    static constexpr std::pair<u32, int> c_categories[] = {
        {CID_FireArmsTemplate, 2},   {CID_FireArmsBundleTemplate, 2}, {CID_SpringTemplate, 1},
        {CID_FloatingBundleTemplate, 1}, {CID_EngineTemplate, 1},     {CID_ProjectileTemplate, 2},
        {CID_EffectBundleTemplate, 0}, {CID_EmitterTemplate, 0},      {CID_WingTemplate, 1},
    };
    const u32 id = classOf(t);
    for (const auto& [classId, category] : c_categories)
        if (id == classId)
            return category;
    return 0;
}

std::string ObjectTemplateAdm::listAllVehicles()
{
    std::string out;
    if (templates())
        for (IObjectTemplate* t : templates()->getTemplateList())
            if (t && t->queryInterface(IID_IPlayerControlObjectTemplate))
                out += t->getName() + "\n";
    return out;
}

std::string ObjectTemplateAdm::listObjectsOfTemplate(const IObjectTemplate* t)
{
    std::string out;
    for (IObject* object : gridObjectsOf(t))
        out += getObjectInfo(object) + "\n";
    return out;
}

// ---- creation scripts --------------------------------------------------------------------

void ObjectTemplateAdm::initMemStream()
{
    // The stream is made on first use and then reused. Clearing it keeps the text of an earlier
    // command out of the next result.
    if (mMemStream)
        mMemStream->clear();
    else
        mMemStream.create(io::CID_MemStream);
}

std::string ObjectTemplateAdm::printObjectCreationScript(IObject* object)
{
    initMemStream();
    // The result can be ignored: a null object or one that cannot write a script leaves the stream
    // empty, and the text is then empty too.
    makeConsoleScript(object, mMemStream.get());
    return getAsString(mMemStream.get());
}

std::string ObjectTemplateAdm::printTemplateCreationScript(const IObjectTemplate* t)
{
    initMemStream();
    makeConsoleScript(t, mMemStream.get());
    return getAsString(mMemStream.get());
}

void ObjectTemplateAdm::rerunScripts(const world::ObjectList& list)
{
    initMemStream();
    // The lines run as the script that made the objects did: with full
    // access, which the update command itself already demands.
    io::Console* console = io::mainConsole;
    // Saved so that it can be put back after the loop; the raised access must not stay on the
    // console for later commands.
    const int access = console ? console->getAccess() : 0;
    if (console)
        console->setAccess(static_cast<int>(static_cast<unsigned>(access) | fullAccess));
    for (IObject* object : list) {
        // Nothing clears the stream between objects, so for objects A and B the console is given
        // A's script first and then A's followed by B's.
        makeConsoleScript(object, mMemStream.get());
        if (console)
            console->executeLine(getAsString(mMemStream.get()), io::Console::ignoredString_, false, false, false,
                                 false, false);
    }
    if (console)
        console->setAccess(access);
    // The scripts may have activated objects of their own, so the run ends with none active.
    activateObject(nullptr, false);
}

void ObjectTemplateAdm::updateTemplate(const IObjectTemplate* t)
{
    if (t)
        rerunScripts(gridObjectsOf(t));
}

void ObjectTemplateAdm::updateAllTemplates()
{
    // Gathers only objects that have both a template and a parent, and finishes before any script
    // runs, because the scripts can change the grid being walked.
    world::ObjectList attached;
    if (objects())
        for (const auto& entry : objects()->getAllObjectsFromGrid())
            if (entry.second && entry.second->m_template && entry.second->m_parent)
                attached.push_back(entry.second);
    rerunScripts(attached);
}

// ---- script loading -------------------------------------------------------------------------

bool ObjectTemplateAdm::runScript(const std::string& folder, const std::string& file, const char* command)
{
    // Scripts name the file; it must lie inside the installation.
    const std::string path = folder + file;
    if (!io::isInstallationPath(path, command))
        return false;
    // The result says only that the path was accepted: with no main console nothing is run, and
    // the answer is still true.
    if (io::mainConsole) {
        const std::string none;
        io::mainConsole->run(path, none, none, none, none, none, none, none, none, io::Console::ignoredString_);
    }
    return true;
}

bool ObjectTemplateAdm::loadAllObjects(const std::string& file, const std::string& folder)
{
    deleteAllObjects();
    const bool ran = runScript(folder, file, "Object.loadAll");
    activateObject(nullptr, false);
    return ran;
}

bool ObjectTemplateAdm::loadAllTemplates(const std::string& file, const std::string& folder)
{
    // The templates go only for a script that can take their place: the game
    // needs some of them (the players' free camera) at every join.
    const std::string path = folder + file;
    // Checked here although runScript checks it again, because the deletion lies between the two
    // and a refused path must leave the templates in place.
    if (!io::isInstallationPath(path, "ObjectTemplate.loadAll"))
        return false;
    io::Console* console = io::mainConsole;
    const bool relative = console && console->getUseRelativePaths() && !path.starts_with('/');
    // Builds the name the existence test needs when the console uses relative paths. With working
    // path "level/", the path "Objects.con" becomes "level/Objects.con", while "/Objects.con"
    // stays as it is.
    const std::string opened = relative ? console->getWorkingPath() + path : path;
    if (io::fileManager == nullptr || !io::fileManager->fileExists(opened)) {
        Debug(c_DTWarning) << "ObjectTemplate.loadAll: there is no " << path << "; the templates stay";
        return false;
    }
    deleteAllTemplates();
    const bool ran = runScript(folder, file, "ObjectTemplate.loadAll");
    // Drops whatever template the script left active, just as loadAllObjects does for the active
    // object.
    setActiveObjectTemplate(nullptr);
    return ran;
}

bool ObjectTemplateAdm::loadAllTemplatesAndObjects(const std::string& objectFile, const std::string& objectFolder,
                                                   const std::string& templateFile, const std::string& templateFolder)
{
    // Templates come first because objects are made from them; if they cannot be loaded, the
    // objects are not attempted.
    return loadAllTemplates(templateFile, templateFolder) && loadAllObjects(objectFile, objectFolder);
}

// ---- layers ---------------------------------------------------------------------------------

void ObjectTemplateAdm::deleteAllLayers()
{
    // Emptying the name is enough to free a slot. The hidden flag stays behind until
    // createNewLayer resets it.
    for (Layer& layer : mLayers)
        layer.name.clear();
}

int ObjectTemplateAdm::getLayerId(const std::string& name) const
{
    // The lowest slot wins when two share a name. Searching for the empty name therefore finds the
    // first free slot, which createNewLayer relies on.
    for (int i = 0; i < c_layerCount; ++i)
        if (mLayers[i].name == name)
            return i;
    return -1;
}

bool ObjectTemplateAdm::getLayerName(int id, std::string& out) const
{
    if (id < 0 || id >= c_layerCount)
        return false;
    // A free slot is no failure: it gives an empty name and true. Only an id out of range returns
    // false, with out left unchanged.
    out = mLayers[id].name;
    return true;
}

void ObjectTemplateAdm::setActiveLayer(const std::string& name)
{
    const int id = getLayerId(name);
    if (id >= 0) {
        mActiveLayer = name;
        mActiveLayerId = id;
    }
}

void ObjectTemplateAdm::setActiveLayerId(int id)
{
    // Free slots are refused, so a layer must have its name before it can be activated; a bad id
    // keeps the present layer.
    if (id >= 0 && id < c_layerCount && !mLayers[id].name.empty()) {
        mActiveLayer = mLayers[id].name;
        mActiveLayerId = id;
    }
}

std::string ObjectTemplateAdm::listLayers() const
{
    std::string out;
    for (int i = 0; i < c_layerCount; ++i) {
        if (mLayers[i].name.empty())
            continue;
        // Layer 3 named trees, both hidden and active, gives "3 trees is hidden is active"; a
        // visible, inactive one gives just its number and name.
        out += std::to_string(i) + " " + mLayers[i].name + (mLayers[i].hidden ? " is hidden " : " ");
        if (i == mActiveLayerId)
            out += "is active";
        out += "\n";
    }
    return out;
}

void ObjectTemplateAdm::createNewLayer(const std::string& name)
{
    // A name only slot 0 holds counts as new.
    if (getLayerId(name) > 0)
        return;
    const int free = getLayerId(std::string());
    // All slots are taken, so the request is dropped and the active layer stays.
    if (free < 0)
        return;
    mLayers[free].name = name;
    // A reused slot may still carry the flag of the layer that was removed from it.
    mLayers[free].hidden = false;
    setActiveLayerId(free);
}

void ObjectTemplateAdm::removeLayer(const std::string& name)
{
    const int id = getLayerId(name);
    // Starting at 1 covers two cases at once: -1 for an unknown name, and slot 0, which can be
    // neither removed nor renamed.
    if (id >= 1)
        mLayers[id].name.clear();
}

void ObjectTemplateAdm::renameLayer(const std::string& newName, const std::string& oldName)
{
    const int id = getLayerId(oldName);
    if (id >= 1)
        mLayers[id].name = newName;
}

void ObjectTemplateAdm::hideLayer(const std::string& name)
{
    const int id = getLayerId(name);
    // Unlike removal, hiding is allowed for slot 0. Only the flag changes here; no object is
    // touched.
    if (id >= 0)
        mLayers[id].hidden = true;
}

void ObjectTemplateAdm::showLayer(const std::string& name)
{
    const int id = getLayerId(name);
    if (id >= 0)
        mLayers[id].hidden = false;
}

void ObjectTemplateAdm::activateNextLayer()
{
    // Searches upward from the active slot, then wraps round to the slots below it. With layers 0,
    // 2 and 5 named and 5 active, the first loop finds nothing and the second picks 0. If no other
    // slot is named, the active layer stays.
    for (int i = mActiveLayerId + 1; i < c_layerCount; ++i)
        if (!mLayers[i].name.empty())
            return setActiveLayerId(i);
    for (int i = 0; i < mActiveLayerId; ++i)
        if (!mLayers[i].name.empty())
            return setActiveLayerId(i);
}

bool ObjectTemplateAdm::isLayerHidden(int id) const
{
    return id >= 0 && id < c_layerCount && mLayers[id].hidden;
}

} // namespace kelv::sarn::tool
