#include "progression/Fish.h"
