#pragma once
// The start-up object's game mode; the game module holds it with its text
// forms, since its commands read and write it.
#include "game/commands/GameEnums.h"
