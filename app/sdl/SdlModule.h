#pragma once
#include "shell/SdlSide.h"

namespace app {

// The SDL half itself, for programs that link it in rather than load the module (tests and
// benchmarks that draw): hand it to SdlSide::UseLinked.
SdlSide& LinkedSdlSide();

}  // namespace app
