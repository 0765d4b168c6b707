#pragma once
// A speed platform: a trigger strip tagged "Platform" that tells the ship which kind it is and how
// strong it is while the ship is over it. The ship applies the effect in its own velocity step.

class PlayerController;

class IPlatform {
public:
    virtual ~IPlatform() = default;
    // The name of the platform's kind ("backward", "forward", "left", "right"); the ship compares
    // it with the name of its own platform state.
    virtual const char* PlatformTypeName() const = 0;
    virtual void PlayerInteract(PlayerController& player) = 0;
};
