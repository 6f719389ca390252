#include "core/helpers/DestroyOnLoad.h"

void DestroyOnLoad::Awake() {
    // Switched off first so it gets no Start or Update before the end-of-frame destroy.
    gameObject()->SetActive(false);
    Destroy(gameObject());
}
