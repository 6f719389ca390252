#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

// A marker the battle screen keeps at the screen edge, pointing at a fighter out of the
// camera's view. The battle screen's rank (stage/) makes them; fighters see only this.
class ScreenIndicator {
public:
    virtual ~ScreenIndicator() = default;

    // Whether the world point lies outside the camera's view.
    virtual bool IsOutOfView(engine::Vector2 worldPos) const = 0;
    // Shows the marker over the point in view, or at the screen edge pointing to it, arrow down.
    virtual void PointAt(engine::Vector2 worldPos) = 0;
    virtual void Hide() = 0;

    // A handle that reads empty once the marker's component is gone (the battle screen unloaded).
    class Handle {
    public:
        Handle() = default;
        Handle(engine::Component* component, ScreenIndicator* indicator)
            : component_(component), indicator_(indicator) {}
        ScreenIndicator* get() const { return component_ ? indicator_ : nullptr; }
        engine::Component* component() const { return component_.get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        engine::Ref<engine::Component> component_;
        ScreenIndicator* indicator_ = nullptr;
    };

    // A new hidden marker for the owner; empty without a battle screen. The caller destroys its
    // object when done with it.
    using Source = std::function<Handle(engine::Component* owner)>;
    static Handle Create(engine::Component* owner);
    // Filled when the battle screen's code loads; the data wipe keeps it.
    static void SetSource(Source source);
};
