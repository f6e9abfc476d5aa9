// The per-file checks: scenes and templates are built into a scene of the world that is never
// marked loaded, so every component exists (and references can be resolved against the real
// objects) while no component hook runs; data assets are read into a fresh object of their type.
// Unlike the game's loader, which stops at the first error, every problem is reported.
#include "tools/lint/LintInternal.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/DataJson.h"
#include "game/puzzles/PuzzleBase.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/puzzles/RecordTypeReference.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <set>
#include <string_view>

namespace Trovask::Vorn::Lint {
namespace {

using Engine::FieldContext;
using Engine::PathScope;

// At the root the path is empty and the member stands alone: "name", not ".name".
std::string Join(const std::string& path, std::string_view member)
{
    return path.empty() ? std::string(member) : path + "." + std::string(member);
}
std::string Join(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// A component together with its place in the JSON, so that a check on the built objects can still
// report where the component was authored. The pointer does not own the component.
struct PlacedComponent {
    Engine::Component* component = nullptr;
    std::string path;
};

// Builds one file's objects and collects their problems. The order of calls matters: building
// fills the lists of references and placed components, ResolveReferences then needs the complete
// tree, and CheckPuzzles needs the parent links and active flags. A part that cannot be used is
// reported and skipped, and its siblings are still checked.
class ObjectChecker {
public:
    ObjectChecker(const std::string& file, Collected& collected, Report& report)
        : file(file), collected(collected), report(report)
    {
    }

    // Reports members outside the list; true when there were none.
    bool CheckMembers(const Json& json, std::initializer_list<std::string_view> allowed, const std::string& path,
                      std::string_view what)
    {
        bool clean = true;
        for (const auto& item : json.items()) {
            bool known = false;
            for (std::string_view name : allowed) {
                known = known || item.key() == name;
            }
            if (!known) {
                report.Add(file, Join(path, item.key()), "unknown member '" + item.key() + "' of " + std::string(what));
                clean = false;
            }
        }
        return clean;
    }

    // Reads an optional member with the field codecs, reporting a wrong value.
    template <typename T>
    void ReadMember(const Json& json, std::string_view name, T& out, const std::string& path)
    {
        // An absent member is no error: the caller's value stays as it was, so whatever it was
        // initialised with acts as the default.
        auto it = json.find(name);
        if (it == json.end()) {
            return;
        }
        // The context carries file and path, so the codec's error is already a full report line
        // and goes through AddLine.
        FieldContext c = Context(Join(path, name));
        if (!Engine::DataDetail::ReadValue(Engine::ToDataValue(*it), out, c)) {
            report.AddLine(c.error);
        }
    }

    // Reads one authored field of a registered type; the references it holds are kept.
    void ReadField(const Engine::TypeInfo& info, void* object, const std::string& name, const Json& value,
                   const std::string& path)
    {
        // The registered type decides which fields exist, so a misspelt field is reported here
        // instead of being ignored.
        const Engine::FieldInfo* field = info.FindField(name);
        if (field == nullptr) {
            report.Add(file, path, "unknown field '" + name + "' of " + info.name);
            return;
        }
        FieldContext c = Context(path);
        bool ok = false;
        // A codec that throws is turned into an ordinary failure of this one field, so the fields
        // after it are still checked.
        try {
            ok = field->read(object, Engine::ToDataValue(value), c);
        } catch (const std::exception& e) {
            c.Fail(std::string("cannot read the field: ") + e.what());
        }
        if (!ok) {
            // A reader may return false without setting an error; the fallback line keeps such a
            // failure from being reported as an empty line.
            report.AddLine(c.error.empty() ? file + ": " + path + ": cannot read the field" : c.error);
            return;
        }
        // References cannot be resolved yet, because the object they name may come later in the
        // file. They wait in the checker until ResolveReferences.
        for (auto& reference : c.references) {
            references.push_back(std::move(reference));
        }
        // Keys are taken from the raw JSON value, and only after the field was read successfully,
        // so a value of the wrong type is reported once and adds no keys.
        CollectFieldKeys(info.name, name, value, file, path, collected);
        // An empty record type passes here; CheckPuzzles reports it where it matters, on a puzzle
        // that is within reach of its manager.
        if (name == "interactionElementType" && value.is_string() && !value.get<std::string>().empty() &&
            !ResolveRecordType(value.get<std::string>())) {
            report.Add(file, path, "unknown record type '" + value.get<std::string>() + "'");
        }
    }

    void ReadFields(const Engine::TypeInfo& info, void* object, const Json& json, const std::string& path)
    {
        if (!json.is_object()) {
            report.Add(file, path, "expected an object of fields");
            return;
        }
        // Only authored fields are visited. A field left out keeps the value the object was
        // created with.
        for (const auto& item : json.items()) {
            ReadField(info, object, item.key(), item.value(), Join(path, item.key()));
        }
    }

    void BuildComponent(const Json& json, Engine::SceneObject& object, const std::string& path)
    {
        if (!json.is_object()) {
            report.Add(file, path, "expected a component object");
            return;
        }
        // The result is not needed: an unknown member is reported, and the component is built all
        // the same so that its other problems show too.
        CheckMembers(json, {"type", "enabled", "fields"}, path, "a component");
        auto typeIt = json.find("type");
        if (typeIt == json.end() || !typeIt->is_string()) {
            report.Add(file, path, "a component needs a \"type\" string");
            return;
        }
        const std::string type = typeIt->get<std::string>();
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
        // The registry holds components and data assets under one set of names, so finding the
        // name is not enough; the message tells the two mistakes apart.
        if (info == nullptr || info->kind != Engine::TypeKind::Component) {
            report.Add(file, Join(path, "type"),
                       info == nullptr ? "unknown component type '" + type + "'"
                                       : "'" + type + "' is a data-asset type, not a component");
            return;
        }
        // Read so that a value of the wrong type is reported.
        bool enabled = true;
        ReadMember(json, "enabled", enabled, path);
        // The component is attached and recorded before its fields are read. A bad field therefore
        // does not hide it from references or from CheckPuzzles.
        Engine::Component& component = object.AdoptComponent(Engine::TypeRegistry::Create(type));
        placed.push_back({&component, path});
        if (auto fields = json.find("fields"); fields != json.end()) {
            // The field readers work on an untyped pointer to the registered type; fromComponent
            // supplies that pointer from the component base.
            ReadFields(*info, info->fromComponent(component), *fields, Join(path, "fields"));
        }
    }

    // Builds the object and its subtree; nullptr when it could not even be made.
    Engine::SceneObject* BuildObject(const Json& json, Engine::Scene& scene, Engine::SceneObject* parent,
                                     const std::string& path, int depth)
    {
        if (!json.is_object()) {
            report.Add(file, path, "expected an object");
            return nullptr;
        }
        CheckMembers(json, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, path,
                     "an object");
        auto nameIt = json.find("name");
        // Names are the segments of reference paths, so a '/' inside one would be taken for a
        // separator. Without a usable name no object is made, and its components and children are
        // not looked at.
        if (nameIt == json.end() || !nameIt->is_string() || nameIt->get<std::string>().empty() ||
            nameIt->get<std::string>().find_first_of("/#") != std::string::npos) {
            report.Add(file, Join(path, "name"), "an object needs a non-empty name without '/' or '#'");
            return nullptr;
        }
        Engine::SceneObject& object = scene.CreateObject(nameIt->get<std::string>(), parent);
        std::string tag = object.Tag();
        bool active = true;
        // The transform is read in place through this reference, so an absent position, rotation
        // or scale keeps the new object's own value.
        Engine::Transform& t = object.GetTransform();
        ReadMember(json, "tag", tag, path);
        ReadMember(json, "active", active, path);
        ReadMember(json, "position", t.localPosition, path);
        ReadMember(json, "rotation", t.localRotation, path);
        ReadMember(json, "scale", t.localScale, path);
        // The flag has to reach the built object, since CheckPuzzles looks for inactive objects
        // between a puzzle and its manager.
        object.SetActive(active);
        if (auto list = json.find("components"); list != json.end()) {
            if (!list->is_array()) {
                report.Add(file, Join(path, "components"), "expected an array of components");
            } else {
                for (size_t i = 0; i < list->size(); ++i) {
                    BuildComponent((*list)[i], object, Join(Join(path, "components"), i));
                }
            }
        }
        // Children are built after the object itself because they need it as their parent. Each
        // level down adds one to the depth that BuildObjects limits.
        if (auto list = json.find("children"); list != json.end()) {
            BuildObjects(*list, scene, &object, Join(path, "children"), depth + 1);
        }
        return &object;
    }

    // A list of sibling objects; two siblings of one name make paths to the second unreachable.
    void BuildObjects(const Json& list, Engine::Scene& scene, Engine::SceneObject* parent, const std::string& path,
                      int depth)
    {
        if (!list.is_array()) {
            report.Add(file, path, "expected an array of objects");
            return;
        }
        // Bounds the mutual recursion with BuildObject. Top-level lists have depth 0, so lists at
        // depths 0 to 39 are built and a non-empty one at 40 is refused; an empty list there is
        // harmless and passes.
        if (!list.empty() && depth >= MaxObjectDepth) {
            report.Add(file, path, "objects nested deeper than " + std::to_string(MaxObjectDepth) + " levels");
            return;
        }
        std::set<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            Engine::SceneObject* object = BuildObject(list[i], scene, parent, Join(path, i), depth);
            // Objects that could not be made are left out of the comparison. A duplicate is
            // reported but stays in the tree, so its own content has been checked as well.
            if (object != nullptr && !names.insert(object->Name()).second) {
                report.Add(file, Join(Join(path, i), "name"),
                           "duplicate object name '" + object->Name() + "' among its siblings");
            }
        }
    }

    // The lookup is passed in because paths mean different things to the callers: from the scene's
    // roots, from a template's root, or nothing at all in a data asset.
    void ResolveReferences(const std::function<Engine::SceneObject*(std::string_view)>& find)
    {
        for (Engine::PendingReference& reference : references) {
            Engine::SceneObject* object = find(reference.objectPath);
            std::string problem;
            if (object == nullptr) {
                // On success assign has stored the target and the loop moves on. Otherwise the
                // problem text comes from the failed lookup or from assign, and is reported at the
                // JSON path of the field holding the reference.
                problem = "no object at path '" + reference.objectPath + "'";
            } else if (reference.assign(*object, reference.componentType, problem)) {
                continue;
            }
            report.AddLine(file + ": " + reference.jsonPath + ": " + problem);
        }
        references.clear();
    }

    // Puzzles are found by the manager on its object and its active descendants.
    void CheckPuzzles()
    {
        for (const PlacedComponent& entry : placed) {
            auto* puzzle = dynamic_cast<PuzzleBase*>(entry.component);
            if (puzzle == nullptr) {
                continue;
            }
            // A puzzle is identified by the name of its object, not by an authored id.
            const std::string id = puzzle->Object().Name();
            std::string inactive;
            Engine::SceneObject* manager = nullptr;
            // Climbs from the puzzle's object to the nearest one with a manager. The manager's own
            // object still goes through the active test, but objects above it do not: with Room
            // inactive and Room/Manager/Box all active below, a puzzle on Box passes. The inactive
            // object kept is the one closest to the puzzle.
            for (Engine::SceneObject* at = &puzzle->Object(); at != nullptr && manager == nullptr; at = at->Parent()) {
                if (at->GetComponent<PuzzleManager>() != nullptr) {
                    manager = at;
                }
                if (!at->ActiveSelf() && inactive.empty()) {
                    inactive = at->Path();
                }
            }
            if (manager == nullptr) {
                report.Add(file, entry.path, "puzzle '" + id + "' is not on or below a puzzle manager: it is never reached");
                continue;
            }
            if (!inactive.empty()) {
                report.Add(file, entry.path,
                           "puzzle '" + id + "' is below the inactive object '" + inactive + "': it is never reached");
                continue;
            }
            // Applies to Puzzle and types derived from it; other kinds of PuzzleBase have no such
            // requirement here. The puzzle is still collected afterwards, because it exists and
            // can be reached.
            if (auto* watching = dynamic_cast<Puzzle*>(puzzle); watching != nullptr && watching->interactionElementType.empty()) {
                report.Add(file, entry.path, "puzzle '" + id + "' watches no record type: it can never be solved");
            }
            collected.puzzles.push_back({file, entry.path, id});
        }
        // The pointers are valid only as long as the scene holding the components, so they are
        // dropped once the check is done.
        placed.clear();
    }

private:
    // A fresh context for each value, so an error or reference left by one read cannot leak into
    // the next.
    FieldContext Context(const std::string& path) const
    {
        FieldContext c;
        c.source = file;
        c.path = path;
        return c;
    }

    // Held by reference: the file name, the collection and the report must outlive the checker.
    const std::string& file;
    Collected& collected;
    Report& report;
    std::vector<Engine::PendingReference> references;
    std::vector<PlacedComponent> placed;
};

// A scene of the world that is never activated, removed again when the check is done.
class ShadowScene {
public:
    explicit ShadowScene(const std::string& name) : scene(&Engine::World::Get().CreateScene(name, false)) {}
    // Unloading in the destructor covers every way out of a check, including early returns and
    // exceptions, so no file's objects remain in the shared world for the next file.
    ~ShadowScene() { Engine::World::Get().UnloadScene(*scene); }
    // A copy would unload the same scene a second time.
    ShadowScene(const ShadowScene&) = delete;
    ShadowScene& operator=(const ShadowScene&) = delete;
    Engine::Scene& Get() { return *scene; }

private:
    Engine::Scene* scene;
};

} // namespace

void LintScene(const Json& document, const std::string& file, Collected& collected, Report& report)
{
    ObjectChecker checker(file, collected, report);
    if (!document.is_object()) {
        report.Add(file, "", "expected a scene object {\"name\":...,\"objects\":[...]}");
        return;
    }
    checker.CheckMembers(document, {"name", "objects"}, "", "a scene");
    auto nameIt = document.find("name");
    if (nameIt == document.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        report.Add(file, "name", "a scene needs a non-empty name");
        return;
    }
    const std::string name = nameIt->get<std::string>();
    // emplace does not replace an existing entry, so each later duplicate is reported against the
    // file that used the name first. The scene is still checked in full.
    if (auto [it, added] = collected.sceneNames.emplace(name, file); !added) {
        report.Add(file, "name", "duplicate scene name '" + name + "' (also " + it->second + ")");
    }
    // Declared after the checker and so destroyed before it; all use of the checker's component
    // pointers and references has to happen within this function.
    ShadowScene shadow(name);
    Engine::Scene& scene = shadow.Get();
    // A scene without "objects" is accepted as an empty one.
    if (auto objects = document.find("objects"); objects != document.end()) {
        checker.BuildObjects(*objects, scene, nullptr, "objects", 0);
    }
    // By now the whole tree exists, so a reference may point forwards or backwards in the file.
    checker.ResolveReferences([&scene](std::string_view path) { return scene.Find(path); });
    checker.CheckPuzzles();
    CollectTextBoxes(scene, file, collected);
    for (const auto& root : scene.Roots()) {
        CheckColourMarks(*root, file, report);
    }
}

void LintTemplate(const Json& document, const std::string& file, Collected& collected, Report& report)
{
    ObjectChecker checker(file, collected, report);
    ShadowScene shadow("vorn-lint template");
    // The document is itself the root object, so its path is empty and problems below it read
    // "components[0]" or "children[1].name". The root counts as depth 0.
    Engine::SceneObject* root = checker.BuildObject(document, shadow.Get(), nullptr, "", 0);
    if (root == nullptr) {
        return;
    }
    // Paths in a template start at its root: "Model/Handle".
    checker.ResolveReferences([root](std::string_view path) -> Engine::SceneObject* {
        // "Model/Handle" splits at 5: "Model" must be the root's name, and "Handle" is looked up
        // below it. "Model" alone has no slash, so substr takes the whole path and the root itself
        // is returned. Any other first segment finds nothing.
        const size_t slash = path.find('/');
        if (path.substr(0, slash) != root->Name()) {
            return nullptr;
        }
        return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
    });
    checker.CheckPuzzles();
    CheckColourMarks(*root, file, report);
}

void LintData(const Json& document, const std::string& file, const std::vector<std::string>& labels,
              Collected& collected, Report& report)
{
    ObjectChecker checker(file, collected, report);
    if (!document.is_object()) {
        report.Add(file, "", "expected a data asset {\"type\":...,\"fields\":{...}}");
        return;
    }
    checker.CheckMembers(document, {"type", "fields"}, "", "a data asset");
    auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string()) {
        report.Add(file, "", "a data asset needs a \"type\" string");
        return;
    }
    const std::string type = typeIt->get<std::string>();
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    if (info == nullptr || info->kind != Engine::TypeKind::Asset) {
        report.Add(file, "type",
                   info == nullptr ? "unknown data-asset type '" + type + "'"
                                   : "'" + type + "' is a component type, not a data asset");
        return;
    }
    // A new object with the type's defaults, which the authored fields then overwrite. It lives
    // until the end of this function.
    std::shared_ptr<void> object = info->createAsset();
    auto fields = document.find("fields");
    if (fields != document.end()) {
        checker.ReadFields(*info, object.get(), *fields, "fields");
    }
    // A data asset has no scene objects around it, so any object reference that was read from one
    // is reported as unresolved.
    checker.ResolveReferences([](std::string_view) -> Engine::SceneObject* { return nullptr; });
    // Runs on the filled object, so it has to come after ReadFields; LintSoundEffect takes an
    // untyped pointer, and the type name tested here is what makes the call valid.
    if (type == "Trovask.Audio.Sound.SoundEffect") {
        LintSoundEffect(object.get(), file, report);
    }
    // Fields that are no object were already reported by ReadFields, so there is nothing left to
    // read from them here.
    if (type != "Trovask.MirelLocalization.StringTableAsset" || fields == document.end() || !fields->is_object()) {
        return;
    }
    // A string table: parallel arrays, one text per key, no key twice.
    StringTable table;
    table.file = file;
    // The language is the label other than "StringTable". If there are several such labels, the
    // last one counts.
    for (const std::string& label : labels) {
        if (label != "StringTable") {
            table.language = label;
        }
    }
    // Stands in for a missing array. It is a named object because keys and values below may refer
    // to it. The contains tests are needed too: operator[] on a const object requires the member
    // to exist.
    const Json empty = Json::array();
    const Json& keys = fields->contains("keys") ? (*fields)["keys"] : empty;
    const Json& values = fields->contains("values") ? (*fields)["values"] : empty;
    if (!keys.is_array() || !values.is_array()) {
        return; // reported by the field check
    }
    // A difference in length is reported once and the keys are still walked; the index tests on
    // values below guard against a shorter list of texts.
    if (keys.size() != values.size()) {
        report.Add(file, "fields", std::to_string(keys.size()) + " keys but " + std::to_string(values.size()) + " texts");
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key that is no string is treated as empty and skipped, so the string get below is not
        // reached for it.
        const std::string key = keys[i].is_string() ? keys[i].get<std::string>() : std::string();
        if (key.empty()) {
            report.Add(file, Join("fields.keys", i), "empty key");
            continue;
        }
        // The first use of a key wins; the repeated one is left out together with its text.
        if (!seen.insert(key).second) {
            report.Add(file, Join("fields.keys", i), "duplicate string key '" + key + "'");
            continue;
        }
        if (i < values.size() && values[i].is_string() && values[i].get<std::string>().empty()) {
            report.Add(file, Join("fields.values", i), "empty text for '" + key + "'");
        }
        // The table's own entry supplies the language when no label did. With a label "en", a
        // LanguageCode of "de" is reported and the label stays in force.
        if (key == "LanguageCode" && i < values.size() && values[i].is_string()) {
            const std::string code = values[i].get<std::string>();
            if (table.language.empty()) {
                table.language = code;
            } else if (code != table.language) {
                report.Add(file, Join("fields.values", i),
                           "LanguageCode '" + code + "' but the catalogue labels the table '" + table.language + "'");
            }
        }
        table.keys.push_back(key);
        // Pushed together with the key, so both vectors keep the same length. With three keys and
        // two texts, the third key gets an empty text.
        table.values.push_back(i < values.size() && values[i].is_string() ? values[i].get<std::string>() : std::string());
    }
    // The checks across files compare tables by language, so a table without one is reported and
    // not collected.
    if (table.language.empty()) {
        report.Add(file, "", "a string table without a language (no language label and no LanguageCode)");
        return;
    }
    collected.stringTables.push_back(std::move(table));
}

} // namespace Trovask::Vorn::Lint
