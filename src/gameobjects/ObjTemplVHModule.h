#pragma once
// The game-object module: the template classes of the game's own kinds of
// world object, the type words scripts create them by, and the module's
// command table, the script constants and the projectile pool.
#include <list>
#include <span>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::vh::gameobjects {

class ObjTemplVHModule : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    // Registers the commands (once for the process) and the type words.
    bool init() override;
    bool close() override;

    // The module's descriptors in registration order, kept for the process.
    static std::list<sarn::ConsoleObject*>& commands();

    struct TypeWord {
        sarn::u32 classId;
        const char* word;
    };
    // The words a script names in ObjectTemplate.create, one per template
    // class, in registration order.
    static std::span<const TypeWord> typeWords();
};

} // namespace kelv::vh::gameobjects
