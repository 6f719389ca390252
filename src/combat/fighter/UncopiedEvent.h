#pragma once
#include "engine/core/Event.h"

// An event field of a component that Instantiate copies: the copy starts without listeners,
// because every listener belongs to the original's partners.
template <typename... Args>
class UncopiedEvent : public engine::Event<Args...> {
public:
    UncopiedEvent() = default;
    UncopiedEvent(const UncopiedEvent&) : engine::Event<Args...>() {}
    UncopiedEvent& operator=(const UncopiedEvent&) { return *this; }
};
