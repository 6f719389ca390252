#include "stage/Stage.h"

Stage* Stage::instance = nullptr;
