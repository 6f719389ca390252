#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One argument of a composite format. Floats and doubles are kept apart because their default
// text differs ("0.1" for 0.1f, not "0.100000001490116").
class FormatArg {
public:
    enum class Kind { Int, Float, Double, String, Bool };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* v) : kind_(Kind::String), s_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::String), s_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::String), s_(v) {}
    FormatArg(char v) : kind_(Kind::String), s_(1, v) {}

    Kind GetKind() const { return kind_; }
    std::int64_t Int() const { return i_; }
    double Double() const { return d_; }
    bool Bool() const { return b_; }
    const std::string& String() const { return s_; }

private:
    Kind kind_;
    std::int64_t i_ = 0;
    double d_ = 0.0;
    bool b_ = false;
    std::string s_;
};

// Composite formatting in the English (invariant) culture: "{0}", "{1,5}",
// "{0:00}", "{1:0.00}", "{0:#,0}", "{0:N0}", "{0:F1}", "{0:D3}", "{0:P0}", "{{" and "}}".
// Rounding is half away from zero; custom formats first round a double to 15 significant digits
// (a float to 7), so 1.005 shows as "1.01" with "0.00". A broken format item or a missing
// argument is left in the text as written, with an error line; nothing throws.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
    std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatComposite(format, std::span<const FormatArg>(list.data(), list.size()));
}

// One value with one format string (the part after ':' in a format item).
std::string FormatValue(const FormatArg& value, std::string_view formatString = "");

}  // namespace platform
