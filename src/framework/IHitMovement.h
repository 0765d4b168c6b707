#pragma once
// An obstacle that starts moving when a bullet strikes it. A bullet that reaches a damageable
// object tells this part first, then deals its damage as usual.

class IHitMovement {
public:
    virtual ~IHitMovement() = default;
    virtual bool HasHitMovement() const = 0;
    // Starts the hit movement; later hits change nothing.
    virtual void Hit() = 0;
};
