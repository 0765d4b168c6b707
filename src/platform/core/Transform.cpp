/*
 * Holds an object's pose as local position, rotation and scale, and derives world values by
 * walking up the parent chain on each read. World setters convert their argument into the parent's
 * space and store only the local result. Points go through the full matrices, scale included,
 * while directions and rotations use the rotation chain alone. Changes of the tree keep the parent
 * pointer and the parent's child list in step and tell the engine about a new parent or order.
 * Pose writes call Changed, which queues the transform for the next TakeChanged.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace orbit {

// Local and world entries are views of the same stored pose, so writing one changes what the
// others read.
void Transform::fields(FieldVisitor& v) {
    v.Property<Vector3>(
        "localPosition", [this] { return localPosition_; },
        [this](const Vector3& p) { SetLocalPosition(p); });
    v.Property<Vector3>(
        "localEulerAngles", [this] { return localEulerAngles(); },
        [this](const Vector3& e) { SetLocalEulerAngles(e); });
    v.Property<Vector3>(
        "localScale", [this] { return localScale_; },
        [this](const Vector3& s) { SetLocalScale(s); });
    v.Property<Vector3>(
        "position", [this] { return position(); }, [this](const Vector3& p) { SetPosition(p); });
    v.Property<Vector3>(
        "eulerAngles", [this] { return eulerAngles(); },
        [this](const Vector3& e) { SetEulerAngles(e); });
    // Derived from the whole chain, so it can only be read; a written value is dropped.
    v.Property<Vector3>(
        "lossyScale", [this] { return lossyScale(); }, [](const Vector3&) {});
    v.Property<Vector3>(
        "forward", [this] { return forward(); }, [this](const Vector3& f) { SetForward(f); });
    v.Property<int>(
        "childCount", [this] { return childCount(); }, [](int) {});
}

Vector3 Transform::localEulerAngles() const {
    return Mathf::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
    localRotation_ = Mathf::Euler(d);
    Changed();
}

// Translation * rotation * scale: a point is scaled first, then rotated, then moved. With scale 2,
// no rotation and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// The stored position is a point in the parent's space, so the parent's matrix applies to it, not
// this transform's own.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion n = glm::normalize(q);
    // rotation() yields parent * local, so the local part of a wanted world rotation is
    // inverse(parent) * world. Normalizing keeps rounding errors from growing over the products.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    Changed();
}

Vector3 Transform::eulerAngles() const {
    return Mathf::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& d) {
    SetRotation(Mathf::Euler(d));
}

Vector3 Transform::lossyScale() const {
    if (!parent_)
        return localScale_;
    // Multiplies axis by axis and ignores rotations between the levels: a parent scale of (2, 1,
    // 1) and a local (3, 1, 1) give (6, 1, 1).
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
void Transform::SetForward(const Vector3& f) {
    SetRotation(Mathf::LookRotation(f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A target at the transform's own position gives no direction to look in, so the rotation
    // stays as it is.
    if (glm::length(dir) < 1e-6f)
        return;
    SetRotation(Mathf::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Self turns the delta by the world rotation but does not scale it, so its length stays in
    // world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = Mathf::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left and turns about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = Mathf::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    // IsChildOf counts a transform as its own child, so this also refuses making it its own
    // parent. A cycle would make every walk up the chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: '" + name() +
                   "' cannot become a child of its own descendant '" + newParent->name() + "'");
        return;
    }
    // Read before parent_ changes, as all three are derived through the old chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Engine::Get().Reparent(gameObject(), parent_, newParent);
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    // Marks the transform before the branch below, so the direct writes of localScale_ need no
    // call of their own.
    Changed();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            const Vector3 ps = parent_->lossyScale();
            // An axis on which the new parent's scale is 0 has no quotient and gets 0. Otherwise a
            // world scale of 6 under a parent scale of 2 stores 3.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localScale_ = worldScale;
        }
    }
    gameObject()->RefreshActiveInHierarchy();
    // Comes last, so that an override sees the new parent and the final pose.
    OnTransformParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        Log::Error("Transform::GetChild: '" + name() + "' has no child " + std::to_string(index) +
                   " (it has " + std::to_string(children_.size()) + ")");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::Get().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        Engine::Get().SetRootSiblingIndex(gameObject(), index);
        return;
    }
    auto& list = parent_->children_;
    // Taken out first, so the index counts places among the others. In a list of three, 1 << 30 is
    // clamped to 2 and lands at the end.
    std::erase(list, this);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    Engine::Get().OrderChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->name() != head)
            continue;
        if (slash == std::string::npos)
            return c;
        // Sibling names may repeat: when this child lacks the rest of the path, the search goes on
        // with the next child of the same name.
        if (Transform* t = c->Find(path.substr(slash + 1)))
            return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

}  // namespace orbit
