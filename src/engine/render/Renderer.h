#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawOrder.h"
#include "engine/util/Math.h"

namespace engine {

// Base of everything the app draws in the world: sprites, world text, lines, particles.
// Draws when enabled on an active object, in DrawOrder (sorting layer, order, depth).
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Index of sortingLayerName among SortingLayers (an unknown name warns once, counts as Default).
    int sortingLayerID() const;
    // World-space box of what it draws.
    virtual Bounds bounds() const;
    DrawKey drawKey(std::uint64_t sequence = 0) const;

    // Every enabled renderer on an active object, back to front: what the app draws this frame.
    static std::vector<Renderer*> CollectForDrawing();

protected:
    // World-space box of a rect drawn in the object's local x-y plane.
    Bounds LocalRectBounds(const Rect& local) const;
};

}  // namespace engine
