#include "combat/RangeBasedObject.h"
