#pragma once
// Position, rotation and scale of a game object, local to its parent. World values are derived
// through the parent chain on every read, so a moved parent is seen at once by its children.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/KeptMemory.h"
#include "platform/core/Math.h"

namespace orbit {

enum class Space { World, Self };

class Transform : public Component {
    ORBIT_COMPONENT(Transform)
public:
    using List = std::vector<Transform*, KeptMemory::Allocator<Transform*>>;

    void fields(FieldVisitor& v) override;

    const Vector3& localPosition() const { return localPosition_; }
    // A write of the value already there (a layout placing a rect where it was) is no change.
    void SetLocalPosition(const Vector3& p) {
        if (p != localPosition_)
            Changed();
        localPosition_ = p;
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        if (n != localRotation_)
            Changed();
        localRotation_ = n;
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s != localScale_)
            Changed();
        localScale_ = s;
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The world scale, as far as a scale can be read off a rotated, scaled chain.
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& f);

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const Vector3& worldUp = {0, 1, 0});
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const List& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child (or deeper descendant, with "a/b") by name.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    // The transforms whose local pose, scale or parent changed since the last call, each once,
    // to `visit`; a world pose changes with the transforms above it, so those below a visited
    // one may have moved too. The physics world asks before each step, so that it looks again
    // only at what moved. Changes are collected from the first call on; changes made during the
    // visit to transforms on the list are not collected again.
    template <class Visit>
    static void TakeChanged(Visit visit) {
        Changes& c = changes();
        c.tracking = true;
        c.taking.swap(c.list);
        for (const Ref<Transform>& ref : c.taking) {
            if (Transform* t = ref.get())
                visit(*t);
        }
        for (const Ref<Transform>& ref : c.taking) {
            if (Transform* t = ref.get())
                t->changePending_ = false;
        }
        c.taking.clear();
    }
    // True from a change until the next TakeChanged has visited it.
    bool changePending() const { return changePending_; }
    // True for a RectTransform: the UI layout asks at every level of every chain it walks, and
    // a flag costs far less than a dynamic_cast.
    bool isRect() const { return isRect_; }

protected:
    bool isRect_ = false;  // set by RectTransform
    // After SetParent gave this transform a new parent.
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Interpolation;  // puts poses back bit for bit after drawing
    glm::mat4 localMatrix() const;

    struct Changes {
        bool tracking = false;
        // Kept for their capacity, so that a steady frame collects without allocating.
        std::vector<Ref<Transform>> list, taking;
    };
    static Changes& changes() {
        static Changes c;
        return c;
    }
    void Changed() {
        if (changePending_)
            return;
        Changes& c = changes();
        if (!c.tracking)
            return;
        changePending_ = true;
        c.list.emplace_back(this);
    }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    List children_;
    bool changePending_ = false;
};

}  // namespace orbit
