#pragma once
// One linked GL program with its uniform locations looked up once.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/ShaderSources.h"

namespace orbit {

class ProgramBinaryCache;

class GlProgram {
public:
    // Compiles and links `source` for GLES (`es`) or desktop GL; nullptr with the compiler's
    // message in `error` when that fails.
    static std::unique_ptr<GlProgram> Build(const ShaderSource& source, bool es,
                                            std::string& error);
    // The same, made from `cache`'s binary of this exact source when it has one the driver
    // takes; a program that had to be compiled is put in the cache (saved by its owner).
    static std::unique_ptr<GlProgram> Build(const ShaderSource& source, bool es,
                                            ProgramBinaryCache* cache, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // True when the program came from the cache's binary, without compiling.
    bool fromBinary() const { return fromBinary_; }
    void Use() const;
    // -1 when the program has no such uniform (an unused one is optimised away).
    int Location(const char* name);
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GlProgram() = default;
    unsigned id_ = 0;
    bool fromBinary_ = false;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace orbit
