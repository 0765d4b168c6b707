#pragma once
// A named object in the scene: tag, layer, active flag, a transform and components. The engine
// owns every game object; game code creates them with Create or Instantiate and ends them with
// Destroy, and keeps handles (Ref) rather than pointers across frames.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace orbit {

class GameObject : public Object {
public:
    // Creates an active object at the end of the scene order, or as the last child of `parent`.
    // `transform` lets UI objects carry a rect transform in place of the plain one.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                              std::unique_ptr<Transform> transform = nullptr);
    // Finds an active object by path from a root ("Canvas/LevelText"); inactive ones with
    // `includeInactive`.
    static GameObject* Find(const std::string& path, bool includeInactive = false);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    // The rect transform of a UI object (one created with a RectTransform); nullptr on an object
    // with a plain transform. Defined beside RectTransform, which the core does not include.
    RectTransform* rectTransform() const;
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroying() const { return destroying_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_)
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_)
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->template GetComponent<T>())
                return c;
        }
        return nullptr;
    }
    using ComponentList =
        std::vector<std::unique_ptr<Component>, KeptMemory::Allocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // The component whose type name is `typeName`, or nullptr.
    Component* GetComponentByName(const std::string& typeName) const;

    // The path from the root, names joined with "/".
    std::string path() const;
    // Scene-set values of the object itself (name, tag, layer, active).
    void fields(FieldVisitor& v);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string n);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_)
                out.push_back(t);
        }
        for (Transform* child : transform_->children()) {
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
        }
    }
    void RefreshActiveInHierarchy();

    ComponentList components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    size_t ownerIndex_ = 0;  // position in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace orbit
