#include "core/items/TokenItem.h"
