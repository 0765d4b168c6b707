#include "director/TrackTheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "director/EX_GameManager.h"
#include "framework/LevelNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"

namespace {

using orbit::Color;

constexpr int kTrackTexture = 128;  // one tile: the track's width by 10 units of its length
constexpr float kFogClearPerSecond = 0.8f;

const TrackTheme::Theme kFallback{{0.12f, 0.15f, 0.25f, 1}, {0.75f, 0.8f, 0.95f, 1},
                                  {0.23f, 0.95f, 1.0f, 1},  {0.55f, 0.4f, 0.8f, 1},
                                  {0.07f, 0.06f, 0.16f, 1}, {0.35f, 0.37f, 0.42f, 1}};

Color Mix(const Color& a, const Color& b, float t) {
    return orbit::Mathf::Lerp(a, b, t);
}

// Slate panels with a painted edge line inside each rail, dashed lane marks between the three
// lanes and a faint seam every tile, so the surface streams past at the ship's speed.
orbit::Texture PaintTrack(const TrackTheme::Theme& theme) {
    orbit::Texture t = orbit::Texture::Create(kTrackTexture, kTrackTexture,
                                              orbit::TextureFormat::RGBA8, "Track Surface");
    const Color seam = Mix(theme.Track, theme.Lines, 0.18f);
    const Color edgeLine = Mix(theme.Track, theme.Edge, 0.85f);
    const Color lanes = Mix(theme.Track, theme.Lines, 0.6f);
    for (int y = 0; y < kTrackTexture; ++y) {
        const float v = (float(y) + 0.5f) / float(kTrackTexture);
        for (int x = 0; x < kTrackTexture; ++x) {
            const float u = (float(x) + 0.5f) / float(kTrackTexture);
            const float edge = std::min(u, 1 - u);
            // Darker toward the rails, so the middle of the track reads as the way ahead.
            Color c = Mix(theme.Track, theme.Track * 0.7f, std::clamp(0.5f - edge, 0.0f, 0.5f));
            c.a = 1;
            if (v > 0.975f)
                c = seam;
            const float lane = std::min(std::abs(u - 1.0f / 3), std::abs(u - 2.0f / 3));
            if (lane < 0.008f && v > 0.1f && v < 0.5f)
                c = lanes;
            if (edge > 0.025f && edge < 0.045f)
                c = edgeLine;
            t.SetPixel(x, y, c);
        }
    }
    return t;
}

// PaintTrack's texture for the theme's colours, painted once and shared by every level with
// those colours after it: every scene load applies the theme again, and the surface is never
// painted over.
orbit::Texture PaintedTrack(const TrackTheme::Theme& theme) {
    struct Painted {
        Color track, lines, edge;
        orbit::Texture texture;
    };
    static std::vector<Painted> painted;
    for (const Painted& p : painted) {
        if (p.track == theme.Track && p.lines == theme.Lines && p.edge == theme.Edge)
            return p.texture;
    }
    painted.push_back({theme.Track, theme.Lines, theme.Edge, PaintTrack(theme)});
    return painted.back().texture;
}

}  // namespace

const TrackTheme::Theme& TrackTheme::Current() const {
    return themeIndex_ < 0 || themeIndex_ >= int(Themes.size()) ? kFallback
                                                                : Themes[size_t(themeIndex_)];
}

void TrackTheme::Start() {
    if (Themes.empty())
        orbit::Log::Warning("[TrackTheme] no Themes: every level uses the built-in one");
    else
        themeIndex_ = int(LevelNumber::Read() % std::int32_t(Themes.size()));
    Apply();
}

void TrackTheme::Apply() {
    const Theme& theme = Current();
    if (TrackSurface) {
        orbit::Material& m = TrackSurface->material();
        m.SetColor(Color::white());
        m.SetMainTexture(PaintedTrack(theme));
    }
    if (Edges) {
        // The posts share the rails' material: one change colours both.
        orbit::Material m = Edges->sharedMaterial();
        m.SetColor(theme.Edge);
        m.SetEmission(theme.Edge * 0.7f);
    }
    if (SceneLight)
        SceneLight->ambient = theme.Ambient;
}

void TrackTheme::ApplyHorizon(orbit::Sky& sky) {
    // The planet's sky is shared with the climb's list: the band goes on a copy of it.
    sky.material = sky.material.Clone();
    sky.material.SetColor("_HorizonColor", Current().Fog);
    sky.material.SetColor("_BottomColor", Current().Void);
    horizonSet_ = true;
}

void TrackTheme::Update() {
    orbit::Sky* sky = orbit::Sky::main();
    if (!sky)
        return;
    // After every start-up step, so the planet's sky the level-end flight set is the one tinted.
    if (!horizonSet_ && sky->material)
        ApplyHorizon(*sky);
    const STATE state = EX_GameManager::Instance()->state;
    sky->fogColor = Current().Fog;
    sky->fogStart = FogStart;
    sky->fogEnd = FogEnd;
    // Clear toward the planet while climbing; after the end the haze stays as the end left it.
    if (state == STATE::LevelEnd)
        sky->fogMax = std::max(sky->fogMax - kFogClearPerSecond * orbit::Time::deltaTime, 0.0f);
    else if (state != STATE::Win && state != STATE::Lose)
        sky->fogMax = FogMax;
}

void TrackTheme::fields(orbit::FieldVisitor& v) {
    v("Themes", Themes);
    v("TrackSurface", TrackSurface);
    v("Edges", Edges);
    v("SceneLight", SceneLight);
    v("FogStart", FogStart);
    v("FogEnd", FogEnd);
    v("FogMax", FogMax);
}

void to_json(orbit::Json& j, const TrackTheme::Theme& t) {
    using Traits = orbit::FieldTraits<Color>;
    j = orbit::Json{{"Track", Traits::ToJson(t.Track)}, {"Lines", Traits::ToJson(t.Lines)},
                    {"Edge", Traits::ToJson(t.Edge)},   {"Fog", Traits::ToJson(t.Fog)},
                    {"Void", Traits::ToJson(t.Void)},   {"Ambient", Traits::ToJson(t.Ambient)}};
}

void from_json(const orbit::Json& j, TrackTheme::Theme& t) {
    const auto read = [&j](const char* key, Color& c) {
        std::string e;
        if (!orbit::FieldTraits<Color>::FromJson(c, j.at(key), e))
            throw std::runtime_error(std::string("theme '") + key + "': " + e);
    };
    read("Track", t.Track);
    read("Lines", t.Lines);
    read("Edge", t.Edge);
    read("Fog", t.Fog);
    read("Void", t.Void);
    read("Ambient", t.Ambient);
}
