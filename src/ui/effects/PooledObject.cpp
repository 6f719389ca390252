/*
 * Sends a pooled object back to the pool it belongs to.
 */
#include "ui/effects/PooledObject.h"

void PooledObject::Release() {
    if (pool) pool->Release(this);
}
