// The programmer-error tier (ORBIT_ASSERT) and the handle rules it guards: a null or dead Ref
// stops a debug build with a message, a dead handle equals null, a handle keeps the constness
// it was given, and a component whose field list changes with its state cannot be copied.

#include <type_traits>

#include "EngineFixture.h"
#include "platform/core/SceneData.h"
#include "platform/ui/Image.h"

namespace orbit::testing {
namespace {

static_assert(!std::is_constructible_v<Ref<GameObject>, const GameObject*>,
              "a mutable handle must not be made from a const pointer");
static_assert(std::is_same_v<decltype(Ref<const GameObject>().get()), const GameObject*>);
static_assert(std::is_constructible_v<Ref<const GameObject>, Ref<GameObject>>);

// Lists a field only while `extra` is set: a copy, made empty, lists one field fewer.
class ShiftingFields : public Component {
    ORBIT_COMPONENT(ShiftingFields)
public:
    bool extra = false;
    int a = 0, b = 0;
    void fields(FieldVisitor& v) override {
        if (extra)
            v("a", a);
        v("b", b);
    }
};

class ProgrammerErrorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ProgrammerErrorTest, ADeadHandleEqualsNullAndEveryOtherDeadHandle) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra = a, rb = b, again = a;
    EXPECT_TRUE(ra == again);
    EXPECT_FALSE(ra == rb);
    Destroy(a);
    Destroy(b);
    Frames(1);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_TRUE(ra == Ref<GameObject>());
    EXPECT_TRUE(ra == rb);
    EXPECT_FALSE(ra);
}

TEST_F(ProgrammerErrorTest, AnOutOfRangeEnumNumberFromDataIsRefused) {
    auto* image = GameObject::Create("i")->AddComponent<Image>();
    EXPECT_EQ(SceneData::ApplyFields(*image, Json{{"type", 2}}, "test"), 0);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(SceneData::ApplyFields(*image, Json{{"type", 7}}, "test"), 1);
    EXPECT_EQ(SceneData::ApplyFields(*image, Json{{"type", "-1"}}, "test"), 1);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_TRUE(Log::Contains("value 7 is out of range (0..2 or a name)"));
}

TEST_F(ProgrammerErrorTest, DebugBuildsStopWithAnActionableMessage) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "this target cannot run death tests (no fork)";
#else
    if (!ORBIT_ASSERTS)
        GTEST_SKIP() << "assertions are compiled out of this build";
    EXPECT_DEATH((void)Ref<GameObject>()->name, "programmer error at .*Object.h.*test it with");
    GameObject* gone = GameObject::Create("gone");
    Ref<GameObject> dead = gone;
    Destroy(gone);
    Frames(1);
    EXPECT_DEATH((void)(*dead).name, "null or destroyed");

    auto* shifting = GameObject::Create("s")->AddComponent<ShiftingFields>();
    shifting->extra = true;
    EXPECT_DEATH(Instantiate(shifting->gameObject()), "fields\\(\\) must visit the same fields");
#endif
}

}  // namespace
}  // namespace orbit::testing
