#include "platform/render/ShaderSources.h"

namespace orbit {
namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform vec4 u_texST;
out vec2 v_uv;
out float v_depth;
void main() {
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    gl_Position = u_mvp * vec4(a_position, 1.0);
    // A perspective clip w is the distance along the view: what the haze grows with.
    v_depth = gl_Position.w;
}
)";

// The light is diffuse only, so it is worked out at the corners and carried across: exact on the
// flat faces most of the scene is made of (the track is one quad over most of the screen), and no
// pixel pays for a normalize. Curved meshes are fine enough for their corners to look the same.
const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat3 u_normalMatrix;
uniform vec4 u_texST;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec3 v_light;
out vec2 v_uv;
out float v_depth;
void main() {
    vec3 n = normalize(u_normalMatrix * a_normal);
    v_light = u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    gl_Position = u_mvp * vec4(a_position, 1.0);
    v_depth = gl_Position.w;
}
)";

const char* kLitFragment = R"(
in vec3 v_light;
in highp vec2 v_uv;
in highp float v_depth;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_fogColor;
uniform highp vec3 u_fogRange;  // start, 1 / length, most
out vec4 o_color;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color;
    vec3 c = albedo.rgb * v_light + u_emission;
    float fog = clamp((v_depth - u_fogRange.x) * u_fogRange.y, 0.0, u_fogRange.z);
    o_color = vec4(mix(c, u_fogColor, fog), albedo.a);
}
)";

const char* kUnlitFragment = R"(
in highp vec2 v_uv;
in highp float v_depth;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_fogColor;
uniform highp vec3 u_fogRange;  // start, 1 / length, most
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * u_color;
    float fog = clamp((v_depth - u_fogRange.x) * u_fogRange.y, 0.0, u_fogRange.z);
    o_color = vec4(mix(c.rgb, u_fogColor, fog), c.a);
}
)";

// One triangle over the whole screen, made from the vertex index; no vertex data. The view ray
// is linear across the screen in camera space, so it interpolates exactly and stays small.
const char* kSkyVertex = R"(
uniform mat3 u_cameraRotation;
uniform vec2 u_tanHalfFov;
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // On the far plane: it shows only where no mesh was drawn.
    gl_Position = vec4(p, 1.0, 1.0);
    v_dir = u_cameraRotation * vec3(p * u_tanHalfFov, 1.0);
}
)";

const char* kSkyFragment = R"(
in highp vec3 v_dir;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
uniform vec4 u_tint;
out vec4 o_color;
void main() {
    float y = normalize(v_dir).y;
    // One pow for both halves: a shader pays for both sides of a choice, and pow is the
    // dearest thing in it (two library calls a pixel on software GL).
    bool up = y >= 0.0;
    float t = pow(abs(y), up ? 0.6 : 0.4);
    vec3 c = mix(u_horizon.rgb, up ? u_top.rgb : u_bottom.rgb, t);
    o_color = vec4(c * u_tint.rgb, 1.0);
}
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Glyph atlases hold coverage in the red channel (single-channel textures).
const char* kSpriteFragment = R"(
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverageTexture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_coverageTexture == 1) {
        t = vec4(1.0, 1.0, 1.0, t.r);
    }
    o_color = t * v_color;
}
)";

}  // namespace

const std::vector<ShaderSource>& AllShaderSources() {
    static const std::vector<ShaderSource> sources = {
        {"lit", kLitVertex, kLitFragment},
        {"unlit", kMeshVertex, kUnlitFragment},
        {"sky", kSkyVertex, kSkyFragment},
        {"sprite", kSpriteVertex, kSpriteFragment},
    };
    return sources;
}

const ShaderSource* FindShaderSource(const std::string& name) {
    for (const ShaderSource& s : AllShaderSources()) {
        if (name == s.name)
            return &s;
    }
    return nullptr;
}

std::string WithVersionHeader(const char* body, bool es, ShaderStage stage) {
    if (!es)
        return std::string("#version 330 core\n") + body;
    // Fragments work in highp, as in the core profile: every GLES 3 device has it there, and
    // with mediump software GL drew the same frame up to 1.4 times slower than in the core
    // profile. Vertex shaders have highp by default.
    return std::string(stage == ShaderStage::Fragment ? "#version 300 es\nprecision highp float;\n"
                                                      : "#version 300 es\n") +
           body;
}

}  // namespace orbit
