// The administrators' share of the round rules and map control: most of
// them the same settings as the game group's, plus the tagged player, the
// views the clients may use, the bandwidth limit and server messages.
#include <string>

#include "game/commands/GameCommands.h"

namespace kelv::vh {

void appendAdminRoundCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using GS = IGameServer;
    using R = IGameRules;
    appendLimitCommands(rows);
    rows.push_back(method<"void", "int">("setNrOfRounds", Dynamic, serverTarget, &GS::setNrOfRounds));
    appendRoundDelayCommands(rows);
    rows.push_back(method<"void", "float">("setTicketRatio", Dynamic, rulesTarget, &R::setTicketRatio));
    appendFriendlyFireCommands(rows);
    rows.insert(rows.end(), {
        serverSetting<"bool">("autoBalanceTeam", serverTarget, &GS::getAutoBalanceTeam, &GS::setAutoBalanceTeam),
        serverSetting<"int">("tagPlayerId", rulesTarget, &R::getTagPlayerId, &R::setTagPlayerId),
        serverSetting<"bool">("allowNoseCam", serverTarget, &GS::getAllowNoseCam, &GS::setAllowNoseCam),
        serverSetting<"bool">("externalViews", serverTarget, &GS::getExternalViews, &GS::setExternalViews),
        serverSetting<"bool">("crossHairCenterPoint", serverTarget, &GS::getCrossHairCenterPoint,
                              &GS::setCrossHairCenterPoint),
        serverSetting<"int">("bandwidthChokeLimit", rulesTarget, &R::getBandwidthChokeLimit,
                             &R::setBandwidthChokeLimit),
    });
    appendMapChangeCommands(rows);
    rows.push_back(method<"void", "std::string">("serverMessage", Dynamic, serverTarget, &GS::serverMessage));
}

} // namespace kelv::vh
