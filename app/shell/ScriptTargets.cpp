/*
 * Turns an object name from an input script into a screen point and, when a tap there would miss,
 * a sentence saying why. FindScriptTarget walks the loaded objects, gets each match's point from
 * ScreenCentreOf and puts those on a screen-space canvas through UiRefusal, which raycasts and
 * compares press handlers. The first match with an empty refusal ends the walk. ClosestActiveNames
 * is a separate walk that ranks names by containment, then edit distance. Nothing is kept between
 * calls.
 */
#include "shell/ScriptTargets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app {

using engine::GameObject;
using engine::Vector2;

namespace {

std::string Point(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// The object a press there goes to, as the event system finds it.
GameObject* PressHandler(GameObject* go) {
    // A press-down handler wins; the click handler counts only when no press-down handler is
    // found.
    if (GameObject* down = engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(go))
        return down;
    return engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(go);
}

bool OnScreenSpaceCanvas(const GameObject& object) {
    if (!dynamic_cast<const engine::RectTransform*>(object.transform())) return false;
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root && root->renderMode() != engine::RenderMode::WorldSpace;
}

// Why a tap at `at` does not reach the UI object; empty when it does.
std::string UiRefusal(GameObject& object, Vector2 at) {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !events->isActiveAndEnabled())
        return "it is shown but takes no input: the UI takes none now (no event system is on; the input "
               "lock)";
    // The far edges are exclusive: on a 1080 wide screen x = 1079.5 passes and x = 1080 is
    // refused.
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(engine::Screen::width()) ||
        at.y >= static_cast<float>(engine::Screen::height()))
        return "its centre " + Point(at) + " is off the screen";
    // Asked before the raycast, so that a control that is off is reported as such and not as
    // whatever the raycast finds.
    if (const auto* control = object.GetComponent<engine::Selectable>()) {
        if (!control->isActiveAndEnabled())
            return "it is shown but takes no input: its control is switched off";
        if (!control->IsInteractable()) return "it is shown but takes no input: it is not interactable";
    }
    const engine::RaycastResult hit = engine::Canvas::RaycastTop(at);
    if (!hit.gameObject)
        return "it is shown but takes no input: nothing at its centre " + Point(at) +
               " takes a tap (not a raycast target, or a canvas group lets taps through)";
    GameObject* own = PressHandler(&object);
    GameObject* reached = PressHandler(hit.gameObject);
    // With a handler, any hit whose press ends at that same handler counts, such as a label on a
    // button; without one, the hit must lie in the object's own subtree.
    const bool lands = own ? reached == own : hit.gameObject->transform()->IsChildOf(object.transform());
    if (!lands) {
        const GameObject* onTop = reached && !own ? reached : hit.gameObject;
        return "the tap at " + Point(at) + " lands on \"" + onTop->name() + "\", which lies on top of it";
    }
    // The handler may be another object than the one named, for instance the button around a named
    // label, so its control is checked too.
    if (const auto* control = own ? own->GetComponent<engine::Selectable>() : nullptr;
        control && !control->IsInteractable())
        return "it is shown but takes no input: \"" + own->name() + "\" is not interactable";
    return "";
}

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast keeps bytes above 127 from reaching std::tolower as negative values, which is
    // undefined.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Levenshtein distance in one row: after pass i, row[j] is the cost of turning the first i
// characters of a into the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1,
// giving 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, as it is the next column's diagonal.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<Vector2> ScreenCentreOf(const GameObject& object) {
    const engine::Camera* camera = engine::Camera::main();
    auto throughCamera = [&](engine::Vector3 world) -> std::optional<Vector2> {
        if (!camera) return std::nullopt;
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(object.transform())) {
        engine::Canvas::ForceUpdateCanvases();
        std::array<engine::Vector3, 4> c;
        rt->GetWorldCorners(c);
        const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
        // Only a rect under a canvas that is not screen-space needs the camera; a rect with no
        // canvas at all has its coordinates taken as pixels.
        if (!OnScreenSpaceCanvas(object) && object.GetComponentInParent<engine::Canvas>())
            return throughCamera(centre);
        return Vector2(centre.x, centre.y);
    }
    if (const auto* r = object.GetComponent<engine::Renderer>()) return throughCamera(r->bounds().center);
    return throughCamera(object.transform()->position());
}

ScriptTarget FindScriptTarget(const std::string& name) {
    ScriptTarget first;
    ScriptTarget taking;
    engine::detail::ForEachLoadedObject(false, [&](GameObject* go) {
        if (go->name() != name) return true;
        ScriptTarget t;
        t.object = go;
        t.at = ScreenCentreOf(*go);
        if (!t.at)
            t.refusal = "it has no place on the screen (no main camera sees it)";
        else if (OnScreenSpaceCanvas(*go))
            t.refusal = UiRefusal(*go, *t.at);
        if (t.refusal.empty()) {
            taking = t;
            return false;
        }
        if (!first.object) first = t;
        return true;
    });
    return taking.object ? taking : first;
}

std::vector<std::string> ClosestActiveNames(const std::string& name, std::size_t count) {
    const std::string wanted = Lower(name);
    struct Candidate {
        std::size_t distance;
        bool holds;
        std::string name;
    };
    std::vector<Candidate> all;
    engine::detail::ForEachLoadedObject(false, [&](GameObject* go) {
        const std::string& n = go->name();
        // An empty name would count as held by any wanted name. Duplicates are compared with case,
        // so "Door" and "door" both stay.
        if (n.empty() || std::any_of(all.begin(), all.end(), [&](const Candidate& c) { return c.name == n; }))
            return true;
        const std::string lower = Lower(n);
        const bool holds = lower.find(wanted) != std::string::npos || wanted.find(lower) != std::string::npos;
        all.push_back({EditDistance(wanted, lower), holds, n});
        return true;
    });
    // Containment outranks distance: for "play", "PlayButton" at 6 edits comes before "Clay" at 1.
    // Ties keep the walk's order.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.holds != b.holds) return a.holds;
        return a.distance < b.distance;
    });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < all.size() && i < count; ++i) out.push_back(all[i].name);
    return out;
}

}  // namespace app
