/*
 * Builds small object trees and checks what survives copying, scene loading, lookup and
 * reparenting. A copy takes over fields, tag, layer and the active and enabled states, while
 * references into the copied tree are turned to the copy. Scene objects are made by a registered
 * builder, and a requested load waits for the end of the frame, so Frames has to run before its
 * effect shows. Handles of type Ref tell whether an object is still alive where a raw pointer
 * could not.
 */
#include "EngineFixture.h"

namespace orbit::testing {
namespace {

class CloneAndSceneTest : public EngineTest {};

TEST_F(CloneAndSceneTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    root->tag = "Finish";
    root->layer = 8;
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* rr = root->AddComponent<Recorder>();
    auto* rc = child->AddComponent<Recorder>();
    rr->label = "root";
    // Set to something other than its default, so that a copy which merely built a fresh Recorder
    // would be noticed.
    rr->counter = 7;
    rr->other = child;    // inside: remapped
    rr->peer = rc;        // inside: remapped
    rc->other = outside;  // outside: kept

    GameObject* copy = Instantiate(root, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "root");
    EXPECT_EQ(copy->tag, "Finish");
    EXPECT_EQ(copy->layer, 8);
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->counter, 7);
    EXPECT_EQ(cr->label, "root");
    GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(cr->other.get(), copiedChild);
    EXPECT_EQ(cr->peer.get(), copiedChild->GetComponent<Recorder>());
    EXPECT_EQ(copiedChild->GetComponent<Recorder>()->other.get(), outside);
    // The position given to Instantiate applies to the root alone; the child keeps its local (1,
    // 2, 3) and so lands at (10, 0, 0) + (1, 2, 3).
    EXPECT_EQ(copiedChild->transform()->position(), Vector3(11, 2, 3));
    EXPECT_EQ(rr->other.get(), child);  // the original is untouched
}

TEST_F(CloneAndSceneTest, CopyOfInactiveTemplateStaysAsleepUntilActivated) {
    std::vector<std::string> journal;
    Recorder::journal = &journal;
    GameObject* templ = GameObject::Create("template");
    templ->AddComponent<Recorder>()->label = "t";
    templ->SetActive(false);
    // Drops the steps of the template itself, so what follows in the journal comes from the copy.
    journal.clear();
    GameObject* copy = Instantiate(templ);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    // The label is already copied when Awake runs: the entry reads t:Awake, not r:Awake as after a
    // plain AddComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    // The journal pointer is static and the vector is local, so it must be cleared before the
    // vector goes out of scope.
    Recorder::journal = nullptr;
}

TEST_F(CloneAndSceneTest, ADisabledComponentIsCopiedDisabled) {
    GameObject* original = GameObject::Create("original");
    original->AddComponent<Recorder>()->SetEnabled(false);
    GameObject* copy = Instantiate(original);
    // The disabled component is still found by GetComponent; being disabled does not hide it as an
    // inactive object is hidden from Find.
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(copy->GetComponent<Recorder>()->enabled());
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(CloneAndSceneTest, SceneReloadKeepsOnlySurvivors) {
    int builds = 0;
    Engine::Get().RegisterScene(0, [&] {
        ++builds;
        GameObject::Create("scene object")->AddComponent<Recorder>();
    });
    // Builds the scene at once, which makes the first of the two builds counted below.
    Engine::Get().LoadSceneNow(0);
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // Taken while the object exists. After the reload a new object carries the same name, and this
    // handle must be null rather than point to it.
    Ref<GameObject> sceneObject(GameObject::Find("scene object"));
    Ref<GameObject> kept(keeper);

    Engine::Get().LoadScene(0);
    EXPECT_TRUE(sceneObject);  // the load waits for the end of the frame
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(kept);
    EXPECT_NE(GameObject::Find("scene object"), nullptr);
    // One Recorder, from the new build: the old one went with its scene, and the keeper has none.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(CloneAndSceneTest, FindByPathAndTypeSkipInactive) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* label = GameObject::Create("LevelText", canvas->transform());
    label->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("Canvas/LevelText"), label);
    EXPECT_EQ(FindObjectOfType<Recorder>(), label->GetComponent<Recorder>());
    // Switching off the parent is enough to hide the label, although its own active flag is
    // untouched. The second argument of Find brings inactive objects back into the search.
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/LevelText"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/LevelText", true), label);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(CloneAndSceneTest, ParentingKeepsWorldPoseOrLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 5});
    // With true the world pose is kept, so the local values must make up for the parent: under a
    // parent scaled by 2, a world scale of 1 means a local scale of one half.
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(glm::distance(a->transform()->position(), Vector3(10, 0, 5)), 0, 1e-4f);
    EXPECT_NEAR(a->transform()->lossyScale().x, 1, 1e-5f);

    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({0, 0, 1});
    // With false the local values are kept as they are and the world pose changes with the new
    // parent.
    b->transform()->SetParent(parent->transform(), false);
    // Local (0,0,1), scaled by 2 and turned 90 degrees about y: two units along +x.
    EXPECT_NEAR(glm::distance(b->transform()->position(), Vector3(12, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(parent->transform()->forward(), Vector3(1, 0, 0)), 0, 1e-5f);
}

}  // namespace
}  // namespace orbit::testing
