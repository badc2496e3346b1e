/*
 * Lets game objects see a player as an IVHPlayer by reading and writing the player's own fields
 * through references, so there is no second copy to keep in step.
 */
#include "game/VHPlayerFace.h"

#include "world/ICameraObject.h"
#include "world/IObject.h"
#include "world/IVHPlayer.h"

namespace kelv::vh {

class VHPlayerFace::Face : public IVHPlayer {
public:
    explicit Face(const VHPlayerFields& fields) : m_fields(fields) {}

    // Counting goes to the owner: a reference to the face is a reference to the player, and the
    // face itself is freed by its unique_ptr.
    sarn::u32 addRef() override { return m_fields.owner.addRef(); }
    sarn::u32 release() override { return m_fields.owner.release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override
    {
        return iid == IID_IVHPlayer ? this : m_fields.owner.queryInterface(iid);
    }
    bool getIsAlive() const override { return m_fields.isAlive; }
    sarn::world::ICameraObject* getDefaultCamera() override
    {
        sarn::world::IObject* camera = m_fields.defaultCamera;
        return camera ? static_cast<sarn::world::ICameraObject*>(camera->queryInterface(sarn::world::IID_ICameraObject))
                      : nullptr;
    }
    bool getHasFlag() const override { return m_fields.hasFlag; }
    void setHasFlag(bool on) override { m_fields.hasFlag = on; }

private:
    // Copying the struct copies references, so this still names the player's fields.
    VHPlayerFields m_fields;
};

VHPlayerFace::VHPlayerFace(const VHPlayerFields& fields) : m_face(std::make_unique<Face>(fields)) {}

// Defined here because the unique_ptr needs the complete Face to delete it.
VHPlayerFace::~VHPlayerFace() = default;

sarn::IBase* VHPlayerFace::get() const
{
    return m_face.get();
}

} // namespace kelv::vh
