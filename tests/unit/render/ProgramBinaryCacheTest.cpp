// The program cache on a real context: a second start makes its programs from the stored
// binaries and draws the same picture; anything in the file that cannot be trusted or used is
// compiled instead and the file rewritten.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/DemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/GL.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderSources.h"
#include "unit/render/RenderFixture.h"

namespace {

using namespace orbit;
using namespace orbit::test;

const int kPrograms = int(AllShaderSources().size());

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint64_t HashOf(const ShaderSource& s, bool es) {
    return ProgramBinaryCache::HashSource(WithVersionHeader(s.vertex, es, ShaderStage::Vertex),
                                          WithVersionHeader(s.fragment, es, ShaderStage::Fragment));
}

class ProgramBinaryCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::filesystem::remove(cachePath_);
    }
    void TearDown() override {
        RenderTest::TearDown();
        std::filesystem::remove(cachePath_);
    }
    // A new context and renderer, as at the next start of the game.
    bool Restart(GlApi api) {
        renderer_.reset();
        context_.reset();
        return Open(api, cachePath_);
    }
    // The demo scene's frame (without its particles, which draw a random sequence each run).
    PixelImage DemoFrame() {
        Engine::Get().Reset();
        BuildDemoScene();
        GameObject::Find("Fountain")->SetActive(false);
        for (int f = 0; f < 10; ++f)
            Engine::Get().Frame(1.0f / 60);
        PixelImage frame;
        std::string error;
        EXPECT_TRUE(renderer_->Capture(kWidth, kHeight, frame, error)) << error;
        return frame;
    }
    const std::filesystem::path cachePath_ = TempDir() / "programs.bin";
};

class ProgramBinaryCacheApiTest : public ProgramBinaryCacheTest,
                                  public ::testing::WithParamInterface<GlApi> {};

TEST_P(ProgramBinaryCacheApiTest, ASecondStartMakesEveryProgramFromTheCacheAndDrawsTheSame) {
    REQUIRE_GL(GetParam(), cachePath_);
    EXPECT_EQ(renderer_->programsFromCache(), 0);
    ASSERT_TRUE(std::filesystem::exists(cachePath_)) << "the compiled programs are kept";
    const PixelImage compiled = DemoFrame();

    ASSERT_TRUE(Restart(GetParam()));
    EXPECT_EQ(renderer_->programsFromCache(), kPrograms);
    const PixelImage cached = DemoFrame();
    EXPECT_EQ(DifferingPixels(compiled, cached, 0), 0);
    EXPECT_EQ(Log::Count("program cache"), 0) << "nothing to warn about";
}

INSTANTIATE_TEST_SUITE_P(Apis, ProgramBinaryCacheApiTest, ::testing::Values(GlApi::Core, GlApi::Es),
                         [](const auto& test) { return test.param == GlApi::Es ? "Gles" : "Gl"; });

// A file that is not what the game wrote is ignored with one warning: the programs are compiled
// and the file rewritten, so the next start takes them from it again.
TEST_F(ProgramBinaryCacheTest, ABadFileIsIgnoredWithOneWarningAndRewritten) {
    REQUIRE_GL(GlApi::Auto, cachePath_);
    const std::vector<uint8_t> good = ReadBytes(cachePath_);
    ASSERT_GT(good.size(), 100u);
    auto withU32At = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[at], &v, sizeof(v));  // little-endian, as the file is
        return bytes;
    };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"empty", {}, "shorter than its header"},
        {"someone else's", std::vector<uint8_t>(good.size(), 'x'), "not a program cache"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "checksum"},
        {"one bit flipped", flipped, "checksum"},
        {"a byte added", longer, "checksum"},
        {"another layout", withU32At(8, 99), "layout 99"},
        {"an absurd count", withU32At(12, 0xffffffffu), "lists 4294967295 programs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(cachePath_, c.bytes);
        Log::ClearCapture();
        ASSERT_TRUE(Restart(GlApi::Auto));
        EXPECT_EQ(renderer_->programsFromCache(), 0);
        EXPECT_EQ(Log::Count("program cache"), 1);
        EXPECT_EQ(Log::Count(c.problem), 1);
        ASSERT_TRUE(Restart(GlApi::Auto));
        EXPECT_EQ(renderer_->programsFromCache(), kPrograms) << "rewritten after compiling";
    }
}

// Well-formed entries that must not be used: another driver's, and ones this driver refuses
// (a format it does not know, bytes it does not take). The programs are compiled, the file is
// rewritten for this driver, and the other driver's entries stay for when it runs again.
TEST_F(ProgramBinaryCacheTest, EntriesTheDriverCannotUseAreCompiledInstead) {
    REQUIRE_GL(GlApi::Auto, cachePath_);
    const bool es = context_->isEs();
    const std::string otherDriver = "Another vendor\nAnother GPU\n9.9";
    std::vector<ProgramBinaryCache::Binary> ours;
    {
        auto cache = ProgramBinaryCache::ForCurrentContext(cachePath_, es);
        ASSERT_TRUE(cache);
        for (const ShaderSource& s : AllShaderSources()) {
            const ProgramBinaryCache::Binary* binary = cache->Find(HashOf(s, es));
            ASSERT_TRUE(binary) << s.name;
            ours.push_back(*binary);
        }
    }
    const std::vector<uint8_t> garbage(512, 0xa5);
    auto writeEntries = [&](const std::string& driver, auto binaryFor) {
        std::filesystem::remove(cachePath_);
        ProgramBinaryCache cache(cachePath_, driver);
        for (size_t i = 0; i < AllShaderSources().size(); ++i)
            cache.Put(HashOf(AllShaderSources()[i], es), binaryFor(i));
        ASSERT_TRUE(cache.Save());
    };
    const std::string thisDriver = [&] {
        auto text = [](GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); };
        return std::string(text(GL_VENDOR)) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION);
    }();
    const struct {
        const char* name;
        std::string driver;
        std::function<ProgramBinaryCache::Binary(size_t)> binary;
        int refused;
    } cases[] = {
        {"another driver's", otherDriver, [&](size_t i) { return ours[i]; }, 0},
        {"an unknown format", thisDriver,
         [&](size_t i) {
             return ProgramBinaryCache::Binary{0x7e57, ours[i].bytes};
         },
         kPrograms},
        {"bytes the driver refuses", thisDriver,
         [&](size_t i) {
             return ProgramBinaryCache::Binary{ours[i].format, garbage};
         },
         kPrograms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeEntries(c.driver, c.binary);
        Log::ClearCapture();
        ASSERT_TRUE(Restart(GlApi::Auto));
        EXPECT_EQ(renderer_->programsFromCache(), 0);
        EXPECT_EQ(Log::Count("refused the stored binary"), c.refused);
        EXPECT_EQ(Log::Count("program cache"), 0) << "the file itself is sound";
        ASSERT_TRUE(Restart(GlApi::Auto));
        EXPECT_EQ(renderer_->programsFromCache(), kPrograms);
        if (c.driver == otherDriver) {
            ProgramBinaryCache other(cachePath_, otherDriver);
            EXPECT_NE(other.Find(HashOf(AllShaderSources()[0], es)), nullptr)
                << "another driver's entries are kept";
        }
    }
}

// The colour a program draws over the whole target: a triangle that covers it, read back.
Color DrawnBy(GlProgram& program) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 16, 16);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    uint8_t px[4] = {};
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
}

// A shader changed since the file was written is compiled, never taken from the old entry.
TEST_F(ProgramBinaryCacheTest, AChangedShaderIsNotTakenFromAStaleEntry) {
    REQUIRE_GL(GlApi::Auto);
    const bool es = context_->isEs();
    const char* cover =
        "void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : "
        "-1.0); gl_Position = vec4(p, 0.0, 1.0); }";
    const ShaderSource red{"fill", cover, "out vec4 o; void main() { o = vec4(1, 0, 0, 1); }"};
    const ShaderSource green{"fill", cover, "out vec4 o; void main() { o = vec4(0, 1, 0, 1); }"};
    std::string error;
    {
        auto cache = ProgramBinaryCache::ForCurrentContext(cachePath_, es);
        ASSERT_TRUE(cache);
        auto program = GlProgram::Build(red, es, cache.get(), error);
        ASSERT_TRUE(program) << error;
        EXPECT_FALSE(program->fromBinary());
        ASSERT_TRUE(cache->Save());
    }
    auto cache = ProgramBinaryCache::ForCurrentContext(cachePath_, es);
    auto stored = GlProgram::Build(red, es, cache.get(), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_TRUE(stored->fromBinary());
    EXPECT_EQ(DrawnBy(*stored), Color(1, 0, 0, 1));
    auto changed = GlProgram::Build(green, es, cache.get(), error);
    ASSERT_TRUE(changed) << error;
    EXPECT_FALSE(changed->fromBinary());
    EXPECT_EQ(DrawnBy(*changed), Color(0, 1, 0, 1));
}

// A cache that cannot be written costs a warning and nothing else.
TEST_F(ProgramBinaryCacheTest, AFileThatCannotBeWrittenOnlyWarns) {
    REQUIRE_GL(GlApi::Auto, TempDir() / "no-such-folder" / "programs.bin");
    EXPECT_EQ(renderer_->programsFromCache(), 0);
    EXPECT_EQ(Log::Count("cannot be written"), 1);
    PixelImage frame;
    std::string error;
    EXPECT_TRUE(renderer_->Capture(64, 64, frame, error)) << error;
}

}  // namespace
