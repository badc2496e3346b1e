/*
 * Keeps the registered classes, singletons and modules, and creates objects from them.
 * Registration fills the lists, with class ids mapped to positions in m_classes; initSingletons
 * then creates the singleton objects through the same createInstance path that callers use, and
 * stores each in its global. The registry notes which entries came from modules, so releaseModules
 * can remove those and keep the ones registered directly. Names are compared without regard to
 * case throughout.
 */
#include "base/ClassManager.h"

#include <strings.h>

#include "base/ClassFactory.h"
#include "base/Debug.h"
#include "base/MemoryPool.h"

namespace kelv::sarn {

ClassManager& classManager = *new ClassManager();

ClassManager::ClassManager()
{
    // The engine base's own class: the default memory pool.
    registerClass({CID_MemoryPool, "kelv.sarn.memoryPool", &ClassFactory<MemoryPool>::create});
    setDefaultClass(IID_IMemoryPool, CID_MemoryPool);
}

ClassManager::~ClassManager()
{
    // Singletons go first, while the registry still holds its references to the modules.
    releaseSingletons();
    releaseModules();
}

bool ClassManager::registerModule(IModule* module)
{
    if (module == nullptr)
        return false;
    module->addRef();
    m_modules.push_back(module);

    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    std::vector<SingletonRegInfo> singletons;
    module->getSingletonList(singletons);

    bool ok = true;
    for (const ClassRegInfo& info : classes) {
        const bool taken = registerClass(info);
        // Only accepted entries are noted. A rejected duplicate belongs to an earlier
        // registration, which releaseModules would otherwise remove along with this module's
        // entries.
        if (taken)
            m_moduleClasses.push_back(info.classId);
        ok = taken && ok;
    }
    for (const SingletonRegInfo& info : singletons) {
        const bool taken = registerSingleton(info);
        if (taken)
            m_moduleSingletons.push_back(info.name);
        ok = taken && ok;
    }
    return ok;
}

bool ClassManager::registerClass(const ClassRegInfo& info)
{
    if (info.create == nullptr) {
        Debug(c_DTError) << "ClassManager: class " << info.classId << " (" << info.name << ") has no create function";
        return false;
    }
    if (m_classById.count(info.classId) != 0) {
        Debug(c_DTError) << "ClassManager: duplicate class id " << info.classId << " (" << info.name << ")";
        return false;
    }
    u32 existing = 0;
    if (getClassID(info.name, existing)) {
        Debug(c_DTError) << "ClassManager: duplicate class name " << info.name << " (ids " << existing << " and "
                         << info.classId << ")";
        return false;
    }
    // The size before the push is the position the new class will get, so the first class is
    // stored under index 0.
    m_classById[info.classId] = m_classes.size();
    m_classes.push_back(info);
    return true;
}

bool ClassManager::registerSingleton(const SingletonRegInfo& info)
{
    for (const Singleton& s : m_singletons) {
        if (strcasecmp(s.info.name.c_str(), info.name.c_str()) == 0) {
            Debug(c_DTError) << "ClassManager: duplicate singleton name " << info.name;
            return false;
        }
    }
    if (info.target == nullptr || info.assign == nullptr) {
        Debug(c_DTError) << "ClassManager: singleton " << info.name << " has no global to fill";
        return false;
    }
    // Nothing is created here, even when the singletons already exist; the new one waits for the
    // next initSingletons.
    m_singletons.push_back({info, nullptr});
    return true;
}

IBase* ClassManager::createInstance(u32 classId, u32 iid, IBase* outer)
{
    if (outer != nullptr)
        return nullptr;
    const ClassRegInfo* info = findClass(classId);
    if (info == nullptr)
        return nullptr;
    return info->create(iid, nullptr);
}

IBase* ClassManager::createDefaultInstance(u32 iid)
{
    const u32 classId = getDefaultClass(iid);
    // Class id 0 stands for "no default", so a class registered under 0 cannot be reached this
    // way.
    return classId == 0 ? nullptr : createInstance(classId, iid, nullptr);
}

void ClassManager::setDefaultClass(u32 iid, u32 classId)
{
    m_defaultClass[iid] = classId;
}

u32 ClassManager::getDefaultClass(u32 iid) const
{
    auto it = m_defaultClass.find(iid);
    return it == m_defaultClass.end() ? 0 : it->second;
}

bool ClassManager::getClassID(const std::string& name, u32& classId) const
{
    for (const ClassRegInfo& info : m_classes) {
        if (strcasecmp(info.name.c_str(), name.c_str()) == 0) {
            classId = info.classId;
            return true;
        }
    }
    return false;
}

const ClassRegInfo* ClassManager::findClass(u32 classId) const
{
    auto it = m_classById.find(classId);
    // The pointer leads into m_classes, so a later registerClass or releaseModules may leave it
    // dangling; do not keep it.
    return it == m_classById.end() ? nullptr : &m_classes[it->second];
}

bool ClassManager::setSingletonClass(const std::string& name, u32 classId)
{
    for (Singleton& s : m_singletons) {
        if (strcasecmp(s.info.name.c_str(), name.c_str()) != 0)
            continue;
        s.info.classId = classId;
        // Before initSingletons only the id changes, and the new class is used when the singletons
        // are created. The result tells whether the name was found, not whether the new object
        // could be created.
        if (m_singletonsInitialised) {
            releaseSingleton(s);
            createSingleton(s);
        }
        return true;
    }
    return false;
}

bool ClassManager::createSingleton(Singleton& s)
{
    if (findClass(s.info.classId) == nullptr) {
        // A class nobody registers switches the singleton off: its global stays null.
        s.info.assign(s.info.target, nullptr);
        return true;
    }
    // Expects s.instance to be null, as both callers ensure; an object still held here would be
    // overwritten and its reference lost.
    s.instance = createInstance(s.info.classId, s.info.iid, nullptr);
    s.info.assign(s.info.target, s.instance);
    if (s.instance == nullptr) {
        Debug(c_DTError) << "ClassManager: could not create singleton " << s.info.name << " of class "
                         << s.info.classId;
        return false;
    }
    return true;
}

void ClassManager::releaseSingleton(Singleton& s)
{
    // Instance and global are both emptied before the release, so code run by the object's
    // destruction finds neither, and a second call releases nothing.
    IBase* old = s.instance;
    s.instance = nullptr;
    s.info.assign(s.info.target, nullptr); // the global never points at a released object
    if (old)
        old->release();
}

bool ClassManager::initSingletons()
{
    bool ok = true;
    for (Singleton& s : m_singletons) {
        // Singletons that already exist are kept, so calling this again creates only the missing
        // ones. The call stands left of && so that an earlier failure does not skip it;
        // initModules and closeModules do the same.
        if (s.instance == nullptr)
            ok = createSingleton(s) && ok;
    }
    m_singletonsInitialised = true;
    return ok;
}

void ClassManager::releaseSingletons()
{
    // Reverse registration order, so a singleton is released before those registered ahead of it.
    for (auto it = m_singletons.rbegin(); it != m_singletons.rend(); ++it)
        releaseSingleton(*it);
    m_singletonsInitialised = false;
}

bool ClassManager::initModules()
{
    bool ok = true;
    for (IModule* module : m_modules)
        ok = module->init() && ok;
    return ok;
}

bool ClassManager::closeModules()
{
    bool ok = true;
    for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it)
        ok = (*it)->close() && ok;
    return ok;
}

void ClassManager::releaseModules()
{
    std::vector<IModule*> modules;
    // The member list is emptied before any module is released, so code run by a release does not
    // find modules that are already gone in getModules.
    modules.swap(m_modules);
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        (*it)->release();

    for (const std::string& name : m_moduleSingletons)
        for (auto it = m_singletons.begin(); it != m_singletons.end(); ++it)
            if (strcasecmp(it->info.name.c_str(), name.c_str()) == 0) {
                releaseSingleton(*it);
                // The erase invalidates the iterator, so the loop must end here; names are unique,
                // so there is no second match.
                m_singletons.erase(it);
                break;
            }
    m_moduleSingletons.clear();
    for (u32 id : m_moduleClasses)
        m_classById.erase(id);
    m_moduleClasses.clear();
    // Classes whose id is gone from the map are dropped, the others keep their order. Positions
    // shift, so the map is rebuilt: with the class at 1 removed, the one at 2 moves to 1.
    // m_defaultClass is left alone, and a default naming a removed class yields null from
    // createDefaultInstance until that class is registered again.
    std::vector<ClassRegInfo> kept;
    for (const ClassRegInfo& info : m_classes)
        if (m_classById.count(info.classId) != 0)
            kept.push_back(info);
    m_classes = std::move(kept);
    m_classById.clear();
    for (std::size_t i = 0; i < m_classes.size(); ++i)
        m_classById[m_classes[i].classId] = i;
}

} // namespace kelv::sarn
