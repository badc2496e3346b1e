/*
 * Pairs getter functions with named targets for the AI's console, main object, settings, bots,
 * pathfinding and strategies. Command rows refer to a target, and since it is given the getter's
 * address and not an object, these constants can be built during static initialisation, before the
 * objects behind them exist. Being inline, a getter or target is one entity shared by the files
 * that include this header.
 */
#pragma once
// What the AI's commands act on, fetched afresh at each call: a command is
// active only while its target exists.
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/StrategyManager.h"
#include "base/ConsoleCommand.h"

namespace kelv::vh::ai::targets {

inline AIConsole* theConsole() { return AIConsole::m_instance; }
// The main object is reached through the console class's static function, not through an instance
// pointer of its own.
inline AIMain* theMain() { return AIConsole::getActiveAIMain(); }
inline core::IAISettings* theSettingsRead() { return core::IAISettings::instance; }
// Writing settings goes through a separate interface with its own instance pointer, so a command
// that writes depends on a different object from one that reads.
inline IAISettingsModifier* theSettingsWrite() { return IAISettingsModifier::instance; }
inline BotBehaviourManager* theBehaviours() { return BotBehaviourManager::m_instance; }
inline AILODManager* theLOD() { return AILODManager::m_instance; }
inline core::IBotManager* theBots() { return core::IBotManager::instance; }
inline IAIPathfinding* thePathfinding() { return IAIPathfinding::instance; }
inline IAIPathfindingSetup* thePathfindingSetup() { return IAIPathfindingSetup::instance; }
inline StrategyManager* theStrategies() { return StrategyManager::getInstance(); }
// The lookup runs per call, so when the manager's active strategy changes, the same command acts
// on the new one.
inline Strategy* theActiveStrategy() { return StrategyManager::getInstance()->getActiveStrategy(); }
inline StrategyCondition* theActiveCondition() { return StrategyManager::getInstance()->getActiveCondition(); }

inline const sarn::cmd::Target<AIConsole> console{"AIConsole", &theConsole};
inline const sarn::cmd::Target<AIMain> aiMain{"AIMain", &theMain};
inline const sarn::cmd::Target<core::IAISettings> settingsRead{"IAISettings", &theSettingsRead};
inline const sarn::cmd::Target<IAISettingsModifier> settingsWrite{"IAISettingsModifier", &theSettingsWrite};
inline const sarn::cmd::Target<BotBehaviourManager> behaviours{"BotBehaviourManager", &theBehaviours};
inline const sarn::cmd::Target<AILODManager> lod{"AILODManager", &theLOD};
inline const sarn::cmd::Target<core::IBotManager> bots{"IBotManager", &theBots};
inline const sarn::cmd::Target<IAIPathfinding> pathfinding{"IAIPathfinding", &thePathfinding};
inline const sarn::cmd::Target<IAIPathfindingSetup> pathfindingSetup{"IAIPathfindingSetup", &thePathfindingSetup};
inline const sarn::cmd::Target<StrategyManager> strategies{"StrategyManager", &theStrategies};
inline const sarn::cmd::Target<Strategy> activeStrategy{"StrategyManager::getActiveStrategy", &theActiveStrategy};
inline const sarn::cmd::Target<StrategyCondition> activeCondition{"StrategyManager::getActiveCondition",
                                                                  &theActiveCondition};

} // namespace kelv::vh::ai::targets
