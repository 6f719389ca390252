#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataErrors.h"
#include "engine/data/JsonData.h"

namespace engine {

struct JsonMember;

// One value of a JsonDocument: a small handle into the document's storage, valid while the
// document lives. Numbers keep the kind they were written as (a whole number >= 0, a negative
// whole number, or a number with a fraction or exponent), as the library's tree does.
class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Bool, Unsigned, Integer, Float, String, List, Object };

    JsonNode() = default;
    static JsonNode Bool(bool b);
    static JsonNode Unsigned(std::uint64_t u);
    static JsonNode Integer(std::int64_t i);
    static JsonNode Float(double d);
    static JsonNode String(std::string_view text);                // the text must outlive the node
    static JsonNode List(std::span<const JsonNode> items);        // likewise the items
    static JsonNode Object(std::span<const JsonMember> members);  // sorted by key, keys unique

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const {
        return kind_ == Kind::Unsigned || kind_ == Kind::Integer || kind_ == Kind::Float;
    }
    bool IsWhole() const { return kind_ == Kind::Unsigned || kind_ == Kind::Integer; }
    bool IsUnsigned() const { return kind_ == Kind::Unsigned; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return kind_ == Kind::Bool && bool_; }
    // Any number as a double, the way the library converts it.
    double AsDouble() const;
    // Narrowed from the kind it was written as, as the library's get<float>() does.
    float AsFloat() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUint64() const;
    std::string_view AsString() const {
        return IsString() ? std::string_view(text_, size_) : std::string_view();
    }

    // Entries of a list or members of an object; 0 for anything else.
    std::size_t Size() const { return IsList() || IsObject() ? size_ : 0; }
    bool Empty() const { return Size() == 0; }
    // A list's entries (empty for anything else).
    std::span<const JsonNode> Items() const {
        return IsList() ? std::span<const JsonNode>(items_, size_) : std::span<const JsonNode>();
    }
    const JsonNode& operator[](std::size_t i) const { return items_[i]; }
    // An object's members in key order (empty for anything else).
    std::span<const JsonMember> Members() const;
    // The member `key` of an object; nullptr when absent or when this is not an object.
    const JsonNode* Find(std::string_view key) const;

private:
    // The stored number converted from the kind it was written as; 0 for anything else.
    template <class T>
    T AsNumber() const;

    Kind kind_ = Kind::Null;
    std::uint32_t size_ = 0;
    union {
        std::uint64_t unsigned_ = 0;
        bool bool_;
        std::int64_t integer_;
        double float_;
        const char* text_;
        const JsonNode* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonNode value;
};

inline std::span<const JsonMember> JsonNode::Members() const {
    return IsObject() ? std::span<const JsonMember>(members_, size_) : std::span<const JsonMember>();
}

// A read-only JSON document held in one block of storage: the file's text (strings without
// escapes are views into it) and arrays of nodes carved from a few large blocks. Reading design
// data builds and frees tens of thousands of values per start-up; here that is a handful of
// allocations per file. The grammar, the depth limit and every message are those of JsonData:
// a text the quick reader is unsure of goes to the library, and the library's tree is copied in.
class JsonDocument {
public:
    JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const JsonNode& Root() const { return root_; }

    // As JsonData::Parse and JsonData::ReadFile, with the same complaints.
    static std::optional<JsonDocument> Parse(std::string text, const std::string& displayName,
                                             DataErrors& errors);
    static std::optional<JsonDocument> ReadFile(const std::string& path, const std::string& displayName,
                                                DataErrors& errors);
    // A copy of a library tree.
    static JsonDocument FromJson(const Json& json);

    // The library's tree of a node, for code that wants one.
    static Json ToJson(const JsonNode& node);

    // A new object made of `members` (sorted by key, keys unique), stored in this document.
    JsonNode AddObject(std::span<const JsonMember> members);

    struct Storage;

private:
    explicit JsonDocument(std::unique_ptr<Storage> storage);

    std::unique_ptr<Storage> storage_;
    JsonNode root_;
};

}  // namespace engine
