/*
 * Both focus calls have empty bodies and change nothing.
 */
#include "combat/CameraFocus.h"

void CameraFocus::Focus() {}
void CameraFocus::FocusPlayer() {}
