#include "enemies/Enemy.h"
