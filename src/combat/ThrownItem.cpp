/*
 * Leaves resetting to ThrownObject and gives null as its item.
 */
#include "combat/ThrownItem.h"

Item* ThrownItem::item() const { return nullptr; }
void ThrownItem::ResetValues() { ThrownObject::ResetValues(); }
void ThrownItem::DetectThrowCollision() {}
