#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A reference to a registered template by name, for fields that say what to instantiate.
struct Template {
    std::string name;
    Template() = default;
    explicit Template(std::string n) : name(std::move(n)) {}
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Template&) const = default;
};

// Factories of ready-made object trees by name (the game's prefabs). A factory creates the
// objects with GameObject::Create and AddComponent and returns the root; Instantiate then places
// it and runs Awake/OnEnable for everything it built, after it returns.
class Templates {
public:
    using Factory = std::function<GameObject*()>;

    // A later registration of a name replaces the earlier one.
    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();

    // Used by Object::Instantiate: runs the factory (null and an error line when unknown or when
    // the factory returns nothing).
    static GameObject* Build(std::string_view name);
};

}  // namespace engine
