#include "progression/DispatchInfo.h"
