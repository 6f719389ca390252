#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodArg.h"

namespace engine {

class Component;

enum class MethodArgKind : unsigned char { None, Int, Float, String, Asset, Any };

const char* MethodArgKindName(MethodArgKind kind);

// One named method: a name and a member function with no argument or one argument of the
// MethodArg kinds. A call with no argument gives a typed method its default (0, 0.0f, "", {});
// an int is accepted where a float is expected; any other mismatch logs a warning and the
// method is not called.
struct MethodEntry {
    std::string name;
    MethodArgKind kind = MethodArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;

    template <typename C>
    MethodEntry(std::string n, void (C::*m)()) : name(std::move(n)), kind(MethodArgKind::None) {
        call = [m](Component& c, const MethodArg&) { (static_cast<C&>(c).*m)(); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(int)) : name(std::move(n)), kind(MethodArgKind::Int) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<int>(a)); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(float)) : name(std::move(n)), kind(MethodArgKind::Float) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<float>(a)); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(std::string)) : name(std::move(n)), kind(MethodArgKind::String) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<std::string>(a)); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(const std::string&))
        : name(std::move(n)), kind(MethodArgKind::String) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<std::string>(a)); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(const AssetRef&))
        : name(std::move(n)), kind(MethodArgKind::Asset) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<AssetRef>(a)); };
    }
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(AssetRef)) : name(std::move(n)), kind(MethodArgKind::Asset) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(std::get<AssetRef>(a)); };
    }
    // Takes whatever argument the caller passes, untouched.
    template <typename C>
    MethodEntry(std::string n, void (C::*m)(const MethodArg&))
        : name(std::move(n)), kind(MethodArgKind::Any) {
        call = [m](Component& c, const MethodArg& a) { (static_cast<C&>(c).*m)(a); };
    }

    // Converts `arg` to this entry's kind and calls; false (with a warning naming the target's
    // class) when the argument cannot be given to the method. An exception is logged.
    bool Call(Component& target, const MethodArg& arg) const;
};

// A class's named methods, chained to its base class's table. Lookup looks at the class's own
// entries first, so a subclass overrides a base method by registering the same name (and a
// virtual member function registered by a base dispatches to the override anyway).
class MethodTable {
public:
    MethodTable() = default;
    MethodTable(const char* className, const MethodTable* base, std::initializer_list<MethodEntry> entries)
        : className_(className), base_(base), entries_(entries) {}

    const MethodEntry* Find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->base_)
            for (const auto& e : t->entries_)
                if (e.name == name) return &e;
        return nullptr;
    }
    const char* className() const { return className_; }
    const MethodTable* base() const { return base_; }
    const std::vector<MethodEntry>& entries() const { return entries_; }

    // Every table declared with KLONDERS_METHODS is listed before main, so that names given in
    // design data (animation events) can be checked at start-up against what the code declares.
    static bool List(const MethodTable& table) {
        Listed().push_back(&table);
        return true;
    }
    static bool AnyDeclares(std::string_view name) {
        for (const MethodTable* t : Listed())
            if (t->Find(name)) return true;
        return false;
    }

private:
    static std::vector<const MethodTable*>& Listed() {
        static std::vector<const MethodTable*> tables;
        return tables;
    }

    const char* className_ = "Component";
    const MethodTable* base_ = nullptr;
    std::vector<MethodEntry> entries_;
};

}  // namespace engine

// Declares the named methods of a component class, inside its body (public section):
//
//   class Fighter : public engine::Component {
//   public:
//       void EndSpecial();
//       void Hit(int damage);
//       KLONDERS_METHODS(Fighter, engine::Component, {"EndSpecial", &Fighter::EndSpecial},
//                        {"Hit", &Fighter::Hit})
//   };
//
// `Base` is the direct base class; its methods stay visible through the chain.
#define KLONDERS_METHODS(Class, Base, ...)                                                       \
    static const ::engine::MethodTable& StaticMethods() {                                        \
        static const ::engine::MethodTable table(#Class, &Base::StaticMethods(), {__VA_ARGS__}); \
        return table;                                                                            \
    }                                                                                            \
    const ::engine::MethodTable& Methods() const override {                                      \
        return StaticMethods();                                                                  \
    }                                                                                            \
    static inline const bool methodsListed_ = ::engine::MethodTable::List(StaticMethods());
