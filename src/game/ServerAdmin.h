#pragma once
// The game server's administration: the team-kill rules as the admin
// commands read them, the connection-type limit, the round state for the
// pause, remote administration, the kick queue, and the ban lists of its
// network server, each edit here followed by a rewrite of the ban list script.
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "game/IGameAdmin.h"
#include "game/RemoteAdmin.h"

namespace kelv::sarn::io {
class NetServer;
}

namespace kelv::vh {

class GameServer;
class VHPlayer;

class ServerAdmin : public IGameAdmin {
public:
    // The ban lists are there while the network server is.
    ServerAdmin(GameServer& server, const sarn::SmartPtr<sarn::io::NetServer>& netServer)
        : m_server(server), m_netServer(netServer)
    {
    }

    sarn::u32 addRef() override;
    sarn::u32 release() override;
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    float getSpawnDelayPenaltyForTK() const override;
    void setSpawnDelayPenaltyForTK(float penalty) override;
    float getNrOfTKToKick() const override;
    void setNrOfTKToKick(float count) override;
    bool getBanPlayerOnTKKick() const override;
    void setBanPlayerOnTKKick(bool on) override;
    bool getTKPunishMode() const override;
    void setTKPunishMode(bool on) override;
    int getConnectionTypeLimit() const override;
    void setConnectionTypeLimit(int type) override;
    GameStatus getRoundStatus() const override;
    void setRoundStatus(GameStatus status) override;
    bool enableRemoteAdmin(const std::string& password) override { return m_remoteAdmin.enable(password); }
    void disableRemoteAdmin() override { m_remoteAdmin.disable(); }
    RemoteAdmin& getRemoteAdmin() { return m_remoteAdmin; }
    bool hasBanList() const override { return m_netServer != nullptr; }
    bool addAddressToBanList(const std::string& address, const std::string& period) override;
    bool removeAddressFromBanList(const std::string& address) override;
    void clearBanList() override;
    bool getBanList(std::vector<std::string>& lines, bool forDisplay) override;
    bool hasClient(int playerId) const override;
    bool getClientAddress(int playerId, std::string& address) const override;

    // Nothing without a network server.
    void addAddressToBanListAndStore(const std::string& address, const std::string& time);
    void addKeyToBanList(const std::string& key, const std::string& time);
    void removeKeyFromBanList(const std::string& key);
    std::string listBannedAddresses();
    std::string listBannedKeys();
    bool isKeyBanned(const std::string& key) const;

    // Kicks wait in a queue that the end of the next tick carries out; a
    // player without a connection is not queued, unless it is a bot.
    void queueKick(int playerId);
    const std::vector<int>& getPlayersToKick() const { return m_playersToKick; }
    // Carries out the kicks queued since the last call.
    void kickPlayers();
    // The reason becomes the text of the player's disconnect.
    void kickPlayer(int playerId, const char* reason);
    // The address (or key) of the player's connection goes on the ban list
    // for the time text; the player is kicked all the same.
    void banPlayer(int playerId, const std::string& time);
    void banPlayer(const std::string& name, const std::string& time);
    // -1 for no player of that name.
    static int playerIdByName(const std::string& name);
    // Only on an internet server.
    void banPlayerKey(int playerId, const std::string& time);
    // False for a password that the network server refuses, or without one.
    bool setPassword(const std::string& password);
    std::string getPassword() const;
    bool setReservedPassword(const std::string& password, int reservedSlots);

private:
    // Rewrites the ban list script after an edit.
    void storeBanList();
    // The bot of that id, or null.
    static VHPlayer* botOf(int playerId);
    // Announced, killed, taken out of the AI and of the game.
    void removeKicked(VHPlayer* player);

    GameServer& m_server;
    const sarn::SmartPtr<sarn::io::NetServer>& m_netServer;
    RemoteAdmin m_remoteAdmin;
    std::vector<int> m_playersToKick;
};

} // namespace kelv::vh
