#include "combat/fighter/RangeBasedObject.h"
