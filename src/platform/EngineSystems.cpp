// The one place the engine's own systems are installed, each in its slot (see Engine.h).

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/RoutineSystem.h"
#include "platform/tween/TweenSystem.h"

namespace orbit {

void InstallEngineSystems(Engine& engine) {
    engine.AddSystem(&Input::System(), SystemSlot::Input);
    engine.AddSystem(&PhysicsWorld::Get(), SystemSlot::Physics);
    engine.AddSystem(&TweenSystem::Get(), SystemSlot::Tweens);
    engine.AddSystem(&RoutineSystem::Get(), SystemSlot::Routines);
}

}  // namespace orbit
