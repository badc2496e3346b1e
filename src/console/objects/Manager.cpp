/*
 * Takes in batches of console objects, gives each an id and files it under its object name for
 * lookup. Property objects go into a second table, from which runObject fetches the active object
 * a method object works on. The others are also wrapped as descriptors for the command registry.
 * The batches, names and objects are borrowed, so they must outlive the manager's use of them.
 */
#include "console/objects/Manager.h"

#include <list>
#include <strings.h>

#include "base/TypeNames.h"
#include "console/OldConsole.h"
#include "console/objects/Wrapper.h"

namespace kelv::sarn::console {

Manager* manager = new Manager();

bool NoCaseCharPtrCompare::operator()(const char* a, const char* b) const
{
    // Keeps null away from strcasecmp. Two nulls compare as equal, so all objects without an
    // object name share one entry.
    if (a == nullptr || b == nullptr)
        return a < b;
    return strcasecmp(a, b) < 0;
}

void Manager::registerObjects(ObjectVec& objects, const char* first, const char* second)
{
    m_batches.push_back(ObjectsInfo{first, second, &objects});
    const std::uint32_t batch = static_cast<std::uint32_t>(m_batches.size() - 1);
    std::list<ConsoleObject*> descriptors;
    for (std::size_t p = 0; p < objects.size(); ++p) {
        Object* object = objects[p];
        if (object == nullptr)
            continue;
        // Batch 2, position 5 gives 0x20005, which getObjectOfId splits again into 2 and 5. Null
        // entries are skipped but keep their position, so ids match the vector; a position must
        // fit in 16 bits.
        object->setId((batch << 16) + static_cast<std::uint32_t>(p));
        addObjectToObjectVecMap(object);
        const std::uint32_t flags = object->getFlags();
        if ((flags & Object::FlagObjectProperty) == 0) {
            descriptors.push_back(new Wrapper(object, *this));
            m_wrappers.push_back(descriptors.back());
        } else if ((flags & Object::FlagMethodObject) == 0) {
            const char* name = object->getReturnObjectName();
            // A later property object with the same return name replaces the earlier one. One that
            // is also a method object goes into neither this table nor the registry.
            m_properties[name ? name : ""] = object;
        }
    }
    // Wrapped commands exist from here on: the live interpreter runs them
    // by the console object rules.
    io::OldConsole::setBoundCommandRunner(&Wrapper::runBound);
    m_registry.registerConsoleObjects(descriptors);
}

int Manager::runObject(Object* object, const std::string* args, int count, std::string& result) const
{
    void* active = nullptr;
    if (object->getFlags() & Object::FlagMethodObject) {
        Object* property = getObjectProperty(object->getObjectName() ? object->getObjectName() : "");
        if (property == nullptr) {
            result = "Method is not active (2)!";
            return 2;
        }
        if (property->getFlags() & Object::FlagMethodObject) {
            result = "Do not support MethodObjectProperty yet!";
            return 2;
        }
        active = property->getReturnObjectPtr(nullptr);
        // Null is refused only if the converter also makes nothing of it. The converted pointer is
        // just tested; execute gets the original one.
        if (object->applyConverter(active) == nullptr && active == nullptr) {
            result = "Method is not active (3)!";
            return 2;
        }
    }
    // A refusal by execute, such as a wrong argument count, comes back as result text with outcome
    // 0.
    result = object->execute(args, count, active);
    return 0;
}

Object* Manager::getObjectOfId(std::uint32_t id) const
{
    const std::uint32_t batch = id >> 16;
    if (batch >= m_batches.size())
        return nullptr;
    const std::uint32_t position = id & 0xFFFFu;
    const ObjectVec& objects = *m_batches[batch].objects;
    if (position >= objects.size())
        return nullptr;
    return objects[position];
}

void Manager::registerNameForType(const std::string& runtimeTypeName, const char* displayName)
{
    kelv::sarn::registerNameForType(runtimeTypeName, displayName);
}

const char* Manager::getNameForType(const std::string& runtimeTypeName) const
{
    return kelv::sarn::getNameForType(runtimeTypeName);
}

Object* Manager::getFunctionObjectProperty(const std::string& returnedObjectName) const
{
    const auto it = m_properties.find(returnedObjectName);
    return it == m_properties.end() ? nullptr : it->second;
}

void Manager::addObjectToObjectVecMap(Object* object)
{
    // The map keeps the name pointer of the first object filed under a name, not a copy of its
    // text.
    if (object)
        m_objects[object->getObjectName()].push_back(object);
}

const Manager::ObjectVec* Manager::getObjects(const char* objectName) const
{
    const auto it = m_objects.find(objectName);
    // The pointer stays valid when more names are added, since map entries do not move.
    return it == m_objects.end() ? nullptr : &it->second;
}

Object* Manager::getObject(const char* functionName, const char* objectName) const
{
    const ObjectVec* objects = getObjects(objectName);
    if (objects == nullptr || functionName == nullptr)
        return nullptr;
    // The first registered object wins when function names repeat, letter case aside.
    for (Object* object : *objects) {
        const char* name = object->getFunctionName();
        if (name && strcasecmp(name, functionName) == 0)
            return object;
    }
    return nullptr;
}

} // namespace kelv::sarn::console
