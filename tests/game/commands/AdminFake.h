/*
 * Answers the administration interfaces from plain public members, so a test sets a field before a
 * command runs and inspects it afterwards. Callers reach the three interfaces of the one object
 * through queryInterface. Ban calls go on to the real list with a settable clock, while kicks and
 * map changes are only appended to vectors. The constructor swaps the global game pointer and the
 * destructor puts the earlier one back, so nested instances must end in the reverse order of their
 * creation.
 */
#pragma once
// A game object for the administration commands: a game server face with an
// address, the game server's administration over a real ban list, and the
// session's votes, kicks and map changes, which it records. Installed as the
// game object for its lifetime.
#include <map>
#include <string>
#include <vector>

#include "game/IGameAdmin.h"
#include "game/IGameServer.h"
#include "game/NullGameServer.h"
#include "game/RemoteAdmin.h"
#include "net/BanList.h"

namespace vhtest {

class AdminFake : public kelv::vh::NullGameServer, public kelv::vh::IGameAdmin, public kelv::vh::ISessionAdmin {
public:
    using u32 = kelv::sarn::u32;

    // The cast picks the IGameServer path to IBase, which the object also reaches through its
    // administration interfaces.
    AdminFake() : m_previous(kelv::vh::game) { kelv::vh::game = static_cast<kelv::vh::IGameServer*>(this); }
    ~AdminFake() override { kelv::vh::game = m_previous; }
    AdminFake(const AdminFake&) = delete;
    AdminFake& operator=(const AdminFake&) = delete;

    // A constant count: the object belongs to the scope that declares it, so a release must not
    // destroy it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // Each branch casts to the interface asked for, because the bases lie at different addresses
    // within the object and the caller casts the result back to that interface.
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::IID_IGameServer)
            return static_cast<kelv::vh::IGameServer*>(this);
        if (iid == kelv::vh::IID_IGameAdmin)
            return static_cast<kelv::vh::IGameAdmin*>(this);
        // With hasSession false only this lookup fails; the other two interfaces are still found.
        if (iid == kelv::vh::IID_ISessionAdmin && hasSession)
            return static_cast<kelv::vh::ISessionAdmin*>(this);
        return nullptr;
    }

    std::string getServerAddress() override { return "127.0.0.1"; }

    float getSpawnDelayPenaltyForTK() const override { return penalty; }
    void setSpawnDelayPenaltyForTK(float value) override { penalty = value; }
    float getNrOfTKToKick() const override { return tkLimit; }
    void setNrOfTKToKick(float value) override { tkLimit = value; }
    bool getBanPlayerOnTKKick() const override { return banOnTKKick; }
    void setBanPlayerOnTKKick(bool on) override { banOnTKKick = on; }
    bool getTKPunishMode() const override { return punishMode; }
    void setTKPunishMode(bool on) override { punishMode = on; }
    int getConnectionTypeLimit() const override { return connectionType; }
    void setConnectionTypeLimit(int type) override { connectionType = type; }
    kelv::vh::GameStatus getRoundStatus() const override { return status; }
    void setRoundStatus(kelv::vh::GameStatus value) override { status = value; }
    bool enableRemoteAdmin(const std::string& password) override { return remoteAdmin.enable(password); }
    void disableRemoteAdmin() override { remoteAdmin.disable(); }

    bool hasBanList() const override { return banListPresent; }
    bool addAddressToBanList(const std::string& address, const std::string& period) override
    {
        // The time comes from the field, not the system clock, so a test controls what the list
        // takes as the present.
        return bans.add(address, period, now);
    }
    bool removeAddressFromBanList(const std::string& address) override { return bans.remove(address); }
    void clearBanList() override { bans.clear(); }
    bool getBanList(std::vector<std::string>& lines, bool forDisplay) override
    {
        // Returns before the clear, so without a ban list the caller's lines stay as they were.
        if (!banListPresent)
            return false;
        lines.clear();
        bans.list(lines, forDisplay, "IP: ", "", now);
        return true;
    }
    bool hasClient(int id) const override { return clients.count(id) != 0; }
    // An unknown id leaves the address untouched.
    bool getClientAddress(int id, std::string& address) const override
    {
        auto client = clients.find(id);
        if (client == clients.end())
            return false;
        address = client->second;
        return true;
    }

    // Handed out by reference, so a command's changes show directly in the votes member.
    kelv::vh::VoteSettings& getVoteSettings() override { return votes; }
    void kickPlayer(int id) override { kicked.push_back(id); }
    void kickPlayerByName(const std::string& name) override { kickedByName.push_back(name); }
    void changeMap(const std::string& level, const std::string& mode, const std::string& mod) override
    {
        // Both overloads share one record in call order: three texts joined by spaces here, the
        // bare index, such as "3", below.
        mapChanges.push_back(level + " " + mode + " " + mod);
    }
    void changeMap(int index) override { mapChanges.push_back(std::to_string(index)); }

    bool hasSession = true;
    bool banListPresent = true;
    float penalty = 1.0f;
    float tkLimit = 5.0f;
    bool banOnTKKick = false;
    bool punishMode = false;
    int connectionType = 5;
    kelv::vh::GameStatus status = kelv::vh::GameStatus::Playing;
    kelv::vh::RemoteAdmin remoteAdmin;
    kelv::sarn::io::BanList bans;
    std::int64_t now = 1'000'000;
    std::map<int, std::string> clients;
    kelv::vh::VoteSettings votes;
    std::vector<int> kicked;
    std::vector<std::string> kickedByName;
    std::vector<std::string> mapChanges;

private:
    // Borrowed without taking a reference.
    kelv::sarn::IBase* m_previous;
};

} // namespace vhtest
