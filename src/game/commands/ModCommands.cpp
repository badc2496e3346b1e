// Mods and their folders, the map list and the game modes, and the client's
// switches that the server only stores.
#include <string>

#include "game/commands/GameCommands.h"

namespace kelv::vh {

namespace {

// The option is a template argument, so each one gets a plain function of its own whose address
// can be handed to field. Returning a reference lets that one function serve both reading and
// writing.
template <auto Member>
auto& clientOption(ISetup& setup)
{
    // The reference leads into the start-up object's own options record, so what is written
    // through it stays there, and it must not be kept beyond that object's life.
    return setup.getClientOptions().*Member;
}

} // namespace

// Offers the start-up object's settings in two ways. Rows with accessors go through a getter and a
// setter of ISetup, which is the place for any work that has to go with a change; rows with field
// store straight into the client options, with no step between. A setting that needs a check or a
// follow-up therefore can't be a field row.
void appendModCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    // The enumeration rows take over the fallback of their readers: a misspelt word for
    // gamePlayMode does not leave the old mode in place but sets GPM_CQ with a warning, and one
    // for gameMode sets GMInvalid without a word. worldBorderFog accepts a write and drops it, so
    // it reads false even right after being set to true; scripts that set it still find the
    // command.
    rows.insert(rows.end(), {
        method<"void", "std::string">("addModPath", Dynamic, setupTarget, &ISetup::addModPath),
        property<"std::string">("settingsPath", Dynamic, setupTarget,
                                accessors(&ISetup::getSettingsPath, &ISetup::setSettingsPath)),
        property<"std::string">("customGameName", Dynamic, setupTarget,
                                accessors(&ISetup::getCustomGameName, &ISetup::setCustomGameName)),
        property<"std::string">("customGameVersion", Dynamic, setupTarget,
                                accessors(&ISetup::getCustomGameVersion, &ISetup::setCustomGameVersion)),
        property<"std::string">("customGameUrl", Dynamic, setupTarget,
                                accessors(&ISetup::getCustomGameUrl, &ISetup::setCustomGameUrl)),
        property<"std::string">("customGameInfo", Dynamic, setupTarget,
                                accessors(&ISetup::getCustomGameInfo, &ISetup::setCustomGameInfo)),
        method<"void", "std::string", "std::string">("addModServerInfoIcon", Dynamic, setupTarget,
                                                     &ISetup::addModServerInfoIcon),
        method<"void", "std::string">("setRentAServerUrl", Dynamic, setupTarget,
                                      [](ISetup& s, const std::string& url) {
                                          // Written straight to the options record and offered as
                                          // a method, so unlike customGameUrl it can't be read
                                          // back through this row.
                                          s.getClientOptions().rentAServerUrl = url;
                                      }),
        method<"void", "std::string", "std::string", "std::string">("addLevel", Dynamic, setupTarget,
                                                                    &ISetup::addLevel),
        property<"std::string">("gameLevelPath", Dynamic, setupTarget,
                                accessors(&ISetup::getGameLevelPath, &ISetup::setGameLevelPath)),
        property<"GamePlayMode">("gamePlayMode", Dynamic, setupTarget,
                                 accessors(&ISetup::getGamePlayMode, &ISetup::setGamePlayMode)),
        property<"VHGameMode">("gameMode", Dynamic, setupTarget,
                               accessors(&ISetup::getGameMode, &ISetup::setGameMode)),
        property<"bool">("dedicatedServer", Dynamic, setupTarget,
                         accessors(&ISetup::getDedicated, &ISetup::setDedicatedServer)),
        property<"bool">("useMenu", Dynamic, setupTarget, accessors(&ISetup::getMenu, &ISetup::setMenu)),
        property<"int">("team", Dynamic, setupTarget, field(&clientOption<&ClientOptions::team>)),
        property<"std::string">("menuMain", Dynamic, setupTarget, field(&clientOption<&ClientOptions::menuMain>)),
        property<"std::string">("menuInGame", Dynamic, setupTarget,
                                field(&clientOption<&ClientOptions::menuInGame>)),
        property<"std::string">("menuMap", Dynamic, setupTarget, field(&clientOption<&ClientOptions::menuMap>)),
        property<"bool">("aiPathfindingDebuggingActive", Dynamic, setupTarget,
                         field(&clientOption<&ClientOptions::aiPathfindingDebuggingActive>)),
        property<"bool">("aiSensingDebuggingActive", Dynamic, setupTarget,
                         field(&clientOption<&ClientOptions::aiSensingDebuggingActive>)),
        // The server draws no fog and no billboards.
        property<"bool">("worldBorderFog", Dynamic, setupTarget,
                         accessors([](ISetup&) { return false; }, [](ISetup&, bool) {})),
        method<"void">("createBillboards", Dynamic, setupTarget, [](ISetup&) {}),
    });
}

} // namespace kelv::vh
