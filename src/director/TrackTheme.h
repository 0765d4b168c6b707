#pragma once
// The level's colour theme on the run: the track's surface with its lane marks, the edge rails
// and their posts, the haze and the horizon band it melts into, the space below the horizon, and
// the ambient light. The theme is picked from the level number, one after another round the
// list, so neighbouring levels never look alike; the sky above the horizon stays the planet's,
// as the level-end flight sets it. The haze clears while the ship climbs to its planet.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Field.h"
#include "platform/core/Math.h"

namespace orbit {
class Light;
class MeshRenderer;
class Sky;
}  // namespace orbit

class TrackTheme : public orbit::Component {
    ORBIT_COMPONENT(TrackTheme)
public:
    struct Theme {
        orbit::Color Track;    // the surface between the rails
        orbit::Color Lines;    // lane marks and the tile seams that stream by
        orbit::Color Edge;     // rails and posts, glowing
        orbit::Color Fog;      // the haze and the horizon band
        orbit::Color Void;     // the space below the horizon, beside and under the track
        orbit::Color Ambient;  // light that reaches every face
        bool operator==(const Theme&) const = default;
    };

    std::vector<Theme> Themes;
    orbit::Ref<orbit::MeshRenderer> TrackSurface;  // its texture is painted from the theme
    orbit::Ref<orbit::MeshRenderer> Edges;         // shares its material with the posts
    orbit::Ref<orbit::Light> SceneLight;
    float FogStart = 70;
    float FogEnd = 330;
    float FogMax = 0.8f;

    // The theme of the level being played: entry level % Themes.size() of the stored level as
    // the scene started (a win stores the next level at once, and the finished level keeps its
    // look); a built-in one when the list is empty.
    const Theme& Current() const;

    void Start() override;
    void Update() override;
    void fields(orbit::FieldVisitor& v) override;

private:
    void Apply();
    void ApplyHorizon(orbit::Sky& sky);
    bool horizonSet_ = false;
    int themeIndex_ = -1;  // -1: the built-in theme
};

void to_json(orbit::Json& j, const TrackTheme::Theme& t);
void from_json(const orbit::Json& j, TrackTheme::Theme& t);

template <>
struct orbit::FieldTraits<TrackTheme::Theme> : orbit::JsonFieldTraits<TrackTheme::Theme> {
    static constexpr const char* name = "TrackTheme";
};
