#pragma once
// The object made from an emitter template.
namespace kelv::sarn::world {

class Emitter {
public:
    // While set only spawn-effect emitters run and effect bundles ignore input;
    // the dedicated server sets it when it starts hosting.
    static inline bool mDebugNoParticles = false;
};

} // namespace kelv::sarn::world
