#pragma once
// A track piece that reacts when the ship flies into its trigger. The ship finds it among the
// components of the object it touched, so it needs no knowledge of what that piece is.

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void Interact() = 0;
};
