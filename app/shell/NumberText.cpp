/*
 * Wraps std::stod: its exceptions become false, and "12x" also fails, though out then holds 12.
 */
#include "shell/NumberText.h"

#include <cmath>

namespace app {

bool ParseFiniteDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace app
