/*
 * Calls the inherited DestroyTarget on switch-off, so an empty target is ignored.
 */
#include "core/helpers/OnDisableDestroyer.h"

void OnDisableDestroyer::OnDisable() {
    DestroyTarget();
}
