/*
 * Schedules the inherited DestroyTarget by name, timeToLive seconds after Start.
 */
#include "core/TimedDestroyer.h"

void TimedDestroyer::Start() { Invoke("DestroyTarget", timeToLive); }
