#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gameobjects/SoldierMovementFixture.h"
#include "gameobjects/SoldierRecoil.h"

namespace vhtest::gameobjects {

TEST_F(SoldierMovementTest, TheStateWordRoundTrips)
{
    // Without a weapon every bit is kept as received, the recoil counter
    // taken from bits 8 to 12. (Bit 4 opens the parachute through its own
    // operation, which is the frame update's.)
    for (std::uint16_t word : {0x0000, 0x0001, 0x0022, 0x1F00, 0x0500, 0x2A4F, 0xFFEF, 0x8000}) {
        m_soldier->setStateBits(word);
        EXPECT_EQ(m_soldier->getStateBits(), word) << std::hex << word;
        EXPECT_EQ(m_soldier->m_recoilCounter, (word >> 8) & 31) << std::hex << word;
    }

    // With a weapon, the zoom and alternative-fire bits mirror it and the
    // recoil bits follow the counter of a weapon with recoil force.
    FakeHeldFireArms* weapon = giveWeapon();
    m_soldier->setStateBits(0x0020 | 0x0080 | (7 << 8));
    EXPECT_TRUE(weapon->zoomed);
    EXPECT_TRUE(weapon->inhibitAltFire);
    EXPECT_EQ(m_soldier->getStateBits(), 0x0020 | 0x0080 | (7 << 8));
    weapon->zoomed = false;
    m_soldier->m_recoilCounter = 20;
    EXPECT_EQ(m_soldier->getStateBits(), 0x0080 | (20 << 8));
    weapon->recoilForce = false;
    weapon->zoomed = true;
    EXPECT_EQ(m_soldier->getStateBits(), 0x0020 | 0x0080);
}

// The word is read with one look-up of the selected item for its three
// mirrors; a lost item still warns as each of the three looked it up.
TEST_F(SoldierMovementTest, TheStateWordOfALostItemWarnsForEachMirrorAndKeepsItsBits)
{
    giveWeapon();
    m_soldier->setStateBits(0x0020 | (3 << 8));
    m_soldier->m_itemSlots.at(2) = 4711;
    EXPECT_EQ(m_soldier->getStateBits(), 0x0020 | (3 << 8));
    const std::vector<std::string> expected = {"getWeaponFromId not found:4711", "getItem() child not found"};
    std::vector<std::string> warnings = m_debug.texts(kelv::sarn::c_DTWarning);
    ASSERT_EQ(warnings.size(), 3 * expected.size());
    for (std::size_t i = 0; i < warnings.size(); ++i)
        EXPECT_NE(warnings[i].find(expected[i % expected.size()]), std::string::npos) << warnings[i];
}

TEST_F(SoldierMovementTest, PoseFromTheLowerBodyFlags)
{
    state("Lb_CrouchLie", Flags::IsCrouching | Flags::IsLying);
    const struct {
        const char* lower;
        int pose;
    } cases[] = {{"Lb_Stand", 0}, {"Lb_Crouch", 1}, {"Lb_Lie", 2}, {"Lb_CrouchLie", 1}, {"Lb_Swim", 0}};
    for (const auto& c : cases) {
        setLower(c.lower);
        EXPECT_EQ(m_soldier->getPose(), c.pose) << c.lower;
    }
    setLower("Lb_Swim");
    EXPECT_TRUE(m_soldier->isSwimming());
}

TEST_F(SoldierMovementTest, BusyFiringOrRecoiling)
{
    EXPECT_TRUE(m_soldier->isNotFireingOrHaveRecoil()) << "no weapon";
    FakeHeldFireArms* weapon = giveWeapon();
    const struct {
        unsigned templateClass;
        float fireFinished, noChange;
        bool free;
    } cases[] = {
        {CID_HandFireArmsTemplate, 0.0f, -1.0f, true},
        {CID_HandFireArmsTemplate, 0.1f, -1.0f, false},
        {CID_HandFireArmsTemplate, 0.1f, 0.2f, true},
        {CID_HandFireArmsTemplate, 0.3f, 0.2f, false},
        {38040, 5.0f, -1.0f, true}, // not a hand firearm
    };
    for (const auto& c : cases) {
        weapon->templateClass = c.templateClass;
        weapon->timeToFireFinished = c.fireFinished;
        weapon->timeToNotAllowChange = c.noChange;
        EXPECT_EQ(m_soldier->isNotFireingOrHaveRecoil(), c.free) << c.fireFinished << " " << c.noChange;
    }
    weapon->templateClass = 38040;
    m_soldier->m_recoilCounter = 3;
    EXPECT_FALSE(m_soldier->isNotFireingOrHaveRecoil());
}

TEST_F(SoldierMovementTest, RecoilBasesAreTheSameWithinATick)
{
    FakeHeldFireArms* weapon = giveWeapon();
    std::istringstream("CRD_UNIFORM/0.5/2/0") >> weapon->recoilUp;
    std::istringstream("CRD_UNIFORM/1/3/1") >> weapon->recoilLeftRight;
    weapon->goBack = false;

    m_game.currentInputIndex = 4711;
    m_soldier->calcRecoil();
    const float pitch = m_soldier->m_recoilPitch;
    const float yaw = m_soldier->m_recoilYaw;
    EXPECT_EQ(m_soldier->m_recoilCounter, 8);
    m_soldier->calcRecoil();
    EXPECT_EQ(m_soldier->m_recoilPitch, pitch);
    EXPECT_EQ(m_soldier->m_recoilYaw, yaw);
    const RecoilBases expected = drawRecoilBases(4711, weapon->recoilUp, weapon->recoilLeftRight);
    EXPECT_EQ(pitch, expected.pitch);
    EXPECT_EQ(yaw, expected.yaw);

    m_game.currentInputIndex = 4712;
    m_soldier->calcRecoil();
    EXPECT_NE(m_soldier->m_recoilPitch, pitch);

    // Without recoil force nothing starts, and a step ends a sequence.
    weapon->recoilForce = false;
    m_soldier->m_recoilCounter = 5;
    m_soldier->calcRecoil();
    EXPECT_EQ(m_soldier->m_recoilCounter, 5);
    EXPECT_EQ(m_soldier->yawRecoil(), 0.0f);
    EXPECT_EQ(m_soldier->m_recoilCounter, 0);
}

} // namespace vhtest::gameobjects
