#pragma once
// Modules contribute classes and singletons to the class registry and set
// themselves up once every module is registered.
#include <string>
#include <vector>

#include "base/BaseIds.h"
#include "base/Component.h"
#include "base/IBase.h"

namespace kelv::sarn {

// Makes a new object and answers its interface iid (carrying the construction
// reference), or null when an outer object is given or the class lacks iid.
using ClassCreateFunc = IBase* (*)(u32 iid, IBase* outer);

struct ClassRegInfo {
    u32 classId = 0;
    std::string name; // dotted registration name
    ClassCreateFunc create = nullptr;
};

// One singleton: the registry creates an instance of classId, asks it for iid
// and stores the answer in the global that `target` points at.
struct SingletonRegInfo {
    std::string name;
    void* target = nullptr;                             // address of the global interface pointer
    void (*assign)(void* target, IBase* itf) = nullptr; // stores itf there with its real type
    u32 iid = 0;
    u32 classId = 0;
};

// Builds the record for a global `I* global`; the stored pointer has type I*.
template <class I>
SingletonRegInfo makeSingletonRegInfo(const std::string& name, I** global, u32 iid, u32 classId)
{
    SingletonRegInfo info;
    info.name = name;
    info.target = global;
    info.assign = [](void* target, IBase* itf) { *static_cast<I**>(target) = static_cast<I*>(itf); };
    info.iid = iid;
    info.classId = classId;
    return info;
}

class IClassServer : public IBase {
public:
    virtual void getClassList(std::vector<ClassRegInfo>& list) = 0;
    virtual void getSingletonList(std::vector<SingletonRegInfo>& list) = 0;
};

class IModule : public IClassServer {
public:
    virtual bool init() = 0;
    virtual bool close() = 0;
};

// Reference counting and queryInterface of a module (IBase, IClassServer,
// IModule); the module writes only its lists, init and close.
using ModuleComponent = Component<Bases<IModule>, Answers<Itf<IModule, IID_IModule>, Itf<IClassServer, IID_IClassServer>>>;

} // namespace kelv::sarn
