/*
 * Turns JSON text into a tree of small nodes that point into one owned store, so strings without
 * escapes cost no copy. Parse puts the text in the store first, then a fast reader walks it once,
 * collecting children on per-thread stacks and moving them into the store as each bracket closes.
 * When that reader declines, the general library parses the same text and its tree is copied into
 * a fresh document. Object members are kept sorted by key with no duplicates, and both lookup and
 * conversion back to the library's type rely on that order.
 */
#include "engine/data/JsonDocument.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/text/RichText.h"

namespace engine {

JsonNode JsonNode::Bool(bool b) {
    JsonNode n;
    n.kind_ = Kind::Bool;
    n.bool_ = b;
    return n;
}

JsonNode JsonNode::Unsigned(std::uint64_t u) {
    JsonNode n;
    n.kind_ = Kind::Unsigned;
    n.unsigned_ = u;
    return n;
}

JsonNode JsonNode::Integer(std::int64_t i) {
    JsonNode n;
    n.kind_ = Kind::Integer;
    n.integer_ = i;
    return n;
}

JsonNode JsonNode::Float(double d) {
    JsonNode n;
    n.kind_ = Kind::Float;
    n.float_ = d;
    return n;
}

// Keeps only a pointer and a length: the characters must outlive the node, which is why readers
// pass views into the document's own storage.
JsonNode JsonNode::String(std::string_view text) {
    JsonNode n;
    n.kind_ = Kind::String;
    n.size_ = static_cast<std::uint32_t>(text.size());
    n.text_ = text.data();
    return n;
}

JsonNode JsonNode::List(std::span<const JsonNode> items) {
    JsonNode n;
    n.kind_ = Kind::List;
    n.size_ = static_cast<std::uint32_t>(items.size());
    n.items_ = items.data();
    return n;
}

// Borrows the member array just as List borrows its items. Members must be in ascending key order
// without repeats, because Find bisects larger objects.
JsonNode JsonNode::Object(std::span<const JsonMember> members) {
    JsonNode n;
    n.kind_ = Kind::Object;
    n.size_ = static_cast<std::uint32_t>(members.size());
    n.members_ = members.data();
    return n;
}

// Converts from whichever numeric form was stored. A float going to an integer type drops its
// fraction (2.9 gives 2), and a node that is not a number gives 0 instead of failing.
template <class T>
T JsonNode::AsNumber() const {
    switch (kind_) {
        case Kind::Unsigned:
            return static_cast<T>(unsigned_);
        case Kind::Integer:
            return static_cast<T>(integer_);
        case Kind::Float:
            return static_cast<T>(float_);
        default:
            return T{};
    }
}

double JsonNode::AsDouble() const {
    return AsNumber<double>();
}

float JsonNode::AsFloat() const {
    return AsNumber<float>();
}

std::int64_t JsonNode::AsInt64() const {
    return AsNumber<std::int64_t>();
}

std::uint64_t JsonNode::AsUint64() const {
    return AsNumber<std::uint64_t>();
}

namespace {

// Compares length and first character before the whole text, so most mismatches end early. The
// empty test comes first because a[0] must not be read from an empty key.
bool SameKeyText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

}  // namespace

// Gives null both for a missing key and for a node that is not an object. The result points at the
// stored value, so it lasts only as long as the memory behind the members.
const JsonNode* JsonNode::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    const JsonMember* begin = members_;
    const JsonMember* end = members_ + size_;
    // Up to eight members are compared one by one; beyond that the sorted order is bisected, so
    // 100 members take about seven steps.
    if (size_ <= 8) {
        for (const JsonMember* m = begin; m != end; ++m)
            if (SameKeyText(m->key, key)) return &m->value;
        return nullptr;
    }
    const JsonMember* at =
        std::lower_bound(begin, end, key, [](const JsonMember& m, std::string_view k) { return m.key < k; });
    // The bisection stops at the first key not less than the wanted one, which may be a different
    // key or the end, so both are checked.
    return at != end && at->key == key ? &at->value : nullptr;
}

// The text and the blocks nodes are carved from.
struct JsonDocument::Storage {
    // Unescaped strings and keys are views into this text, so it must not change once reading has
    // begun.
    std::string text;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* at = nullptr;
    std::size_t left = 0;
    // Size of the next block to be allocated. It at least doubles with each new block, so a large
    // document needs few of them.
    std::size_t nextBlock = 4096;

    // Hands out aligned pieces from the current block by moving a pointer forward. Nothing is
    // released singly; all of it goes when the storage is destroyed. Earlier blocks never move, so
    // pointers already held by nodes stay good when a new block is added.
    void* Allocate(std::size_t bytes, std::size_t align) {
        // Bytes to skip to reach the alignment: an address 4 past a multiple of 8 needs 4. The
        // outer remainder turns a full step of 8 into 0 when the address is already aligned.
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
        if (pad + bytes > left) {
            // The extra align bytes leave room for padding whatever address the block gets. With
            // nextBlock at 8192, a request for 10000 bytes aligned to 8 makes a block of 10008,
            // and the next will be 20016.
            const std::size_t size = std::max(nextBlock, bytes + align);
            nextBlock = std::max(nextBlock, size) * 2;
            blocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));
            at = blocks.back().get();
            left = size;
            // The padding is worked out again because the new block starts at a different address.
            pad = (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
        }
        void* out = at + pad;
        at += pad + bytes;
        left -= pad + bytes;
        return out;
    }

    template <class T>
    std::span<const T> Copy(const T* from, std::size_t n) {
        // An empty range takes no memory and gives a null pointer with size 0.
        if (n == 0) return {};
        T* to = static_cast<T*>(Allocate(n * sizeof(T), alignof(T)));
        // Copies raw bytes without running constructors, so T must be trivially copyable. Pointers
        // inside the elements are copied as they are; what they point to is not.
        std::memcpy(static_cast<void*>(to), from, n * sizeof(T));
        return {to, n};
    }

    std::string_view CopyText(std::string_view s) {
        auto chars = Copy(s.data(), s.size());
        return {chars.data(), chars.size()};
    }
};

namespace {

// Scratch stacks shared by every read on a thread: a value's entries wait here until it closes,
// then move into the document in one piece.
struct Scratch {
    // One stack serves all nesting levels: each open list or object owns the entries above the
    // mark it noted on entry.
    std::vector<JsonNode> items;
    std::vector<JsonMember> members;
    // Holds the string being unescaped. One buffer is enough, since a string cannot contain
    // another and is copied out before String returns.
    std::string text;
};

// The vectors keep their capacity between reads, so later documents on the same thread seldom
// allocate here. Two reads must not be interleaved on one thread, as Document clears the stacks.
Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// Byte order of keys, as the library's map keeps them; most keys differ in their first letter.
bool KeyLess(const JsonMember& a, const JsonMember& b) {
    // The casts matter where char is signed: byte 0xC3 must sort after 'z', as it does in the
    // string_view comparison used below and in Find.
    if (!a.key.empty() && !b.key.empty() && a.key[0] != b.key[0])
        return static_cast<unsigned char>(a.key[0]) < static_cast<unsigned char>(b.key[0]);
    return a.key < b.key;
}

// Multiplying by a byte repeats it eight times: kOnes * ' ' is 0x2020202020202020. kHighs picks
// out the top bit of each byte.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Bits at (at least) the first byte of eight read as a little-endian word that is zero; a later
// byte may show falsely, never an earlier one, so the lowest bit is exact.
constexpr std::uint64_t ZeroBytes(std::uint64_t x) {
    // A zero byte borrows and becomes 0xFF, which sets its top bit. The borrow can also mark a
    // 0x01 just above it: 0x0100 flags both bytes, but the lower flag is the true one.
    return (x - kOnes) & ~x & kHighs;
}

// Where a run of eight bytes may be looked at in one go.
constexpr bool kWordScan = std::endian::native == std::endian::little;

// memcpy allows p to be at any address; eight readable bytes must remain there.
std::uint64_t Word(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Members in key order, the last of equal keys standing (as in the library's tree), stored in
// the document.
std::span<const JsonMember> SortedMembers(JsonDocument::Storage& storage, JsonMember* begin,
                                          JsonMember* end) {
    const std::size_t n = static_cast<std::size_t>(end - begin);
    // Data already in order skips sorting altogether. Past this test there are at least two
    // members.
    if (!std::is_sorted(begin, end, KeyLess)) {
        if (n <= 24) {
            // Stable, so that of equal keys the later stays later.
            for (JsonMember* i = begin + 1; i < end; ++i) {
                // Taken out by value, since the shifting below overwrites its slot.
                JsonMember m = *i;
                JsonMember* j = i;
                // The strict comparison stops at an equal key, so a later duplicate never moves
                // ahead of an earlier one.
                for (; j != begin && m.key < (j - 1)->key; --j) *j = *(j - 1);
                *j = m;
            }
        } else {
            std::stable_sort(begin, end, KeyLess);
        }
    }
    JsonMember* out = begin;
    for (JsonMember* i = begin; i != end; ++i) {
        // An entry is dropped when its right neighbour has the same key. Sorted a=1, a=3, b=2
        // becomes a=3, b=2. Writing in place works because out never passes i.
        if (i + 1 != end && SameKeyText(i[1].key, i->key)) continue;
        *out++ = *i;
    }
    return storage.Copy(begin, static_cast<std::size_t>(out - begin));
}

// Reads well-formed documents straight into a JsonDocument. It gives up at anything it is not
// sure of (a fault, a byte-order mark, a number it cannot hold exactly as the library would);
// the library then parses the text again, so every tree and every message stays the library's own.
class QuickReader {
public:
    QuickReader(JsonDocument::Storage& storage)
        : storage_(storage),
          scratch_(ThreadScratch()),
          text_(storage.text.data()),
          p_(text_),
          end_(text_ + storage.text.size()) {}

    // Succeeds only if one value, with white space or comments around it, fills the whole text.
    // After false, out must not be used.
    bool Document(JsonNode& out) {
        // A read that was given up returns without unwinding, so leftovers may still be on the
        // stacks.
        scratch_.items.clear();
        scratch_.members.clear();
        // 0xEF is the first byte of a UTF-8 byte-order mark.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
        return Skip() && p_ != end_ && Value(out, 0) && Skip() && p_ == end_;
    }

private:
    // White space and comments; false on a comment the reader does not take.
    bool Skip() {
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
                // Indentation comes in runs of spaces.
                if constexpr (kWordScan) {
                    while (end_ - p_ >= 8) {
                        const std::uint64_t other = Word(p_) ^ (kOnes * ' ');
                        if (other) {
                            // Equal bytes cancel to zero, so the lowest set bit lies in the first
                            // byte that is not a space. Three spaces and a quote give bit 25, and
                            // 25 / 8 moves on by 3.
                            p_ += std::countr_zero(other) / 8;
                            break;
                        }
                        p_ += 8;
                    }
                }
            } else if (c == '/') {
                if (end_ - p_ < 2) return false;
                if (p_[1] == '/') {
                    // The line end itself is left for the white space branch to take.
                    for (p_ += 2; p_ != end_ && *p_ != '\n' && *p_ != '\r'; ++p_)
                        if (*p_ == '\0') return false;
                } else if (p_[1] == '*') {
                    for (p_ += 2;; ++p_) {
                        if (end_ - p_ < 2 || *p_ == '\0') return false;
                        if (p_[0] == '*' && p_[1] == '/') break;
                    }
                    p_ += 2;
                } else {
                    return false;
                }
            } else {
                break;
            }
        }
        return true;
    }

    // The caller makes sure p_ is not at the end. The root has depth 0, so its outermost bracket
    // is level 1 and level kMaxDepth is the last one accepted.
    bool Value(JsonNode& out, int depth) {
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string_view s;
                if (!String(s)) return false;
                out = JsonNode::String(s);
                return true;
            }
            case 't':
                return Literal("true", out, JsonNode::Bool(true));
            case 'f':
                return Literal("false", out, JsonNode::Bool(false));
            case 'n':
                return Literal("null", out, JsonNode());
            default:
                return Number(out);
        }
    }

    // Checks only the word itself. In "truex" the word is taken and the caller then refuses the x,
    // as it is no comma, bracket or end.
    bool Literal(std::string_view word, JsonNode& out, JsonNode value) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = value;
        return true;
    }

    bool Object(JsonNode& out, int depth) {
        if (depth > JsonData::kMaxDepth) return false;
        ++p_;
        if (!Skip() || p_ == end_) return false;
        if (*p_ == '}') {
            ++p_;
            out = JsonNode::Object({});
            return true;
        }
        auto& members = scratch_.members;
        // Members of the enclosing objects lie below the mark and must be left alone.
        const std::size_t mark = members.size();
        while (true) {
            std::string_view key;
            if (*p_ != '"' || !String(key) || !Skip() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
            JsonNode value;
            if (!Value(value, depth) || !Skip() || p_ == end_) return false;
            // Pushed only after the value is complete. By then nested objects have removed their
            // own entries, so this object's members sit side by side from the mark up.
            members.push_back({key, value});
            if (*p_ == '}') {
                ++p_;
                // The pointers are taken only now, because pushes during the loop may have moved
                // the vector's memory.
                out = JsonNode::Object(
                    SortedMembers(storage_, members.data() + mark, members.data() + members.size()));
                members.resize(mark);
                return true;
            }
            if (*p_ != ',') return false;
            // A trailing comma is not accepted: the next round needs a quote and finds a brace.
            ++p_;
            if (!Skip() || p_ == end_) return false;
        }
    }

    bool Array(JsonNode& out, int depth) {
        if (depth > JsonData::kMaxDepth) return false;
        ++p_;
        if (!Skip() || p_ == end_) return false;
        if (*p_ == ']') {
            ++p_;
            out = JsonNode::List({});
            return true;
        }
        auto& items = scratch_.items;
        const std::size_t mark = items.size();
        while (true) {
            JsonNode value;
            if (!Value(value, depth) || !Skip() || p_ == end_) return false;
            items.push_back(value);
            if (*p_ == ']') {
                ++p_;
                // The finished items move to the document in one piece, so the list is contiguous
                // even though nested lists were stored in between.
                out = JsonNode::List(storage_.Copy(items.data() + mark, items.size() - mark));
                items.resize(mark);
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
        }
    }

    // Checks JSON's grammar by hand first, since from_chars alone would accept forms such as "01"
    // or "1.". After a leading 0 no digit is taken, so "01" stops at the 1 and the caller refuses
    // it.
    bool Number(JsonNode& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        // Stays true while there is no fraction or exponent, so 1 is stored as an integer but 1.0
        // and 1e0 as floats.
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        // Whole numbers the integer types cannot hold, and floats out of a double's range, go back
        // to the library, which has its own rule for each.
        if (whole && negative) {
            std::int64_t v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_) return false;
            out = JsonNode::Integer(v);
        } else if (whole) {
            std::uint64_t v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            // 18446744073709551615 still fits; one more overflows and is declined.
            if (ec != std::errc() || end != p_) return false;
            out = JsonNode::Unsigned(v);
        } else {
            double v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_ || !std::isfinite(v)) return false;
            out = JsonNode::Float(v);
        }
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits, high digit first: "00e9" gives 14 * 16 + 9 = 233. p_ moves only on
    // success.
    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at p_ (lead byte 0x80 or above), 0 if none.
    std::size_t Utf8Length() const {
        const auto at = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
            return i < end_ - p_ && at(i) >= lo && at(i) <= hi;
        };
        const unsigned lead = at(0);
        if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // A string without escapes is a view into the text; one with them is spelt out in the document.
    bool String(std::string_view& out) {
        const char* first = ++p_;
        bool escaped = false;
        std::string& spelt = scratch_.text;
        while (true) {
            const char* run = p_;
            if constexpr (kWordScan) {
                // Eight plain characters at a time: no quote, backslash, control or non-ASCII byte.
                while (end_ - p_ >= 8) {
                    const std::uint64_t x = Word(p_);
                    // The last two terms mark bytes below 0x20 and bytes from 0x80 up. The lowest
                    // mark is exact, so dividing its bit number by 8 gives the count of plain
                    // bytes before it.
                    const std::uint64_t special = ZeroBytes(x ^ (kOnes * '"')) |
                                                  ZeroBytes(x ^ (kOnes * '\\')) |
                                                  ((x - kOnes * 0x20) & ~x & kHighs) | (x & kHighs);
                    if (special) {
                        p_ += std::countr_zero(special) / 8;
                        break;
                    }
                    p_ += 8;
                }
            }
            // Finishes the last few bytes, where eight no longer remain, and does all the work on
            // machines without the word scan.
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            // Before the first escape nothing is gathered, as the view from first already covers
            // it.
            if (escaped) spelt.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = escaped ? storage_.CopyText(spelt)
                              : std::string_view(first, static_cast<std::size_t>(p_ - first));
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n = Utf8Length();
                if (n == 0) return false;
                if (escaped) spelt.append(p_, n);
                p_ += n;
                continue;
            }
            if (!escaped) {
                escaped = true;
                // Everything before the first escape, non-ASCII characters included, is copied
                // over at once.
                spelt.assign(first, p_);
            }
            if (++p_ == end_) return false;
            // Steps past the escape letter, so for 'u' the hex digits come next.
            switch (*p_++) {
                case '"':
                    spelt += '"';
                    break;
                case '\\':
                    spelt += '\\';
                    break;
                case '/':
                    spelt += '/';
                    break;
                case 'b':
                    spelt += '\b';
                    break;
                case 'f':
                    spelt += '\f';
                    break;
                case 'n':
                    spelt += '\n';
                    break;
                case 'r':
                    spelt += '\r';
                    break;
                case 't':
                    spelt += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    // A low surrogate cannot come first; a high one must be followed at once by an
                    // escaped low one.
                    if (!Hex4(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    RichText::AppendUtf8(spelt, cp);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    JsonDocument::Storage& storage_;
    Scratch& scratch_;
    // Must stay declared before p_ and end_, which are initialised from it.
    const char* text_;
    const char* p_;
    const char* end_;
};

// Copies a library tree depth first, text included, so the result keeps no tie to json. Children
// are gathered in a local vector because deeper calls allocate from the same storage in between.
// Kinds without a case become null.
JsonNode CopyOf(JsonDocument::Storage& storage, const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return JsonNode::Bool(json.get<bool>());
        case Json::value_t::number_unsigned:
            return JsonNode::Unsigned(json.get<std::uint64_t>());
        case Json::value_t::number_integer:
            return JsonNode::Integer(json.get<std::int64_t>());
        case Json::value_t::number_float:
            return JsonNode::Float(json.get<double>());
        case Json::value_t::string:
            return JsonNode::String(storage.CopyText(json.get_ref<const std::string&>()));
        case Json::value_t::array: {
            std::vector<JsonNode> items;
            items.reserve(json.size());
            for (const Json& item : json) items.push_back(CopyOf(storage, item));
            return JsonNode::List(storage.Copy(items.data(), items.size()));
        }
        case Json::value_t::object: {
            // The library keeps its members sorted and unique already.
            std::vector<JsonMember> members;
            members.reserve(json.size());
            for (auto it = json.begin(); it != json.end(); ++it)
                members.push_back({storage.CopyText(it.key()), CopyOf(storage, *it)});
            return JsonNode::Object(storage.Copy(members.data(), members.size()));
        }
        default:
            return JsonNode();
    }
}

}  // namespace

// These members are defined here because unique_ptr needs the complete Storage type to destroy it.
JsonDocument::JsonDocument() : storage_(std::make_unique<Storage>()) {}
JsonDocument::JsonDocument(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::Parse(std::string text, const std::string& displayName,
                                                DataErrors& errors) {
    // Held on the heap so that moving the document leaves the text where it is; a short string
    // stored inside a moved object would change address and break the views.
    auto storage = std::make_unique<Storage>();
    storage->text = std::move(text);
    // Nodes take about as many bytes as the text: one block holds most files whole.
    storage->nextBlock = std::max<std::size_t>(4096, storage->text.size() * 2);
    JsonNode root;
    if (QuickReader(*storage).Document(root)) {
        JsonDocument doc(std::move(storage));
        doc.root_ = root;
        return doc;
    }
    // Calls the library's parser directly, since JsonData::Parse leads back here. The text is
    // taken from storage because the parameter has been moved from. Anything the quick reader had
    // stored is thrown away.
    std::optional<Json> json = JsonData::ParseWithLibrary(storage->text, displayName, errors);
    if (!json) return std::nullopt;
    return FromJson(*json);
}

std::optional<JsonDocument> JsonDocument::ReadFile(const std::string& path, const std::string& displayName,
                                                   DataErrors& errors) {
    // Binary mode keeps the bytes as they are on disk, so positions in messages match the file.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        errors.Add(displayName, "", "", "cannot be read (missing or not readable: " + path + ")");
        return std::nullopt;
    }
    // Read whole, in blocks, into one string: no stream buffers and no second copy.
    std::string text;
    char block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before the file is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        errors.Add(displayName, "", "", "cannot be read (missing or not readable: " + path + ")");
        return std::nullopt;
    }
    return Parse(std::move(text), displayName, errors);
}

JsonDocument JsonDocument::FromJson(const Json& json) {
    JsonDocument doc;
    doc.root_ = CopyOf(*doc.storage_, json);
    return doc;
}

// Builds an independent library value that copies all text, so it may outlive the document.
// Signed, unsigned and float numbers keep their kinds.
Json JsonDocument::ToJson(const JsonNode& node) {
    switch (node.kind()) {
        case JsonNode::Kind::Null:
            return nullptr;
        case JsonNode::Kind::Bool:
            return node.AsBool();
        case JsonNode::Kind::Unsigned:
            return node.AsUint64();
        case JsonNode::Kind::Integer:
            return node.AsInt64();
        case JsonNode::Kind::Float:
            return node.AsDouble();
        case JsonNode::Kind::String:
            return std::string(node.AsString());
        case JsonNode::Kind::List: {
            Json out = Json::array();
            auto& items = *out.get_ptr<Json::array_t*>();
            items.reserve(node.Size());
            for (const JsonNode& item : node.Items()) items.push_back(ToJson(item));
            return out;
        }
        case JsonNode::Kind::Object: {
            Json out = Json::object();
            auto& members = *out.get_ptr<Json::object_t*>();
            // Members arrive in key order, so the end is the right hint and each insertion avoids
            // a search of the tree.
            for (const JsonMember& m : node.Members())
                members.emplace_hint(members.end(), std::string(m.key), ToJson(m.value));
            return out;
        }
    }
    return nullptr;
}

// Stores only the member array; key characters and nested values stay where they are and must live
// as long as the node. Nothing is sorted here, so members must come in key order without repeats.
JsonNode JsonDocument::AddObject(std::span<const JsonMember> members) {
    return JsonNode::Object(storage_->Copy(members.data(), members.size()));
}

}  // namespace engine
