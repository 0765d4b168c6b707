/*
 * Builds game objects, finds them by path and passes changes of their active state to the engine.
 * A GameObject owns its components, and Create hands the object itself to Engine::Adopt, so the
 * pointers returned here are not the caller's to delete. Activation runs downwards: SetActive
 * changes the object's own flag, and RefreshActiveInHierarchy works out the combined one and
 * repeats this for the children. The functions at the end turn object paths into references and
 * back, with DescribeObject writing the path form that ResolveObjectPath reads.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace orbit {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Components in reverse order, so the transform goes last.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent,
                               std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    if (!transform)
        transform = std::make_unique<Transform>();
    // The transform comes first in components_. Its raw pointer is kept here, before ownership
    // moves into that list below.
    go->transform_ = transform.get();
    transform->gameObject_ = go.get();
    transform->awoken_ = true;
    transform->started_ = true;
    // Room for the transform and the few components most objects get: one allocation, not one
    // for each that comes.
    go->components_.reserve(4);
    go->components_.push_back(std::move(transform));
    return Engine::Get().Adopt(std::move(go), parent);
}

GameObject* GameObject::Find(const std::string& path, bool includeInactive) {
    std::string p = path;
    if (!p.empty() && p[0] == '/')
        p.erase(0, 1);
    // For /Canvas/LevelText the leading slash is gone by now, head becomes Canvas and LevelText is
    // left for Transform::Find. Without a slash, substr takes the whole string as head.
    const size_t slash = p.find('/');
    const std::string head = p.substr(0, slash);
    for (Transform* root : Engine::Get().RootTransforms()) {
        GameObject* go = root->gameObject();
        if (go->name != head || go->destroying_)
            continue;
        if (!includeInactive && !go->activeInHierarchy_)
            continue;
        if (slash == std::string::npos)
            return go;
        // A miss under this root is not final: another root may have the same name, so the loop
        // goes on.
        Transform* t = root->Find(p.substr(slash + 1));
        if (t && (includeInactive || t->gameObject()->activeInHierarchy_))
            return t->gameObject();
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // The children's combined flags depend on this one, so when it stays the same the subtree
    // needs no visit.
    if (now == activeInHierarchy_) {
        return;
    }
    // Must be set before the loops: each child reads it through its parent to work out its own.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // Index loops: a step may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            engine.Activate(c);
        } else {
            engine.Deactivate(c);
        }
    }
    for (size_t i = 0; i < transform_->children_.size(); ++i) {
        transform_->children_[i]->gameObject()->RefreshActiveInHierarchy();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before Activate, since members such as transform() and name() go straight
    // through gameObject_.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object nothing runs yet; RefreshActiveInHierarchy passes the component to the
    // engine when the object becomes active.
    if (activeInHierarchy_)
        Engine::Get().Activate(*c);
    return c;
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
    for (const auto& c : components_) {
        if (!c->destroying_ && typeName == c->TypeName())
            return c.get();
    }
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) {
        p = t->gameObject()->name + "/" + p;
    }
    return p;
}

void GameObject::fields(FieldVisitor& v) {
    v("name", name);
    v("tag", tag);
    v("layer", layer);
    v.Property<bool>(
        "activeSelf", [this] { return activeSelf_; }, [this](bool a) { SetActive(a); });
    // The empty setter makes this one read-only: a written value is dropped, as the flag follows
    // from activeSelf and the parents.
    v.Property<bool>(
        "activeInHierarchy", [this] { return activeInHierarchy_; }, [](bool) {});
}

// ---- Component ------------------------------------------------------------------------------

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy() && !destroying_ &&
           !gameObject_->destroying_;
}

bool Component::isDestroying() const {
    return destroying_ || gameObject_->destroying_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!gameObject_->activeInHierarchy())
        return;
    if (enabled) {
        Engine::Get().Activate(*this);
    } else {
        Engine::Get().Deactivate(*this);
    }
}

// ---- Object paths for references read from text ---------------------------------------------

namespace {
RefBase& PathBase() {
    static RefBase base;
    return base;
}
}  // namespace

void SetObjectPathBase(Object* base) {
    PathBase() = RefBase(base);
}
Object* GetObjectPathBase() {
    return PathBase().object();
}

Object* ResolveObjectPath(const std::string& fullPath, const ObjectFilter& accept) {
    // "path:Type" names a component, as DescribeObject writes it.
    std::string path = fullPath, typeName;
    if (const size_t colon = fullPath.rfind(':'); colon != std::string::npos) {
        path = fullPath.substr(0, colon);
        typeName = fullPath.substr(colon + 1);
    }
    GameObject* go = nullptr;
    // ./Door/Handle is looked up from the base as Door/Handle, and ./ alone means the base itself.
    // With no game object as base the path does not resolve.
    if (path.rfind("./", 0) == 0) {
        auto* base = dynamic_cast<GameObject*>(GetObjectPathBase());
        if (!base)
            return nullptr;
        const std::string rest = path.substr(2);
        Transform* t = rest.empty() ? base->transform() : base->transform()->Find(rest);
        go = t ? t->gameObject() : nullptr;
    } else {
        // Inactive objects count too, so a reference can name something that is switched off.
        go = GameObject::Find(path, true);
    }
    if (!go)
        return nullptr;
    if (!typeName.empty()) {
        Component* c = go->GetComponentByName(typeName);
        // A named type is binding: if that component is missing or not accepted, no other is
        // tried.
        return c && accept(c) ? c : nullptr;
    }
    if (accept(go))
        return go;
    for (const auto& c : go->components()) {
        if (accept(c.get()))
            return c.get();
    }
    return nullptr;
}

std::string DescribeObject(const Object* o) {
    if (!o)
        return "null";
    if (auto* go = dynamic_cast<const GameObject*>(o))
        return go->path();
    if (auto* c = dynamic_cast<const Component*>(o)) {
        return c->gameObject()->path() + ":" + c->TypeName();
    }
    return "object#" + std::to_string(o->instanceId());
}

}  // namespace orbit
