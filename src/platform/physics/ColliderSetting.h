#pragma once
// One of a collider's settings (its size, centre, trigger flag): it reads as its value, and a
// write of a new value tells the collider, so that a physics step looks again at the colliders
// whose settings changed instead of comparing every collider of the scene. Write the whole
// value (`box->size = {1, 2, 1}`); read its parts through `get()` (`box->size.get().x`).

namespace orbit {

class Collider;

// Tells the physics world that `collider`'s settings may have changed (Collider.cpp).
void ColliderSettingChanged(Collider& collider);

template <class T>
class ColliderSetting {
public:
    ColliderSetting(Collider* owner, const T& value) : owner_(owner), value_(value) {}
    ColliderSetting(const ColliderSetting&) = delete;

    ColliderSetting& operator=(const ColliderSetting& other) {
        if (this != &other)
            *this = other.value_;
        return *this;
    }
    ColliderSetting& operator=(const T& value) {
        if (!(value == value_)) {
            value_ = value;
            ColliderSettingChanged(*owner_);
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    friend bool operator==(const ColliderSetting& a, const T& b) { return a.value_ == b; }

    // For field lists: whoever writes through it has the collider looked at again
    // (Collider::fields does so when it lists its settings).
    T& field() { return value_; }

private:
    Collider* owner_;
    T value_;
};

}  // namespace orbit
