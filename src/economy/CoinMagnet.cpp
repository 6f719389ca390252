#include "economy/CoinMagnet.h"

void CoinMagnet::LootAllCoins() {}
