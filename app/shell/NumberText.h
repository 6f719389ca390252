#pragma once
#include <string>

namespace app {

// The whole of text as a finite number (command-line values, input-script times and values);
// false for trailing characters, infinities, NaN and anything that is not a number.
bool ParseFiniteDouble(const std::string& text, double& out);

}  // namespace app
