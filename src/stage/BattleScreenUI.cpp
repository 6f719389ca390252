#include "stage/BattleScreenUI.h"

engine::NewestInstance<BattleScreenUI> BattleScreenUI::instance;

void BattleScreenUI::Awake() {
    instance.Claim(this);
}

void BattleScreenUI::Init() {
    initialized = true;
}
