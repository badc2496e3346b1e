#pragma once
// The tool object module: the Object and ObjectTemplate commands of the
// object administration. It registers no class and no singleton.
#include <list>
#include <string>

#include "base/ConsoleCodec.h"
#include "base/ConsoleObject.h"
#include "base/IModule.h"
#include "world/IObject.h"

namespace kelv::sarn::tool {

// Arguments and results that name an object or a template, in the texts this
// module's commands declare.
struct ObjectRef {
    world::IObject* object = nullptr;
};
struct TemplateRef {
    const world::IObjectTemplate* t = nullptr;
};

// The module's commands in table order, built once for the process.
std::list<ConsoleObject*>& objectModuleCommands();

class ObjectModule : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::tool

namespace kelv::sarn {

// One word: "id" and digits is a grid id, anything else a name; no match is
// null. Written as the name, "id" and the id, or "NoObject".
template <>
struct ConsoleCodec<tool::ObjectRef> {
    static constexpr std::string_view texts[] = {"world::IObject*"};
    static void read(const std::string& text, tool::ObjectRef& slot);
    static std::string write(const tool::ObjectRef& value);
};

// One word, the template's name without regard to case; written as the name
// or "NoObjectTemplate".
template <>
struct ConsoleCodec<tool::TemplateRef> {
    static constexpr std::string_view texts[] = {"const world::IObjectTemplate*"};
    static void read(const std::string& text, tool::TemplateRef& slot);
    static std::string write(const tool::TemplateRef& value);
};

} // namespace kelv::sarn
