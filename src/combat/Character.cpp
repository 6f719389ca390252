#include "combat/Character.h"

std::string Character::ObjectName() const { return {}; }
