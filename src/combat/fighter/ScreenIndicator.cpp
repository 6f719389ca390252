/*
 * Passes marker creation on to a replaceable static source, so fighters get their markers without
 * knowing who makes them.
 */
#include "combat/fighter/ScreenIndicator.h"

#include <utility>

namespace {
ScreenIndicator::Source& TheSource() {
    static ScreenIndicator::Source source;
    return source;
}
}  // namespace

ScreenIndicator::Handle ScreenIndicator::Create(engine::Component* owner) {
    // An empty std::function would throw if called.
    return TheSource() ? TheSource()(owner) : Handle{};
}

void ScreenIndicator::SetSource(Source source) {
    TheSource() = std::move(source);
}
