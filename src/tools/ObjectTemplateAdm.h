#pragma once
// The administration behind the Object and ObjectTemplate script commands:
// objects made from templates, the active object and template, information
// texts, creation scripts, the level's object and template scripts, ground
// placement, start and stop messages and a table of named layers. It owns
// nothing: objects are the object manager's, templates the template manager's.
#include <string>

#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/IStream.h"
#include "tools/ToolIds.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"

namespace kelv::sarn::tool {

// The name of layer slot 0.
extern const char* const DefaultLayer;

bool isSpawnPoint(world::IObject* object);
bool isControlPoint(world::IObject* object);
bool isObjectSpawner(world::IObject* object);
bool isSpawnPointTemplate(const world::IObjectTemplate* t);
bool isControlPointTemplate(const world::IObjectTemplate* t);
bool isObjectSpawnerTemplate(const world::IObjectTemplate* t);

// Appends the thing's creation script; false when there is nothing to write
// or the thing cannot write one.
bool makeConsoleScript(const IBase* thing, io::IStream* out);
// The stream's bytes as text.
std::string getAsString(io::IMemStream* stream);

class ObjectTemplateAdm {
public:
    static constexpr int c_layerCount = 128;

    ObjectTemplateAdm();
    ObjectTemplateAdm(const ObjectTemplateAdm&) = delete;
    ObjectTemplateAdm& operator=(const ObjectTemplateAdm&) = delete;

    // Creation and activation. A new object is placed in front of the camera
    // whatever position and rotation are given.
    world::IObject* createObject(const world::IObjectTemplate* t);
    world::IObject* createObject(const world::IObjectTemplate* t, const Pos3& position);
    world::IObject* createObject(const world::IObjectTemplate* t, const Pos3& position, const Vec3& rotation);
    bool activateObject(world::IObject* object, bool toggle);
    void setActiveObject(world::IObject* object);
    const world::IObjectTemplate* setActiveObjectTemplate(const world::IObjectTemplate* t);
    Mat4 getMoveObjectToCameraMatrix(world::IObject* object);
    void moveActiveObjectToCamera();
    void moveCameraToActiveObject();
    Vec3 setObjectToGround(world::IObject* object);
    Vec3 getGroundPos(const Vec3& v);
    void start(world::IObject* object);
    void stop(world::IObject* object);
    world::IObject* getObjectFromName(const std::string& name);
    const world::IObjectTemplate* getTemplateFromName(const std::string& name);

    // Objects are never deleted from here.
    void deleteObject(world::IObject*) {}
    void deleteAllObjects() {}
    void deleteTemplate(const world::IObjectTemplate* t);
    void deleteAllTemplates();

    std::string getObjectInfo(const world::IObject* object);
    std::string getObjectTemplateInfo(const world::IObjectTemplate* t);
    std::string getTemplateType(const world::IObjectTemplate* t);
    int getTemplateCategory(const world::IObjectTemplate* t);

    std::string listObjects() { return std::string(); }
    std::string listTemplates(const std::string&) { return std::string(); }
    std::string listTextures() { return std::string(); }
    std::string listAllVehicles();
    std::string listObjectsOfTemplate(const world::IObjectTemplate* t);

    void initMemStream();
    std::string printObjectCreationScript(world::IObject* object);
    std::string printTemplateCreationScript(const world::IObjectTemplate* t);
    void updateTemplate(const world::IObjectTemplate* t);
    void updateAllTemplates();

    // Run folder + file on the main console; true whatever the script did.
    bool loadAllObjects(const std::string& file, const std::string& folder);
    bool loadAllTemplates(const std::string& file, const std::string& folder);
    bool loadAllTemplatesAndObjects(const std::string& objectFile, const std::string& objectFolder,
                                    const std::string& templateFile, const std::string& templateFolder);

    void deleteAllLayers();
    int getLayerId(const std::string& name) const;
    bool getLayerName(int id, std::string& out) const;
    void setActiveLayer(const std::string& name);
    void setActiveLayerId(int id);
    std::string listLayers() const;
    void createNewLayer(const std::string& name);
    void removeLayer(const std::string& name);
    void renameLayer(const std::string& newName, const std::string& oldName);
    void hideLayer(const std::string& name);
    void showLayer(const std::string& name);
    void activateNextLayer();
    bool isLayerHidden(int id) const;

    // The server saves nothing.
    bool saveTemplate(const world::IObjectTemplate*, const std::string&) { return false; }
    bool saveAllTemplates(const std::string&) { return false; }
    bool saveAllObjects(const std::string&, bool, bool, bool) { return false; }

    static std::string mActiveLayer;
    static int mActiveLayerId;
    static std::string mDefaultSaveObjectFile;
    static std::string mDefaultSaveObjectTemplateFile;

private:
    struct Layer {
        std::string name;
        bool hidden = false;
    };

    // Appends the creation scripts of the objects to the scratch stream and
    // runs the whole stream after each one.
    void rerunScripts(const world::ObjectList& objects);
    bool runScript(const std::string& folder, const std::string& file, const char* command);

    Layer mLayers[c_layerCount];
    SmartItf<io::IMemStream, io::IID_IMemStream> mMemStream;
};

extern ObjectTemplateAdm objectTemplateAdm;

} // namespace kelv::sarn::tool
