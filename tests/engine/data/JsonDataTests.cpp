/*
 * Holds two JSON readers, JsonData and JsonDocument, to the results of the general Json library.
 * Documents() supplies texts that must be read and BrokenTexts() supplies texts that must be
 * refused, so both readers answer to the same lists. An accepted text is also parsed by
 * LibraryParse(), and SameDocument() or SameTree() walks the two results in step, returning the
 * first difference together with its path. The JSON files of the design data folder go through the
 * same comparison. A refused text must leave exactly one error with the expected wording, which is
 * why each read gets a fresh DataErrors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/DataRegistry.h"
#include "engine/data/JsonData.h"
#include "engine/data/JsonDocument.h"

using namespace engine;

namespace {

// Same shape, same kinds of number, same values: 1 and 1.0 or 0 and -0 compare equal as Json
// values but read differently through is_number_unsigned() and friends.
::testing::AssertionResult SameDocument(const Json& a, const Json& b, const std::string& at = "$") {
    // The branches below test only a and read b the same way, which holds because unequal types
    // have already returned here.
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << at << ": " << JsonData::TypeName(a) << " against " << JsonData::TypeName(b);
    if (a.is_object()) {
        // The loop watches only the end of a, so equal sizes are what keeps ib from running past
        // the end of b.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure() << at << ": key " << ia.key() << " against " << ib.key();
            // The path grows with each level: a wrong null in {"b": [1, 2, {"c": null}]} is
            // reported at $.b[2].c. The innermost failure is handed up unchanged, so the message
            // names the exact spot.
            if (auto r = SameDocument(*ia, *ib, at + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameDocument(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit, so that -0.0 and 0.0 differ.
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
        return ::testing::AssertionSuccess();
    }
    // Strings, booleans, null and both integer kinds end here. Plain comparison is enough for
    // them, since the type check has ruled out 1 against 1.0.
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// A document beside the library's tree: the same kinds of value, members in the same order and
// each found by its key, floats bit for bit.
::testing::AssertionResult SameTree(const JsonNode& ours, const Json& theirs, const std::string& at = "$") {
    using K = JsonNode::Kind;
    // A null from the library has no case of its own: it falls to the default branch and keeps
    // this starting value.
    K expected = K::Null;
    switch (theirs.type()) {
        case Json::value_t::boolean:
            expected = K::Bool;
            break;
        case Json::value_t::number_unsigned:
            expected = K::Unsigned;
            break;
        case Json::value_t::number_integer:
            expected = K::Integer;
            break;
        case Json::value_t::number_float:
            expected = K::Float;
            break;
        case Json::value_t::string:
            expected = K::String;
            break;
        case Json::value_t::array:
            expected = K::List;
            break;
        case Json::value_t::object:
            expected = K::Object;
            break;
        default:
            break;
    }
    // The accessors further down are chosen by the kind of ours and used on both sides, so the
    // kinds have to agree first.
    if (ours.kind() != expected)
        return ::testing::AssertionFailure()
               << at << ": " << JsonData::TypeName(ours) << " against " << JsonData::TypeName(theirs);
    if (ours.IsObject()) {
        if (ours.Size() != theirs.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        // The range loop steps only through our members, so this iterator is advanced by hand at
        // the end of each round. The size check above keeps it inside the object.
        auto it = theirs.begin();
        for (const JsonMember& m : ours.Members()) {
            if (m.key != it.key())
                return ::testing::AssertionFailure() << at << ": key " << m.key << " against " << it.key();
            // Compares addresses, not values: the lookup must lead to the very member being
            // visited. If two members with one key were left in the object, Find could return only
            // one of them and the other would fail here.
            if (ours.Find(m.key) != &m.value)
                return ::testing::AssertionFailure() << at << ": " << m.key << " is not found by its key";
            if (auto r = SameTree(m.value, *it, at + "." + it.key()); !r) return r;
            ++it;
        }
        // Runs for an empty object too, where the loop above has checked nothing.
        if (ours.Find("not a key") != nullptr)
            return ::testing::AssertionFailure() << at << ": finds a stranger";
        return ::testing::AssertionSuccess();
    }
    if (ours.IsList()) {
        if (ours.Size() != theirs.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (std::size_t i = 0; i < ours.Size(); ++i)
            if (auto r = SameTree(ours[i], theirs[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // The lambda is called on the spot, so each kind can simply return its own comparison. Null
    // reaches the default branch, where matching kinds already settle the matter.
    const bool same = [&] {
        switch (ours.kind()) {
            case K::Bool:
                return ours.AsBool() == theirs.get<bool>();
            case K::Unsigned:
                return ours.AsUint64() == theirs.get<std::uint64_t>();
            case K::Integer:
                return ours.AsInt64() == theirs.get<std::int64_t>();
            case K::Float: {
                const double x = ours.AsDouble(), y = theirs.get<double>();
                // Comparing bytes tells -0.0 from 0.0, which == would accept as equal.
                return std::memcmp(&x, &y, sizeof x) == 0;
            }
            case K::String:
                return ours.AsString() == theirs.get_ref<const std::string&>();
            default:
                return true;
        }
    }();
    if (!same) return ::testing::AssertionFailure() << at << ": the value differs from " << theirs.dump();
    return ::testing::AssertionSuccess();
}

// Gives the reference result. Comments have to be allowed because some of the documents contain
// them, and with exceptions on, a text the library cannot read fails the test instead of yielding
// a discarded value to compare.
Json LibraryParse(const std::string& text) {
    return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

// Texts that both readers must accept. No expected values are written beside them, since the tests
// take those from LibraryParse(); a new entry therefore has to be one the library accepts as well.
std::vector<std::string> Documents() {
    const char* texts[] = {
        R"({})",
        R"([])",
        R"(  {"a": 1, "b": [1, 2, {"c": null}], "d": {"e": true, "f": false}}  )",
        // Numbers: each kind, the edges of the integer types, exponents, a float too small to hold.
        R"([0, -0, 7, -7, 18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 0.0, -0.0, 1.5, -1.5e3, 2E-2, 1e+2, 1e308, 1e-400, 0.1, 3.4028235e38])",
        // Strings: escapes, a surrogate pair, text of two, three and four bytes, an escaped NUL.
        R"(["", "plain", "q\"b\\s\/b\bf\fn\nr\rt\t", "\u00e9\u4e2d\ud83d\ude00", "é中😀", "\u0000x", "\u007f"])",
        // The last of two equal keys stands; keys come out sorted.
        R"({"z": 1, "a": 2, "z": 3, "m": {"k": 1, "k": [2]}})",
        // Comments wherever white space may stand, and every white space character.
        "// head\n{ /* a */ \"a\" /* b */ : // c\n 1 /**/ , \"b\"\t:\r\n[ /* in */ ] } // tail",
        "{\"a\": 1} /* tail */",
        "[1]// no end of line",
        // Nesting up to the limit.
        nullptr,
    };
    // The nullptr in the table only marks the place of the nested document, which is built below
    // because its length depends on kMaxDepth. The loop has to skip it, as a string cannot be made
    // from a null pointer.
    std::vector<std::string> docs;
    for (const char* t : texts)
        if (t) docs.emplace_back(t);
    // Exactly kMaxDepth arrays inside each other, the deepest text still allowed. BrokenTexts()
    // holds the counterpart with one level more.
    docs.push_back(std::string(JsonData::kMaxDepth, '[') + std::string(JsonData::kMaxDepth, ']'));
    // A byte-order mark, which only the library reads.
    docs.emplace_back("\xef\xbb\xbf{\"a\": [1, \"b\"]}");
    // Objects past the sizes that are searched and sorted the short way, keys out of order, the
    // last of equal keys standing.
    for (int size : {9, 30}) {
        // Keys are the counter modulo size - 2, so two of them repeat. For size 9 the counter runs
        // from 9 to 1: k2 is written with 9 and later with 2, k1 with 8 and later with 1, which
        // leaves seven members where k2 is 2 and k1 is 1. Size 30 gives 28 members in the same
        // way, and there k10 sorts before k2 because keys are compared as text.
        std::string text = "{";
        for (int i = size; i > 0; --i)
            text += "\"k" + std::to_string(i % (size - 2)) + "\": " + std::to_string(i) + ",";
        // Each member was written with a comma after it, and the last comma is overwritten by the
        // closing brace.
        text.back() = '}';
        docs.push_back(text);
    }
    return docs;
}

// A text to refuse and the end of its message, from the line number on; the tests put the file
// name and the fixed words in front. The text is a std::string because one of them is assembled at
// run time.
struct BrokenText {
    std::string text;
    const char* says;
};

// Columns start at 1 and count bytes. In {"a": 1,} the stray brace is the ninth byte, so column 9
// is reported, while a text that stops early gets the column just past its end: ["open has six
// bytes and reports 7. A number too large to hold is reported where it starts, but a malformed one
// where it goes wrong, so [-1e400] gives column 2 and [1.] gives column 4.
std::vector<BrokenText> BrokenTexts() {
    return {
        {"",
         "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', "
         "or a literal"},
        {"  \n ",
         "line 2, column 2: syntax error while parsing value - unexpected end of input; expected '[', '{', "
         "or a literal"},
        {"{\"a\": 1,}",
         "line 1, column 9: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"[1, 2,]",
         "line 1, column 7: syntax error while parsing value - unexpected ']'; expected '[', '{', or a "
         "literal"},
        {"{\"a\" 1}",
         "line 1, column 6: syntax error while parsing object separator - unexpected number literal; "
         "expected ':'"},
        {"{\"a\": 1",
         "line 1, column 8: syntax error while parsing object - unexpected end of input; expected '}'"},
        {"{'a': 1}", "line 1, column 2: '{''; expected string literal"},
        {"{\"a\": 1} x", "line 1, column 10: '1} x'; expected end of input"},
        {"{\"a\": 1}\n{}",
         "line 2, column 1: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"{\"a\": tru}", "line 1, column 10: tru}'"},
        {"{\"a\": nul}", "line 1, column 10: nul}'"},
        {"[NaN]", "line 1, column 2: '[N'"},
        {"[01]",
         "line 1, column 3: syntax error while parsing array - unexpected number literal; expected ']'"},
        {"[1.]", "line 1, column 4: '1.]'"},
        {"[.5]", "line 1, column 2: '[.'"},
        {"[-]", "line 1, column 3: '-]'"},
        {"[+1]", "line 1, column 2: '[+'"},
        {"[1e]", "line 1, column 4: '1e]'"},
        {"[\n  1e400]", "line 2, column 3: number overflow parsing '1e400'"},
        {"[-1e400]", "line 1, column 2: number overflow parsing '-1e400'"},
        {"[\"open", "line 1, column 7: '\"open'"},
        {"[\"tab\there\"]", "line 1, column 6: '\"tab<U+0009>'"},
        {"[\"line\nbreak\"]", "line 1, column 7: '\"line<U+000A>'"},
        {"[\"\\x\"]", "line 1, column 4: '\"\\x'"},
        {"[\"\\u12\"]", "line 1, column 7: '\"\\u12\"'"},
        {"[\"\\ud83d\"]", "line 1, column 9: '\"\\ud83d\"'"},
        {"[\"\\ud83dx\"]", "line 1, column 9: '\"\\ud83dx'"},
        {"[\"\\ude00\"]", "line 1, column 8: '\"\\ude00'"},
        {"[\"\xc3\"]", "line 1, column 4: '\"\xc3\"'"},
        {"[\"\xc0\xaf\"]", "line 1, column 3: '\"\xc0'"},
        {"[\"\xed\xa0\x80\"]", "line 1, column 4: '\"\xed\xa0'"},
        {"[\"\xf4\x90\x80\x80\"]", "line 1, column 4: '\"\xf4\x90'"},
        {"[1] /* open", "line 1, column 12: '1] /* open'; expected end of input"},
        {"[1] / 2", "line 1, column 6: '1] / '; expected end of input"},
        {"\xef\xbb[]", "line 1, column 3: '\xef\xbb['"},
        {std::string(JsonData::kMaxDepth + 1, '[') + std::string(JsonData::kMaxDepth + 1, ']'),
         "line 1, column 257: nested deeper than 256 levels"},
    };
}

}  // namespace

// Every document the game's data could hold reads into the tree the general library builds.
TEST(JsonDataRead, GivesTheLibrarysTreeForEveryDocument) {
    const std::vector<std::string> docs = Documents();
    for (const std::string& text : docs) {
        // Names the text in any failure of this round. It is cut short because the nested document
        // alone is 512 brackets long.
        SCOPED_TRACE(text.substr(0, 80));
        DataErrors errors;
        auto ours = JsonData::Parse(text, "doc.json", errors);
        // Has to stop the test, since the next check dereferences the result and an empty optional
        // holds nothing to read.
        ASSERT_TRUE(ours.has_value()) << errors.Message();
        EXPECT_TRUE(SameDocument(*ours, LibraryParse(text)));
    }

    // And the game's own data, file by file.
    const std::string dir = DataRegistry::DesignDataDir();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // The walk also yields directories and files of other types, which are no input for a JSON
        // reader.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps line endings as they are on disk, so the library parses the exact
        // bytes. This copy is for the library only; our reader is given the path and opens the
        // file itself.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        DataErrors errors;
        auto ours = JsonData::ReadFile(entry.path().string(), "data.json", errors);
        ASSERT_TRUE(ours.has_value()) << errors.Message();
        EXPECT_TRUE(SameDocument(*ours, LibraryParse(ss.str())));
        ++files;
    }
    // Without this count, a folder holding no JSON files would pass with nothing compared.
    EXPECT_GT(files, 10u);
}

// A broken text is refused with the message it always had: the file, the line and column, and
// what the library's parser says of it.
TEST(JsonDataRead, RefusesBrokenTextsWithTheirMessages) {
    const std::vector<BrokenText> cases = BrokenTexts();
    for (const BrokenText& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        DataErrors errors;
        EXPECT_FALSE(JsonData::Parse(c.text, "enemies.json", errors).has_value());
        // Exactly one complaint per broken text, and the test stops otherwise, because the next
        // line reads the first entry.
        ASSERT_EQ(errors.Count(), 1u) << errors.Message();
        // The whole message is compared, so a change in wording or position fails as well. The
        // name passed to Parse stands at its head.
        EXPECT_EQ(errors.All()[0].ToString(), std::string("enemies.json: not valid JSON at ") + c.says);
    }
}

// The document the registry reads holds the library's tree, value by value and in the library's
// order of members (which decides the order of complaints about them), for every test document and
// every data file; broken texts get the library's messages.
TEST(JsonDocumentRead, HoldsTheLibrarysTreeAndGivesItsMessages) {
    for (const std::string& text : Documents()) {
        SCOPED_TRACE(text.substr(0, 80));
        DataErrors errors;
        auto ours = JsonDocument::Parse(text, "doc.json", errors);
        ASSERT_TRUE(ours.has_value()) << errors.Message();
        // Uses SameTree() because this reader builds its own node type, so order of members and
        // lookup by key have to be checked along with the values.
        EXPECT_TRUE(SameTree(ours->Root(), LibraryParse(text)));
    }
    const std::string dir = DataRegistry::DesignDataDir();
    // Counted anew, because this test walks the folder by itself and needs its own proof that
    // files were found.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        DataErrors errors;
        auto ours = JsonDocument::ReadFile(entry.path().string(), "data.json", errors);
        ASSERT_TRUE(ours.has_value()) << errors.Message();
        EXPECT_TRUE(SameTree(ours->Root(), LibraryParse(ss.str())));
        ++files;
    }
    EXPECT_GT(files, 10u);

    for (const BrokenText& c : BrokenTexts()) {
        SCOPED_TRACE(c.text.substr(0, 40));
        DataErrors errors;
        // The expected messages are the ones JsonData is held to, so the two readers cannot drift
        // apart in what they report.
        EXPECT_FALSE(JsonDocument::Parse(c.text, "enemies.json", errors).has_value());
        ASSERT_EQ(errors.Count(), 1u) << errors.Message();
        EXPECT_EQ(errors.All()[0].ToString(), std::string("enemies.json: not valid JSON at ") + c.says);
    }
}
