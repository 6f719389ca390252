#include "stage/BattleScreenUI.h"

engine::Ref<BattleScreenUI> BattleScreenUI::instance;

void BattleScreenUI::Awake() {
    instance = this;
}

void BattleScreenUI::Init() {
    initialized = true;
}
