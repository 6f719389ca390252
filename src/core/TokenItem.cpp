#include "core/TokenItem.h"
