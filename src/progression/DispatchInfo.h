#pragma once
#include "core/save/SaveRecords.h"

// A dispatch mission's design data; for now only its saved record.
class DispatchInfo {
public:
    // A chapter's running mission, a save record (core/save/SaveRecords.h).
    using DispatchData = ::DispatchData;
};
