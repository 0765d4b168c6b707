#pragma once
// The render tests' fixture: a hidden context from SDL's offscreen driver (software rendering, no
// display) with a renderer on it. Without a context the tests skip on a developer machine and
// fail in CI.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/GlContext.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderLog.h"
#include "platform/render/Renderer.h"

namespace orbit {
// Test listings name the API instead of printing its bytes.
inline void PrintTo(GlApi api, std::ostream* os) {
    *os << (api == GlApi::Es ? "Gles" : "Gl");
}
}  // namespace orbit

namespace orbit::test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

inline std::filesystem::path TempDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("orbit-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Pixels whose colour differs by more than `tolerance` in a channel.
inline int DifferingPixels(const PixelImage& a, const PixelImage& b, int tolerance) {
    int differing = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        differing += d > tolerance;
    }
    return differing;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Get().Reset();
        Assets::SetRoot(ORBIT_TEST_ASSETS);
        Screen::SetSize(kWidth, kHeight);
        Log::ClearCapture();
        ResetLoggedOnce();
    }
    void TearDown() override {
        renderer_.reset();
        context_.reset();
        Engine::Get().Reset();
        Screen::SetSize(1080, 1920);
    }
    // A hidden offscreen context of the test's size.
    static GlContext::Settings Offscreen() {
        return GlContext::Settings::Offscreen(kWidth, kHeight);
    }
    // False (with the test failed or skipped) when there is no GL. The renderer keeps its
    // programs in `programCache` when one is given.
    bool Open(GlApi api, const std::filesystem::path& programCache = {}) {
        GlContext::Settings s = Offscreen();
        s.api = api;
        std::string error;
        context_ = GlContext::Create(s, error);
        if (!context_) {
            error_ = error;
            return false;
        }
        renderer_ = Renderer::Create(*context_, programCache, error);
        EXPECT_TRUE(renderer_) << error;
        return renderer_ != nullptr;
    }
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

#define REQUIRE_GL(...)                                                              \
    do {                                                                             \
        if (!Open(__VA_ARGS__)) {                                                    \
            if (InCi())                                                              \
                FAIL() << "no GL context in CI: " << error_;                         \
            GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=offscreen): " << error_; \
        }                                                                            \
    } while (0)

}  // namespace orbit::test
