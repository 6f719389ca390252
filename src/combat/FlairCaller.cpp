#include "combat/FlairCaller.h"

void FlairCaller::SetFlair(const GameFlairValuesContainer*) {}
void FlairCaller::SetFlairById(const std::string&) {}
