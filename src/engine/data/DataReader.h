#pragma once
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/core/MethodArg.h"
#include "engine/data/DataErrors.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonData.h"
#include "engine/data/JsonDocument.h"
#include "engine/util/Math.h"

namespace engine {

class DataRegistry;

// Reads the fields of one design-data record (or of a part of one) and tracks where it is, so
// that each complaint names the file, the record and the field's JSON path. A field that is
// missing (for the required forms), of the wrong type or out of range adds a DataError and gives
// the fallback (or 0 / "" / the type's default), so parsing carries on and reports every fault.
//
//     DataReader r(json, "enemies.json", "slime", errors, &registry);
//     float speed = r.Float("speed", 0, 20);               // required, in [0, 20]
//     int hp = r.OptInt("hp", 10, 1, 9999);                // optional with a default
//     std::string clip = r.String("clip");
//     AssetRef sprite = r.Ref("sprite", "sprite");         // must name an existing "sprite" record
//     for (DataReader& k : r.List("drops", 1)) k.String("item");   // path "drops[0].item", ...
//
// Optional forms (`Opt...`) give their fallback silently when the field is absent or null.
class DataReader {
public:
    static constexpr float kNoMin = -std::numeric_limits<float>::infinity();
    static constexpr float kNoMax = std::numeric_limits<float>::infinity();

    // A reader over a node of a document, which must outlive the reader and every reader of its parts.
    DataReader(const JsonNode& node, std::string file, std::string recordId, DataErrors& errors,
               const DataRegistry* registry = nullptr, std::string path = "");
    // A reader over a copy of a library tree (tests and tools).
    DataReader(const Json& node, std::string file, std::string recordId, DataErrors& errors,
               const DataRegistry* registry = nullptr, std::string path = "");

    const std::string& File() const { return origin_->file; }
    const std::string& RecordId() const { return origin_->record; }
    // JSON path of this node inside the record ("" for the record itself).
    const std::string& Path() const { return path_; }
    const JsonNode& Value() const { return *node_; }
    const DataRegistry* Registry() const { return registry_; }
    DataErrors& Errors() const { return *errors_; }

    bool Has(std::string_view key) const;
    bool IsObject() const { return node_->IsObject(); }
    // Complains about every field of this node that is not in `known` (a misspelt field would
    // otherwise be ignored); keys starting with '_' or '$' are comments.
    void OnlyFields(std::initializer_list<std::string_view> known) const;

    // Adds a complaint about `key` under this node (or about this node when key is empty).
    void Error(std::string_view key, std::string message) const;

    float Float(std::string_view key, float min = kNoMin, float max = kNoMax) const;
    float OptFloat(std::string_view key, float fallback, float min = kNoMin, float max = kNoMax) const;
    int Int(std::string_view key, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    int OptInt(std::string_view key, int fallback, int min = std::numeric_limits<int>::min(),
               int max = std::numeric_limits<int>::max()) const;
    bool Bool(std::string_view key) const;
    bool OptBool(std::string_view key, bool fallback) const;
    // Required strings must not be empty.
    std::string String(std::string_view key) const;
    std::string OptString(std::string_view key, std::string fallback = "") const;
    // A string that must be one of `names`; gives its index (the fallback index when absent/bad).
    int Enum(std::string_view key, const std::vector<std::string_view>& names) const;
    int OptEnum(std::string_view key, const std::vector<std::string_view>& names, int fallback) const;
    // The same through an enumeration's name table.
    template <class E, std::size_t N>
    E Enum(std::string_view key, const EnumNames<E, N>& names) const {
        return static_cast<E>(ReadEnum(key, names.All(), 0, true));
    }
    template <class E, std::size_t N>
    E OptEnum(std::string_view key, const EnumNames<E, N>& names, E fallback) const {
        return static_cast<E>(ReadEnum(key, names.All(), static_cast<int>(fallback), false));
    }

    // "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with parts in [0, 1].
    Color OptColor(std::string_view key, Color fallback) const;
    Color ColorField(std::string_view key) const;
    // [x, y] or {"x": .., "y": ..}.
    Vector2 OptVector2(std::string_view key, Vector2 fallback) const;
    Vector2 Vector2Field(std::string_view key) const;
    // [x, y, z] or {"x", "y", "z"}; z may be left out.
    Vector3 OptVector3(std::string_view key, Vector3 fallback) const;

    // A curve: "linear" (0,0 to 1,1), "easeInOut", a list of keys, or {"keys": [...]}; a key is
    // [time, value], [time, value, inTangent, outTangent] or {"time", "value", "inTangent",
    // "outTangent"}, in increasing time.
    AnimationCurve OptCurve(std::string_view key, const AnimationCurve& fallback) const;
    AnimationCurve Curve(std::string_view key) const;
    // {"mode": "blend" | "fixed", "colors": [{"time", "color"}], "alphas": [{"time", "alpha"}]}, or
    // {"keys": [{"time", "color"}]} whose colours carry the alpha too.
    Gradient OptGradient(std::string_view key, const Gradient& fallback) const;

    // The id of a record of `type` (a string, or a whole number for a type with numbered ids);
    // it must exist in the registry.
    AssetRef Ref(std::string_view key, std::string_view type) const;
    AssetRef OptRef(std::string_view key, std::string_view type) const;  // empty id when absent
    // Any registry like SpriteRegistry with a static `kType`.
    template <class Registry>
    requires requires { Registry::kType; }
    AssetRef Ref(std::string_view key, const Registry&) const { return Ref(key, Registry::kType); }
    // {"type": .., "id": ..} naming any registered record.
    AssetRef AnyRef(std::string_view key) const;
    // The number of a reference to a numbered record; -1 for an empty one (or one not a number).
    static int Number(const AssetRef& ref);

    // A sub-object (required / optional). A missing or wrong-typed one reads as an empty object.
    DataReader Object(std::string_view key) const;
    DataReader OptObject(std::string_view key) const;
    // The entries of a list, each as a reader with the path "key[i]"; complains when the list
    // has fewer than `minCount` or more than `maxCount` entries. An absent optional list is empty.
    std::vector<DataReader> List(std::string_view key, std::size_t minCount = 0,
                                 std::size_t maxCount = std::numeric_limits<std::size_t>::max()) const;
    std::vector<DataReader> OptList(std::string_view key) const;
    std::vector<float> FloatList(std::string_view key, std::size_t minCount = 0) const;
    std::vector<std::string> StringList(std::string_view key, std::size_t minCount = 0) const;

    // This node read as a plain value (for list entries that are not objects).
    float AsFloat(float min = kNoMin, float max = kNoMax) const;
    std::string AsString() const;

private:
    const JsonNode* Get(std::string_view key) const;  // nullptr when absent or null
    std::string Sub(std::string_view key) const;
    std::string Sub(std::size_t index) const;
    DataReader Child(const JsonNode& node, std::string path) const;
    // A number that fits a float and lies in [min, max]; complains under `key` otherwise.
    bool ReadFloat(const JsonNode& v, std::string_view key, float min, float max, float& out) const;
    bool ReadColor(const JsonNode& v, std::string_view key, Color& out) const;
    bool ReadVector(const JsonNode& v, std::string_view key, int minParts, float out[3]) const;
    bool ReadCurve(const JsonNode& v, std::string_view key, AnimationCurve& out) const;
    bool ReadGradient(const JsonNode& v, std::string_view key, Gradient& out) const;
    bool CheckRef(std::string_view key, std::string_view type, const std::string& id) const;
    int ReadEnum(std::string_view key, std::span<const std::string_view> names, int fallback,
                 bool required) const;
    void Missing(std::string_view key) const;
    void WrongType(std::string_view key, const char* expected, const JsonNode& got) const;

    // Shared by a record's reader and every reader of its parts, which are made by the thousand.
    struct Origin {
        std::string file, record;
        std::shared_ptr<const JsonDocument> owned;  // for a reader over a copy of a library tree
    };
    DataReader(const JsonNode& node, std::shared_ptr<const Origin> origin, DataErrors& errors,
               const DataRegistry* registry, std::string path);

    const JsonNode* node_;
    std::shared_ptr<const Origin> origin_;
    DataErrors* errors_;
    const DataRegistry* registry_;
    std::string path_;
};

}  // namespace engine
