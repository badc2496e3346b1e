// The player's face to the game objects reads and writes the player's own
// fields at each call, and hands out the default camera's camera face.
#include <gtest/gtest.h>

#include "game/VHPlayerFace.h"
#include "support/WorldStubs.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/IVHPlayer.h"

namespace {

using kelv::sarn::IBase;
using kelv::sarn::u32;
namespace world = kelv::sarn::world;

// Stands for the player behind the face. It counts its references and answers to one interface
// number, 7, so a query or a reference passed on to it can be seen.
class Owner : public IBase {
public:
    u32 addRef() override { return ++refs; }
    u32 release() override { return --refs; }
    IBase* queryInterface(u32 iid) override { return iid == 7 ? this : nullptr; }
    u32 refs = 1;
};

// An object on the test's stack, hence the constant counts. Clearing isCamera makes it refuse its
// camera face while it remains a valid object.
class CameraObject : public vhtest::StubObject, public world::NullCameraObject {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_ICameraObject && isCamera)
            return static_cast<world::ICameraObject*>(this);
        return nullptr;
    }
    bool isCamera = true;
};

TEST(VHPlayerFace, ReadsAndWritesThePlayersFieldsAndFindsTheCameraFace)
{
    Owner owner;
    bool alive = false;
    world::IObject* camera = nullptr;
    bool hasFlag = false;
    // The face is tied to these locals, which therefore have to outlive it. The test changes them
    // after this point to show that no value was copied.
    kelv::vh::VHPlayerFace face({owner, alive, camera, hasFlag});
    IBase* base = face.get();
    // The face answers this id itself, with the very pointer it was asked through; the cast below
    // relies on that.
    ASSERT_EQ(base->queryInterface(kelv::vh::IID_IVHPlayer), base);
    auto* player = static_cast<kelv::vh::IVHPlayer*>(base);

    EXPECT_FALSE(player->getIsAlive());
    alive = true;
    EXPECT_TRUE(player->getIsAlive());
    player->setHasFlag(true);
    EXPECT_TRUE(hasFlag);
    hasFlag = false;
    EXPECT_FALSE(player->getHasFlag());

    EXPECT_EQ(player->getDefaultCamera(), nullptr);
    CameraObject free;
    camera = &free;
    EXPECT_EQ(player->getDefaultCamera(), static_cast<world::ICameraObject*>(&free));
    // The pointer is still set, but the object no longer answers as a camera, so the result is
    // null just as it was with no object.
    free.isCamera = false;
    EXPECT_EQ(player->getDefaultCamera(), nullptr);

    // Every other interface and the references are the player's.
    EXPECT_EQ(base->queryInterface(7), &owner);
    base->addRef();
    EXPECT_EQ(owner.refs, 2u);
    base->release();
    EXPECT_EQ(owner.refs, 1u);
}

} // namespace
