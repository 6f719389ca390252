/*
 * Turns a changed size override into rebuild requests. A setter that receives the value already
 * stored returns early, so writing the same number each frame asks for no layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (auto* rt = RectTransform::From(transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
        // The mark on this rect climbs only through parents that have a layout group. A parent
        // with just a size fitter would be missed, so it gets a mark of its own.
        if (RectTransform* p = rt->parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(p);
    }
}

#define KLONDERS_LE_SETTER(Name, field, Type) \
    void LayoutElement::Set##Name(Type v) {   \
        if (field == v) return;               \
        field = v;                            \
        SetDirty();                           \
    }
KLONDERS_LE_SETTER(IgnoreLayout, ignoreLayout_, bool)
KLONDERS_LE_SETTER(MinWidth, minWidth_, float)
KLONDERS_LE_SETTER(MinHeight, minHeight_, float)
KLONDERS_LE_SETTER(PreferredWidth, preferredWidth_, float)
KLONDERS_LE_SETTER(PreferredHeight, preferredHeight_, float)
KLONDERS_LE_SETTER(FlexibleWidth, flexibleWidth_, float)
KLONDERS_LE_SETTER(FlexibleHeight, flexibleHeight_, float)
KLONDERS_LE_SETTER(LayoutPriority, layoutPriority_, int)
#undef KLONDERS_LE_SETTER

}  // namespace engine
