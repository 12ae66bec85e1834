/*
 * Checks that a model's separate shadow parts are merged into one shadow draw, and when that
 * merging must stop. The fixture builds the scene, and each test changes a part, a material or the
 * quality level, calls shootFrame(), then looks at three things: the wall's shading, the caster's
 * own state and the names in the draw timings. The picture alone could not tell merged casting
 * from separate casting, since both give the same shadows, so the timings decide which mesh cast
 * them.
 */
#include "RenderTest.h"

#include "engine/render/MergedCaster.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

/// A model of a rigid post and a skinned arm, far behind the camera, whose shadows the sun throws onto a wall.
class MergedCasterTest : public RenderTest {
protected:
    // Starts at level 1, which merges; the second test moves to level 2, which does not. The wall
    // casts nothing itself, so what darkens it comes from the post or the arm.
    MergedCasterTest() {
        Quality::select(1);
        addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
        place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
            ->setShadowMode(ShadowMode::Off);
        const Ref<SceneObject> model = SceneObject::create("Model");
        caster = model->add<MergedCaster>();

        const Ref<SceneObject> postObject = SceneObject::create("Post");
        postObject->transform()->setParent(model->transform());
        postObject->transform()->setPosition({-3, 0, -150});
        postObject->transform()->setLocalScale({1, 50, 1});
        post = MeshRenderer::addTo(*postObject, primitives::cube(), {Material::unlit("Plain", Color::red())});

        MeshData skinned = primitives::cube()->data();
        skinned.bindPoses = {Mat4::identity()};
        // One identity bind pose and full weight on bone 0 make the cube move rigidly with the
        // bone. The arm's own object stays where it was created, so a shadow at x = 3 can come
        // only from skinning.
        skinned.boneWeights.assign(skinned.positions.size(), BoneWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
        const Ref<SceneObject> armObject = SceneObject::create("Arm");
        armObject->transform()->setParent(model->transform());
        bone = SceneObject::create("Bone")->transform();
        bone->setPosition({3, 0, -150});
        bone->setLocalScale({1, 50, 1});
        arm = armObject->add<SkinnedMeshRenderer>();
        arm->setMesh(Mesh::create("Arm", skinned));
        arm->setMaterials({Material::unlit("Plain", Color::red())});
        arm->setBones({bone});
        for (const Ref<Renderer>& part : std::initializer_list<Ref<Renderer>>{post, arm})
            part->setShadowMode(ShadowMode::ShadowsOnly);
    }

    void shootFrame() {
        frame();
        shoot();
    }

    // The middle of the wall is the lit reference, so no part may stand in front of x = 0. A part
    // is 1 m wide: the post at x = -3 shades from about -3.5 to -2.5.
    bool shaded(float x) const { return seenAt({x, 0, 0}).g < seenAt({0, 0, 0}).g - 0.2f; }

    // The key must match whole, pass, shader and mesh name together, so "Cube" is not found inside
    // another entry.
    static bool castsAlone(const std::map<std::string, DrawTime>& times, const std::string& mesh) {
        return times.contains("shadow: Hidden/Shadow | " + mesh);
    }

    Ref<MergedCaster> caster;
    Ref<MeshRenderer> post;
    Ref<SkinnedMeshRenderer> arm;
    Ref<Transform> bone;
};

TEST_F(MergedCasterTest, PartsCastAsOneDrawThatFollowsTheirBonesAndWhatHides) {
    shootFrame();
    EXPECT_EQ(caster->memberCount(), 2);
    EXPECT_TRUE(shaded(-3));
    EXPECT_TRUE(shaded(3));
    // Clear now, so that a shadow here later proves the bone's move.
    EXPECT_FALSE(shaded(6));
    const std::map<std::string, DrawTime> times = Graphics::timeDraws(1, true);
    EXPECT_TRUE(castsAlone(times, "Model (merged caster)"));
    EXPECT_FALSE(castsAlone(times, "Cube"));
    EXPECT_FALSE(castsAlone(times, "Arm"));

    // The shadow follows the bone, and the post's the post.
    bone->setPosition({6, 0, -150});
    post->transform()->setPosition({-5, 0, -150});
    shootFrame();
    EXPECT_TRUE(shaded(6));
    EXPECT_FALSE(shaded(3));
    EXPECT_TRUE(shaded(-5));
    EXPECT_FALSE(shaded(-3));

    // A part that hides casts nothing; the one left, alone, casts for itself.
    post->object()->setActive(false);
    shootFrame();
    EXPECT_FALSE(shaded(-5));
    EXPECT_TRUE(shaded(6));
    EXPECT_EQ(caster->castMesh(), nullptr);
    EXPECT_TRUE(castsAlone(Graphics::timeDraws(1, true), "Arm"));

    // Back again, it joins.
    post->object()->setActive(true);
    shootFrame();
    EXPECT_EQ(caster->memberCount(), 2);
    EXPECT_TRUE(shaded(-5));
    EXPECT_TRUE(shaded(6));
}

TEST_F(MergedCasterTest, OnlyPlainShadowsJoinAndALevelWithoutLightCastersKeepsNothing) {
    // A cut-out's shadow reads its picture, which one merged draw does not.
    const Asset<Material> cutOut = Material::lit("Leaves", Color::green());
    // With the post out, the arm is the only plain caster left, and a single part is not merged.
    cutOut->setKeyword(property::kAlphaTestKeyword, true);
    post->setMaterials({cutOut});
    shootFrame();
    EXPECT_EQ(caster->castMesh(), nullptr);
    post->setMaterials({Material::unlit("Plain", Color::red())});
    shootFrame();
    // Stops here if merging did not resume, or the null after the change of level would prove
    // nothing.
    ASSERT_NE(caster->castMesh(), nullptr);

    // "Alto" casts every part on its own, and holds no merged mesh.
    Quality::select(2);
    shootFrame();
    EXPECT_EQ(caster->castMesh(), nullptr);
    EXPECT_EQ(caster->memberCount(), 0);
    EXPECT_TRUE(shaded(-3));
    EXPECT_TRUE(shaded(3));
    const std::map<std::string, DrawTime> times = Graphics::timeDraws(1, true);
    EXPECT_TRUE(castsAlone(times, "Cube"));
    EXPECT_TRUE(castsAlone(times, "Arm"));
    EXPECT_FALSE(castsAlone(times, "Model (merged caster)"));
}

} // namespace
