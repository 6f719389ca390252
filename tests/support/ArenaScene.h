#pragma once
// The fight the arena tests and benchmarks drive: the game's own arena assembly.
#include "stage/ArenaScene.h"
