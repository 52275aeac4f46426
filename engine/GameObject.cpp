/*
 * Builds, rearranges, searches and tears down the tree of scene objects, which hangs from one
 * hidden root per scene that parent() reports as nullptr. Each change first updates ownership and
 * parent links, then the cached active flags of the subtree, and only then runs component
 * callbacks, so a callback sees a settled tree. Removal has two stages: Destroy marks things dead
 * and queues them on the scene, while the memory and the child lists stay as they are. Lookups
 * therefore test for liveness themselves.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() {
    // Children and components go first; the destructor of each marks it dead.
    children_.clear();
    // Left to the member order, components_ would be destroyed before children_; clearing by hand
    // lets the children go while this object's components still exist.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : Scene::Active();
    if (!scene) {
        Log::Error("GameObject::Create without an active scene: " + name);
        return nullptr;
    }
    GameObject* host = parent ? parent : scene->root_.get();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = obj.get();
    raw->parent_ = host;
    host->children_.push_back(std::move(obj));
    NoteTreeChange();
    raw->activeInHierarchy_ = host->activeInHierarchy_;
    // An object made under a dead parent is returned non-null but already dead, and is freed along
    // with that parent.
    if (!host->IsAlive()) raw->MarkDeadTree();
    return raw;
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    GameObject* obj = Create(std::move(name), parent);
    if (obj) obj->AddRectTransform();
    return obj;
}

RectTransform* GameObject::AddRectTransform() {
    hasRect_ = true;
    return &rect_;
}

GameObject* GameObject::parent() const {
    if (!parent_ || parent_ == scene_->root_.get()) return nullptr;
    return parent_;
}

// Callbacks run only when the effective state flips. Switching off a child under an inactive
// parent changes activeSelf_, but activeInHierarchy_ is false before and after, so nothing is
// synced.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NoteTreeChange();
    bool before = activeInHierarchy_;
    RefreshActive();
    if (before != activeInHierarchy_) SyncComponents();
}

// Works from the top down, because each child reads the flag its parent has just stored.
void GameObject::RefreshActive() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->RefreshActive();
}

// A component added here by a callback is synced by AttachComponent and again when this loop
// reaches it.
void GameObject::SyncComponents() {
    // Indices, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Sync();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncComponents();
}

void GameObject::MarkDeadTree() {
    MarkDead();
    for (auto& c : components_) c->MarkDead();
    for (auto& c : children_) c->MarkDeadTree();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!IsAlive()) return;
    GameObject* host = newParent ? newParent : scene_->root_.get();
    if (host == parent_) return;
    // IsChildOf is true for the object itself, so making an object its own parent is refused here
    // too.
    if (host->IsChildOf(this)) {
        Log::Error("SetParent would make a cycle: " + name);
        return;
    }
    Vector3 world = transform_.position();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // The owning pointer must leave the list before the erase, which would otherwise delete this
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = host;
    host->children_.push_back(std::move(self));
    NoteTreeChange();
    if (worldPositionStays && !hasRect_) transform_.SetPosition(world);
    if (!host->IsAlive()) {
        MarkDeadTree();
        return;
    }
    // The flag still holds the value from under the old parent, so the comparison shows whether
    // the move changed the effective state.
    bool before = activeInHierarchy_;
    RefreshActive();
    if (before != activeInHierarchy_) SyncComponents();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)].get();
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return int(i);
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C D,
// then gives B C A D. Clamping to size - 1 keeps the insert within the shortened list.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, int(s.size()) - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(s[size_t(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
    NoteTreeChange();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()) - 1);
}

// Follows parent_ rather than parent(), so the hidden root counts as an ancestor.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* o = parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

namespace {
const GameObject* ChildNamed(const GameObject* from, std::string_view name) {
    for (int i = 0; i < from->childCount(); ++i) {
        const GameObject* c = from->GetChild(i);
        if (c->IsAlive() && c->name == name) return c;
    }
    return nullptr;
}
}  // namespace

// Takes one name per round: "a/b" looks for "a", then for "b" below it. The first live match at
// each level is final; if two children are named "a" and only the second holds "b", the result is
// nullptr.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = ChildNamed(at, part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Matters for the empty path, where the starting object has not been tested yet; ChildNamed
    // returns live objects only.
    if (at && !at->IsAlive()) return nullptr;
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::Find(std::string_view nameOrPath, bool includeInactive) {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    GameObject* root = scene->hiddenRoot();
    // The slash is dropped before the path test, so "/btn" becomes a plain name searched at every
    // depth.
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* found = root->FindChild(nameOrPath);
        if (found && !includeInactive && !found->activeInHierarchy()) return nullptr;
        return found;
    }
    GameObject* found = nullptr;
    // The walk is pre-order, so a match deep under the first root object wins over a later root
    // object of the same name.
    root->Walk(includeInactive, [&](const GameObject* o) {
        if (o != root && o->name == nameOrPath) {
            found = const_cast<GameObject*>(o);
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Scene* scene = Scene::Active();
    // Tags start out empty, so an empty search would match every untagged active object.
    if (!scene || tag.empty()) return out;
    scene->hiddenRoot()->Walk(false, [&](const GameObject* o) {
        if (o->tag == tag) out.push_back(const_cast<GameObject*>(o));
        return true;
    });
    return out;
}

void GameObject::SetClassId(Component& c, int id) { c.classId_ = id; }

void GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned pointerMask, unsigned frameMask) {
    c->pointerMask_ = pointerMask;
    c->frameMask_ = frameMask;
    AttachComponent(std::move(c));
}

// Takes ownership and sets go_ before Sync, so callbacks can reach their object. On a dead object
// the component is kept but marked dead and never synced here.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->go_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    NoteTreeChange();
    if (!IsAlive()) {
        raw->MarkDead();
        return;
    }
    raw->Sync();
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("no component type named " + std::string(typeName));
        return nullptr;
    }
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

// Compares ClassName for equality, whereas the template version also accepts classes derived from
// T.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->ClassName() == typeName) return c.get();
    return nullptr;
}

// Marking the subtree dead makes a second call return early, so an object is queued once. Its live
// descendants die with it without being queued; they are freed through their parent's ownership.
void Destroy(GameObject* obj) {
    if (!obj || !obj->IsAlive() || obj == obj->scene_->hiddenRoot()) return;
    obj->MarkDeadTree();
    obj->destroyQueued_ = true;
    obj->scene_->pendingObjects_.push_back(obj);
}

void Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    GameObject* go = component->gameObject();
    component->MarkDead();
    component->destroyQueued_ = true;
    go->scene_->pendingComponents_.push_back(component);
}

void Destroy(GameObject* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    if (delaySeconds <= 0) {
        Destroy(obj);
        return;
    }
    // The object stays alive until the delay runs out, and may be destroyed earlier by another
    // call, hence a handle instead of a raw pointer.
    obj->scene_->delayed_.push_back({Handle<GameObject>(obj), delaySeconds});
}

}  // namespace engine
