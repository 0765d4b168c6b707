// Draws on a real GL context from SDL's offscreen driver (RenderFixture.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>

#include "app/Console.h"
#include "app/DemoScene.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderLog.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "unit/render/RenderFixture.h"

namespace {

using namespace orbit;
using namespace orbit::test;

bool IsOrange(const Color& c) {
    return c.r > 0.6f && c.g > 0.15f && c.g < 0.65f && c.b < 0.3f;
}
bool IsSkyBlue(const Color& c) {
    return c.b > 0.5f && c.b > c.r + 0.1f;
}
bool IsGreen(const Color& c) {
    return c.g > 0.6f && c.r < 0.4f && c.b < 0.5f;
}

std::string Describe(const Color& c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

// Top-down pixel of a screen point (y up).
Color AtScreen(const PixelImage& img, float x, float y) {
    return img.Mean(int(x) - 2, kHeight - int(y) - 2, 5, 5);
}

// White pixels in a 240 x 50 box round a screen point (y up): the glyphs of a label.
int WhitePixelsAround(const PixelImage& img, const Vector3& at) {
    int white = 0;
    for (int y = int(at.y) - 25; y < int(at.y) + 25; ++y) {
        for (int x = int(at.x) - 120; x < int(at.x) + 120; ++x) {
            const Color c = img.At(x, kHeight - 1 - y);
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        }
    }
    return white;
}

TEST_F(RenderTest, EveryShaderBuildsForDesktopGlAndForGles) {
    REQUIRE_GL(GlApi::Core);
    for (const ShaderSource& s : AllShaderSources()) {
        std::string error;
        EXPECT_TRUE(GlProgram::Build(s, false, error)) << error;
    }
    // The ES path on a real GLES 3 context; where none can be made, on a desktop context that
    // accepts "#version 300 es" (GL_ARB_ES3_compatibility).
    bool esContext = false;
    {
        renderer_.reset();
        std::unique_ptr<GlContext> core = std::move(context_);
        if (Open(GlApi::Es)) {
            esContext = true;
            EXPECT_TRUE(context_->isEs());
        } else {
            context_ = std::move(core);
            context_->MakeCurrent();
            ASSERT_TRUE(GlContext::HasExtension("GL_ARB_ES3_compatibility"))
                << "no GLES 3 context and no ES 3 compatibility: " << error_;
        }
    }
    for (const ShaderSource& s : AllShaderSources()) {
        std::string error;
        EXPECT_TRUE(GlProgram::Build(s, true, error))
            << error << (esContext ? " (GLES context)" : " (ES3 compatibility)");
    }
    // A broken shader reports the stage, the dialect and the compiler's words.
    const ShaderSource broken{"broken", "void main() { gl_Position = vec4(0.0); }",
                              "out vec4 o; void main() { o = undefinedThing; }"};
    std::string error;
    EXPECT_FALSE(GlProgram::Build(broken, true, error));
    EXPECT_NE(error.find("shader 'broken' (fragment, GLSL ES 3.00)"), std::string::npos) << error;
}

class DemoRenderTest : public RenderTest, public ::testing::WithParamInterface<GlApi> {};

// The demo scene drawn to a PNG: not blank, and the sky, a lit mesh, the world label, the fill
// bar and the button where the scene puts them, on both the desktop and the ES path.
TEST_P(DemoRenderTest, DemoSceneDrawsItsKeyRegions) {
    REQUIRE_GL(GetParam());
    BuildDemoScene();
    for (int i = 0; i < 10; ++i)
        Engine::Get().Frame(1.0f / 60);
    PixelImage frame;
    std::string error;
    ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, frame, error)) << error;
    const auto path = TempDir() / (GetParam() == GlApi::Es ? "demo-es.png" : "demo-gl.png");
    ASSERT_TRUE(frame.WritePng(path.string(), error)) << error;
    PixelImage img;
    ASSERT_TRUE(PixelImage::ReadPng(path.string(), img, error)) << error;
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_GT(img.DistinctColors(), 40) << "the frame is (nearly) blank";

    const Color sky = img.Mean(kWidth / 2 - 20, 20, 40, 40);
    EXPECT_TRUE(IsSkyBlue(sky)) << "sky at the top: " << Describe(sky);

    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    GameObject* planet = GameObject::Find("Planet");
    ASSERT_TRUE(planet);
    const Vector3 p = cam->WorldToScreenPoint(planet->transform()->position());
    const Color lit = AtScreen(img, p.x, p.y);
    EXPECT_TRUE(IsOrange(lit)) << "lit planet at " << p.x << "," << p.y << ": " << Describe(lit);

    // The world label above the planet: white glyph pixels near its centre.
    const Vector3 label =
        cam->WorldToScreenPoint(GameObject::Find("Label")->transform()->position());
    const int white = WhitePixelsAround(img, label);
    EXPECT_GT(white, 100) << "no label text around " << label.x << "," << label.y;

    auto* fill = GameObject::Find("Canvas/FuelBar/Fill")->rectTransform();
    const Rect fr = fill->ScreenRect();
    const Color filled = AtScreen(img, fr.x + fr.width * 0.1f, fr.y + fr.height * 0.5f);
    const Color empty = AtScreen(img, fr.x + fr.width * 0.99f, fr.y + fr.height * 0.5f);
    EXPECT_TRUE(IsGreen(filled)) << "filled part: " << Describe(filled);
    EXPECT_LT(empty.g, 0.3f) << "the unfilled end shows the bar behind: " << Describe(empty);

    auto* button = GameObject::Find("Canvas/PlayButton")->rectTransform();
    const Rect br = button->ScreenRect();
    const Color face = AtScreen(img, br.x + br.width * 0.1f, br.y + br.height * 0.5f);
    EXPECT_TRUE(IsOrange(face)) << "button face: " << Describe(face);
    const RenderStats& stats = renderer_->stats();
    EXPECT_GT(stats.meshes, 10);
    EXPECT_GT(stats.particles, 0);
    EXPECT_EQ(stats.trails, 1);
    EXPECT_EQ(stats.canvases, 2);
}

// Glyphs that no text had asked for are drawn into the atlas when a text first needs them; the
// atlas goes up again, so they show at once.
TEST_P(DemoRenderTest, GlyphsFirstUsedAfterTheAtlasWentUpAreDrawn) {
    REQUIRE_GL(GetParam());
    BuildDemoScene();
    Text* title = GameObject::Find("Label/Title")->GetComponent<Text>();
    ASSERT_TRUE(title);
    title->text = "";
    Engine::Get().Frame(1.0f / 60);
    PixelImage img;
    std::string error;
    ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, img, error)) << error;
    // The font is the process's own: each API asks for glyphs of its own.
    const uint64_t version = Font::Get().atlasVersion();
    title->text = GetParam() == GlApi::Es ? "\u00c6\u00d8\u00c5\u00c6\u00d8\u00c5"
                                          : "\u0126\u014a\u0166\u0126\u014a\u0166";
    Engine::Get().Frame(1.0f / 60);
    ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, img, error)) << error;
    EXPECT_GT(Font::Get().atlasVersion(), version) << "the glyphs were in the atlas already";
    const Vector3 label =
        Camera::main()->WorldToScreenPoint(GameObject::Find("Label")->transform()->position());
    const int white = WhitePixelsAround(img, label);
    EXPECT_GT(white, 100) << "the new glyphs are not drawn around " << label.x << "," << label.y;
}

INSTANTIATE_TEST_SUITE_P(Apis, DemoRenderTest, ::testing::Values(GlApi::Core, GlApi::Es),
                         [](const auto& test) { return test.param == GlApi::Es ? "Gles" : "Gl"; });

// The window's context is made on a thread of its own while the scene loads; the frames are then
// drawn on this thread, which must have taken the context over.
TEST_F(RenderTest, AWindowOpenedOnAnotherThreadDrawsOnTheCallingThread) {
    std::future<GameWindow::OpenedContext> opening = GameWindow::BeginOpen(Offscreen());
    BuildDemoScene();
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::EndOpen(std::move(opening), {}, error);
    if (!window) {
        if (InCi())
            FAIL() << "no GL context in CI: " << error;
        GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=offscreen): " << error;
    }
    EXPECT_EQ(Screen::windowWidth(), kWidth);
    for (int i = 0; i < 10; ++i)
        Engine::Get().Frame(1.0f / 60);
    PixelImage img;
    ASSERT_TRUE(window->renderer().Capture(kWidth, kHeight, img, error)) << error;
    EXPECT_GT(img.DistinctColors(), 40) << "the frame is (nearly) blank";
    const Color sky = img.Mean(kWidth / 2 - 20, 20, 40, 40);
    EXPECT_TRUE(IsSkyBlue(sky)) << "sky at the top: " << Describe(sky);
}

// The ES path draws the same picture as desktop GL: precision or dialect slips (a mediump value
// that overflows, a construct one compiler reads differently) show up as a changed frame.
TEST_F(RenderTest, GlesDrawsTheSamePictureAsDesktopGl) {
    PixelImage frames[2];
    const GlApi apis[2] = {GlApi::Core, GlApi::Es};
    for (int i = 0; i < 2; ++i) {
        renderer_.reset();
        context_.reset();
        Engine::Get().Reset();
        REQUIRE_GL(apis[i]);
        BuildDemoScene();
        // The particles are left out: each system draws its own random sequence.
        GameObject::Find("Fountain")->SetActive(false);
        for (int f = 0; f < 10; ++f)
            Engine::Get().Frame(1.0f / 60);
        std::string error;
        ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, frames[i], error)) << error;
    }
    EXPECT_LT(DifferingPixels(frames[0], frames[1], 12), kWidth * kHeight / 200)
        << "pixels that differ between GL and GLES";
}

TEST_F(RenderTest, MissingMeshOrMaterialIsLoggedOnceAndSkipped) {
    REQUIRE_GL(GlApi::Auto);
    GameObject* cam = GameObject::Create("Cam");
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    cam->GetComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    GameObject::Create("NoMesh")->AddComponent<MeshRenderer>()->SetSharedMaterial(
        Material::Create());
    GameObject::Create("NoMaterial")->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
    PixelImage img;
    std::string error;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(renderer_->Capture(64, 64, img, error)) << error;
    EXPECT_EQ(Log::Count("'NoMesh' has no mesh"), 1);
    EXPECT_EQ(Log::Count("'NoMaterial' has no material"), 1);
    EXPECT_EQ(img.At(32, 32), Color(0, 0, 1, 1)) << "the frame is still drawn";
}

TEST_F(RenderTest, MeshesOutsideTheViewAreSkipped) {
    REQUIRE_GL(GlApi::Auto);
    GameObject::Create("Cam")->AddComponent<Camera>();
    auto place = [](const char* name, const Vector3& at, float scale) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(Vector3(scale));
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Sphere();
        r->SetSharedMaterial(Material::Create());
    };
    place("Ahead", {0, 0, 10}, 1);
    place("Behind", {0, 0, -10}, 1);
    place("FarLeft", {-100, 0, 10}, 1);
    // Its centre is out of view, but scaled up it reaches in.
    place("BigLeft", {-30, 0, 10}, 80);
    PixelImage img;
    std::string error;
    ASSERT_TRUE(renderer_->Capture(64, 64, img, error)) << error;
    EXPECT_EQ(renderer_->stats().meshes, 2);
}

// A long striped ground seen from just above it, as the track in a run: the rows where its
// texture is magnified are drawn with a sampler without mipmaps, and the picture is the same to
// the last level as when the ground is drawn whole.
TEST_P(DemoRenderTest, AGroundDrawnInTwoPartsLooksTheSameAsWhole) {
    REQUIRE_GL(GetParam());
    GameObject* cam = GameObject::Create("Cam");
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    cam->transform()->SetPosition({0, 3, -195});
    cam->transform()->LookAt({0, 0, -180});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({1, 1, 40});
    auto* r = ground->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Plane(10);
    Material m = Material::Create();
    m.SetMainTexture(Texture::Stripes(64, 12, Color::white(), {0.1f, 0.2f, 0.5f, 1}, true));
    m.SetMainTextureScale({1, 40});
    r->SetSharedMaterial(m);
    PixelImage split, whole;
    std::string error;
    ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, split, error)) << error;
    // Both parts are drawn: the near ground magnified, the far ground minified.
    EXPECT_GT(renderer_->stats().magnifiedRows, kHeight / 10);
    EXPECT_LT(renderer_->stats().magnifiedRows, kHeight * 3 / 4);
    renderer_->SetMagnifiedSplit(false);
    ASSERT_TRUE(renderer_->Capture(kWidth, kHeight, whole, error)) << error;
    EXPECT_EQ(renderer_->stats().magnifiedRows, 0);
    EXPECT_EQ(DifferingPixels(split, whole, 0), 0);
}

// The console's screenshot in a headless run: a hidden context is made on demand.
TEST_F(RenderTest, ConsoleScreenshotWritesAPngWithoutAWindow) {
    BuildDemoScene();
    std::ostringstream out, err;
    Console console(out, err, 1.0f / 60, [] { Engine::Get().Frame(1.0f / 60); });
    const std::string path = (TempDir() / "console.png").string();
    console.StepFrames(3);
    const bool ok = console.RunLine("screenshot " + path + " 270x480", 1);
    Screenshot::ReleaseOffscreen();
    if (!ok && err.str().find("context") != std::string::npos && !InCi())
        GTEST_SKIP() << err.str();
    ASSERT_TRUE(ok) << err.str();
    EXPECT_EQ(out.str(), "screenshot " + path + " 270x480\n");
    PixelImage img;
    std::string error;
    ASSERT_TRUE(PixelImage::ReadPng(path, img, error)) << error;
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
    EXPECT_GT(img.DistinctColors(), 20);
    EXPECT_EQ(Screen::width(), kWidth) << "the screen size is put back";

    EXPECT_FALSE(console.RunLine("screenshot " + path + ".txt", 3));
    EXPECT_NE(err.str().find("must end in .png"), std::string::npos) << err.str();
    EXPECT_FALSE(console.RunLine("screenshot /no/such/folder/x.png", 4));
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    Screenshot::ReleaseOffscreen();
}

// The windowed run end to end on the offscreen driver: the window loop runs the demo for a
// moment, writes the picture and exits, its linked programs kept beside the store.
TEST_F(RenderTest, WindowedRunTakesAScreenshotAndExits) {
    const std::string dir = TempDir().string();
    std::filesystem::remove(dir + "/programs.bin");
    const std::string shot = dir + "/window.png";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen '" + std::string(ORBIT_EXECUTABLE) +
                            "' --demo --store '" + dir + "/settings.db' --screenshot '" + shot +
                            "' --after 0.2 > '" + dir + "/out.txt' 2>&1";
    const int status = std::system(cmd.c_str());
    PixelImage img;
    std::string error;
    if (status != 0 && !InCi()) {
        std::ifstream out(dir + "/out.txt");
        const std::string text((std::istreambuf_iterator<char>(out)), {});
        if (text.find("cannot open the window") != std::string::npos)
            GTEST_SKIP() << text;
    }
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(PixelImage::ReadPng(shot, img, error)) << error;
    EXPECT_EQ(img.width, kWidth);
    EXPECT_EQ(img.height, kHeight);
    EXPECT_GT(img.DistinctColors(), 40);
    EXPECT_TRUE(std::filesystem::exists(dir + "/programs.bin"));
}

// A video driver without GL: the reason found on the thread that opens the window reaches the
// player, and the run stops with a failure after the scene it loaded meanwhile.
TEST_F(RenderTest, AWindowThatCannotOpenIsReportedWithItsReason) {
    const std::string dir = TempDir().string();
    const std::string cmd = "SDL_VIDEODRIVER=dummy '" + std::string(ORBIT_EXECUTABLE) +
                            "' --store '" + dir + "/nogl.db' --frames 1 > '" + dir +
                            "/nogl.txt' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream out(dir + "/nogl.txt");
    const std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(status, 0) << text;
    EXPECT_NE(text.find("cannot open the window: no OpenGL 3.3 core or OpenGL ES 3.0 context"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("dummy"), std::string::npos) << "the driver's own words: " << text;
}

}  // namespace
