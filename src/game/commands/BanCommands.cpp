// Kicks, bans and changes of map. The ban file is rewritten after every
// change that a command asks of the ban list, whether or not it took; the
// command answers whether the change took and the file holds it.
#include <string>
#include <vector>

#include "game/commands/GameCommands.h"
#include "game/OperatorLines.h"

namespace kelv::vh {

namespace {

// False when the file could not be written (a full disk): the old one stays.
bool storeBanFile()
{
    return setupInterface && setupInterface->storeBanList();
}

// Runs one change of the ban list and rewrites the file; nothing at all
// without a ban list.
template <class Change>
bool changeBanList(IGameAdmin& admin, Change change)
{
    if (!admin.hasBanList())
        return false;
    const bool took = change();
    return storeBanFile() && took;
}

bool banPlayer(ISessionAdmin& session, int id, const std::string& period)
{
    IGameAdmin* admin = currentGameAdmin();
    if (!admin)
        return false;
    // A bot has no address to ban: it is kicked.
    if (!admin->hasClient(id)) {
        session.kickPlayer(id);
        return false;
    }
    std::string address;
    bool banned = false;
    if (admin->getClientAddress(id, address)) {
        banned = changeBanList(*admin, [&] { return admin->addAddressToBanList(address, period); });
        operatorLine(id, "was banned (address " + address + ")");
    }
    session.kickPlayer(id);
    return banned;
}

std::string listBannedAddresses(IGameAdmin& admin)
{
    std::vector<std::string> lines;
    std::string text;
    if (admin.getBanList(lines, true))
        for (const std::string& line : lines)
            text += line + "\n";
    return text;
}

} // namespace

void appendKickBanCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    rows.insert(rows.end(), {
        method<"void", "int">("kickPlayer", Dynamic, sessionAdminTarget, &ISessionAdmin::kickPlayer),
        method<"void", "std::string">("kickPlayerByName", Dynamic, sessionAdminTarget,
                                      &ISessionAdmin::kickPlayerByName),
        method<"bool", "int", "std::string">("banPlayer", Dynamic, sessionAdminTarget, &banPlayer,
                                             defaults(std::string())),
        method<"void", "std::string", "std::string", "std::string">(
            "changeMap", Dynamic, sessionAdminTarget,
            [](ISessionAdmin& s, const std::string& level, const std::string& mode, const std::string& mod) {
                s.changeMap(level, mode, mod);
            }),
        // Listed under the same name after the first, so a line never reaches it.
        method<"void", "int">("changeMap", Dynamic, sessionAdminTarget,
                              [](ISessionAdmin& s, int index) { s.changeMap(index); }),
        method<"bool", "std::string", "std::string">(
            "addAddressToBanList", Dynamic, gameAdminTarget,
            [](IGameAdmin& a, const std::string& address, const std::string& period) {
                return changeBanList(a, [&] { return a.addAddressToBanList(address, period); });
            },
            defaults(std::string())),
        method<"bool", "std::string">("removeAddressFromBanList", Dynamic, gameAdminTarget,
                                      [](IGameAdmin& a, const std::string& address) {
                                          return changeBanList(a, [&] { return a.removeAddressFromBanList(address); });
                                      }),
        method<"std::string">("listBannedAddresses", Dynamic, gameAdminTarget, &listBannedAddresses),
        method<"bool">("clearBanList", Dynamic, gameAdminTarget, [](IGameAdmin& a) {
            return changeBanList(a, [&] {
                a.clearBanList();
                return true;
            });
        }),
    });
}

} // namespace kelv::vh
