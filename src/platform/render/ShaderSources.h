#pragma once
// The renderer's shaders. Bodies are written once in the common subset of GLSL 3.30 and GLSL ES
// 3.00; the version line (and the ES precision line) is put in front when compiling, so every
// shader also builds for a phone or a browser.

#include <string>
#include <vector>

namespace orbit {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Every program the renderer uses: "lit", "unlit", "sky", "sprite".
const std::vector<ShaderSource>& AllShaderSources();
const ShaderSource* FindShaderSource(const std::string& name);
enum class ShaderStage { Vertex, Fragment };

// "#version 330 core", or "#version 300 es" (with "precision mediump float;" for fragments),
// then the body.
std::string WithVersionHeader(const char* body, bool es, ShaderStage stage);

}  // namespace orbit
