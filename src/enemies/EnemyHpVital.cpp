#include "enemies/EnemyHpVital.h"

void EnemyHpVital::Init(int current, int total) { Vital::Init(current, total); }
void EnemyHpVital::OnZero() {}
