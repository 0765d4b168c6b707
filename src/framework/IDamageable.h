#pragma once
// A track piece that bullets can strike. A bullet is spent on the first one it touches.

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Hit(float Damage) = 0;
};
