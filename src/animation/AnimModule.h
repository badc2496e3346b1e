#pragma once
// The animation module: the skeleton pools, the state machine's commands and
// the constants its scripts use.
#include "base/IModule.h"

namespace kelv::anim {

class AnimModule : public sarn::ModuleComponent {
public:
    struct Constant {
        const char* name;
        sarn::u32 value;
    };
    // The module's own four first, then the state flag, looping and slot
    // names the animation scripts share with the game objects.
    static const Constant c_constants[13];

    void getClassList(std::vector<sarn::ClassRegInfo>&) override {}
    void getSingletonList(std::vector<sarn::SingletonRegInfo>&) override {}
    bool init() override;
    bool close() override;
};

} // namespace kelv::anim
