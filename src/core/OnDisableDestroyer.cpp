/*
 * Passes the switch-off hook straight to the inherited DestroyTarget.
 */
#include "core/OnDisableDestroyer.h"

void OnDisableDestroyer::OnDisable() { DestroyTarget(); }
