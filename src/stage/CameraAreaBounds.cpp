/*
 * Defines the shared bounds reference; the lookup itself returns null.
 */
#include "stage/CameraAreaBounds.h"

engine::Ref<CameraAreaBounds> CameraAreaBounds::activeAreaBounds;

CameraAreaBounds* CameraAreaBounds::GetActiveAreaBounds() { return nullptr; }
void CameraAreaBounds::Awake() {}
void CameraAreaBounds::OnEnable() {}
