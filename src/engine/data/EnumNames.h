#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The names of an enumeration's values 0, 1, 2, ... in order. One table serves showing a value
// and reading it from design data, so the two never disagree:
//
//     inline constexpr auto kElementNames = engine::MakeEnumNames<Element>("ROCK", "PAPER", "SCISSORS");
//     kElementNames.Name(Element::PAPER);   // "PAPER"
//     r.Enum("element", kElementNames);     // an Element; a wrong name lists the allowed ones
//
// The names are string literals, so Name(...).data() is a terminated C string.
template <class E, std::size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;

    // "" for a value outside the table.
    constexpr std::string_view Name(E value) const {
        const auto i = static_cast<std::size_t>(value);
        return i < N ? names[i] : std::string_view();
    }
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
    constexpr std::span<const std::string_view> All() const { return names; }
    static constexpr std::size_t size() { return N; }
};

template <class E, class... Names>
constexpr EnumNames<E, sizeof...(Names)> MakeEnumNames(Names... names) {
    return {{std::string_view(names)...}};
}

}  // namespace engine
