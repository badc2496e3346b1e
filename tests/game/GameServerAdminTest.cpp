// The game server's administration face: what the admin commands reach.
#include <string>
#include <vector>

#include "game/GameFixture.h"

namespace vhtest::game {
namespace {

using GameServerAdminTest = GameTest;

TEST_F(GameServerAdminTest, AdministrationActsOnTheRunningServer)
{
    auto* admin = static_cast<IGameAdmin*>(server->queryInterface(IID_IGameAdmin));
    ASSERT_EQ(admin, &server->getAdmin());
    EXPECT_EQ(server->queryInterface(IID_ISessionAdmin), static_cast<ISessionAdmin*>(server));

    EXPECT_EQ(admin->getNrOfTKToKick(), 5.0f);
    EXPECT_EQ(admin->getSpawnDelayPenaltyForTK(), 1.0f);
    admin->setNrOfTKToKick(2.0f);
    admin->setBanPlayerOnTKKick(true);
    EXPECT_EQ(admin->getNrOfTKToKick(), 2.0f);
    EXPECT_TRUE(admin->getBanPlayerOnTKKick());

    // The limit lowers a connected client at once; the count of types leaves it.
    FakeConnection& client = server->connect(3);
    server->getConnectionRates().setConnectionType(3, CTLanT1);
    admin->setConnectionTypeLimit(CTModem56Kbps);
    EXPECT_EQ(client.type, CTModem56Kbps);
    admin->setConnectionTypeLimit(CTNumTypes);
    EXPECT_EQ(admin->getConnectionTypeLimit(), CTModem56Kbps);

    admin->setRoundStatus(GameStatus::Paused);
    EXPECT_EQ(server->getGameStatus(), GameStatus::Paused);

    EXPECT_FALSE(admin->enableRemoteAdmin("toolongpw"));
    EXPECT_FALSE(server->getAdmin().getRemoteAdmin().isActive());
    EXPECT_TRUE(admin->enableRemoteAdmin("short"));
    EXPECT_EQ(server->getAdmin().getRemoteAdmin().login(3, "short"), RemoteAdmin::Login::Accepted);
    admin->disableRemoteAdmin();
    EXPECT_FALSE(server->getAdmin().getRemoteAdmin().isActive());

    // Without a network server there is no ban list and no peer address.
    std::vector<std::string> lines{"stale"};
    EXPECT_FALSE(admin->hasBanList());
    EXPECT_FALSE(admin->addAddressToBanList("10.0.0.1", ""));
    EXPECT_FALSE(admin->getBanList(lines, true));
    EXPECT_TRUE(lines.empty());
    std::string address;
    EXPECT_TRUE(admin->hasClient(3));
    EXPECT_FALSE(admin->hasClient(4));
    EXPECT_FALSE(admin->getClientAddress(3, address));
}

} // namespace
} // namespace vhtest::game
