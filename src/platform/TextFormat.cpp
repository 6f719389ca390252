/*
 * Turns numbers, strings and bools into text from short format strings, and fills "{0}"-style
 * templates. A number is turned into decimal digits with a power-of-ten scale, and rounding,
 * percent and thousands scaling are done on those digits, not in floating point. FormatComposite
 * parses each item of a template and hands its argument to FormatValue, which picks the default
 * text, a one-letter standard format or a custom pattern. Rounding has to come before layout,
 * because the helpers that write out the integer and fraction digits only cut or pad. Nothing is
 * kept between calls, and a bad format is logged and still yields text.
 */
#include "platform/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/util/Log.h"

namespace platform {
namespace {

// A decimal number as digits: value = 0.d1 d2 d3 ... x 10^scale. No leading zeros; an empty
// digit string is zero.
struct Digits {
    // Kept apart from the digits, so a zero can still be negative: General prints "-0", while the
    // fixed, scientific and custom layouts drop the sign of a zero.
    bool negative = false;
    std::string digits;
    // Places the decimal point relative to the first digit: 1234.5 is "12345" with scale 4, and
    // 0.05 is "5" with scale -1. Zero has scale 0, which IntegerPart relies on to print a single
    // "0".
    int scale = 0;
};

// Restores the form the other helpers expect after digits were built or rounded. Dropping a
// leading zero lowers the scale by one ("005" at scale 1 becomes "5" at scale -1, still 0.05);
// dropping a trailing one leaves the value and the scale alone. The sign is not touched.
void TrimZeros(Digits& d) {
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (lead > 0) {
        d.digits.erase(0, lead);
        d.scale -= static_cast<int>(lead);
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Digits FromInt(std::int64_t v) {
    Digits d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic gives the right magnitude for the smallest 64-bit integer
    // too, whose negation would overflow a signed one.
    std::uint64_t u = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(u);
    d.scale = static_cast<int>(d.digits.size());
    TrimZeros(d);
    return d;
}

// `significant` correctly rounded significant digits of a finite double (767 is exact).
Digits FromDouble(double v, int significant) {
    Digits d;
    d.negative = std::signbit(v);
    std::vector<char> buf(static_cast<std::size_t>(significant) + 32);
    // Needs a finite value: the text of an infinity or NaN has no exponent to split at, so callers
    // deal with those first. The extra 32 bytes of the buffer hold the point, the exponent and the
    // terminator.
    std::snprintf(buf.data(), buf.size(), "%.*e", significant - 1, std::fabs(v));
    std::string s(buf.data());
    auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    // Scientific text puts the point after the first digit, Digits puts it before, hence the + 1:
    // "1.25e+02" gives digits "125" and scale 3.
    d.scale = std::atoi(s.c_str() + e + 1) + 1;
    TrimZeros(d);
    return d;
}

// The shortest digits that read back as the same value.
Digits Shortest(double v, bool isFloat) {
    Digits d;
    d.negative = std::signbit(v);
    char buf[64];
    // A float has to be narrowed back before the search for the shortest digits: 0.1f held as a
    // double would otherwise print as 0.10000000149011612 instead of 0.1. to_chars writes no
    // terminator, so the string is built up to r.ptr.
    auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(v)),
                                     std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.scale = std::atoi(s.c_str() + e + 1) + 1;
    TrimZeros(d);
    return d;
}

// Rounds half away from zero to `decimals` digits after the point.
void RoundAt(Digits& d, int decimals) {
    // A negative `decimals` rounds to the left of the point, which the 'E' format uses. For 2.345
    // to 2 decimals the digits are "2345" at scale 1, so pos is 3: the '5' there rounds "234" up
    // to "235", which is 2.35.
    int pos = d.scale + decimals;  // digits kept
    if (pos >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least one place below the rounding position, so the value is under a
    // tenth of a unit and becomes zero. At pos 0 the first digit still decides: 0.5 to 0 decimals
    // becomes 1.
    if (pos < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(pos)] >= '5';
    d.digits.resize(static_cast<std::size_t>(pos));
    if (up) {
        // Carries through trailing nines. 9.96 to 1 decimal keeps "99", which turns into "00"; the
        // carry runs off the front, so a '1' is inserted and the scale goes from 1 to 2, giving
        // 10.
        int i = pos - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    TrimZeros(d);
}

bool IsZero(const Digits& d) {
    return d.digits.empty();
}

// Cuts at the point without rounding and ignores the sign. Places beyond the stored digits are
// zeros that TrimZeros removed: "12" at scale 4 gives "1200".
std::string IntegerPart(const Digits& d) {
    if (d.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < d.scale; ++i)
        s += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    return s;
}

std::string FractionPart(const Digits& d, int decimals) {
    std::string s;
    for (int j = 0; j < decimals; ++j) {
        // A negative index is a zero between the point and the first digit: for 0.05 ("5", scale
        // -1) two decimals read indexes -1 and 0 and give "05". Further digits are cut, so the
        // caller rounds first.
        int idx = d.scale + j;
        s += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)]
                                                                 : '0';
    }
    return s;
}

// Expects bare digits: a sign would be counted as one and could get a comma after it. A comma
// follows a digit when a multiple of three digits remains to its right, as in "1,234,567".
std::string Group(const std::string& integer) {
    std::string out;
    int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        out += integer[static_cast<std::size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Fixed(const Digits& d, int decimals, bool group) {
    std::string s = IntegerPart(d);
    if (group) s = Group(s);
    if (decimals > 0) s += "." + FractionPart(d, decimals);
    // Tested after rounding, so -0.004 at 2 decimals prints "0.00" and not "-0.00".
    if (d.negative && !IsZero(d)) s = "-" + s;
    return s;
}

// Cuts digits beyond `decimals`, so they must be rounded beforehand. 1234.5 rounded to three
// significant digits, with 2 decimals and at least 3 exponent digits, gives "1.23E+003".
std::string Scientific(const Digits& d, int decimals, bool upper, int minExpDigits, bool plusSign) {
    std::string mant;
    int exp = 0;
    if (IsZero(d)) {
        mant = "0";
    } else {
        mant = d.digits.substr(0, 1);
        // The mantissa has one digit before the point, where Digits has none, so the exponent is
        // one below the scale. Zero has no first digit and keeps exponent 0.
        exp = d.scale - 1;
    }
    std::string frac;
    for (int j = 1; j <= decimals; ++j)
        frac += j < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(j)] : '0';
    std::string s = mant;
    if (!frac.empty()) s += "." + frac;
    s += upper ? 'E' : 'e';
    s += exp < 0 ? "-" : (plusSign ? "+" : "");
    std::string e = std::to_string(std::abs(exp));
    while (static_cast<int>(e.size()) < minExpDigits) e = "0" + e;
    s += e;
    if (d.negative && !IsZero(d)) s = "-" + s;
    return s;
}

// The default text of a double or float: the shortest round-trip digits, in scientific form
// for very large or very small magnitudes.
std::string General(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    Digits d = Shortest(v, isFloat);
    if (IsZero(d)) return d.negative ? "-0" : "0";
    int maxDigits = isFloat ? 9 : 15;
    // The plain form covers 0.0001 (scale -3) but not 0.00001, which prints as "1E-05". At the
    // upper end a double of 1E+14 is still written out and 1E+15 is not; for a float the same step
    // lies between 1E+08 and 1E+09.
    if (d.scale > maxDigits || d.scale < -3) {
        int decimals = static_cast<int>(d.digits.size()) - 1;
        return Scientific(d, decimals, true, 2, true);
    }
    std::string s = IntegerPart(d);
    // Exactly the digits left after the point, so nothing is rounded here. It is zero or negative
    // for whole numbers, which then get no point.
    int decimals = static_cast<int>(d.digits.size()) - d.scale;
    if (decimals > 0) s += "." + FractionPart(d, decimals);
    return (d.negative ? "-" : "") + s;
}

// Splits a custom format into its ';' sections, honouring quotes and escapes.
std::vector<std::string> SplitSections(std::string_view f) {
    // Starts with one empty section, so callers can read the first even for an empty format.
    // Quotes and backslashes are copied along, because Custom parses each section again and needs
    // them to tell literals from placeholders.
    std::vector<std::string> out(1);
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.back() += c;
        } else if (c == '\\' && i + 1 < f.size()) {
            out.back() += c;
            out.back() += f[++i];
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// A custom numeric format ("0", "00", "0.00", "#,0", "0.#", "0%", with literals).
std::string Custom(Digits d, std::string_view format) {
    auto sections = SplitSections(format);
    std::string section = sections[0];
    bool useSign = true;
    // The second section serves negative numbers and brings its own sign: -5 with "0;(0)" gives
    // "(5)". If it is empty, the first section is used with a '-' in front. The third serves zero,
    // and an empty one falls back to the first as well.
    if (sections.size() >= 2 && d.negative && !IsZero(d)) {
        if (!sections[1].empty()) {
            section = sections[1];
            useSign = false;
        }
    } else if (sections.size() >= 3 && IsZero(d) && !sections[2].empty()) {
        section = sections[2];
    }

    // Survey the placeholders.
    int intPlaces = 0, fracPlaces = 0, firstZeroInt = -1, lastZeroFrac = -1, percent = 0, scaleCommas = 0;
    bool seenPoint = false, grouping = false;
    {
        char quote = 0;
        // What a comma means depends on what follows it. Before a further integer placeholder it
        // turns on grouping ("#,0"); directly before the point or at the end of the section, each
        // one divides by a thousand ("0," shows 1234567 as 1235).
        int pendingCommas = 0;
        for (std::size_t i = 0; i < section.size(); ++i) {
            char c = section[i];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '\'' || c == '"') {
                quote = c;
                continue;
            }
            if (c == '\\') {
                // Skips the escaped character, so that an escaped '0' or '%' is not counted. The
                // survey must treat quotes and escapes as the output loop below does, or the
                // placeholder counts would not match.
                ++i;
                continue;
            }
            if (c == '0' || c == '#') {
                if (pendingCommas > 0 && !seenPoint && intPlaces > 0) grouping = true;
                pendingCommas = 0;
                if (seenPoint) {
                    if (c == '0') lastZeroFrac = fracPlaces;
                    ++fracPlaces;
                } else {
                    if (c == '0' && firstZeroInt < 0) firstZeroInt = intPlaces;
                    ++intPlaces;
                }
            } else if (c == '.') {
                if (!seenPoint) {
                    scaleCommas += pendingCommas;
                    pendingCommas = 0;
                }
                seenPoint = true;
            } else if (c == ',') {
                if (!seenPoint) ++pendingCommas;
            } else if (c == '%') {
                ++percent;
            }
        }
        if (!seenPoint) scaleCommas += pendingCommas;
    }
    // Percent signs and scaling commas only move the point: 0.256 with "0%" goes from scale 0 to 2
    // and rounds to 26. Zero is left out because a scale above 0 would make IntegerPart print
    // extra zeros.
    if (!IsZero(d)) d.scale += 2 * percent - 3 * scaleCommas;
    RoundAt(d, fracPlaces);
    if (IsZero(d)) d.negative = false;

    // Integer digits: everything the number has, padded with zeros from the first '0' placeholder.
    std::string integer = d.scale > 0 ? IntegerPart(d) : "";
    // Counts the integer placeholders from the first '0' on: "#00" gives 2, so 5 becomes "05".
    // Padding comes before grouping, so that "0,000" shows 7 as "0,007". A value below 1 starts
    // from empty text, so "#.##" shows 0.5 as ".5".
    int minInt = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;
    while (static_cast<int>(integer.size()) < minInt) integer = "0" + integer;
    if (grouping) integer = Group(integer);
    std::string fraction = FractionPart(d, fracPlaces);
    // Trailing zeros go only where '#' placeholders stand after the last '0': 1.5 with "0.0##" has
    // the fraction "500" and keeps "5". With "0.##" a whole number keeps nothing, and the point is
    // left out too.
    int keepFrac = static_cast<int>(fraction.size());
    while (keepFrac > lastZeroFrac + 1 && fraction[static_cast<std::size_t>(keepFrac - 1)] == '0') --keepFrac;
    fraction.resize(static_cast<std::size_t>(keepFrac));

    std::string out;
    if (d.negative && useSign) out += '-';
    char quote = 0;
    int intSeen = 0, fracSeen = 0;
    bool pointDone = false;
    // With grouping the whole grouped integer text goes at the first placeholder.
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < section.size()) out += section[++i];
            continue;
        }
        if ((c == '0' || c == '#') && !pointDone) {
            if (grouping) {
                if (intSeen == 0) out += integer;
            } else {
                // Placeholder k shows digit k + L - P of the integer text (L digits, P
                // placeholders); the first one also shows every digit to its left.
                int L = static_cast<int>(integer.size());
                // For 12345 in "00-00", L is 5 and P is 4: the first placeholder takes "12", the
                // others one digit each, giving "123-45". With fewer digits than placeholders the
                // early ones have hi at 0 or below and write nothing; clamping lo keeps a negative
                // start out of append.
                int hi = intSeen + L - intPlaces + 1;
                int lo = intSeen == 0 ? 0 : hi - 1;
                lo = std::max(lo, 0);
                if (hi > lo)
                    out.append(integer, static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
            }
            ++intSeen;
            continue;
        }
        if (c == '.') {
            if (!pointDone) {
                pointDone = true;
                // A pattern such as ".00" has no integer placeholder to carry the integer digits,
                // so they go in just before the point: 12.5 gives "12.50".
                if (intPlaces == 0) out += integer;
                if (!fraction.empty()) out += '.';
            }
            continue;
        }
        if ((c == '0' || c == '#') && pointDone) {
            if (fracSeen < static_cast<int>(fraction.size()))
                out += fraction[static_cast<std::size_t>(fracSeen)];
            ++fracSeen;
            continue;
        }
        if (c == ',') continue;
        out += c;
    }
    return out;
}

// Accepts one letter with up to two digits, such as "N2"; anything else is left to Custom. A
// precision of -1 means none was given, so that "N" can take its default while "N0" asks for no
// decimals.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    if (f.empty() || f.size() > 3) return false;
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            precision = precision * 10 + (f[i] - '0');
        }
    }
    letter = c;
    return true;
}

// Sets `known` to false when the letter is not handled or, as with 'D' and 'X', applies to
// integers only; the caller then reports it and falls back.
std::string Standard(const FormatArg& v, char letter, int precision, bool& known) {
    known = true;
    bool isInt = v.GetKind() == FormatArg::Kind::Int;
    bool isFloat = v.GetKind() == FormatArg::Kind::Float;
    // Rounding starts from the exact decimal expansion, so it happens only once: the double
    // nearest 2.675 lies slightly below it, and "F2" gives 2.67.
    auto exact = [&]() { return isInt ? FromInt(v.Int()) : FromDouble(v.Double(), 767); };
    if (!isInt && !std::isfinite(v.Double())) return General(v.Double(), isFloat);
    switch (letter) {
        case 'N':
        case 'n':
        case 'F':
        case 'f': {
            Digits d = exact();
            int decimals = precision < 0 ? 2 : precision;
            RoundAt(d, decimals);
            return Fixed(d, decimals, letter == 'N' || letter == 'n');
        }
        case 'P':
        case 'p': {
            Digits d = exact();
            // Multiplies by 100 by moving the point, which adds no floating-point error: 0.125
            // with "P0" becomes 12.5 and then "13%".
            if (!IsZero(d)) d.scale += 2;
            int decimals = precision < 0 ? 2 : precision;
            RoundAt(d, decimals);
            return Fixed(d, decimals, true) + "%";
        }
        case 'D':
        case 'd':
            if (isInt) {
                Digits d = FromInt(v.Int());
                // The sign is added after padding and does not count towards the width: -5 with
                // "D3" gives "-005".
                std::string s = IntegerPart(d);
                while (static_cast<int>(s.size()) < precision) s = "0" + s;
                return (v.Int() < 0 ? "-" : "") + s;
            }
            break;
        case 'X':
        case 'x':
            if (isInt) {
                std::uint64_t u = static_cast<std::uint64_t>(v.Int());
                // Negative values that fit in 32 bits are shown as 32-bit two's complement, so -1
                // gives "FFFFFFFF"; lower ones keep all 16 digits.
                if (v.Int() < 0 && v.Int() >= INT32_MIN) u &= 0xffffffffu;
                char buf[32];
                std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx",
                              static_cast<unsigned long long>(u));
                std::string s(buf);
                while (static_cast<int>(s.size()) < precision) s = "0" + s;
                return s;
            }
            break;
        case 'E':
        case 'e': {
            int decimals = precision < 0 ? 6 : precision;
            Digits d = exact();
            // Makes RoundAt keep decimals + 1 digits whatever the magnitude. For 1234.5 with "E2"
            // the argument is 2 - 4 + 1 = -1, and pos comes out as 4 - 1 = 3.
            if (!IsZero(d)) RoundAt(d, decimals - d.scale + 1);
            return Scientific(d, decimals, letter == 'E', 3, true);
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            if (isInt) return std::to_string(v.Int());
            return General(v.Double(), isFloat);
        default:
            break;
    }
    known = false;
    return {};
}

}  // namespace

// Strings and bools ignore the format. A standard format that does not fit the value is logged and
// replaced by the default text, so the caller gets a readable number either way.
std::string FormatValue(const FormatArg& value, std::string_view f) {
    switch (value.GetKind()) {
        case FormatArg::Kind::String:
            return value.String();
        case FormatArg::Kind::Bool:
            return value.Bool() ? "True" : "False";
        default:
            break;
    }
    bool isInt = value.GetKind() == FormatArg::Kind::Int;
    bool isFloat = value.GetKind() == FormatArg::Kind::Float;
    if (f.empty()) return isInt ? std::to_string(value.Int()) : General(value.Double(), isFloat);
    char letter;
    int precision;
    if (ParseStandard(f, letter, precision)) {
        bool known = false;
        std::string s = Standard(value, letter, precision, known);
        if (known) return s;
        engine::Log::Error("TextFormat: format \"" + std::string(f) + "\" does not apply to this value");
        return isInt ? std::to_string(value.Int()) : General(value.Double(), isFloat);
    }
    if (!isInt && !std::isfinite(value.Double())) return General(value.Double(), isFloat);
    // Custom patterns round from 7 or 15 significant digits, which hides binary noise: the double
    // nearest 2.675 shows as 2.68 with "0.00", where "F2" gives 2.67.
    Digits d = isInt ? FromInt(value.Int()) : FromDouble(value.Double(), isFloat ? 7 : 15);
    return Custom(d, f);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    // Copies the faulty piece of the template into the output as it stands, so one bad item
    // neither vanishes nor stops the items after it.
    auto broken = [&](std::size_t start, std::size_t end, const char* why) {
        engine::Log::Error("TextFormat: " + std::string(why) + " in \"" + std::string(format) + "\"");
        out.append(format.substr(start, end - start));
    };
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                broken(i, i + 1, "a lone '}'");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t start = i;
        // The first '}' ends the item, so a format string inside an item cannot contain one.
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            broken(start, format.size(), "an unclosed format item");
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        // Moved past the item before it is parsed, so that each `continue` below goes on with the
        // text after it.
        i = close + 1;
        std::string_view formatString;
        // The colon is split off before the comma is looked for, so that the comma in "{0:#,0}"
        // belongs to the format and is not read as an alignment.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            formatString = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            auto r = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size()) {
                broken(start, close + 1, "a bad alignment");
                continue;
            }
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        std::size_t index = 0;
        // The whole text must be an unsigned number: a sign, a leading space, stray characters or
        // an overflow make the item bad. Only trailing spaces were trimmed.
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size()) {
            broken(start, close + 1, "a bad format item");
            continue;
        }
        if (index >= args.size()) {
            broken(start, close + 1, "a format item without an argument");
            continue;
        }
        std::string text = FormatValue(args[index], formatString);
        // A positive alignment pads on the left and a negative one on the right: 42 in "{0,5}"
        // gets three spaces before it, in "{0,-5}" three after. Text already as wide as that is
        // not cut.
        int pad = std::abs(alignment) - static_cast<int>(text.size());
        if (pad > 0 && alignment > 0) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (pad > 0 && alignment < 0) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace platform
