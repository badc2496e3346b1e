#pragma once
// The game player's face to the game objects (IVHPlayer): whether it is
// alive, its default camera and whether it carries a flag, read from the
// player's own fields.
#include <memory>

#include "base/IBase.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh {

// The player's fields the face reads and writes; they outlive the face.
struct VHPlayerFields {
    sarn::IBase& owner;
    const bool& isAlive;
    sarn::world::IObject* const& defaultCamera;
    bool& hasFlag;
};

class VHPlayerFace {
public:
    explicit VHPlayerFace(const VHPlayerFields& fields);
    ~VHPlayerFace();
    VHPlayerFace(const VHPlayerFace&) = delete;
    VHPlayerFace& operator=(const VHPlayerFace&) = delete;

    // The IVHPlayer to hand out from the owner's queryInterface.
    sarn::IBase* get() const;

private:
    class Face;
    std::unique_ptr<Face> m_face;
};

} // namespace kelv::vh
