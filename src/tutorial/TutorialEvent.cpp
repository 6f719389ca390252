#include "tutorial/TutorialEvent.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace Tutorial {

void Event::TryActivate() {
    if (CheckConditions()) Activate();
}

void Event::Activate() {
    engine::Log::Info("Event :" + gameObject()->name() + " -\t activated!");
}

}  // namespace Tutorial
