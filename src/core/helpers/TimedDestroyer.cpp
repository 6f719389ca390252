/*
 * Start sets a one-time delayed call to the inherited DestroyTarget.
 */
#include "core/helpers/TimedDestroyer.h"

void TimedDestroyer::Start() {
    Invoke("DestroyTarget", timeToLive);
}
