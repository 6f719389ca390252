#include "combat/PlayerHpVital.h"

void PlayerHpVital::OnZero() {}
