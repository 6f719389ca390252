/*
 * Checks the reference in LateUpdate and skips an object already marked for destruction.
 */
#include "core/helpers/LinkedExistence.h"

void LinkedExistence::LateUpdate() {
    if (!existenceReference && !gameObject()->destroyRequested()) Destroy(gameObject());
}
