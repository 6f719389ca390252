#include "combat/Character.h"
