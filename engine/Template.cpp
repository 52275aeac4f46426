#include "engine/Template.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

std::vector<std::string>& SearchDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> c;
    return c;
}

std::vector<std::string> Roots() {
    std::vector<std::string> r = SearchDirs();
    r.push_back(Files::ResourcesDir());
    return r;
}

}  // namespace

void Resources::AddSearchDir(const std::string& dir) {
    std::string d = dir;
    if (!d.empty() && d.back() != '/') d.push_back('/');
    SearchDirs().push_back(d);
    ClearCache();
}

void Resources::ClearSearchDirs() {
    SearchDirs().clear();
    ClearCache();
}

void Resources::ClearCache() { Cache().clear(); }

namespace {
// Control characters (a NUL among them) shown as '?' in a log line.
std::string Printable(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return s;
}
}  // namespace

bool Resources::IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find("..") != std::string_view::npos) return false;
    if (p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
    // "C:..." names a drive on some systems; no resource name holds a colon there.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) return false;
    return true;
}

std::string Resources::FileFor(std::string_view path, const std::vector<std::string>& extensions) {
    // Resource paths name files below the resources folders; nothing may climb out.
    std::string p(path);
    if (!IsSafePath(p)) {
        if (!p.empty()) Log::Error("resource path refused: " + Printable(p));
        return {};
    }
    std::error_code ec;
    for (const std::string& root : Roots())
        for (const std::string& ext : extensions) {
            std::string file = root + p + ext;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return {};
}

bool Resources::Exists(std::string_view path) {
    return !FileFor(path, {".json", ".png", ".jpg", ".wav", ".ogg", ""}).empty();
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    std::string file = FileFor(path, {".json"});
    if (file.empty()) {
        Log::Error("template not found: " + std::string(path));
        return nullptr;
    }
    auto text = Files::ReadText(file);
    if (!text) {
        Log::Error("template unreadable: " + std::string(path));
        return nullptr;
    }
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("template malformed (not a JSON object): " + std::string(path));
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = std::string(path);
    size_t slash = t->path.rfind('/');
    t->name = slash == std::string::npos ? t->path : t->path.substr(slash + 1);
    t->root = std::move(doc);
    Cache()[t->path] = t;
    return t;
}

// Builds instance trees detached from the scene, then attaches them.
class TemplateLoader {
public:
    TemplateLoader(Scene* scene, std::string topName, bool parentHasRect)
        : scene_(scene), top_(std::move(topName)), parentHasRect_(parentHasRect) {}

    std::unique_ptr<GameObject> BuildTemplate(const Template& t, int depth) {
        if (depth > 16) return Fail(t.path, "templates nest too deep (a template includes itself?)");
        for (const auto& s : stack_)
            if (s == t.path) return Fail(t.path, "template includes itself");
        stack_.push_back(t.path);
        GameObject* rootSlot = nullptr;
        auto obj = BuildNode(t.root, t, depth, t.name, &rootSlot);
        stack_.pop_back();
        return obj;
    }

    GameObject* Attach(std::unique_ptr<GameObject> obj, GameObject* parent) {
        GameObject* host = parent ? parent : scene_->hiddenRoot();
        GameObject* raw = obj.get();
        SetParentTree(raw, host, scene_);
        host->children_.push_back(std::move(obj));
        raw->RefreshActive();
        if (!host->IsAlive()) raw->MarkDeadTree();
        // Fields, in tree order, before any Awake.
        for (auto& b : bindings_) {
            FieldReader reader(*b.data, b.root, b.templatePath, b.component->TypeName());
            b.component->Fields(reader);
        }
        raw->SyncComponents();
        return raw;
    }

    bool failed() const { return failed_; }

private:
    struct Binding {
        Component* component;
        const json* data;
        GameObject* root;
        std::string templatePath;
    };

    static void SetParentTree(GameObject* o, GameObject* parent, Scene* scene) {
        o->parent_ = parent;
        o->scene_ = scene;
    }

    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& why) {
        Log::Error("template " + top_ + ": " + path + ": " + why);
        failed_ = true;
        return nullptr;
    }

    static bool ReadVec2(const json& j, Vector2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    static bool ReadVec3(const json& j, Vector3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return true;
    }

    // Applies the object-level keys of a node (name, tag, active, rect, transform).
    bool ApplyObjectKeys(const json& node, GameObject& o, const std::string& path) {
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) return Fail(path, "\"name\" is not text"), false;
            o.name = it->get<std::string>();
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) return Fail(path, "\"tag\" is not text"), false;
            o.tag = it->get<std::string>();
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return Fail(path, "\"active\" is not true or false"), false;
            o.activeSelf_ = it->get<bool>();
        }
        if (auto it = node.find("rect"); it != node.end()) {
            RectTransform* rt = o.AddRectTransform();
            if (it->is_string() && it->get<std::string>() == "stretch") {
                rt->Stretch();
            } else if (it->is_object()) {
                for (auto& [key, v] : it->items()) {
                    bool ok = true;
                    if (key == "anchorMin") ok = ReadVec2(v, rt->anchorMin);
                    else if (key == "anchorMax") ok = ReadVec2(v, rt->anchorMax);
                    else if (key == "anchor") {
                        ok = ReadVec2(v, rt->anchorMin);
                        rt->anchorMax = rt->anchorMin;
                    } else if (key == "pivot") ok = ReadVec2(v, rt->pivot);
                    else if (key == "anchoredPosition" || key == "pos") ok = ReadVec2(v, rt->anchoredPosition);
                    else if (key == "sizeDelta" || key == "size") ok = ReadVec2(v, rt->sizeDelta);
                    else if (key == "stretch") {
                        if (v.is_boolean() && v.get<bool>()) rt->Stretch();
                        ok = v.is_boolean();
                    } else ok = false;
                    if (!ok) return Fail(path, "rect key \"" + key + "\" is unknown or not [x, y]"), false;
                }
            } else {
                return Fail(path, "\"rect\" is not an object or \"stretch\""), false;
            }
        }
        Vector3 v;
        if (auto it = node.find("position"); it != node.end()) {
            if (!ReadVec3(*it, v)) return Fail(path, "\"position\" is not [x, y, z]"), false;
            o.transform()->SetLocalPosition(v);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            if (!ReadVec3(*it, v)) return Fail(path, "\"scale\" is not [x, y, z]"), false;
            if (it->size() == 2) v.z = 1;
            o.transform()->SetLocalScale(v);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            if (!it->is_number()) return Fail(path, "\"rotation\" is not a number"), false;
            o.transform()->SetLocalRotation(it->get<float>());
        }
        return true;
    }

    bool AddComponents(const json& node, GameObject& o, GameObject* contextRoot, const std::string& path) {
        auto it = node.find("components");
        if (it == node.end()) return true;
        if (!it->is_array()) return Fail(path, "\"components\" is not a list"), false;
        for (const json& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return Fail(path, "a component without a \"type\""), false;
            std::string type = c["type"].get<std::string>();
            auto comp = ComponentRegistry::Create(type);
            if (!comp) {
                Log::Error("template " + top_ + ": " + path + ": no component type named " + type + " (skipped)");
                continue;
            }
            if (!o.rectTransform() && IsUiType(type)) o.AddRectTransform();
            comp->go_ = &o;
            if (c.contains("enabled") && c["enabled"].is_boolean()) comp->enabled_ = c["enabled"].get<bool>();
            bindings_.push_back({comp.get(), &c, contextRoot, path});
            o.components_.push_back(std::move(comp));
        }
        return true;
    }

    static bool IsUiType(const std::string& t) {
        return t == "Image" || t == "Text" || t == "RawImage" || t == "Button" || t == "Toggle" || t == "Slider" ||
               t == "InputField" || t == "ScrollRect" || t == "Canvas";
    }

    bool AddChildren(const json& node, GameObject& o, const Template& t, int depth, GameObject* contextRoot,
                     const std::string& path) {
        auto it = node.find("children");
        if (it == node.end()) return true;
        if (!it->is_array()) return Fail(path, "\"children\" is not a list"), false;
        for (const json& c : *it) {
            parentHasRect_ = o.rectTransform() != nullptr;
            auto child = BuildNode(c, t, depth, "", &contextRoot);
            if (!child) return false;
            child->parent_ = &o;
            o.children_.push_back(std::move(child));
        }
        return true;
    }

    // contextRoot: the root object of the template file this node is in
    // (set by the file's root node).
    std::unique_ptr<GameObject> BuildNode(const json& node, const Template& t, int depth,
                                          const std::string& rootName, GameObject** contextRoot) {
        const std::string where = t.path;
        const bool parentRect = parentHasRect_;
        if (!node.is_object()) return Fail(where, "an object entry is not a JSON object");
        std::unique_ptr<GameObject> obj;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) return Fail(where, "\"template\" is not a template name");
            std::string ref = it->get<std::string>();
            if (ref.find('/') == std::string::npos) ref = "Profabs/" + ref;
            auto nested = Resources::LoadTemplate(ref);
            if (!nested) return Fail(where, "nested template missing: " + ref);
            keep_.push_back(nested);
            obj = BuildTemplate(*nested, depth + 1);
            if (!obj) return nullptr;
        } else {
            obj = std::unique_ptr<GameObject>(new GameObject(rootName.empty() ? "GameObject" : rootName, scene_));
        }
        GameObject* self = obj.get();
        if (!*contextRoot) *contextRoot = self;  // this node is its file's root
        if (!ApplyObjectKeys(node, *self, where)) return nullptr;
        // Under a UI object every object is a UI object (default rect: centred, 100 x 100).
        if (parentRect && !self->rectTransform()) self->AddRectTransform();
        if (!rootName.empty()) self->name = rootName;  // an instance root keeps the template's name
        if (!AddComponents(node, *self, *contextRoot, where)) return nullptr;
        if (!AddChildren(node, *self, t, depth, *contextRoot, where)) return nullptr;
        return obj;
    }

    Scene* scene_;
    std::string top_;
    std::vector<std::string> stack_;
    std::vector<Binding> bindings_;
    std::vector<std::shared_ptr<const Template>> keep_;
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
    TemplateLoader loader(scene, t->path, parent && parent->rectTransform());
    auto obj = loader.BuildTemplate(*t, 0);
    if (!obj || loader.failed()) {
        Log::Error("template not instantiated: " + t->path);
        return nullptr;
    }
    return loader.Attach(std::move(obj), parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& t, GameObject* parent) {
    return Instantiate(t.get(), parent);
}

GameObject* Instantiate(std::string_view templatePath, GameObject* parent) {
    auto t = Resources::LoadTemplate(templatePath);
    if (!t) return nullptr;
    return Instantiate(t.get(), parent);
}

}  // namespace engine
