/*
 * Turns a pair of shader sources into a linked GL program, from a stored driver binary or by
 * compiling, and sets its uniforms. Build puts the version header on both stages, hashes the two
 * texts and asks the cache; a miss or a refused binary falls through to compile, link and, with a
 * cache, storing the new binary. A failed build deletes the GL objects it made and returns null
 * with the message in `error`. Set finds its uniform through Location, and glUniform calls write
 * to the program in use, so Use has to come before Set.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GL.h"
#include "platform/render/ProgramBinaryCache.h"

namespace orbit {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a log length of 0 still gives a terminated, empty string.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns a shader the caller has to delete, or 0 with the driver's log in `error`; on success
// `error` is left as it was.
GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the delete.
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

#ifdef __EMSCRIPTEN__
// WebGL 2 has no program binaries, nor the calls for them; the cache is never made there.
GLuint FromBinary(const ProgramBinaryCache::Binary&) {
    // 0 reads as a refused binary, which sends Build on to compile.
    return 0;
}
ProgramBinaryCache::Binary ToBinary(GLuint) {
    return {};
}
void KeepRetrievable(GLuint) {}
#else
// The program made from a stored binary, or 0 when the driver refuses it (an unknown format,
// another driver's build, damaged bytes).
GLuint FromBinary(const ProgramBinaryCache::Binary& binary) {
    GLuint program = glCreateProgram();
    glProgramBinary(program, binary.format, binary.bytes.data(), GLsizei(binary.bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    glDeleteProgram(program);
    return 0;
}

// The linked program's binary; no bytes when the driver gives none.
ProgramBinaryCache::Binary ToBinary(GLuint program) {
    ProgramBinaryCache::Binary binary;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A binary over the cache's limit counts as none, before any memory is taken for it.
    if (length <= 0 || size_t(length) > ProgramBinaryCache::kMaxBinaryBytes)
        return binary;
    binary.bytes.resize(size_t(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    // Cut to what was really written; the clamp turns a negative count into 0, which Build reads
    // as no binary.
    binary.bytes.resize(size_t(std::clamp<GLsizei>(written, 0, length)));
    binary.format = format;
    return binary;
}

// Asks the driver to keep the binary of the program about to be linked.
void KeepRetrievable(GLuint program) {
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}
#endif

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderSource& source, bool es,
                                            std::string& error) {
    return Build(source, es, nullptr, error);
}

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderSource& source, bool es,
                                            ProgramBinaryCache* cache, std::string& error) {
    const std::string vertex = WithVersionHeader(source.vertex, es, ShaderStage::Vertex);
    const std::string fragment = WithVersionHeader(source.fragment, es, ShaderStage::Fragment);
    // Covers the texts exactly as they are compiled, headers included. Without a cache the 0 is
    // never used.
    const uint64_t hash = cache ? ProgramBinaryCache::HashSource(vertex, fragment) : 0;
    if (cache) {
        if (const ProgramBinaryCache::Binary* binary = cache->Find(hash)) {
            if (GLuint program = FromBinary(*binary)) {
                // The constructor is private, which rules out std::make_unique.
                std::unique_ptr<GlProgram> p(new GlProgram());
                p->id_ = program;
                p->fromBinary_ = true;
                return p;
            }
            // Not a failure: control goes on to the compile below, and the binary made there is
            // put under the same hash.
            Log::Info(std::string("render: the driver refused the stored binary of shader '") +
                      source.name + "'; it is compiled");
        }
    }
    const char* api = es ? "GLSL ES 3.00" : "GLSL 3.30";
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        // `error` holds the bare log from Compile here; the whole right side is built before it is
        // overwritten.
        error = std::string("shader '") + source.name + "' (vertex, " + api + "): " + error;
        return nullptr;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader already exists at this point and would leak if only the failed stage
        // were dropped.
        glDeleteShader(vs);
        error = std::string("shader '") + source.name + "' (fragment, " + api + "): " + error;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    // The hint takes effect at link time, so it has to be set before glLinkProgram.
    if (cache)
        KeepRetrievable(program);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the shaders are freed at once, with the driver's copy of their compiled code;
    // an attached one would live as long as the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string("shader '") + source.name + "' (link, " + api +
                "): " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    if (cache) {
        ProgramBinaryCache::Binary binary = ToBinary(program);
        if (!binary.bytes.empty())
            cache->Put(hash, std::move(binary));
    }
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->id_ = program;
    return p;
}

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

// The map's std::less<> lets a known name be found by string_view, without building a std::string
// on each call. A -1 is remembered too, so a missing uniform is asked for once; GL ignores writes
// to location -1, so Set does nothing for it.
int GlProgram::Location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it == locations_.end())
        it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const Vector2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Vector3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Vector4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Color& value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
// GL_FALSE means no transpose: glm keeps matrices column by column, as GL reads them.
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace orbit
