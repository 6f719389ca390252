/*
 * Keeps one function pointer per panel in a table indexed by Panel; Set fills it, and a slot still
 * null counts as not showing.
 */
#include "ui/screens/BlockingPanels.h"

#include <array>
#include <cstddef>

namespace {

std::array<BlockingPanels::Query, static_cast<std::size_t>(BlockingPanels::Panel::COUNT)>& Queries() {
    // Being a local static, the table is ready even when Set runs during another file's static
    // initialisation.
    static std::array<BlockingPanels::Query, static_cast<std::size_t>(BlockingPanels::Panel::COUNT)>
        queries{};
    return queries;
}

}  // namespace

bool BlockingPanels::Set(Panel panel, Query isShowing) {
    if (panel == Panel::COUNT) return false;
    Queries()[static_cast<std::size_t>(panel)] = isShowing;
    return true;
}

bool BlockingPanels::Showing(Panel panel) {
    if (panel == Panel::COUNT) return false;
    const Query query = Queries()[static_cast<std::size_t>(panel)];
    return query && query();
}

bool BlockingPanels::AnyShowing() {
    for (Query query : Queries())
        if (query && query()) return true;
    return false;
}
