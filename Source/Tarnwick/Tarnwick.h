// The game's primary module. It has no interface of its own: the engine finds it by the name
// "Tarnwick", and its only content is the game mode class ATarnwickGameModeBase.
#pragma once

#include "CoreMinimal.h"
