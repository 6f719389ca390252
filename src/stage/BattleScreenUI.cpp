#include "stage/BattleScreenUI.h"

BattleScreenUI* BattleScreenUI::instance = nullptr;

void BattleScreenUI::Init() { initialized = true; }
