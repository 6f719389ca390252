#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class GameObject;
}

namespace app {

// What an input script's `click` or `wait` finds under an object's name.
struct ScriptTarget {
    const engine::GameObject* object = nullptr;  // null: no active object has the name
    std::optional<engine::Vector2> at;           // where a tap on it lands, in screen pixels
    // Empty when a tap there reaches it; else why it does not (it lies under another object, or
    // it is shown but takes no input).
    std::string refusal;
    bool TakesATap() const { return object && at && refusal.empty(); }
};

// The active object of that name that takes a tap on its centre (the first, in the scenes'
// order, of those that do; else the first of that name, with why it does not). A tap reaches a
// UI object when the UI takes input (an event system is on: the input lock is off), the
// topmost raycast target under its centre is the object, a part of it, or an object whose press
// goes to the same handler, and that handler, when a control, is interactable. World objects
// only need to be active and seen by the main camera.
ScriptTarget FindScriptTarget(const std::string& name);

// Up to `count` names of active objects closest to `name`, each once, case ignored: names that
// hold it or that it holds first, then by the fewest edits.
std::vector<std::string> ClosestActiveNames(const std::string& name, std::size_t count);

// Where a tap on the object lands, in screen pixels: the centre of its UI rect, else of what
// it draws, else of its position, through the main camera for world objects.
std::optional<engine::Vector2> ScreenCentreOf(const engine::GameObject& object);

}  // namespace app
