/*
 * Calls a component's method by table entry, with an argument whose type is known only at run
 * time. Call first fits the argument to the entry's kind, then invokes the stored callable, which
 * reads the variant with std::get and so depends on that fit. The two name functions supply the
 * words for the mismatch warning.
 */
#include "engine/core/MethodTable.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/util/Log.h"

namespace engine {

const char* MethodArgKindName(MethodArgKind kind) {
    switch (kind) {
        case MethodArgKind::None:
            return "no argument";
        case MethodArgKind::Int:
            return "int";
        case MethodArgKind::Float:
            return "float";
        case MethodArgKind::String:
            return "string";
        case MethodArgKind::Asset:
            return "asset reference";
        case MethodArgKind::Any:
            return "any argument";
    }
    return "?";
}

// The cases follow the order of the alternatives in MethodArg, so reordering that variant means
// reordering these.
static const char* ArgName(const MethodArg& a) {
    switch (a.index()) {
        case 0:
            return "no argument";
        case 1:
            return "int";
        case 2:
            return "float";
        case 3:
            return "string";
        case 4:
            return "asset reference";
    }
    return "?";
}

bool MethodEntry::Call(Component& target, const MethodArg& arg) const {
    // Holds a default or widened value; `use` points here or at the caller's argument, so it must
    // live until the call returns.
    MethodArg converted;
    const MethodArg* use = &arg;
    bool ok = true;
    switch (kind) {
        // A None method still runs when given an argument: its callable ignores it.
        case MethodArgKind::None:
        case MethodArgKind::Any:
            break;
        case MethodArgKind::Int:
            if (std::holds_alternative<std::monostate>(arg))
                use = &(converted = 0);
            else
                ok = std::holds_alternative<int>(arg);
            break;
        case MethodArgKind::Float:
            // An int 3 arrives as 3.0f, but the Int case above refuses a float 3.0f.
            if (std::holds_alternative<std::monostate>(arg))
                use = &(converted = 0.0f);
            else if (auto* i = std::get_if<int>(&arg))
                use = &(converted = static_cast<float>(*i));
            else
                ok = std::holds_alternative<float>(arg);
            break;
        case MethodArgKind::String:
            if (std::holds_alternative<std::monostate>(arg))
                use = &(converted = std::string());
            else
                ok = std::holds_alternative<std::string>(arg);
            break;
        case MethodArgKind::Asset:
            if (std::holds_alternative<std::monostate>(arg))
                use = &(converted = AssetRef{});
            else
                ok = std::holds_alternative<AssetRef>(arg);
            break;
    }
    if (!ok) {
        Log::Warning("Method " + target.ClassName() + "." + name + " takes " + MethodArgKindName(kind) +
                     ", not " + ArgName(arg) + "; not called");
        return false;
    }
    try {
        call(target, *use);
    } catch (const std::exception& e) {
        Log::Error("Exception in " + target.ClassName() + "." + name + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + target.ClassName() + "." + name);
    }
    // True even after an exception: false means the method was not called.
    return true;
}

}  // namespace engine
