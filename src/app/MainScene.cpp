/*
 * Registers scene 0, whose builder creates just the Main Camera object.
 */
#include "app/App.h"
#include "platform/core/Engine.h"

namespace orbit {

void RegisterScenes() {
    Engine::Get().RegisterScene(0, [] { GameObject::Create("Main Camera"); });
}

}  // namespace orbit
