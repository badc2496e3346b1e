#pragma once
// The class registry: modules contribute classes (id, dotted name, create
// function) and singletons; objects are created by class id and found by
// interface id. Problems are reported as "Error" diagnostics and answered
// with failure; the library never ends the process.
#include <map>
#include <string>
#include <vector>

#include "base/IBase.h"
#include "base/IModule.h"

namespace kelv::sarn {

class ClassManager {
public:
    ClassManager();
    // Releases the singletons and the module references.
    ~ClassManager();
    ClassManager(const ClassManager&) = delete;
    ClassManager& operator=(const ClassManager&) = delete;

    // Keeps a reference to the module and takes its class and singleton
    // lists. False when a class id, class name or singleton name was already
    // registered (the duplicate is reported and skipped, the rest kept).
    bool registerModule(IModule* module);
    bool registerClass(const ClassRegInfo& info);
    bool registerSingleton(const SingletonRegInfo& info);

    // A new object of the class, as interface iid, with one reference for
    // the caller; null for an outer object, an unknown class or a missing
    // interface.
    IBase* createInstance(u32 classId, u32 iid, IBase* outer);
    // The same through the default class of iid.
    IBase* createDefaultInstance(u32 iid);

    void setDefaultClass(u32 iid, u32 classId);
    u32 getDefaultClass(u32 iid) const; // 0 when none

    // Finds a class by its registration name, without regard to case.
    bool getClassID(const std::string& name, u32& classId) const;
    const ClassRegInfo* findClass(u32 classId) const;
    const std::vector<ClassRegInfo>& getClasses() const { return m_classes; }

    // Changes the class of a registered singleton; once the singletons
    // exist, that one is created again from the new class.
    bool setSingletonClass(const std::string& name, u32 classId);
    // Creates every singleton in registration order and fills its global.
    // False when one could not be created (its global stays null). A
    // singleton whose class no module registers is left out on purpose: its
    // global stays null without a report.
    bool initSingletons();
    // Releases the singletons and empties their globals.
    void releaseSingletons();
    bool singletonsInitialised() const { return m_singletonsInitialised; }

    // Every module's init in registration order; close in reverse order.
    // Both go through all modules and answer false when any one failed.
    bool initModules();
    bool closeModules();
    // Closes nothing: drops the references to the registered modules and
    // forgets the classes and singletons they registered, so the modules can
    // be registered again.
    void releaseModules();

    const std::vector<IModule*>& getModules() const { return m_modules; }

private:
    struct Singleton {
        SingletonRegInfo info;
        IBase* instance = nullptr; // the reference the registry owns
    };

    bool createSingleton(Singleton& singleton);
    void releaseSingleton(Singleton& singleton);

    std::vector<ClassRegInfo> m_classes;       // registration order
    std::map<u32, std::size_t> m_classById;    // index into m_classes
    std::map<u32, u32> m_defaultClass;         // interface id -> class id
    std::vector<Singleton> m_singletons;       // registration order
    std::vector<IModule*> m_modules;           // referenced, registration order
    std::vector<u32> m_moduleClasses;          // what the modules registered
    std::vector<std::string> m_moduleSingletons;
    bool m_singletonsInitialised = false;
};

// Never destroyed: exit paths (a fatal diagnostic, a signal) run static
// destructors, and module objects of other files may be gone by then.
extern ClassManager& classManager;

} // namespace kelv::sarn
