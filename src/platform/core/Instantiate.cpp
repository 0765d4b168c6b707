#include <cstring>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace orbit {
namespace {

void CopyFields(Component& dst, Component& src) {
    FieldCollector from, to;
    src.fields(from);
    dst.fields(to);
    ORBIT_ASSERT(from.fields.size() == to.fields.size(),
                 "two components of one type list different fields; fields() must visit the "
                 "same fields whatever the component's state");
    for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
        ORBIT_ASSERT(std::strcmp(to.fields[i].name, from.fields[i].name) == 0 &&
                         to.fields[i].type == from.fields[i].type,
                     "fields() visited its fields in a different order or type on a copy");
        to.fields[i].type->copy(to.fields[i].value, from.fields[i].value);
    }
}

}  // namespace

// Copies are built switched off, so that no step runs on a half-built hierarchy; once every
// reference is remapped the copy switches on and its components wake in scene order.
class Cloner {
public:
    GameObject* Clone(const GameObject* original, Transform* parent) {
        GameObject* root = CopyNode(original, parent);
        const RemapFn remap = [this](Object* o) -> Object* {
            auto it = map_.find(o);
            return it == map_.end() ? o : it->second;
        };
        for (Component* c : copies_) {
            FieldCollector fields;
            c->fields(fields);
            for (const FieldSlot& f : fields.fields) {
                if (f.type->remap)
                    f.type->remap(f.value, remap);
            }
        }
        return root;
    }

private:
    GameObject* CopyNode(const GameObject* src, Transform* parent) {
        std::unique_ptr<Component> t = src->transform()->CreateEmpty();
        auto* transform = static_cast<Transform*>(t.release());
        GameObject* go =
            GameObject::Create(src->name, parent, std::unique_ptr<Transform>(transform));
        go->tag = src->tag;
        go->layer = src->layer;
        go->SetActive(false);
        transform->SetLocalPosition(src->transform()->localPosition());
        transform->SetLocalRotation(src->transform()->localRotation());
        transform->SetLocalScale(src->transform()->localScale());
        CopyFields(*transform, *src->transform());
        map_[const_cast<GameObject*>(src)] = go;
        map_[src->transform()] = transform;
        copies_.push_back(transform);

        for (const auto& c : src->components()) {
            if (c.get() == src->transform() || c->isDestroying())
                continue;
            std::unique_ptr<Component> copy = c->CreateEmpty();
            Component* raw = copy.get();
            CopyFields(*raw, *c);
            go->AddComponent(std::move(copy));
            // The copy is still switched off, so this only records the flag.
            raw->SetEnabled(c->enabled());
            map_[c.get()] = raw;
            copies_.push_back(raw);
        }
        for (Transform* child : src->transform()->children()) {
            if (child->gameObject()->isDestroying())
                continue;
            GameObject* childCopy = CopyNode(child->gameObject(), transform);
            childCopy->SetActive(child->gameObject()->activeSelf());
        }
        return go;
    }

    std::unordered_map<Object*, Object*> map_;
    std::vector<Component*> copies_;
};

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    Cloner cloner;
    GameObject* root = cloner.Clone(original, parent);
    root->SetActive(original->activeSelf());
    return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    Cloner cloner;
    GameObject* root = cloner.Clone(original, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    root->SetActive(original->activeSelf());
    return root;
}

}  // namespace orbit
