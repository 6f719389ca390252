#include "hub/ChapterManager.h"

ChapterManager* ChapterManager::instance = nullptr;
