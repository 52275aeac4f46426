/*
 * Turns JSON template files into trees of GameObjects and finds the resource files they come from.
 * Load parses a file once and caches it. Instantiate then asks FormReader for a form, a
 * pre-checked reading of the file; a usable form goes to TemplateLoader::BuildForm, and anything
 * else goes through BuildTemplate, which walks the JSON and logs what is wrong. Both routes build
 * a detached tree and collect one binding per component, and Attach hooks the tree into the scene,
 * reads the component fields and syncs the components. The cache, the search folders, the memo of
 * Exists and the cache epoch are process-wide statics, and raising the epoch makes existing forms
 * stale.
 */
#include "engine/Template.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <span>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

using json::Node;

namespace {
// How deep templates may nest in one another.
constexpr int kMaxNesting = 16;
}  // namespace

namespace {

// Kept in the order added, which is also the order FileFor searches them.
std::vector<std::string>& SearchDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

// Keyed by resource path without extension. The transparent comparator lets Load look up a
// string_view without building a string first.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> c;
    return c;
}

// Answers of Resources::Exists by path: the resource folders do not change
// while the game runs (a new search folder or another assets folder starts
// afresh).
struct ExistsMemo {
    // The folder the answers were gathered for; Exists drops them when Files::ResourcesDir() no
    // longer equals it.
    std::string resourcesDir;
    std::map<std::string, bool, std::less<>> answers;
};
ExistsMemo& Known() {
    static ExistsMemo m;
    return m;
}

// Moves on whenever the template cache is cleared: a template's form made
// before then may hold nested templates that are no longer the cached ones.
std::uint64_t& CacheEpoch() {
    // Starts at 1, so a TemplateForm that still has its initial epoch of 0 does not count as
    // current.
    static std::uint64_t epoch = 1;
    return epoch;
}

// The resources folder goes last, so a file in an added folder hides one of the same path and
// extension there.
std::vector<std::string> Roots() {
    std::vector<std::string> r = SearchDirs();
    r.push_back(Files::ResourcesDir());
    return r;
}

}  // namespace

void Resources::AddSearchDir(const std::string& dir) {
    std::string d = dir;
    // FileFor joins folder and path by plain concatenation, so the slash must be here: "mods"
    // becomes "mods/". An empty folder stays empty and makes the paths relative to the working
    // directory.
    if (!d.empty() && d.back() != '/') d.push_back('/');
    SearchDirs().push_back(d);
    // The new folder may hide files already cached, or supply ones that Exists has noted as
    // absent.
    ClearCache();
}

void Resources::ClearSearchDirs() {
    SearchDirs().clear();
    ClearCache();
}

// Templates still held through a shared_ptr live on after this. The raised epoch makes their forms
// stale, so the next Instantiate reads them again and picks up freshly loaded nested templates.
void Resources::ClearCache() {
    Cache().clear();
    ++CacheEpoch();
    Known().answers.clear();
}

namespace {
// Control characters (a NUL among them) shown as '?' in a log line.
std::string Printable(std::string s) {
    // Compared as unsigned: where char is signed, the bytes of UTF-8 text above 0x7F would be
    // negative and turn into '?' too.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return s;
}
}  // namespace

bool Resources::IsSafePath(std::string_view p) {
    // Two dots are refused anywhere in the path, not just as a whole segment, so "a..b" is turned
    // down as well.
    if (p.empty() || p.front() == '/' || p.find("..") != std::string_view::npos) return false;
    if (p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
    // "C:..." names a drive on some systems; no resource name holds a colon there.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) return false;
    return true;
}

std::string Resources::FileFor(std::string_view path, const std::vector<std::string>& extensions) {
    // Resource paths name files below the resources folders; nothing may climb out.
    std::string p(path);
    // An empty path is refused without a log line; other refused paths are logged with control
    // characters masked, so a path cannot break the line.
    if (!IsSafePath(p)) {
        if (!p.empty()) Log::Error("resource path refused: " + Printable(p));
        return {};
    }
    // With an error code given, a file system error counts as "not a file" and the search goes on
    // instead of throwing.
    std::error_code ec;
    // The folder outranks the extension: every extension is tried in the first folder before the
    // second folder is looked at. Exists depends on nothing but a hit, while LoadTemplate gets the
    // first folder's .json.
    for (const std::string& root : Roots())
        for (const std::string& ext : extensions) {
            std::string file = root + p + ext;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return {};
}

// Answers are memoised, absences included: a file created after a "no" stays unseen until
// ClearCache runs or the resources folder changes.
bool Resources::Exists(std::string_view path) {
    // A refused path is logged each time it is asked for.
    if (!IsSafePath(path)) return !FileFor(path, {""}).empty();
    ExistsMemo& known = Known();
    if (known.resourcesDir != Files::ResourcesDir()) {
        known.answers.clear();
        known.resourcesDir = Files::ResourcesDir();
    }
    if (auto it = known.answers.find(path); it != known.answers.end()) return it->second;
    // The empty extension comes last and matches a path that already carries its own, such as
    // "click.wav".
    const bool found = !FileFor(path, {".json", ".png", ".jpg", ".wav", ".ogg", ""}).empty();
    known.answers.emplace(std::string(path), found);
    return found;
}

namespace {
// Loads (and caches) a template; quiet: no log lines (the caller that would
// log loads it again loudly).
std::shared_ptr<const Template> Load(std::string_view path, bool quiet) {
    // Only successful loads are cached, so a path that failed is searched for and parsed again at
    // the next request.
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    // FileFor logs a refused path itself, so a quiet load has to turn it away before getting
    // there.
    if (quiet && !Resources::IsSafePath(path)) return nullptr;
    std::string file = Resources::FileFor(path, {".json"});
    if (file.empty()) {
        if (!quiet) Log::Error("template not found: " + std::string(path));
        return nullptr;
    }
    std::string why;
    auto text = Files::ReadText(file, Files::kReadLimit, quiet ? &why : nullptr);
    if (!text) {
        if (!quiet) Log::Error("template unreadable: " + std::string(path));
        return nullptr;
    }
    json::Document doc;
    if (auto err = doc.Parse(*text, file)) {
        if (!quiet) Log::Error("template malformed: " + err->ToString());
        return nullptr;
    }
    if (!doc.root().IsObject()) {
        if (!quiet) Log::Error("template malformed (not a JSON object): " + std::string(path));
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = std::string(path);
    size_t slash = t->path.rfind('/');
    t->name = slash == std::string::npos ? t->path : t->path.substr(slash + 1);
    t->doc = std::move(doc);
    // Stored only after every check has passed, so a cached template has a JSON object as its
    // root.
    Cache()[t->path] = t;
    return t;
}
}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) { return Load(path, false); }

namespace {
// The JSON path of a value in its file ("/children/0/components/1"), spelled
// out only when an error names it.
struct JsonPath {
    // Points at the caller's JsonPath on the stack. The chain is valid only while the build
    // recursion is running, so a JsonPath must not be stored; keep its Text() instead.
    const JsonPath* up = nullptr;
    const char* key = nullptr;  // nullptr: the file's root
    std::size_t index = 0;
    bool indexed = false;

    std::string Text() const {
        std::string s = up ? up->Text() : std::string();
        if (key) s += std::string("/") + key;
        if (indexed) s += "/" + std::to_string(index);
        return s;
    }
    std::string Text(const char* last) const { return Text() + "/" + last; }
};

// The keys of a "rect" object, numbered in their byte order.
enum class RectKey { anchor, anchorMax, anchorMin, anchoredPosition, pivot, pos, size, sizeDelta, stretch, unknown };
// The order of the enum is the order in which keys take effect. "anchor" comes before "anchorMax"
// and "anchorMin", so the specific keys override the general one; likewise "pos" wins over
// "anchoredPosition" and "sizeDelta" over "size". A new key must be placed in byte order, or the
// two sorts in ApplyObjectKeys stop agreeing.
RectKey RectKeyOf(std::string_view k) {
    static constexpr std::pair<std::string_view, RectKey> kKeys[] = {
        {"anchor", RectKey::anchor}, {"anchorMax", RectKey::anchorMax},
        {"anchorMin", RectKey::anchorMin}, {"anchoredPosition", RectKey::anchoredPosition},
        {"pivot", RectKey::pivot}, {"pos", RectKey::pos},
        {"size", RectKey::size}, {"sizeDelta", RectKey::sizeDelta},
        {"stretch", RectKey::stretch}};
    for (const auto& [name, key] : kKeys)
        if (k == name) return key;
    return RectKey::unknown;
}

// The keys of an object entry the loader reads, found in one pass over the
// entry (the first of a repeated key, as a lookup by name answers).
struct ObjectKeys {
    std::optional<json::Node> name, tag, active, rect, position, scale, rotation, components, children, nested;

    // Keys without a slot are passed over silently, so an unknown key in an object entry is no
    // error, unlike one inside "rect".
    explicit ObjectKeys(json::Node node) {
        const std::size_t n = node.size();
        for (std::size_t i = 0; i < n; ++i)
            if (std::optional<json::Node>* slot = Slot(node.keyAt(i)); slot && !*slot) *slot = node.at(i);
    }

private:
    std::optional<json::Node>* Slot(std::string_view k) {
        // The length picks the few names worth comparing. A new key must go under the case of its
        // own length, or it will not be found.
        switch (k.size()) {
            case 3: return k == "tag" ? &tag : nullptr;
            case 4: return k == "name" ? &name : k == "rect" ? &rect : nullptr;
            case 5: return k == "scale" ? &scale : nullptr;
            case 6: return k == "active" ? &active : nullptr;
            case 8: return k == "position" ? &position : k == "rotation" ? &rotation : k == "children" ? &children
                                                                                                        : k == "template" ? &nested : nullptr;
            case 10: return k == "components" ? &components : nullptr;
            default: return nullptr;
        }
    }
};

// An object that receives one of these components is given a RectTransform first, if it has none.
bool IsUiType(std::string_view t) {
    return t == "Image" || t == "Text" || t == "RawImage" || t == "Button" || t == "Toggle" || t == "Slider" ||
           t == "InputField" || t == "ScrollRect" || t == "Canvas";
}

// Needs exactly two numbers; out is left untouched on failure.
bool ReadVec2(Node j, Vector2& out) {
    if (!j.IsArray() || j.size() != 2) return false;
    const Node x = j.at(0), y = j.at(1);
    if (!x.IsNumber() || !y.IsNumber()) return false;
    out = {x.AsFloat(), y.AsFloat()};
    return true;
}

// Takes two or three numbers and fills a missing z with 0, so [3, 4] reads as (3, 4, 0). Callers
// reading a scale replace that 0 with 1. On failure out is left untouched.
bool ReadVec3(Node j, Vector3& out) {
    if (!j.IsArray() || j.size() < 2 || j.size() > 3) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!j.at(i).IsNumber()) return false;
    out = {j.at(0).AsFloat(), j.at(1).AsFloat(), j.size() == 3 ? j.at(2).AsFloat() : 0.0f};
    return true;
}
}  // namespace

// One component entry of a form: its factory and its keys.
struct FormComponent {
    // Set only from a successful registry lookup, so BuildFormNode calls it without a null check.
    const ComponentRegistry::Factory* factory;
    bool ui;           // a widget type: its object becomes a UI object
    signed char enabled;  // "enabled" as written (0 or 1), -1 when not given as true or false
    json::Node data;
    FieldKeys keys;
};

// A rect key with its value, applied in key order.
struct FormRectKey {
    RectKey kind;
    Vector2 value;
    bool on;  // of "stretch"
};

// One object entry, its values read and checked.
struct FormNode {
    // A raw pointer that stays valid through TemplateForm::keep of the form this node belongs to.
    const Template* nestedTemplate = nullptr;  // kept by the form
    std::shared_ptr<const TemplateForm> nested;
    // Null when the entry has no such key. Otherwise this points at text inside the template's
    // document, as tag does, so the template must outlive the use of its form.
    const std::string* name = nullptr;
    const std::string* tag = nullptr;
    // -1 when the key is absent, which leaves the object's own value, or that of the nested
    // template, in place.
    signed char active = -1;
    bool rect = false, rectStretch = false;
    std::vector<FormRectKey> rectKeys;
    std::optional<Vector3> position, scale;
    std::optional<float> rotation;
    std::vector<FormComponent> components;
    std::vector<FormNode> children;
};

// A template file read into plain values.  Only a file that builds without a
// single complaint has a usable form; any other takes the loader's reading
// of the JSON, which logs what it finds wrong each time.
struct TemplateForm {
    // Stamped with the component type count in FormReader::Of; a form is reused only while both
    // still match.
    std::uint64_t epoch = 0;
    std::size_t registered = 0;
    bool ok = false;
    int depth = 0;  // how deep templates nest below this one
    // Owns the nested templates directly, so clearing the cache during a build does not free
    // documents the nodes point into.
    std::vector<std::shared_ptr<const Template>> keep;
    FormNode root;
};

namespace {

// Reads template files into forms, with the checks of the loader.
class FormReader {
public:
    static std::shared_ptr<const TemplateForm> FormOf(const Template& t) {
        FormReader reader;
        return reader.Of(t);
    }

private:
    // Paths of the templates being read, outermost first. They point into Template::path, and the
    // frames of Read hold each nested template meanwhile.
    std::vector<const std::string*> stack_;

    // The type count matters because a form may have failed on an unknown component type;
    // registering a type gives it another chance.
    static bool Current(const TemplateForm* f) {
        return f && f->epoch == CacheEpoch() && f->registered == ComponentRegistry::Count();
    }

    // Returns a form even on failure, with ok left false. A template that includes itself ends
    // here too: the inner visit finds its path on the stack and yields a form that is not ok,
    // which spoils each form up the chain.
    std::shared_ptr<const TemplateForm> Of(const Template& t) {
        if (Current(t.form.get())) return t.form;
        auto form = std::make_shared<TemplateForm>();
        form->epoch = CacheEpoch();
        form->registered = ComponentRegistry::Count();
        bool cycle = false;
        for (const std::string* s : stack_) cycle = cycle || *s == t.path;
        if (!cycle) {
            stack_.push_back(&t.path);
            form->ok = Read(t.root(), *form, form->root);
            stack_.pop_back();
        }
        // Failed forms are stored as well, so the next Instantiate goes straight to the JSON
        // route. That route loads nested templates afresh, so it can still succeed if a file that
        // was absent has since appeared.
        t.form = form;
        return form;
    }

    // Makes the checks of ApplyObjectKeys, AddComponents and AddChildren without logging, and
    // gives up at the first problem. A rule changed there must be changed here too, or the two
    // routes build different objects.
    bool Read(Node node, TemplateForm& form, FormNode& out) {
        if (!node.IsObject()) return false;
        const ObjectKeys keys(node);
        if (const auto& it = keys.nested) {
            const std::string* name = it->GetString();
            if (!name) return false;
            std::string ref = *name;
            if (ref.find('/') == std::string::npos) ref = "Profabs/" + ref;
            // Quiet, because the JSON route that follows a failure loads the same template loudly;
            // otherwise the error would appear twice.
            auto nested = Load(ref, true);
            if (!nested) return false;
            auto nestedForm = Of(*nested);
            if (!nestedForm->ok) return false;
            // Counts the levels below: if A includes B and B includes C, C has 0, B has 1 and A
            // has 2. Several nested templates in one file give the deepest, not the sum.
            form.depth = std::max(form.depth, nestedForm->depth + 1);
            // The raw pointer is taken before the shared_ptr moves into keep, which then holds the
            // template.
            out.nestedTemplate = nested.get();
            out.nested = std::move(nestedForm);
            form.keep.push_back(std::move(nested));
        }
        if (const auto& v = keys.name) {
            if (!(out.name = v->GetString())) return false;
        }
        if (const auto& v = keys.tag) {
            if (!(out.tag = v->GetString())) return false;
        }
        if (const auto& v = keys.active) {
            bool on = false;
            if (!v->GetBool(on)) return false;
            out.active = on ? 1 : 0;
        }
        if (const auto& it = keys.rect) {
            out.rect = true;
            if (it->GetString() && *it->GetString() == "stretch") {
                out.rectStretch = true;
            } else if (it->IsObject()) {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    FormRectKey k{RectKeyOf(it->keyAt(i)), {}, false};
                    const Node v = it->at(i);
                    const bool ok = k.kind == RectKey::unknown ? false
                                    : k.kind == RectKey::stretch ? v.GetBool(k.on)
                                                                 : ReadVec2(v, k.value);
                    if (!ok) return false;
                    out.rectKeys.push_back(k);
                }
                // The kinds are numbered in the keys' order, each key once.
                std::sort(out.rectKeys.begin(), out.rectKeys.end(),
                          [](const FormRectKey& a, const FormRectKey& b) { return a.kind < b.kind; });
            } else {
                return false;
            }
        }
        Vector3 v;
        if (const auto& it = keys.position) {
            if (!ReadVec3(*it, v)) return false;
            out.position = v;
        }
        if (const auto& it = keys.scale) {
            if (!ReadVec3(*it, v)) return false;
            // ReadVec3 filled z with 0, which would flatten the object: [2, 3] must become (2, 3,
            // 1).
            if (it->size() == 2) v.z = 1;
            out.scale = v;
        }
        if (const auto& it = keys.rotation) {
            if (!it->IsNumber()) return false;
            out.rotation = it->AsFloat();
        }
        if (const auto& list = keys.components) {
            if (!list->IsArray()) return false;
            out.components.reserve(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Node c = list->at(i);
                auto typeNode = c.IsObject() ? c.find("type") : std::nullopt;
                const std::string* type = typeNode ? typeNode->GetString() : nullptr;
                if (!type) return false;
                const ComponentRegistry::Factory* factory = ComponentRegistry::FactoryOf(*type);
                // An unknown type makes the form unusable even though the JSON route merely skips
                // the component. That way the skipped component is logged at each Instantiate.
                if (!factory) return false;
                signed char enabled = -1;
                if (auto e = c.find("enabled")) {
                    bool on = false;
                    // A value that is not true or false leaves -1 and does not fail the form; the
                    // component then keeps the state its factory gave it.
                    if (e->GetBool(on)) enabled = on ? 1 : 0;
                }
                out.components.push_back({factory, IsUiType(*type), enabled, c, FieldKeys(c)});
            }
        }
        if (const auto& list = keys.children) {
            if (!list->IsArray()) return false;
            // Sized up front, so the reference handed to Read for each child stays valid during
            // the recursion.
            out.children.resize(list->size());
            for (std::size_t i = 0; i < list->size(); ++i)
                if (!Read(list->at(i), form, out.children[i])) return false;
        }
        return true;
    }
};
}  // namespace

// Builds instance trees detached from the scene, then attaches them.
class TemplateLoader {
public:
    TemplateLoader(Scene* scene, std::string topName, bool parentHasRect)
        : scene_(scene), top_(std::move(topName)), parentHasRect_(parentHasRect) {}

    std::unique_ptr<GameObject> BuildTemplate(const Template& t, int depth) {
        // The top template has depth 0, so a chain of 16 nested levels below it still builds and
        // the 17th fails. A direct or indirect self-inclusion shorter than that is caught by the
        // stack check below.
        if (depth > kMaxNesting) return Fail(t.path, "", "templates nest too deep (a template includes itself?)");
        for (const auto& s : stack_)
            if (s == t.path) return Fail(t.path, "", "template includes itself");
        stack_.push_back(t.path);
        // Starts null so that the first node built claims it. Each template file gets its own
        // slot, so components of a nested template are bound to that template's root, not to the
        // outer one.
        GameObject* rootSlot = nullptr;
        const JsonPath fileRoot;
        auto obj = BuildNode(t.root(), fileRoot, t, depth, t.name, &rootSlot);
        // Runs after a failed build too, so the stack stays balanced.
        stack_.pop_back();
        return obj;
    }

    // Takes over a finished tree and returns a non-owning pointer to its root; the host's child
    // list owns it from here on. It must run once, after the build succeeded, since it works
    // through the collected bindings.
    GameObject* Attach(std::unique_ptr<GameObject> obj, GameObject* parent) {
        GameObject* host = parent ? parent : scene_->hiddenRoot();
        GameObject* raw = obj.get();
        SetParentTree(raw, host, scene_);
        host->children_.push_back(std::move(obj));
        Object::NoteTreeChange();
        // Activity depends on the ancestors, so it can be settled only now that the parent is set.
        raw->RefreshActive();
        if (!host->IsAlive()) raw->MarkDeadTree();
        // Fields, in tree order, before any Awake.
        for (auto& b : bindings_) {
            FieldReader reader(b.data, b.root, *b.templatePath, b.component->ClassName(), b.keys);
            b.component->Fields(reader);
        }
        // Comes after the loop above, so that components start with their fields filled in.
        raw->SyncComponents();
        return raw;
    }

    // Set by Fail. A skipped component of unknown type does not set it, so such a template is
    // still instantiated.
    bool failed() const { return failed_; }

    // The instance of a template from its form (the same objects, values,
    // components and order of Fields as BuildTemplate makes from the JSON).
    std::unique_ptr<GameObject> BuildForm(const Template& t, std::shared_ptr<const TemplateForm> form) {
        GameObject* contextRoot = nullptr;
        auto obj = BuildFormNode(t, form->root, parentHasRect_, t.name, contextRoot);
        // Attach reads FieldKeys that live inside the form. Template::form can be replaced
        // meanwhile by a newer reading, so the loader holds its own reference.
        forms_.push_back(std::move(form));
        return obj;
    }

private:
    struct Binding {
        Component* component;
        Node data;
        GameObject* root;
        const std::string* templatePath;  // of a template the loader keeps
        const FieldKeys* keys = nullptr;   // of the entry, in a form the loader keeps
    };

    // Sets just the root of the instance: objects below it got their scene when constructed and
    // their parent while being built.
    static void SetParentTree(GameObject* o, GameObject* parent, Scene* scene) {
        o->parent_ = parent;
        o->scene_ = scene;
    }

    // The file and the JSON path of the offending value, as a table error reads.
    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& at, const std::string& why) {
        Log::Error("template " + top_ + ": " + path + ": " + (at.empty() ? "" : "at " + at + ": ") + why);
        failed_ = true;
        return nullptr;
    }

    // Applies the object-level keys of a node (name, tag, active, rect, transform).
    bool ApplyObjectKeys(const ObjectKeys& node, const JsonPath& at, GameObject& o, const std::string& path) {
        // The path text is put together only when something fails; the comma expression logs
        // through Fail and then yields false.
        auto fail = [&](const char* key, const std::string& why) { return Fail(path, at.Text(key), why), false; };
        if (const auto& v = node.name) {
            const std::string* text = v->GetString();
            if (!text) return fail("name", "\"name\" is not text");
            o.name = *text;
        }
        if (const auto& v = node.tag) {
            const std::string* text = v->GetString();
            if (!text) return fail("tag", "\"tag\" is not text");
            o.tag = *text;
        }
        if (const auto& v = node.active) {
            // Written straight to the field, as the object is still detached; Attach works out the
            // resulting activity through RefreshActive.
            if (!v->GetBool(o.activeSelf_)) return fail("active", "\"active\" is not true or false");
        }
        if (const auto& it = node.rect) {
            RectTransform* rt = o.AddRectTransform();
            if (it->GetString() && *it->GetString() == "stretch") {
                rt->Stretch();
            } else if (it->IsObject()) {
                // In key order (as the keys always were applied), whatever the file's order.
                const std::size_t count = it->size();
                // Up to eight keys are sorted in these arrays on the stack; nine or more use the
                // vectors.
                std::size_t fewOrder[8];
                RectKey fewKinds[8];
                std::vector<std::size_t> manyOrder;
                std::vector<RectKey> manyKinds;
                if (count > std::size(fewOrder)) {
                    manyOrder.resize(count);
                    manyKinds.resize(count);
                }
                const std::span<std::size_t> order(count > std::size(fewOrder) ? manyOrder.data() : fewOrder, count);
                const std::span<RectKey> kinds(count > std::size(fewKinds) ? manyKinds.data() : fewKinds, count);
                // Unknown keys share one kind and cannot be ordered by it, so a single one
                // switches the sort to the key text. The error reported is then the first in byte
                // order: with a bad "pos" and an unknown "width", the one about "pos".
                bool allKnown = true;
                for (std::size_t i = 0; i < count; ++i) {
                    order[i] = i;
                    kinds[i] = RectKeyOf(it->keyAt(i));
                    allKnown = allKnown && kinds[i] != RectKey::unknown;
                }
                // The kinds are numbered in the keys' order, so both sorts
                // compare alike and put the keys in the same order.
                if (allKnown)
                    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return kinds[a] < kinds[b]; });
                else
                    std::sort(order.begin(), order.end(),
                              [&](std::size_t a, std::size_t b) { return it->keyAt(a) < it->keyAt(b); });
                for (std::size_t i : order) {
                    Node v = it->at(i);
                    bool ok = true;
                    switch (kinds[i]) {
                        case RectKey::anchorMin: ok = ReadVec2(v, rt->anchorMin); break;
                        case RectKey::anchorMax: ok = ReadVec2(v, rt->anchorMax); break;
                        case RectKey::anchor:
                            ok = ReadVec2(v, rt->anchorMin);
                            // Sets both corners. As "anchorMax" is applied later, anchor [0.5,
                            // 0.5] with anchorMax [1, 1] ends with a minimum of 0.5 and a maximum
                            // of 1.
                            rt->anchorMax = rt->anchorMin;
                            break;
                        case RectKey::pivot: ok = ReadVec2(v, rt->pivot); break;
                        case RectKey::anchoredPosition:
                        case RectKey::pos: ok = ReadVec2(v, rt->anchoredPosition); break;
                        case RectKey::sizeDelta:
                        case RectKey::size: ok = ReadVec2(v, rt->sizeDelta); break;
                        case RectKey::stretch: {
                            bool on = false;
                            ok = v.GetBool(on);
                            // A value of false is accepted and changes nothing.
                            if (on) rt->Stretch();
                            break;
                        }
                        case RectKey::unknown: ok = false; break;
                    }
                    if (!ok) {
                        const std::string& key = it->keyAt(i);
                        return Fail(path, at.Text("rect") + "/" + key, "rect key \"" + key + "\" is unknown or not [x, y]"),
                               false;
                    }
                }
            } else {
                return fail("rect", "\"rect\" is not an object or \"stretch\"");
            }
        }
        Vector3 v;
        if (const auto& it = node.position) {
            if (!ReadVec3(*it, v)) return fail("position", "\"position\" is not [x, y, z]");
            o.transform()->SetLocalPosition(v);
        }
        if (const auto& it = node.scale) {
            if (!ReadVec3(*it, v)) return fail("scale", "\"scale\" is not [x, y, z]");
            if (it->size() == 2) v.z = 1;
            o.transform()->SetLocalScale(v);
        }
        if (const auto& it = node.rotation) {
            if (!it->IsNumber()) return fail("rotation", "\"rotation\" is not a number");
            o.transform()->SetLocalRotation(it->AsFloat());
        }
        return true;
    }

    bool AddComponents(const ObjectKeys& node, const JsonPath& at, GameObject& o, GameObject* contextRoot,
                       const std::string& path) {
        const auto& list = node.components;
        if (!list) return true;
        if (!list->IsArray()) return Fail(path, at.Text("components"), "\"components\" is not a list"), false;
        // The object may already carry components from its nested template; the entry's own are
        // added behind them.
        o.components_.reserve(o.components_.size() + list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            Node c = list->at(i);
            const JsonPath here{&at, "components", i, true};
            auto typeNode = c.IsObject() ? c.find("type") : std::nullopt;
            const std::string* typeText = typeNode ? typeNode->GetString() : nullptr;
            if (!typeText) return Fail(path, here.Text(), "a component without a \"type\""), false;
            const std::string& type = *typeText;
            auto comp = ComponentRegistry::Create(type);
            if (!comp) {
                // Logged directly and not through Fail, which would mark the whole build as
                // failed.
                Log::Error("template " + top_ + ": " + path + ": at " + here.Text() + ": no component type named " +
                           type + " (skipped)");
                continue;
            }
            // Done before the component is attached, and before the children are built, so they
            // see a UI parent.
            if (!o.rectTransform() && IsUiType(type)) o.AddRectTransform();
            comp->go_ = &o;
            if (auto enabled = c.find("enabled")) enabled->GetBool(comp->enabled_);
            // Fields are read later, in Attach. The raw component pointer survives the move below,
            // because only the owning unique_ptr moves. The address of path is that of the
            // Template's own member, passed down by reference, not of a local copy.
            bindings_.push_back({comp.get(), c, contextRoot, &path});
            o.components_.push_back(std::move(comp));
            Object::NoteTreeChange();
        }
        return true;
    }

    bool AddChildren(const ObjectKeys& node, const JsonPath& at, GameObject& o, const Template& t, int depth,
                     GameObject* contextRoot, const std::string& path) {
        const auto& list = node.children;
        if (!list) return true;
        if (!list->IsArray()) return Fail(path, at.Text("children"), "\"children\" is not a list"), false;
        o.children_.reserve(o.children_.size() + list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Set again for each child, since building the previous child's subtree has
            // overwritten it.
            parentHasRect_ = o.rectTransform() != nullptr;
            const JsonPath here{&at, "children", i, true};
            // The slot is already filled here, so children keep the file's root as their context.
            // The empty name means a child is called "GameObject" unless its entry or nested
            // template names it.
            auto child = BuildNode(list->at(i), here, t, depth, "", &contextRoot);
            // Returning false unwinds the recursion; the unique_ptrs on the way destroy what was
            // built.
            if (!child) return false;
            child->parent_ = &o;
            o.children_.push_back(std::move(child));
            Object::NoteTreeChange();
        }
        return true;
    }

    // at: the JSON path of the node in its file ("" for the file's root).
    // contextRoot: the root object of the template file this node is in
    // (set by the file's root node).
    std::unique_ptr<GameObject> BuildNode(Node node, const JsonPath& at, const Template& t, int depth,
                                          const std::string& rootName, GameObject** contextRoot) {
        const std::string& where = t.path;
        // Copied at once, because building a nested template or children changes the member. The
        // nested root still sees the same value and so becomes a UI object under a UI parent as
        // well.
        const bool parentRect = parentHasRect_;
        if (!node.IsObject()) return Fail(where, at.Text(), "an object entry is not a JSON object");
        const ObjectKeys keys(node);
        std::unique_ptr<GameObject> obj;
        if (const auto& it = keys.nested) {
            const std::string* name = it->GetString();
            if (!name) return Fail(where, at.Text("template"), "\"template\" is not a template name");
            std::string ref = *name;
            if (ref.find('/') == std::string::npos) ref = "Profabs/" + ref;
            auto nested = Resources::LoadTemplate(ref);
            if (!nested) return Fail(where, at.Text("template"), "nested template missing: " + ref);
            // Bindings point at this template's path and JSON until Attach is done, so it must
            // live as long as the loader, whatever happens to the cache.
            keep_.push_back(nested);
            // The nested instance is built complete first. The including entry's keys are then
            // applied over it, and its components and children are added to those already there.
            obj = BuildTemplate(*nested, depth + 1);
            if (!obj) return nullptr;
        } else {
            obj = std::unique_ptr<GameObject>(new GameObject(rootName.empty() ? "GameObject" : rootName, scene_));
        }
        GameObject* self = obj.get();
        if (!*contextRoot) *contextRoot = self;  // this node is its file's root
        if (!ApplyObjectKeys(keys, at, *self, where)) return nullptr;
        // Under a UI object every object is a UI object (default rect: centred, 100 x 100).
        if (parentRect && !self->rectTransform()) self->AddRectTransform();
        // Overrides a "name" key at the root of a file: "start scene" keeps that name even if its
        // root says "Menu". A child entry that includes it passes an empty rootName, so a "name"
        // in that entry does rename the instance.
        if (!rootName.empty()) self->name = rootName;  // an instance root keeps the template's name
        // Components go before children: a widget may give this object a RectTransform, which
        // decides whether the children get one.
        if (!AddComponents(keys, at, *self, *contextRoot, where)) return nullptr;
        if (!AddChildren(keys, at, *self, t, depth, *contextRoot, where)) return nullptr;
        return obj;
    }

    // The counterpart of BuildNode for checked values, so it has no failure path. Steps must stay
    // in the same order as there, because names, rects and bindings depend on it. The parent's
    // rect state travels as a parameter instead of through parentHasRect_.
    std::unique_ptr<GameObject> BuildFormNode(const Template& t, const FormNode& n, bool parentRect,
                                              const std::string& rootName, GameObject*& contextRoot) {
        std::unique_ptr<GameObject> obj;
        if (n.nested) {
            GameObject* nestedRoot = nullptr;
            // Passes the nested template itself, so bindings made inside report its path, and a
            // fresh context root, so they refer to its own root object.
            obj = BuildFormNode(*n.nestedTemplate, n.nested->root, parentRect, n.nestedTemplate->name, nestedRoot);
        } else {
            obj = std::unique_ptr<GameObject>(new GameObject(rootName.empty() ? "GameObject" : rootName, scene_));
        }
        GameObject* self = obj.get();
        if (!contextRoot) contextRoot = self;
        if (n.name) self->name = *n.name;
        if (n.tag) self->tag = *n.tag;
        if (n.active >= 0) self->activeSelf_ = n.active != 0;
        if (n.rect) {
            RectTransform* rt = self->AddRectTransform();
            if (n.rectStretch) rt->Stretch();
            for (const FormRectKey& k : n.rectKeys) {
                switch (k.kind) {
                    case RectKey::anchorMin: rt->anchorMin = k.value; break;
                    case RectKey::anchorMax: rt->anchorMax = k.value; break;
                    case RectKey::anchor: rt->anchorMin = rt->anchorMax = k.value; break;
                    case RectKey::pivot: rt->pivot = k.value; break;
                    case RectKey::anchoredPosition:
                    case RectKey::pos: rt->anchoredPosition = k.value; break;
                    case RectKey::sizeDelta:
                    case RectKey::size: rt->sizeDelta = k.value; break;
                    case RectKey::stretch:
                        if (k.on) rt->Stretch();
                        break;
                    // Not reached from a usable form, as FormReader::Read refuses unknown keys.
                    case RectKey::unknown: break;
                }
            }
        }
        if (n.position) self->transform()->SetLocalPosition(*n.position);
        if (n.scale) self->transform()->SetLocalScale(*n.scale);
        if (n.rotation) self->transform()->SetLocalRotation(*n.rotation);
        if (parentRect && !self->rectTransform()) self->AddRectTransform();
        if (!rootName.empty()) self->name = rootName;
        self->components_.reserve(self->components_.size() + n.components.size());
        for (const FormComponent& c : n.components) {
            auto comp = (*c.factory)();
            if (!self->rectTransform() && c.ui) self->AddRectTransform();
            comp->go_ = self;
            if (c.enabled >= 0) comp->enabled_ = c.enabled != 0;
            bindings_.push_back({comp.get(), c.data, contextRoot, &t.path, &c.keys});
            self->components_.push_back(std::move(comp));
            Object::NoteTreeChange();
        }
        self->children_.reserve(self->children_.size() + n.children.size());
        for (const FormNode& c : n.children) {
            // The rect is asked for after the components were added, so a widget on this object
            // counts for its children.
            auto child = BuildFormNode(t, c, self->rectTransform() != nullptr, std::string(), contextRoot);
            child->parent_ = self;
            self->children_.push_back(std::move(child));
            Object::NoteTreeChange();
        }
        return obj;
    }

    Scene* scene_;
    std::string top_;
    // Paths of the templates BuildTemplate is working on, outermost first; the form route does not
    // use it.
    std::vector<std::string> stack_;
    // In build order: an object's components, then those of its children. For a nested template,
    // everything from its file comes before what the including entry adds.
    std::vector<Binding> bindings_;
    std::vector<std::shared_ptr<const Template>> keep_;
    std::vector<std::shared_ptr<const TemplateForm>> forms_;
    bool failed_ = false;
    bool parentHasRect_ = false;  // of the node being built
};

GameObject* Instantiate(const Template* t, GameObject* parent) {
    Scene* scene = parent ? nullptr : Scene::Active();
    if (parent) scene = Scene::Active();
    if (!t) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    if (!scene) {
        Log::Error("Instantiate without an active scene: " + t->path);
        return nullptr;
    }
    // A parent with a RectTransform makes the instance root a UI object too, even if the template
    // does not ask for it.
    TemplateLoader loader(scene, t->path, parent && parent->rectTransform());
    // A template that builds cleanly is read from its form; any other is read
    // from its JSON, which logs what is wrong with it.
    std::shared_ptr<const TemplateForm> form = FormReader::FormOf(*t);
    // A form nested too deeply is also sent to BuildTemplate, which reports the limit. The form is
    // moved only in the chosen branch, after its depth has been read.
    auto obj = form->ok && form->depth <= kMaxNesting ? loader.BuildForm(*t, std::move(form)) : loader.BuildTemplate(*t, 0);
    // Nothing has been added to the parent at this point, so a failed build leaves its child list
    // as it was; the partial tree is destroyed with its unique_ptr.
    if (!obj || loader.failed()) {
        Log::Error("template not instantiated: " + t->path);
        return nullptr;
    }
    return loader.Attach(std::move(obj), parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& t, GameObject* parent) {
    // An empty pointer is passed on as null, which the overload above logs and answers with
    // nullptr.
    return Instantiate(t.get(), parent);
}

GameObject* Instantiate(std::string_view templatePath, GameObject* parent) {
    // This local reference keeps the template alive until Instantiate returns, even if the cache
    // is cleared in between. Load has already logged the reason when it is null.
    auto t = Resources::LoadTemplate(templatePath);
    if (!t) return nullptr;
    return Instantiate(t.get(), parent);
}

}  // namespace engine
