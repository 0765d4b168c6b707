/*
 * Checks that a material behaves as a handle to shared state: copying the handle shares the state,
 * == asks whether two handles share it, and only a clone has values of its own. The tests reach
 * that state directly, through mesh renderers that clone on demand, and through the text form used
 * to save and load it. Engine objects, captured log lines and the record of messages already
 * logged outlive a test, so the fixture resets them before each one.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLog.h"

namespace {

using orbit::Color;
using orbit::Material;
using orbit::MeshRenderer;

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        orbit::Engine::Get().Reset();
        orbit::Log::ClearCapture();
        // Without this, a once-only message logged by an earlier test in the same process would
        // stay silent and its count here would be 0.
        orbit::ResetLoggedOnce();
    }
    void TearDown() override { orbit::Engine::Get().Reset(); }
};

// Platforms scroll their own copy of a shared arrow material: one platform's offset must not
// move the others.
TEST_F(MaterialTest, RendererCopiesTheSharedMaterialOnFirstUse) {
    Material shared = Material::Create(orbit::ShaderKind::Lit, Color::red(), "Arrow");
    auto* a = orbit::GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = orbit::GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Asking for material() swaps the renderer's shared handle for a clone, so from here on
    // sharedMaterial() on this renderer returns the clone too. Code that only reads should use
    // sharedMaterial(), which makes no copy.
    Material& own = a->material();
    EXPECT_FALSE(own == shared);
    EXPECT_EQ(own.name(), "Arrow (Instance)");
    EXPECT_TRUE(a->material() == own) << "the copy is made once";
    own.SetMainTextureOffset({0, -0.5f});
    own.SetColor(Color::blue());
    EXPECT_EQ(shared.mainTextureOffset(), orbit::Vector2(0, 0));
    EXPECT_EQ(b->sharedMaterial().color(), Color::red());
    EXPECT_TRUE(a->sharedMaterial() == own);

    // A change to the shared material shows on every renderer that still shares it.
    shared.SetColor(Color::green());
    EXPECT_EQ(b->sharedMaterial().color(), Color::green());
    EXPECT_EQ(a->material().color(), Color::blue());
}

TEST_F(MaterialTest, CopiedObjectsShareUntilTheyAskForTheirOwn) {
    Material shared = Material::Create(orbit::ShaderKind::Unlit, Color::white(), "Gate");
    orbit::GameObject* original = orbit::GameObject::Create("Gate");
    original->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // Instantiate copies the handle, not the state behind it, so both objects show one material
    // until material() is called on the copy.
    auto* copy = orbit::Instantiate(original)->GetComponent<MeshRenderer>();
    EXPECT_TRUE(copy->sharedMaterial() == shared);
    copy->material().SetColor(Color::black());
    EXPECT_EQ(shared.color(), Color::white());
    EXPECT_EQ(original->GetComponent<MeshRenderer>()->sharedMaterial().color(), Color::white());
}

TEST_F(MaterialTest, NamedColoursKeepHdrValuesAndAliasTheMainColour) {
    Material sky = Material::Sky({0, 0, 1}, {1, 1, 1}, {0, 0, 0});
    EXPECT_TRUE(sky.HasProperty("_TintColor"));
    sky.SetColor("_TintColor", {2.5f, 1.2f, 0.4f, 1});
    EXPECT_EQ(sky.GetColor("_TintColor"), Color(2.5f, 1.2f, 0.4f, 1));
    // A colour that was never set reads as clear, so HasProperty is what tells it from one set to
    // clear.
    EXPECT_EQ(sky.GetColor("_NotSet"), Color::clear());
    EXPECT_FALSE(sky.HasProperty("_NotSet"));
    sky.SetColor("_Color", Color::red());
    EXPECT_EQ(sky.color(), Color::red());
    sky.SetFloat("_Exposure", 1.5f);
    EXPECT_EQ(sky.GetFloat("_Exposure"), 1.5f);
    // A clone takes the properties with it and leaves the original alone afterwards.
    Material copy = sky.Clone();
    copy.SetColor("_TintColor", Color::black());
    EXPECT_EQ(sky.GetColor("_TintColor"), Color(2.5f, 1.2f, 0.4f, 1));
}

TEST_F(MaterialTest, TextFormRoundTripsAndNamesRegisteredMaterials) {
    using Traits = orbit::FieldTraits<Material>;
    Material m = Material::Create(orbit::ShaderKind::Unlit, {0.5f, 0.25f, 1, 0.5f}, "Glow");
    m.SetBlend(orbit::BlendMode::Additive);
    m.SetMainTexture(orbit::Texture::Find("Arrows"));
    m.SetMainTextureScale({1, -3});
    m.SetColor("_TintColor", {1.5f, 1, 1, 1});
    Material back;
    std::string error;
    ASSERT_TRUE(Traits::FromText(back, Traits::ToText(m), error)) << error;
    // An unregistered material is written out by its values, and reading them builds a separate
    // material: equal in every property checked below, yet not == to the source.
    EXPECT_FALSE(back == m);
    EXPECT_EQ(back.shader(), orbit::ShaderKind::Unlit);
    EXPECT_EQ(back.blend(), orbit::BlendMode::Additive);
    EXPECT_EQ(back.color(), m.color());
    EXPECT_TRUE(back.mainTexture() == m.mainTexture());
    EXPECT_EQ(back.mainTextureScale(), orbit::Vector2(1, -3));
    EXPECT_EQ(back.GetColor("_TintColor"), Color(1.5f, 1, 1, 1));

    // Once registered, the material is written as its name alone, and reading that name gives back
    // the same shared state instead of a copy.
    Material::Register(m);
    EXPECT_EQ(Traits::ToText(m), "Glow");
    ASSERT_TRUE(Traits::FromText(back, "Glow", error)) << error;
    EXPECT_TRUE(back == m);

    // In turn: a name nobody registered, an unknown shader, and a colour with too few components.
    // The error is cleared on each pass so that an earlier message cannot satisfy the check.
    for (const char* bad : {"NoSuchMaterial", "{\"shader\": \"Shiny\"}", "{\"color\": [1]}"}) {
        error.clear();
        EXPECT_FALSE(Traits::FromText(back, bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(MaterialTest, AnEmptyMaterialReadsDefaultsAndLogsWritesOnce) {
    Material none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.color(), Color::white());
    EXPECT_EQ(none.GetColor("_TintColor"), Color::clear());
    // Writes to an empty material are dropped; the second call shows that a repeat adds no further
    // log line.
    none.SetColor(Color::red());
    none.SetColor(Color::red());
    EXPECT_EQ(orbit::Log::Count("SetColor on an empty material"), 1);
    auto* r = orbit::GameObject::Create("R")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->material()) << "no copy of nothing";
}

}  // namespace
