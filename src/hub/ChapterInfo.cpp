#include "hub/ChapterInfo.h"
