#pragma once
// Stands where a model's animation controller sits. The game's models are procedural and not
// animated; the game only switches animators off and on (a ragdolled character drops its
// animation), so the component is its enabled flag and plays nothing.

#include "platform/core/Component.h"

namespace orbit {

class Animator : public Component {
    ORBIT_COMPONENT(Animator)
};

}  // namespace orbit
