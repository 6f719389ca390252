#pragma once
#include <string>
#include <variant>

namespace engine {

// A reference to a design-data record by its type and id, resolved through the data registry.
struct AssetRef {
    std::string type;
    std::string id;
    bool operator==(const AssetRef&) const = default;
};

// The one optional argument of a named method: none, an int, a float, a string or a design-data
// reference. Delayed calls, animation events and button click lists all carry it.
using MethodArg = std::variant<std::monostate, int, float, std::string, AssetRef>;

}  // namespace engine
