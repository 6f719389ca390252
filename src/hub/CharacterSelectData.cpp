#include "hub/CharacterSelectData.h"

// The upgrade costs come from the profile screen's curves, which only the hub scene holds.
bool CharacterSelectData::HasNotif() const {
    return false;
}
