#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"

namespace orbit {
namespace {

// `from` and `to` are the caller's, so that their lists keep their room from one copy to the next.
void CopyFields(Component& dst, Component& src, FieldCollector& from, FieldCollector& to) {
    from.fields.clear();
    to.fields.clear();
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
        map_.clear();
        copies_.clear();
        GameObject* root = CopyNode(original, parent);
        std::sort(map_.begin(), map_.end());
        const RemapFn remap = [this](Object* o) -> Object* {
            const auto it =
                std::lower_bound(map_.begin(), map_.end(), std::pair<Object*, Object*>(o, nullptr));
            return it == map_.end() || it->first != o ? o : it->second;
        };
        for (Component* c : copies_) {
            FieldCollector& fields = from_;
            fields.fields.clear();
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
        CopyFields(*transform, *src->transform(), from_, to_);
        map_.emplace_back(const_cast<GameObject*>(src), go);
        map_.emplace_back(src->transform(), transform);
        copies_.push_back(transform);

        for (const auto& c : src->components()) {
            if (c.get() == src->transform() || c->isDestroying())
                continue;
            std::unique_ptr<Component> copy = c->CreateEmpty();
            Component* raw = copy.get();
            CopyFields(*raw, *c, from_, to_);
            go->AddComponent(std::move(copy));
            // The copy is still switched off, so this only records the flag.
            raw->SetEnabled(c->enabled());
            map_.emplace_back(c.get(), raw);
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

    // Each original with its copy; sorted by the original once the copy is built, for the remap.
    // A list rather than a hash map: one allocation as it grows, not one per object.
    std::vector<std::pair<Object*, Object*>> map_;
    std::vector<Component*> copies_;
    // The field lists of the two sides of a copy (and of the remap), reused for every component.
    FieldCollector from_{false}, to_{false};
};

namespace {

// One cloner's lists serve copy after copy, keeping their room: a pool fills up with hundreds of
// copies at once. A copy made while another is under way gets a cloner of its own.
GameObject* CloneOf(const GameObject* original, Transform* parent) {
    static Cloner shared;
    static bool busy = false;
    if (busy)
        return Cloner().Clone(original, parent);
    struct Hold {
        Hold() { busy = true; }
        ~Hold() { busy = false; }
    } hold;
    return shared.Clone(original, parent);
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    GameObject* root = CloneOf(original, parent);
    root->SetActive(original->activeSelf());
    return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    GameObject* root = CloneOf(original, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    root->SetActive(original->activeSelf());
    return root;
}

}  // namespace orbit
