/*
 * Maps names to factory functions in one shared map and runs a factory on request. Build turns an
 * unknown name, a std::exception or a null root into a logged error and a null result, so its
 * caller has only null to check for.
 */
#include "engine/core/Templates.h"

#include <exception>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// The transparent std::less<> lets find take a string_view without building a std::string.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    static auto* r = new std::map<std::string, Templates::Factory, std::less<>>();
    return *r;
}
}  // namespace

void Templates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

void Templates::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) Registry().erase(it);
}

bool Templates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Templates::Build(std::string_view name) {
    auto it = Registry().find(name);
    // A name registered with an empty function is treated as unknown, since calling it would
    // throw.
    if (it == Registry().end() || !it->second) {
        Log::Error("Instantiate: template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (const std::exception& e) {
        Log::Error("Template '" + std::string(name) + "' failed to build: " + e.what());
    }
    // Also reached after a caught exception, which therefore logs two lines: the reason, then this
    // one.
    if (!root) Log::Error("Template '" + std::string(name) + "' built nothing");
    return root;
}

}  // namespace engine
