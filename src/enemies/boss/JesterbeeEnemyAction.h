#pragma once
#include "enemies/EnemyAction.h"

// The bee boss's action. Declared for the kinds that test for it (the brute's swings do not touch
// the bee); its spin, pupae and hives are the boss's own and come with it.
class JesterbeeEnemyAction : public EnemyAction {};
