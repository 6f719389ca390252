/*
 * Holds the story variables in memory and ties them to their declared defaults and stored records.
 * Awake offers the component as the shared instance, and Start then lays stored records over the
 * list, but only in the instance that was kept. The static calls reach that list through
 * GetVariableIndex, so they do nothing useful before an instance exists. Values stay text
 * throughout and are parsed only for arithmetic.
 */
#include "tutorial/VariableManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/save/DataManager.h"
#include "engine/data/DataRegistry.h"

namespace Tutorial {

engine::FirstInstance<VariableManager> VariableManager::instance;

namespace {

std::string Normalised(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // The reverse search stops at the last non-space character, and its base() is one past it. For
    // text of white space alone, begin is text.end() and end.base() is text.begin(), so the test
    // below yields an empty string rather than an inverted range.
    auto end = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    std::string out = begin < end.base() ? std::string(begin, end.base()) : std::string();
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int VariableInt(const std::string& text) {
    std::string t = Normalised(text);
    // std::from_chars accepts a leading minus but not a plus, so "+5" has to become "5" first.
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be consumed: "12abc" stops at 'a' and gives 0, as does a number outside
    // the range of int.
    return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

Variable VariableAdd(const Variable& a, const Variable& b) {
    // The sum is widened before adding, so 2147483647 + 1 becomes "2147483648" instead of
    // overflowing int.
    return Variable{a.name,
                    std::to_string(static_cast<long long>(VariableInt(a.value)) + VariableInt(b.value))};
}

bool ValuesEqual(const Variable& a, const Variable& b) {
    return Normalised(a.value) == Normalised(b.value);
}

void VariableManager::Register(engine::DataRegistry& registry) {
    registry.RegisterType<Variable>(kType, "tutorial/variables.json", "variables", [](engine::DataReader& r) {
        r.OnlyFields({"id", "value"});
        return Variable{r.RecordId(), r.OptString("value")};
    });
}

std::vector<Variable> VariableManager::Declared(const engine::DataRegistry& registry) {
    std::vector<Variable> out;
    for (const Variable* v : registry.All<Variable>(kType))
        if (v) out.push_back(*v);
    return out;
}

void VariableManager::Awake() {
    instance.Keep(this);
}

void VariableManager::Start() {
    if (instance.get() == this) LoadVariables();
}

Variable VariableManager::GetVariable(const std::string& variableName) {
    const int index = GetVariableIndex(variableName);
    return index < 0 ? Variable{} : instance->variables[static_cast<std::size_t>(index)];
}

int VariableManager::GetVariableIndex(const std::string& variableName) {
    if (!instance) return -1;
    const auto& list = instance->variables;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == variableName) return static_cast<int>(i);
    return -1;
}

void VariableManager::ApplyVariableChange(const VariableChange& change) {
    const int index = GetVariableIndex(change.name);
    if (index < 0) return;
    // A reference, so both branches change the list itself and the save below writes the resulting
    // value: "5" with an additive "-2" stores "3", not the "-2".
    Variable& entry = instance->variables[static_cast<std::size_t>(index)];
    if (change.changeType == VariableChange::ChangeType::OVERRIDE)
        entry = change.ToVariable();
    else
        entry = VariableAdd(entry, change.ToVariable());
    if (change.saveChanges) DataManager::SaveVariable(entry);
}

void VariableManager::LoadVariables() {
    for (Variable& entry : variables) entry = DataManager::GetVariable(entry);
}

}  // namespace Tutorial
