#pragma once
// Keeps the console objects by object name, the property objects that supply
// active objects, and bridges console objects into the command registry.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/ConsoleObjects.h"
#include "base/NoCaseStringCompare.h"
#include "console/objects/Object.h"

namespace kelv::sarn::console {

// Case-insensitive order of two texts; by address when either is null.
struct NoCaseCharPtrCompare {
    bool operator()(const char* a, const char* b) const;
};

class Manager {
public:
    using ObjectVec = std::vector<Object*>;

    struct ObjectsInfo {
        const char* first;
        const char* second;
        ObjectVec* objects; // borrowed; ids index into its current contents
    };

    // The wrappers of the console objects go to the registry given.
    explicit Manager(ConsoleObjects& registry = mainConsoleObjects) : m_registry(registry) {}
    // The objects and the texts of the batches are borrowed.
    ~Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Registers one batch: ids, the object table, the property table, and a
    // registry descriptor for every object that is not a property object.
    void registerObjects(ObjectVec& objects, const char* first, const char* second);
    // Registrations last for the rest of the run.
    void unregisterObjects(ObjectVec&) {}

    Object* getObjectOfId(std::uint32_t id) const;

    // The type-name table is the engine base's.
    void registerNameForType(const std::string& runtimeTypeName, const char* displayName);
    const char* getNameForType(const std::string& runtimeTypeName) const;

    Object* getFunctionObjectProperty(const std::string& returnedObjectName) const;
    Object* getObjectProperty(const std::string& returnedObjectName) const { return getFunctionObjectProperty(returnedObjectName); }

    void addObjectToObjectVecMap(Object* object);
    // A null object name gives the objects registered without one.
    const ObjectVec* getObjects(const char* objectName) const;
    Object* getObject(const char* functionName, const char* objectName) const;

    std::size_t getBatchCount() const { return m_batches.size(); }

    // Runs a console object on its active object, which a method object gets
    // from the property object of its object name; answers outcome 0 with the
    // object's result, or 2 with the message when there is nothing to act on.
    int runObject(Object* object, const std::string* args, int count, std::string& result) const;

private:
    ConsoleObjects& m_registry;
    std::vector<ObjectsInfo> m_batches;
    std::map<std::string, Object*, NoCaseStringCompare> m_properties;
    std::map<const char*, ObjectVec, NoCaseCharPtrCompare> m_objects;
    // The descriptors made for the registry, which keeps but never frees them.
    std::vector<ConsoleObject*> m_wrappers;
};

// The process-wide manager, made during static initialisation and never
// destroyed; code that uses a manager can be handed another one.
extern Manager* manager;

} // namespace kelv::sarn::console
