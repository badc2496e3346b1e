// The AI console's code words: hidden game and AI modes that the typing
// player's team pays for with tickets. The dedicated server has no local
// player, so there every word answers that it found none.
#include <cmath>
#include <strings.h>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// Compared with the game status before the word that kills bots is allowed to act.
constexpr int c_playing = 1;
// The ticket cut of a word; none for the words that cost nothing.
constexpr float c_noCut = -1.0f;

const char* onOff(bool on) { return on ? "1" : "0"; }

} // namespace

// Each branch carries out its word and sets a reply and, where the word costs tickets, a factor.
// The tickets are settled once at the end, so a branch that returns early costs nothing.
std::string AIConsole::code(const std::string& word)
{
    IGameLink* game = m_services.game;
    sarn::world::IPlayer* local = game ? game->getLocalHumanPlayer() : nullptr;
    // A null game link also gives a null player, so past this point game can be used unchecked.
    // The AI main object and the level-of-detail manager may still be null.
    if (local == nullptr)
        return "Error, could not find local player.";
    const int team = game->getTeam(local);
    // Kept from before the word acts, as both the new ticket number and the count of team kills
    // are worked out from it.
    const int old = game->getTickets(team);
    AIMain* main = getActiveAIMain();
    AILODManager* lod = AILODManager::m_instance;
    // Upper and lower case are treated alike, but the whole word has to match: "stoneroad" is
    // accepted, "Stone" is not.
    const auto is = [&word](const char* code) { return strcasecmp(word.c_str(), code) == 0; };

    std::string reply;
    float factor = c_noCut;
    bool anyOther = false;
    if (is("Rudolf.Venkerap")) {
        factor = 0.25f;
        if (game->hasGameServer()) {
            game->setGodMode(!game->getGodMode());
            reply = std::string("Turning GOD MODE ") + onOff(game->getGodMode());
        } else {
            reply = "Error, no game server active.";
        }
    } else if (is("Wilfred.Pemberkolmi")) {
        core::IBotManager* bots = core::IBotManager::instance;
        // These two refusals return directly and so skip the ticket cut below.
        if (game->getGameStatus() != c_playing)
            return "Error, game must be running for this command.";
        if (bots == nullptr)
            return "Error, no active BotManager found.";
        // Bots on the player's own team are passed over, and so are empty slots and bots without a
        // game player.
        for (unsigned i = 0; i < bots->getBotCount(); ++i)
            if (Bot* bot = bots->getBot(i); bot && bot->getSide() != team)
                if (IAIPlayer* wrapper = bot->getPlayer(); wrapper && wrapper->getPlayer())
                    game->killPlayer(wrapper->getPlayer()->getId());
        factor = 0.5f;
        reply = "All ENEMY BOTS KILLED. Have a nice day.";
    } else if (is("Edmund.Fairweather") || is("Harriet.Bellingham")) {
        factor = 0.33f;
        if (main)
            main->setSAIEnable(!main->getSAIEnable());
        // The state is read back after the switch, so the reply shows what is now in force, and 0
        // when there is no AI main object.
        reply = std::string("Turning SAI ") + onOff(main && main->getSAIEnable());
    } else if (is("GreenMapleCastleWatchesRiverFogs")) {
        factor = 0.5f;
        // These displays are set to fixed values while the statistics below are toggled, so using
        // the word a second time turns the statistics off but leaves these as they are.
        if (main) {
            main->showAll(false);
            main->showBot(true);
            main->setShowStrategicAreas(true);
            main->setShowStrategies(true);
        }
        game->setShowAIStats(!game->getShowAIStats());
        reply = game->getShowAIStats() ? "AI STATS are turned on. Behold the inner workings of the AI."
                                       : "AI STATS are turned off.";
    } else if (is("FrogsMayDanceUp")) {
        factor = 0.75f;
        if (lod)
            lod->setBasicLODDistance(0.5f);
        reply = "The bots are CHEATING now, be aware.";
    } else if (is("WhisperingOakMeadow")) {
        factor = 0.75f;
        // Called without an argument lodEnable reads the flag, with one it sets it, so this line
        // flips it.
        if (lod)
            lod->lodEnable(!lod->lodEnable());
        reply = "There goes the FRAME RATE.";
    } else if (is("SilverFoxJumpsOverMarsh")) {
        factor = 0.8f;
        game->setSpawnAtCameraPosition(!game->getSpawnAtCameraPosition());
        reply = game->getSpawnAtCameraPosition()
                    ? "SPAWNING AT CAMERA position is enabled. Let's have a nice gathering - right HERE!"
                    : "SPAWNING AT CAMERA position is disabled.";
    } else if (is("StoneRoad")) {
        // No factor is set here, so going back to this gravity is free, while the two words below
        // that lower it cost tickets.
        game->setGravity(-10.0f);
        reply = "GRAVITY set to EARTH. Home sweet home.";
    } else if (is("SunDrift")) {
        factor = 0.75f;
        game->setGravity(-1.67f);
        reply = "GRAVITY set to MOON. Let's dance!";
    } else if (is("RiverBend")) {
        factor = 0.5f;
        game->setGravity(-0.1f);
        reply = "GRAVITY set to SPACE. Better hold on tight!";
    } else if (is("ZEMPI")) {
        reply = "HJUKLP!";
    } else {
        // Any unknown word lands here, so a mistyped code is punished too.
        anyOther = true;
        reply = "Trying to cheat? \nShame on you! \n Feel my Wrath.";
    }

    // An unknown word leaves at most one ticket: 150 become 1, and 0 stay 0. Otherwise the product
    // is cut towards zero: 150 tickets at 0.25 give 37.5, so 37 remain and the loop below scores
    // 113 team kills.
    if (anyOther)
        game->setTickets(team, std::min(old, 1));
    else if (factor != c_noCut)
        game->setTickets(team, static_cast<int>(std::trunc(static_cast<double>(old) * static_cast<double>(factor))));
    // A team kill for every ticket the word cost.
    for (int lost = old - game->getTickets(team); lost > 0; --lost)
        game->scoreTeamKill(local);
    return reply;
}

} // namespace kelv::vh::ai
