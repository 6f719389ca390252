/*
 * Passes the referenced object, not this component's own, to Destroy.
 */
#include "core/helpers/Destroyer.h"

void Destroyer::DestroyTarget() {
    if (target) Destroy(target.get());
}
