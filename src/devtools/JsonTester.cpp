/*
 * Converts two nested record types to and from JSON, and runs one direction of that conversion
 * when the component starts. The outer record's converters handle its list through the inner
 * type's own overloads, so a field added to either struct needs a line in both its ToJson and its
 * FromJson.
 */
#include "devtools/JsonTester.h"

#include "engine/util/Log.h"

platform::OrderedJson ToJson(const InnerClass& r) {
    return {{"innerId", r.innerId}, {"option", r.option}};
}

void FromJson(const platform::JsonReader& in, InnerClass& r) {
    r.innerId = in.GetInt("innerId", r.innerId);
    r.option = in.GetString("option", r.option);
}

platform::OrderedJson ToJson(const TestJson& r) {
    platform::OrderedJson inner = platform::OrderedJson::array();
    for (const InnerClass& c : r.innerClasses) inner.push_back(ToJson(c));
    return {{"id", r.id}, {"innerClasses", inner}};
}

void FromJson(const platform::JsonReader& in, TestJson& r) {
    r.id = in.GetInt("id", r.id);
    if (in.Has("innerClasses")) r.innerClasses = in.GetArray<InnerClass>("innerClasses");
}

void JsonTester::Start() {
    if (isToJson) {
        TestJson sample{32, {{0, "awe " + std::to_string(1)}, {1, "awe " + std::to_string(2)}}};
        jsonString = platform::ToJsonText(sample);
        engine::Log::Info("result: " + jsonString);
        return;
    }
    const auto parsed = platform::ParseJson(jsonString, "JsonTester");
    // Valid JSON can still be refused here: an array such as [1] parses but is no object.
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("JsonTester: the text is not a JSON object; nothing read");
        return;
    }
    // Without this reset, text lacking "innerClasses" would leave the previous list in place, as
    // FromJson assigns it only when the key is present.
    tj = TestJson{};
    FromJson(platform::JsonReader(*parsed, "JsonTester"), tj);
    engine::Log::Info("JsonTester: id " + std::to_string(tj.id) + ", " +
                      std::to_string(tj.innerClasses.size()) + " inner classes");
}
