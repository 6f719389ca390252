/*
 * Holds one process-wide metrics pointer without owning it: SetDefault stores it, Default returns
 * it or else TtfFontMetrics::Shared(), so the object must outlive its use.
 */
#include "engine/text/FontMetrics.h"

#include "engine/text/TtfFontMetrics.h"

namespace engine {

namespace {
const FontMetrics*& Override() {
    static const FontMetrics* metrics = nullptr;
    return metrics;
}
}  // namespace

const FontMetrics& FontMetrics::Default() {
    if (const FontMetrics* m = Override()) return *m;
    return TtfFontMetrics::Shared();
}

void FontMetrics::SetDefault(const FontMetrics* metrics) {
    Override() = metrics;
}

}  // namespace engine
