/*
 * Turns a scene's tutorial record into live game objects. Parse reads a record into plain structs
 * that refer to each other by name, and Link reports names that match nothing, so errors surface
 * with the data rather than in play. BuildTutorial then finds the record by scene name and runs a
 * Builder, which creates components and replaces names with pointers. The Builder's passes share
 * three maps from id to component, so their order matters: a pass can only look up what an earlier
 * one has stored. The string tables at the top tie the data's spellings to enum values by
 * position.
 */
#include "tutorial/TutorialScript.h"

#include <functional>
#include <map>
#include <set>

#include "combat/fighter/FighterData.h"
#include "core/items/Inventory.h"
#include "economy/ItemCatalogue.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "progression/DailyQuestManager.h"
#include "progression/PetMenu.h"
#include "stage/Section.h"
#include "tutorial/Activator.h"
#include "tutorial/ControlSteps.h"
#include "tutorial/Dialogue.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/Spotlight.h"
#include "tutorial/StepActions.h"

namespace Tutorial {

namespace {

using Data = TutorialScriptData;
using StepType = Data::StepType;

// The position of a name is its StepType value, because ReadStep casts the index straight to the
// enum. "spotlight" is entry 20 and SPOTLIGHT is enumerator 20. A new type must be put at the same
// position in both lists, or the names after it select the wrong step.
const std::vector<std::string_view> kStepTypeNames{"variableChange",
                                                   "controller",
                                                   "moveUnlock",
                                                   "readyBurst",
                                                   "inventorySave",
                                                   "autolootFeatureUnlock",
                                                   "dailyQuestFeatureUnlock",
                                                   "autolootItemUnlock",
                                                   "showBurstButton",
                                                   "eventSystem",
                                                   "stageTimer",
                                                   "showDialogue",
                                                   "hideDialogue",
                                                   "group",
                                                   "rewardClaim",
                                                   "burstListener",
                                                   "vitalListener",
                                                   "timeControl",
                                                   "inventoryChange",
                                                   "preference",
                                                   "spotlight",
                                                   "call",
                                                   "bossSplash",
                                                   "canCapUp"};
// Cast by index to Condition::ConditionType, for variable conditions and difficulty conditions
// alike, so the order has to follow that enum.
const std::vector<std::string_view> kConditionTypeNames{"EQUAL",   "NOT_EQUAL",     "LESS",
                                                        "GREATER", "LESS_OR_EQUAL", "GREATER_OR_EQUAL"};
const std::vector<std::string_view> kDifficultyNames{"EASY", "MEDIUM", "HARD"};
const std::vector<std::string_view> kChangeNames{"OVERRIDE", "ADDITIVE"};
// MakeStep turns the index of a name into UnlockablePlayerMovesName, so DASH_ATTACK must stay at 4
// for as long as the enum has it there.
const std::vector<std::string_view> kMoveNames{"ATTACK_4TH",    "ATTACK_5TH",  "JUMP_ATTACK",
                                               "CHARGE_ATTACK", "DASH_ATTACK", "DODGE_ROLL"};
const std::vector<std::string_view> kTimeModes{"SET_TIME_SCALE", "START_SCALE_DELTA", "STOP_SCALE_DELTA"};
// Same order as ActivatorKind, since Parse casts the index.
const std::vector<std::string_view> kActivatorKinds{"start", "click", "attack", "stageComplete"};
const std::vector<std::string_view> kAttackNames{"BASIC", "JUMP", "DASH", "CHARGE"};
// Same order as AnchorKind, since Parse casts the index.
const std::vector<std::string_view> kAnchorKinds{"named", "quickLoot", "play"};
// MakeStep tests for FreePetLevelUp and treats any other name as SetTutorialQuests, so a third
// call needs a branch there as well as an entry here.
const std::vector<std::string_view> kCalls{"SetTutorialQuests", "FreePetLevelUp"};

// Gives null when there is no inventory yet. The Builder calls this while it makes the steps, not
// when they run, so the inventory has to exist before the tutorial is built.
InventoryItem* ItemOf(int id) {
    return Inventory::instance ? Inventory::instance->GetItem(id) : nullptr;
}

// A missing "conditions" list gives an empty vector. The value stays text whatever the variable
// holds, and is an empty string when left out.
std::vector<Condition> ReadConditions(const engine::DataReader& r) {
    std::vector<Condition> out;
    for (const engine::DataReader& c : r.OptList("conditions")) {
        c.OnlyFields({"variable", "type", "value"});
        Condition condition;
        condition.variable.name = c.Ref("variable", VariableManager::kType).id;
        condition.variable.value = c.OptString("value", "");
        condition.conditionType = static_cast<Condition::ConditionType>(c.Enum("type", kConditionTypeNames));
        out.push_back(condition);
    }
    return out;
}

// Reads the fields common to the step types first, then those of the one type. Names of other
// steps are only copied here: a step may name one that comes later in the list, so Link checks
// them after the whole block is read.
Data::Step ReadStep(const engine::DataReader& r) {
    // The list joins the fields of all step types, so a new field has to be added here before a
    // case below can read it.
    r.OnlyFields({"id",       "type",       "conditions", "difficulty",   "changes",       "control",
                  "player",   "allEnemies", "move",       "unlock",       "show",          "pause",
                  "dialogue", "delay",      "steps",      "min",          "max",           "mode",
                  "value",    "item",       "count",      "exchangeWith", "exchangeCount", "temporary",
                  "key",      "int",        "float",      "string",       "anchor",        "call",
                  "boss"});
    Data::Step s;
    s.id = r.String("id");
    s.type = static_cast<StepType>(r.Enum("type", kStepTypeNames));
    s.conditions = ReadConditions(r);
    // A difficulty is stored as its index: EASY is 0, MEDIUM 1 and HARD 2.
    for (const engine::DataReader& d : r.OptList("difficulty")) {
        d.OnlyFields({"difficulty", "type"});
        s.difficultyConditions.push_back(
            {d.Enum("difficulty", kDifficultyNames),
             static_cast<Condition::ConditionType>(d.Enum("type", kConditionTypeNames))});
    }
    for (const engine::DataReader& c : r.OptList("changes")) {
        c.OnlyFields({"variable", "value", "change", "save"});
        VariableChange change;
        change.name = c.Ref("variable", VariableManager::kType).id;
        change.value = c.OptString("value", "");
        // Without "change" the index is 0, OVERRIDE, and without "save" the change is saved.
        change.changeType = static_cast<VariableChange::ChangeType>(c.OptEnum("change", kChangeNames, 0));
        change.saveChanges = c.OptBool("save", true);
        s.changes.push_back(change);
    }
    s.steps = r.Has("steps") ? r.StringList("steps") : std::vector<std::string>{};
    // Read for all step types, but MakeStep passes it on only for showDialogue and hideDialogue. A
    // spotlight takes its delay from its anchor instead.
    s.delay = r.OptFloat("delay", 0.0f, 0.0f, 60.0f);
    // The cases reuse a few general fields: flag, name and value mean something different for each
    // type, and MakeStep has to unpack them the same way. Types with no case here need nothing
    // beyond the fields already read.
    switch (s.type) {
        case StepType::CONTROLLER:
            s.flag = r.Bool("control");
            s.allEnemies = r.OptBool("allEnemies", true);
            break;
        case StepType::MOVE_UNLOCK:
            // The index is used to fetch the table's own spelling, and MakeStep searches the table
            // for that text to get the index back. "DASH_ATTACK" gives 4, is stored as text, and
            // is found again at 4.
            s.name = kMoveNames[static_cast<std::size_t>(r.Enum("move", kMoveNames))];
            s.flag = r.OptBool("unlock", true);
            break;
        case StepType::SHOW_BURST_BUTTON:
            s.flag = r.OptBool("show", true);
            break;
        case StepType::SPOTLIGHT:
            s.name = r.String("anchor");
            s.flag = r.OptBool("show", true);
            break;
        case StepType::EVENT_SYSTEM:
            s.flag = r.Bool("control");
            break;
        case StepType::STAGE_TIMER:
            s.flag = r.Bool("pause");
            break;
        case StepType::SHOW_DIALOGUE:
            s.name = r.Ref("dialogue", DialogueSystem::DialogueData::kType).id;
            break;
        // Both bounds are rates from 0 to 1 and both default to 0.5. Giving only one can therefore
        // put them out of order: min 0.7 alone leaves max at 0.5, and since 0.7 is above 0.5 the
        // error is reported. Equal bounds are accepted.
        case StepType::VITAL_LISTENER:
            s.flag = r.OptBool("player", true);
            s.min = r.OptFloat("min", 0.5f, 0.0f, 1.0f);
            s.max = r.OptFloat("max", 0.5f, 0.0f, 1.0f);
            if (s.min > s.max) r.Error("max", "is below min: the listener would never fire");
            break;
        case StepType::TIME_CONTROL:
            s.name = kTimeModes[static_cast<std::size_t>(r.Enum("mode", kTimeModes))];
            s.value = r.OptFloat("value", 1.0f, 0.0f, 100.0f);
            break;
        case StepType::INVENTORY_CHANGE:
            s.item = engine::DataReader::Number(r.Ref("item", ItemCatalogue::kType));
            s.count = r.Int("count");
            // -1 stands for no exchange. MakeStep tests for 0 or more, so an item numbered 0 can
            // still be exchanged.
            s.exchangeWith = r.Has("exchangeWith")
                                 ? engine::DataReader::Number(r.Ref("exchangeWith", ItemCatalogue::kType))
                                 : -1;
            s.exchangeCount = r.OptInt("exchangeCount", 0, 0);
            s.temporary = r.OptBool("temporary", false);
            break;
        case StepType::PREFERENCE:
            s.name = r.String("key");
            // The field that is present decides the type: 1 for int, 2 for float, 0 for string.
            // The numbers are cast to SetPreferenceEvent::PreferenceType, so they must match it.
            // With neither "int" nor "float", "string" is required.
            if (r.Has("int")) {
                s.preferenceType = 1;
                s.intValue = r.Int("int");
            } else if (r.Has("float")) {
                s.preferenceType = 2;
                s.value = r.Float("float");
            } else {
                s.preferenceType = 0;
                s.stringValue = r.String("string");
            }
            break;
        case StepType::CALL:
            s.name = kCalls[static_cast<std::size_t>(r.Enum("call", kCalls))];
            break;
        case StepType::BOSS_SPLASH:
            // Kept as plain text instead of a reference, because Link looks the fighter up itself,
            // and only when fighter records are registered.
            s.name = r.String("boss");
            break;
        default:
            break;
    }
    return s;
}

// Lets a record leave out a list of steps: a missing key means no steps, not an error.
std::vector<std::string> OptNames(const engine::DataReader& r, std::string_view key) {
    return r.Has(key) ? r.StringList(key) : std::vector<std::string>{};
}

// Fills the structs without resolving step or anchor names; Link does that once the block is
// complete.
Data Parse(engine::DataReader& r) {
    r.OnlyFields(
        {"id", "steps", "activators", "dialogues", "sceneStartDialogues", "stageEndDialogues", "anchors"});
    Data d;
    d.id = r.RecordId();
    for (const engine::DataReader& s : r.OptList("steps")) d.steps.push_back(ReadStep(s));
    for (const engine::DataReader& a : r.OptList("activators")) {
        a.OnlyFields(
            {"id", "kind", "area", "attack", "onStart", "onEnable", "onEnter", "onExit", "tags", "steps"});
        Data::ActivatorRecord record;
        record.id = a.String("id");
        record.kind = static_cast<Data::ActivatorKind>(a.Enum("kind", kActivatorKinds));
        if (a.Has("area")) {
            const std::vector<float> at = a.FloatList("area", 2);
            // Numbers are read as floats and cut to integers after the check, so [1, 2] gives
            // section 1, area 2. A bad pair such as [0, 3] is reported and leaves section at 0,
            // which elsewhere means the tutorial's own object.
            if (at.size() == 2 && at[0] >= 1 && at[1] >= 1) {
                record.section = static_cast<int>(at[0]);
                record.area = static_cast<int>(at[1]);
            } else {
                a.Error("area", "must be [section, area], each counted from 1");
            }
        }
        // Read for any kind of activator, but used only by the attack kind. The default, 0, is
        // BASIC.
        record.attack = a.OptEnum("attack", kAttackNames, 0);
        record.onStart = OptNames(a, "onStart");
        record.onEnable = OptNames(a, "onEnable");
        record.steps = OptNames(a, "steps");
        record.onEnter = OptNames(a, "onEnter");
        record.onExit = OptNames(a, "onExit");
        // Without the key the record keeps its default tag, "Player".
        if (a.Has("tags")) record.tags = a.StringList("tags", 1);
        if ((!record.onEnter.empty() || !record.onExit.empty()) && record.section == 0)
            a.Error("onEnter", "needs an area: only a stage's area has a trigger to enter");
        d.activators.push_back(record);
    }
    for (const engine::DataReader& u : r.OptList("dialogues")) {
        u.OnlyFields({"dialogue", "onStart", "onEnd", "onSkip"});
        d.dialogues.push_back({u.Ref("dialogue", DialogueSystem::DialogueData::kType).id,
                               OptNames(u, "onStart"), OptNames(u, "onEnd"), OptNames(u, "onSkip")});
    }
    // Both lists have the same shape, so one loop reads them. Each pair holds a pointer to the
    // list inside d, and the entries go directly into the result.
    for (auto [key, list] : {std::pair{"sceneStartDialogues", &d.sceneStartDialogues},
                             std::pair{"stageEndDialogues", &d.stageEndDialogues}})
        for (const engine::DataReader& c : r.OptList(key)) {
            c.OnlyFields({"dialogue", "conditions"});
            list->push_back({c.Ref("dialogue", DialogueSystem::DialogueData::kType).id, ReadConditions(c)});
        }
    for (const engine::DataReader& a : r.OptList("anchors")) {
        a.OnlyFields({"id", "kind", "target", "delay", "clearEvents", "arrow", "free", "onClick"});
        Data::AnchorRecord record;
        record.id = a.String("id");
        record.kind = static_cast<Data::AnchorKind>(a.Enum("kind", kAnchorKinds));
        // A play anchor has no target; the other two kinds must name theirs.
        if (record.kind != Data::AnchorKind::PLAY) record.target = a.String("target");
        record.delay = a.OptFloat("delay", 0.0f, 0.0f, 30.0f);
        record.clearEvents = a.OptBool("clearEvents", false);
        record.arrow = a.OptBool("arrow", true);
        record.isFree = a.OptBool("free", false);
        record.onClick = OptNames(a, "onClick");
        d.anchors.push_back(record);
    }
    return d;
}

// Every name a block uses must be one of its own steps or anchors.
void Link(Data& d, engine::DataLinkContext& ctx) {
    // Step ids must be unique because the Builder keys its map by id: a second step of the same
    // name would replace the first there, and lists naming it would reach only the later one.
    std::set<std::string> steps, anchors;
    for (const Data::Step& s : d.steps)
        if (!steps.insert(s.id).second) ctx.Error("steps", "two steps are named \"" + s.id + "\"");
    for (const Data::AnchorRecord& a : d.anchors) anchors.insert(a.id);
    // The second argument is the path shown in the error, for example "activators.area
    // 2.onEnable", so the author of the data can find the list.
    auto check = [&](const std::vector<std::string>& names, const std::string& where) {
        for (const std::string& n : names)
            if (!steps.count(n)) ctx.Error(where, "names no step \"" + n + "\" of this tutorial");
    };
    for (const Data::Step& s : d.steps) {
        check(s.steps, "steps." + s.id + ".steps");
        // For a spotlight, name holds the anchor's id. The Builder looks it up with operator[],
        // which gives null for an unknown id, and the step would then do nothing when it runs.
        if (s.type == StepType::SPOTLIGHT && !anchors.count(s.name))
            ctx.Error("steps." + s.id + ".anchor", "names no anchor \"" + s.name + "\" of this tutorial");
        // Checked only when the registry knows the fighter type; otherwise each boss name would be
        // reported as unknown. Whether such an enemy stands in the scene is found out later, in
        // MakeStep.
        if (s.type == StepType::BOSS_SPLASH && ctx.registry().IsRegistered(FighterData::kType) &&
            !ctx.registry().Contains(FighterData::kType, s.name))
            ctx.Error("steps." + s.id + ".boss", "names no fighter \"" + s.name + "\"");
    }
    for (const Data::ActivatorRecord& a : d.activators) {
        check(a.onStart, "activators." + a.id + ".onStart");
        check(a.onEnable, "activators." + a.id + ".onEnable");
        check(a.steps, "activators." + a.id + ".steps");
        check(a.onEnter, "activators." + a.id + ".onEnter");
        check(a.onExit, "activators." + a.id + ".onExit");
    }
    for (const Data::DialogueUse& u : d.dialogues) {
        check(u.onStart, "dialogues." + u.dialogue + ".onStart");
        check(u.onEnd, "dialogues." + u.dialogue + ".onEnd");
        check(u.onSkip, "dialogues." + u.dialogue + ".onSkip");
    }
    for (const Data::AnchorRecord& a : d.anchors) check(a.onClick, "anchors." + a.id + ".onClick");
}

using DialogueSystem::Dialogue;
using DialogueSystem::DialogueData;

// The scene's objects of one tutorial block, made in order: steps, then what refers to them.
class Builder {
public:
    // Both arguments are kept as references and the Builder is gone once the build ends. Closures
    // made here must therefore capture copies, as the present ones do, and not this, data_ or
    // hooks_.
    Builder(const Data& data, const TutorialSceneHooks& hooks) : data_(data), hooks_(hooks) {}

    // Anchors and steps refer to each other, so each is handled twice. Anchors come first because
    // a spotlight step captures its anchor when made. All steps exist before Wire runs, since a
    // group may list a later step. Only then can dialogues, anchor clicks, the manager and the
    // activators be given their steps or dialogues.
    void Build() {
        root_ = engine::GameObject::Create("Tutorial");
        for (const Data::AnchorRecord& a : data_.anchors) MakeAnchor(a);
        for (const Data::Step& s : data_.steps) steps_[s.id] = MakeStep(s);
        for (const Data::Step& s : data_.steps) Wire(s);
        for (const Data::DialogueUse& u : data_.dialogues) AttachEvents(u);
        for (const Data::AnchorRecord& a : data_.anchors) WireAnchor(a);
        MakeManager();
        for (const Data::ActivatorRecord& a : data_.activators) MakeActivator(a);
    }

private:
    // Keeps the order of the names, and a name listed twice appears twice. Unknown names are left
    // out without a message, as Link has already reported them. Call it only after all steps are
    // made, or the missing ones drop out the same way.
    Steps Named(const std::vector<std::string>& names) {
        Steps out;
        for (const std::string& n : names)
            if (auto it = steps_.find(n); it != steps_.end()) out.emplace_back(it->second);
        return out;
    }

    // Puts the object under the tutorial's root, which Build has to create first.
    engine::GameObject* Child(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root_->transform(), false);
        return go;
    }

    // Makes a dialogue the first time its id is asked for and returns the same component
    // afterwards, so steps, events and the manager share one object for each id. The result is
    // null for an empty id or an unknown record, and callers must allow for that.
    Dialogue* DialogueOf(const std::string& id) {
        if (id.empty()) return nullptr;
        if (auto it = dialogues_.find(id); it != dialogues_.end()) return it->second;
        const auto* record = engine::DataRegistry::Main().Find<DialogueData>(DialogueData::kType, id);
        if (!record) return nullptr;
        auto* dialogue = Child("Dialogue " + id)->AddComponent<Dialogue>();
        dialogue->data = record;
        // Stored before next and skip are followed, so that a loop of dialogues ends. If A's next
        // is B and B's next is A, the call for B finds A in the map; stored later, the two would
        // call each other without end.
        dialogues_[id] = dialogue;
        dialogue->nextDialogue = DialogueOf(record->next);
        dialogue->skipDialogue = DialogueOf(record->skip);
        return dialogue;
    }

    // Gives a step its own child object, named after its id, and copies the conditions that all
    // step types share.
    template <class T>
    T* Add(const Data::Step& s) {
        T* step = Child(s.id)->AddComponent<T>();
        step->conditions = s.conditions;
        step->difficultyConditions = s.difficultyConditions;
        return step;
    }

    // Creates the component for one step and unpacks the general fields as ReadStep packed them.
    // Lists of other steps stay empty here, because the steps they name may not exist yet; Wire
    // fills them.
    Event* MakeStep(const Data::Step& s) {
        switch (s.type) {
            case StepType::VARIABLE_CHANGE: {
                auto* step = Add<VariableChangeEvent>(s);
                step->changes = s.changes;
                return step;
            }
            case StepType::CONTROLLER: {
                auto* step = Add<CharacterControllerEvent>(s);
                step->setHasControl = s.flag;
                step->targetAllEnemies = s.allEnemies;
                return step;
            }
            case StepType::MOVE_UNLOCK: {
                auto* step = Add<MoveUnlockEvent>(s);
                for (std::size_t i = 0; i < kMoveNames.size(); ++i)
                    if (kMoveNames[i] == s.name) step->moveName = static_cast<UnlockablePlayerMovesName>(i);
                step->unlock = s.flag;
                return step;
            }
            case StepType::READY_BURST:
                return Add<ReadyBurstEvent>(s);
            case StepType::INVENTORY_SAVE:
                return Add<InventorySaveEvent>(s);
            case StepType::AUTOLOOT_FEATURE:
                return Add<AutolootFeatureUnlockEvent>(s);
            case StepType::DAILY_QUEST_FEATURE:
                return Add<DailyQuestFeatureUnlockEvent>(s);
            case StepType::AUTOLOOT_ITEMS:
                return Add<AutoLootItemUnlockEvent>(s);
            case StepType::SHOW_BURST_BUTTON: {
                auto* step = Add<ShowBurstButtonEvent>(s);
                step->show = s.flag;
                return step;
            }
            case StepType::EVENT_SYSTEM: {
                auto* step = Add<SetEventSystemControl>(s);
                step->hasControl = s.flag;
                return step;
            }
            case StepType::STAGE_TIMER: {
                auto* step = Add<StageTimerEvent>(s);
                step->toPause = s.flag;
                return step;
            }
            case StepType::SHOW_DIALOGUE: {
                auto* step = Add<ShowDialogueEvent>(s);
                // The first step to name a dialogue also creates it, together with the dialogues
                // its next and skip lead to.
                step->dialogue = DialogueOf(s.name);
                step->delay = s.delay;
                return step;
            }
            case StepType::HIDE_DIALOGUE: {
                auto* step = Add<HideDialogueEvent>(s);
                step->delay = s.delay;
                return step;
            }
            case StepType::GROUP:
                return Add<GroupActivateEvent>(s);
            case StepType::REWARD_CLAIM:
                return Add<RewardClaimEvent>(s);
            case StepType::BURST_LISTENER:
                return Add<OnBurstEventListener>(s);
            case StepType::VITAL_LISTENER: {
                auto* step = Add<VitalListenerEvent>(s);
                step->usesPlayer = s.flag;
                step->minVitalRate = s.min;
                step->maxVitalRate = s.max;
                return step;
            }
            case StepType::TIME_CONTROL: {
                auto* step = Add<TimeControlEvent>(s);
                for (std::size_t i = 0; i < kTimeModes.size(); ++i)
                    if (kTimeModes[i] == s.name)
                        step->type = static_cast<TimeControlEvent::TimeControlType>(i);
                step->value = s.value;
                return step;
            }
            case StepType::INVENTORY_CHANGE: {
                auto* step = Add<InventoryItemChangeEvent>(s);
                step->item = ItemOf(s.item);
                step->count = s.count;
                // An exchange is chosen by the item alone: with exchangeWith at -1 the change is a
                // plain ADD, whatever exchangeCount says.
                step->changeType = s.exchangeWith >= 0 ? InventoryItemChangeEvent::ChangeType::ECHANGE
                                                       : InventoryItemChangeEvent::ChangeType::ADD;
                step->exchangeWith = s.exchangeWith >= 0 ? ItemOf(s.exchangeWith) : nullptr;
                step->exchangeCount = s.exchangeCount;
                step->isTemporary = s.temporary;
                return step;
            }
            case StepType::PREFERENCE: {
                auto* step = Add<SetPreferenceEvent>(s);
                step->key = s.name;
                step->type = static_cast<SetPreferenceEvent::PreferenceType>(s.preferenceType);
                step->iValue = s.intValue;
                step->fValue = s.value;
                step->sValue = s.stringValue;
                return step;
            }
            case StepType::SPOTLIGHT: {
                auto* step = Add<FunctionCallEvent>(s);
                // Needs MakeAnchor to have run. The closure keeps its own reference and tests it
                // when the step runs, not when it is made.
                engine::Ref<UIInstantiator> anchor = anchors_[s.name];
                const bool show = s.flag;
                step->myEvent.push_back([anchor, show] {
                    if (!anchor) return;
                    if (show)
                        anchor->Invoke("Instantiate", anchor->delay);
                    else
                        anchor->DestroyInstance();
                });
                return step;
            }
            case StepType::BOSS_SPLASH: {
                auto* step = Add<BossSplashEvent>(s);
                // The scan goes on after a match, so if two enemies fit the name, the last one
                // found is the boss. The enemies must already be in the scene when the tutorial is
                // built.
                for (Enemy* enemy : engine::Object::FindObjectsOfType<Enemy>(true))
                    if (IsBuiltFrom(enemy->gameObject()->name(), s.name)) step->boss = enemy;
                // Without a boss the step is still returned, so lists that name it keep their
                // entry.
                if (!step->boss)
                    engine::Log::Warning("Tutorial: " + data_.id + " has no enemy \"" + s.name +
                                         "\" for step \"" + s.id + "\"");
                return step;
            }
            case StepType::CAN_CAP_UP:
                return Add<CanCapUpActivator>(s);
            case StepType::CALL: {
                auto* step = Add<FunctionCallEvent>(s);
                if (s.name == "FreePetLevelUp")
                    step->myEvent.push_back([] {
                        // The pet the profile shows levels up without its price.
                        if (PetMenu* pets = PetMenu::instance.get(); pets && pets->petProfile)
                            pets->petProfile->LevelUp(true);
                    });
                else
                    step->myEvent.push_back([] {
                        // The manager is looked up when the step runs, so it may be created after
                        // the tutorial is built. Without one the step does nothing.
                        if (DailyQuestManager* quests = DailyQuestManager::instance.get())
                            quests->SetTutorialQuests();
                    });
                return step;
            }
        }
        // Reached only if type holds a value outside StepType, since each enumerator has a case
        // that returns.
        return Add<Event>(s);
    }

    // The second pass over the steps: with all of them in the map, a list can name steps that come
    // before or after its owner. The casts pick the member that holds the list for each type. A
    // new step type that runs other steps needs a line here, or its list is dropped silently.
    void Wire(const Data::Step& s) {
        Event* step = steps_[s.id];
        const Steps list = Named(s.steps);
        if (auto* g = dynamic_cast<GroupActivateEvent*>(step)) g->events = list;
        if (auto* c = dynamic_cast<RewardClaimEvent*>(step)) c->events = list;
        if (auto* b = dynamic_cast<OnBurstEventListener*>(step)) b->onBurstEvents = list;
        if (auto* v = dynamic_cast<VitalListenerEvent*>(step)) v->events = list;
        if (auto* b = dynamic_cast<BossSplashEvent*>(step)) b->events = list;
        if (auto* c = dynamic_cast<CanCapUpActivator*>(step)) c->events = list;
    }

    // Adds one event component for the start list and one for the end list, on the dialogue's own
    // object; an empty list adds none. If a dialogue is used twice in a block, the start and end
    // events add up, but the later skip list replaces the earlier one.
    void AttachEvents(const Data::DialogueUse& u) {
        Dialogue* dialogue = DialogueOf(u.dialogue);
        if (!dialogue) return;
        dialogue->isMultiEvent = true;
        for (auto [names, start] : {std::pair{&u.onStart, true}, std::pair{&u.onEnd, false}}) {
            if (names->empty()) continue;
            auto* e = dialogue->gameObject()->AddComponent<DialogueSystem::ActivatorDialogueEvent>();
            e->isStartDialogueEvent = start;
            e->events = Named(*names);
            dialogue->multipleEvents.emplace_back(e);
        }
        dialogue->onSkipEvents = Named(u.onSkip);
    }

    // Makes the component for the anchor's kind and then sets the fields the kinds share. What a
    // click does is left to WireAnchor, as no steps exist at this point.
    void MakeAnchor(const Data::AnchorRecord& a) {
        engine::GameObject* go = Child("Anchor " + a.id);
        // Each case must set this, because the lines after the switch use it without a test. A new
        // anchor kind needs its own case.
        UIInstantiator* anchor = nullptr;
        switch (a.kind) {
            case Data::AnchorKind::NAMED: {
                auto* named = go->AddComponent<NamedUIInstantiator>();
                named->targetName = a.target;
                anchor = named;
                break;
            }
            case Data::AnchorKind::QUICK_LOOT: {
                auto* loot = go->AddComponent<QuickLootButtonUIInstantiator>();
                loot->stageTileName = a.target;
                anchor = loot;
                break;
            }
            case Data::AnchorKind::PLAY: {
                auto* play = go->AddComponent<PlayButtonUIInstantiator>();
                play->isFree = a.isFree;
                anchor = play;
                break;
            }
        }
        anchor->targetUIType = TargetUIType::DYNAMIC_UIs;
        anchor->autoInstantiate = false;  // a spotlight step makes the copy
        anchor->delay = a.delay;
        anchor->clearEvents = a.clearEvents;
        anchor->optionalParent = hooks_.spotlightParent;
        // Without an arrow the field keeps the component's own default.
        if (a.arrow) anchor->optionalArrow = hooks_.arrow;
        anchors_[a.id] = anchor;
    }

    // Kept apart from MakeAnchor because the two sides need each other: steps look up anchors when
    // made, and the click list needs finished steps.
    void WireAnchor(const Data::AnchorRecord& a) {
        engine::Ref<UIInstantiator> anchor = anchors_[a.id];
        const Steps onClick = Named(a.onClick);
        // The copy goes with its click (the live control's own action ran already), and the
        // listed steps run on.
        anchor->buttonFunctions.push_back([anchor, onClick] {
            // The old copy is removed before the steps run, so a listed step that shows this same
            // anchor again is not undone by the removal.
            if (anchor) anchor->DestroyInstance();
            TryAll(onClick);
        });
    }

    // Does nothing when the block has neither list. Otherwise it uses a manager already in the
    // scene, the last one found if there are several, and creates one only if there is none.
    // Entries are appended, so those a scene's manager already has remain.
    void MakeManager() {
        if (data_.sceneStartDialogues.empty() && data_.stageEndDialogues.empty()) return;
        DialogueManager* manager = nullptr;
        for (DialogueManager* m : engine::Object::FindObjectsOfType<DialogueManager>(true)) manager = m;
        if (!manager) manager = Child("Dialogue Manager")->AddComponent<DialogueManager>();
        auto fill = [&](const std::vector<Data::ConditionalDialogueRecord>& records,
                        std::vector<DialogueSystem::ConditionalDialogue>& out) {
            for (const Data::ConditionalDialogueRecord& record : records) {
                DialogueSystem::ConditionalDialogue entry;
                entry.dialogue = DialogueOf(record.dialogue);
                // The condition is set only when the record lists some; otherwise the entry keeps
                // its default.
                if (!record.conditions.empty()) {
                    auto state = std::make_shared<ConditionState>();
                    state->conditions = record.conditions;
                    entry.condition = state;
                }
                out.push_back(entry);
            }
        };
        fill(data_.sceneStartDialogues, manager->sceneStartDialogues);
        fill(data_.stageEndDialogues, manager->stageEndDialogues);
    }

    // Finds an area by object names: [1, 2] looks for an object called exactly "Section 1" and for
    // "Area 2" under it. The stage must be built first and keep to these names. The result is null
    // if nothing fits.
    engine::GameObject* AreaObject(int section, int area) {
        for (Section* s : engine::Object::FindObjectsOfType<Section>(true)) {
            if (s->gameObject()->name() != "Section " + std::to_string(section)) continue;
            if (engine::Transform* t = s->transform()->Find("Area " + std::to_string(area)))
                return t->gameObject();
        }
        return nullptr;
    }

    // With a section the component goes on the stage's own area object, whose trigger the enter
    // and exit lists depend on. If that area is missing, the activator is skipped with a warning
    // and the rest of the tutorial is still built.
    void MakeActivator(const Data::ActivatorRecord& a) {
        engine::GameObject* host = nullptr;
        if (a.section > 0) {
            host = AreaObject(a.section, a.area);
            if (!host) {
                engine::Log::Warning("Tutorial: " + data_.id + " has no area " + std::to_string(a.section) +
                                     "-" + std::to_string(a.area) + " for activator \"" + a.id + "\"");
                return;
            }
        } else {
            host = Child("Activator " + a.id);
        }
        Activator* activator = nullptr;
        // Each kind keeps its steps in a different member, so they are set inside the cases; a
        // start activator has no use for them. Each case must set activator, as the lines below
        // use it without a test.
        switch (a.kind) {
            case Data::ActivatorKind::START:
                activator = host->AddComponent<Activator>();
                break;
            case Data::ActivatorKind::CLICK:
                activator = host->AddComponent<ClickEventActivator>();
                static_cast<ClickEventActivator*>(activator)->clickEvents = Named(a.steps);
                break;
            case Data::ActivatorKind::ATTACK: {
                auto* attack = host->AddComponent<OnAttackEventActivator>();
                attack->type = static_cast<OnAttackEventActivator::AttackType>(a.attack);
                attack->onEvent = Named(a.steps);
                activator = attack;
                break;
            }
            case Data::ActivatorKind::STAGE_COMPLETE:
                activator = host->AddComponent<StageCompleteActivator>();
                static_cast<StageCompleteActivator*>(activator)->events = Named(a.steps);
                break;
        }
        activator->onStartEvents = Named(a.onStart);
        activator->onEnableEvents = Named(a.onEnable);
        // Enter and exit share one list of tags, so they cannot react to different objects.
        activator->onTriggerEnter2DEvent = {a.tags, Named(a.onEnter)};
        activator->onTriggerExit2DEvent = {a.tags, Named(a.onExit)};
    }

    const Data& data_;
    const TutorialSceneHooks& hooks_;
    engine::GameObject* root_ = nullptr;
    // Lookup tables for the build only: they go with the Builder, while the objects stay in the
    // scene. Build fills the steps and anchors in whole passes, but dialogues are added as
    // DialogueOf is asked for them.
    std::map<std::string, Event*> steps_;
    std::map<std::string, Dialogue*> dialogues_;
    std::map<std::string, UIInstantiator*> anchors_;
};

}  // namespace

// Accepts the exact name, or the name, one space and digits only. For the fighter "wolf", "wolf
// 12" passes: the character at 4 is a space and nothing but digits follows from 5. "wolf_big 2"
// fails at position 4, and "wolf 1b" fails on the b.
bool IsBuiltFrom(const std::string& objectName, const std::string& fighter) {
    if (objectName == fighter) return true;
    // The length test demands at least one character after the space, so "wolf " is refused, and
    // it also keeps the index at fighter.size() inside the string.
    if (objectName.size() <= fighter.size() + 1 || objectName.compare(0, fighter.size(), fighter) != 0 ||
        objectName[fighter.size()] != ' ')
        return false;
    return objectName.find_first_not_of("0123456789", fighter.size() + 1) == std::string::npos;
}

// Hands Parse and Link to the registry as callbacks. Find looks under the same kType, so this has
// to be called before records can be found.
void TutorialScriptData::Register(engine::DataRegistry& registry) {
    registry.RegisterType<Data>(kType, "tutorial", "tutorial", Parse, Link);
}

// A record's id is the scene's name, so the match must be exact; a scene without a tutorial gives
// null.
const TutorialScriptData* TutorialScriptData::Find(const std::string& sceneName) {
    return engine::DataRegistry::Main().Find<Data>(kType, sceneName);
}

// Call this once the stage, its enemies and the inventory exist, because the build searches for
// them on the spot. Each call creates a new set of objects without looking for an earlier one.
// True means a record was found and built, even if an activator or a boss was missing and only a
// warning was logged.
bool BuildTutorial(const std::string& sceneName, const TutorialSceneHooks& hooks) {
    const Data* data = TutorialScriptData::Find(sceneName);
    if (!data) return false;
    Builder(*data, hooks).Build();
    return true;
}

}  // namespace Tutorial
