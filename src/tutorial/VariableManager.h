#pragma once
#include <string>
#include <vector>

#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"

namespace engine {
class DataRegistry;
}

namespace Tutorial {

// A story variable: a name and its value as text (a save record, "VARIABLE" + name).
using Variable = ::Variable;

// The == of story variables: both values trimmed of surrounding white space and lower-cased.
bool ValuesEqual(const Variable& a, const Variable& b);
// A value as a 32-bit integer (surrounding white space and a sign accepted); 0 when it does not parse.
int VariableInt(const std::string& value);
// The + of story variables: a's name, the sum of the two parsed values as text.
Variable VariableAdd(const Variable& a, const Variable& b);

// A change to one story variable.
struct VariableChange {
    enum class ChangeType { OVERRIDE = 0, ADDITIVE = 1 };
    std::string name;
    std::string value;  // the new value, or the integer to add
    ChangeType changeType = ChangeType::OVERRIDE;
    bool saveChanges = false;  // written to the store at once; else memory only until the process ends

    Variable ToVariable() const { return Variable{name, value}; }
};

// The story variables the game knows, each with its default (design data,
// data/tutorial/variables.json: { "variables": [ { "id": "<name>", "value": "<default>" } ] }).
// The list's order and length never change at run time; the in-memory list is the truth once loaded.
class VariableManager : public engine::Component {
public:
    static constexpr const char* kType = "storyVariable";

    static engine::FirstInstance<VariableManager> instance;

    std::vector<Variable> variables;

    // The declared variables of the design data, in file order.
    static void Register(engine::DataRegistry& registry);
    static std::vector<Variable> Declared(const engine::DataRegistry& registry);

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    void Start() override;  // LoadVariables

    // The first entry of that exact name; a variable with no name and no value when there is
    // none or no manager.
    static Variable GetVariable(const std::string& variableName);
    // -1 when there is none or no manager.
    static int GetVariableIndex(const std::string& variableName);
    // Never creates a variable: a change naming an undeclared one is dropped.
    static void ApplyVariableChange(const VariableChange& change);
    // Each entry takes its stored record when one exists, else keeps what it holds.
    void LoadVariables();
};

}  // namespace Tutorial
