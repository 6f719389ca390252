#pragma once
#include <optional>

#include "progression/DispatchInfo.h"

// Dispatch missions as far as the hub asks of them: which klonder is away.
class DispatchSystem {
public:
    // The running mission of the klonder at that roster index; none when it is not away.
    static std::optional<DispatchInfo::DispatchData> GetCharacterDispatchInfo(int rosterIndex);
};
