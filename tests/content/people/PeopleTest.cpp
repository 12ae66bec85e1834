/*
 * Checks the people's content in two groups: the skins, with their meshes, kept pictures and hats,
 * and the humanoid clips, most of them acted out on those skins. Actor clones a skin's template,
 * samples a clip at a given time and puts pose and root motion on the bones, so the tests can
 * measure where a foot, hip or hand really is. The remaining tests read meshes, clip frames or
 * files directly.
 */
#include "support/GameTest.h"

#include "content/people/People.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/platform/StartCache.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/ChapeuDaSkin.h"

#include <cstdlib>
#include <numeric>

namespace {

using enum HumanBone;
using content::people::allLooks;

/// Acts a clip out on a skin, root motion included.
class Actor {
public:
    explicit Actor(const std::string& clip, const std::string& skin = "kelsa")
        : m_clip(Resources::load<AnimationClip>(clip)) {
        // A template is shared by whoever loads it, so the poses go onto a clone.
        const Ref<SceneObject> model = clone(Resources::loadTemplate("Personagens/" + skin));
        m_poser = model->get<Animator>()->poser();
    }

    const AnimationClip& clip() const { return *m_clip; }

    // Samples the pose, writes it to the bones and then places the root by the motion from 0 up to
    // this time. Travel is scaled to the body: 2 m on a skin of scale 0.9 becomes 1.8 m. The poser
    // handed back is the actor's own, so the next call changes what an earlier reference shows.
    const HumanPoser& at(float time) {
        HumanPose pose;
        m_clip->sample(time, pose);
        m_poser.write(pose);
        const RootMotion root = m_clip->rootMotion(0, time);
        m_poser.root().setPose(root.travel * m_poser.skeleton()->humanScale(), Quat::euler(0, root.turn, 0));
        return m_poser;
    }

    // Returns a copy, so places from two times can be compared, which two references from at could
    // not.
    Vec3 place(HumanBone bone, float time) { return at(time).bone(bone).position(); }

private:
    Asset<AnimationClip> m_clip;
    HumanPoser m_poser;
};

class PeopleTest : public GameTest {};

TEST_F(PeopleTest, EverySkinIsASoundMeshWithinItsBudget) {
    ASSERT_EQ(Resources::listTemplates("Personagens").size(), 10u);
    for (const auto& look : allLooks()) {
        SCOPED_TRACE(look.id);
        const Asset<Mesh> mesh = Resources::loadTemplate("Personagens/" + std::string(look.id))
                                     ->getInChildren<SkinnedMeshRenderer>(Inactive::Include)
                                     ->mesh();
        const MeshData& data = mesh->data();
        EXPECT_EQ(data.problem(), "");
        EXPECT_LT(mesh->triangleCount(), 12000);
        EXPECT_NEAR(mesh->bounds().min().y, 0, 0.001f);
        EXPECT_TRUE(std::ranges::all_of(data.normals, &Vec3::isFinite));
        // Weights that did not add up to 1 would shrink or swell the vertex as its bones move: 0.5
        // + 0.3 + 0.1 is refused.
        EXPECT_TRUE(std::ranges::all_of(data.boneWeights, [](const BoneWeights& vertex) {
            return std::abs(std::reduce(vertex.weights.begin(), vertex.weights.end()) - 1) < 1e-4f;
        }));
        for (const auto& triangles : data.subMeshes) {
            // The whole part of u is the tile. If the lowest and the highest tile in a part of the
            // mesh agree, so do those between: 2.1 and 2.9 are both tile 2, while 3.2 would reach
            // into the next.
            const auto tileOf = [&](uint32_t vertex) { return int(data.uvs[vertex].x); };
            EXPECT_EQ(tileOf(std::ranges::min(triangles, {}, tileOf)), tileOf(std::ranges::max(triangles, {}, tileOf)));
        }
    }
}

// A skin's pictures are baked only when first wanted, by a draw or on the workers, and kept for the next start then.
TEST_F(PeopleTest, ASkinWhosePicturesWereKeptIsModelledAlike) {
    const std::string folder = Files::dataPath("start-cache");
    ::setenv(StartCache::kVariable, folder.c_str(), 1);
    // Unset again on leaving, also when an ASSERT returns early, so that later tests in this
    // process do not start from the cache.
    const Finally off([] { ::unsetenv(StartCache::kVariable); });
    for (const auto& look : allLooks()) {
        SCOPED_TRACE(look.id);
        const content::people::PersonModel painted = content::people::modelPerson(look);
        std::vector<Asset<Texture>> pictures;
        for (const Asset<Material>& material : painted.materials) pictures.push_back(material->baseMap());
        EXPECT_TRUE(std::ranges::all_of(pictures, &Texture::isPacked));
        // A bake that had been queued too early has to finish first, or the count could miss its
        // file.
        Jobs::waitForAll();
        // The pointer difference is the look's index: at the third skin it is 2, for the two skins
        // already kept, so modelling alone has added none. The folder has to start out empty for
        // this.
        EXPECT_EQ(Files::list(folder).size(), size_t(&look - allLooks().data())) << "not baked before it is wanted";
        Texture::prepareTogether(pictures);
        Jobs::waitForAll();
        const content::people::PersonModel kept = content::people::modelPerson(look);
        const MeshData& a = painted.mesh->data();
        const MeshData& b = kept.mesh->data();
        EXPECT_EQ(a.positions, b.positions);
        EXPECT_EQ(a.uvs, b.uvs);
        EXPECT_EQ(a.subMeshes, b.subMeshes);
        EXPECT_EQ(a.boneWeights.size(), b.boneWeights.size());
        ASSERT_EQ(painted.materials.size(), kept.materials.size());
        for (size_t i = 0; i < kept.materials.size(); ++i) {
            EXPECT_EQ(kept.materials[i]->name(), painted.materials[i]->name());
            EXPECT_EQ(kept.materials[i]->baseMap()->width(), painted.materials[i]->baseMap()->width());
        }
    }
    EXPECT_EQ(Files::list(folder).size(), allLooks().size()) << "one entry for each skin";
}

TEST_F(PeopleTest, AHatIsAPieceOfItsOwnOnTheHeadInTheBodysSkin) {
    for (const auto& look : allLooks()) {
        SCOPED_TRACE(look.id);
        const Ref<SceneObject> person = Resources::loadTemplate("Personagens/" + std::string(look.id));
        const Ref<SkinnedMeshRenderer> body = person->getInChildren<SkinnedMeshRenderer>(Inactive::Include);
        EXPECT_EQ(body->object()->name(), "Corpo") << "the body is the first skin found";
        const Ref<Transform> worn = person->transform()->find(KelsaPersonagem::ChapeuDaSkin::NomeDoObjeto);
        ASSERT_EQ(bool(worn), look.extras.hat != content::people::Hat::None) << "one piece for each hat";
        if (!worn) continue;
        const Ref<SkinnedMeshRenderer> hat = worn->object()->get<SkinnedMeshRenderer>();
        ASSERT_TRUE(hat && hat->mesh());
        EXPECT_TRUE(worn->object()->get<KelsaPersonagem::ChapeuDaSkin>());
        EXPECT_EQ(hat->materials(), std::vector{body->materials().front()}) << "tinted over the skin's swatch";
        // Bone weights hold indices into this list, so a hat with another list would hang from the
        // wrong bones.
        EXPECT_EQ(hat->bones(), body->bones());
        const MeshData& data = hat->mesh()->data();
        EXPECT_EQ(data.problem(), "");
        EXPECT_GT(data.positions.size(), 100u);
        // Full weight on one bone: the hat moves rigidly with the head and does not bend at the
        // neck.
        EXPECT_TRUE(std::ranges::all_of(data.boneWeights, [](const BoneWeights& vertex) {
            return vertex.bones[0] == indexOf(Head) && vertex.weights[0] == 1;
        }));
        // Nothing of it is left in the body: no vertex there stands above the crown where the hat is.
        const float crown = std::ranges::max(data.positions, {}, &Vec3::y).y;
        EXPECT_LT(body->mesh()->bounds().max().y, crown);
    }
}

TEST_F(PeopleTest, FeetLiftAndDoNotSlideInAnyGait) {
    // The left foot is flat or on its ball between these times.
    const struct {
        const char* clip;
        float from, to;
    } gaits[] = {{"Walk", 0.14f, 0.3f},
                 {"Run", 0.06f, 0.13f},
                 {"WalkBack", 0.14f, 0.26f},
                 {"WalkLeft", 0.14f, 0.3f},
                 {"CrouchWalk", 0.14f, 0.3f}};
    for (const auto& gait : gaits) {
        for (const char* skin : {"kelsa", "eletricista", "FazendeiroEntregador"}) {
            SCOPED_TRACE(std::string(gait.clip) + " " + skin);
            Actor actor(std::string("Clips/") + gait.clip, skin);
            // The places include the root's travel, so a foot that stays put on the ground while
            // the body goes on gives nearly the same point twice; 3 cm is allowed. Trying three
            // skins also tests the travel's scaling to each body.
            const Vec3 planted = actor.place(LeftToes, gait.from);
            EXPECT_LT(distance(planted, actor.place(LeftToes, gait.to)), 0.03f);
            EXPECT_NEAR(planted.y, 0.035f, 0.02f);
            // By three quarters of the clip the same foot is in the air, its bone above 0.183.
            EXPECT_GT(actor.place(LeftFoot, 0.75f).y, 0.143f + 0.04f);
        }
    }
}

TEST_F(PeopleTest, VehicleClipsPutTheHipsWhereTheMountingCodeExpects) {
    // Where the hips have to be at given moments of each clip, root travel included. The skins
    // other than kelsa get looser tolerances, up to 9 cm, since their proportions shift the hips.
    const struct {
        const char* clip;
        float time;
        const char* skin;
        Vec3 hips;
        float tolerance;
    } cases[] = {{"BikeEnter", 0.92f, "kelsa", {0.4964f, 0.9173f, -0.1975f}, 0.002f},
                 {"BikeEnter", 0.92f, "eletricista", {0.4286f, 0.8774f, -0.1309f}, 0.06f},
                 {"BikeEnter", 0.92f, "FazendeiroEntregador", {0.4504f, 0.9494f, -0.1064f}, 0.09f},
                 {"BikeExit", 0, "kelsa", {-0.228f, 0.9173f, -0.144f}, 0.002f},
                 {"BikeExit", 0.95f, "kelsa", {-0.476f, 0.977f, -0.044f}, 0.01f},
                 {"BikeLiftUp", 0, "kelsa", {0.7241f, 0.9493f, -0.0159f}, 0.002f},
                 {"BikeLiftUp", 0.85f, "kelsa", {-0.2482f, 0.9127f, -0.1435f}, 0.002f},
                 {"BikePushUp", 0.88f, "kelsa", {-2.3537f, 0.9169f, -0.1967f}, 0.002f},
                 {"BikePushUp", 0.88f, "mandraka", {-2.2883f, 0.9666f, -0.1357f}, 0.06f},
                 {"CarEnter", 0.9524f, "kelsa", {-1.032f, 0.304f, 1.437f}, 0.005f},
                 {"CarExit", 0.6f, "kelsa", {-1.285f, 0.94f, -1.335f}, 0.03f}};
    for (const auto& test : cases) {
        const Vec3 hips = Actor(std::string("Clips/") + test.clip, test.skin).place(Hips, test.time);
        EXPECT_LT(distance(hips, test.hips), test.tolerance) << test.clip << " on " << test.skin;
    }
    EXPECT_NEAR(Actor("Clips/CarEnter").clip().rootMotion(0, 1).turn, -89.88f, 0.1f);
}

// A rider is thrown 1.2 m behind the seat, and his bike's rear tyre reaches 0.9 m back from it: lying spread out, his
// feet went into the wheel. He rolls back over his shoulders, and lies curled and clear of it, above the ground.
TEST_F(PeopleTest, AFallTumblesAndEndsCurledClearOfTheBike) {
    // Each limb's end, and how far from where it joins the body it may lie.
    constexpr struct {
        HumanBone bone, from;
        float reach;
    } kLimbEnds[] = {{LeftLowerLeg, Hips, 0.62f},  {RightLowerLeg, Hips, 0.62f}, {LeftFoot, Hips, 0.62f},
                     {RightFoot, Hips, 0.62f},     {LeftToes, Hips, 0.7f},       {RightToes, Hips, 0.7f},
                     {LeftHand, UpperChest, 0.5f}, {RightHand, UpperChest, 0.5f}};
    // He is thrown 1.2 back from the seat and the tyre ends 0.9 back, so seen from his own origin
    // the tyre's edge is at z = 0.3.
    constexpr float kRearTyre = 1.2f - 0.9f;
    for (const char* name : {"Clips/ThrownOff", "Clips/FallDown"}) {
        Actor actor(name);
        float furthestBack = 0;
        for (float time = 0; time <= 1; time += 0.02f) {
            const Quat hips = actor.at(time).bone(Hips).rotation();
            // 0 is upright and 90 lying flat, so more than 100 means that the hips have tipped
            // over past lying.
            furthestBack = std::max(furthestBack, angle(hips * Vec3::up(), Vec3::up()));
        }
        EXPECT_GT(furthestBack, 100) << name << " never rolls over his shoulders";

        const HumanPoser& lying = actor.at(1);
        for (const auto& [bone, from, reach] : kLimbEnds) {
            const Vec3 place = lying.bone(bone).position();
            EXPECT_GT(place.y, 0) << name << " " << nameOf(bone);
            EXPECT_LT(distance(place, lying.bone(from).position()), reach)
                << name << " " << nameOf(bone) << " is flung out";
            // Only this clip is held to the bike here: a limb's end has to stay 0.1 short of the
            // tyre, at z under 0.2.
            if (std::string_view(name) == "Clips/ThrownOff") {
                EXPECT_LT(place.z, kRearTyre - 0.1f) << nameOf(bone) << " is in the rear wheel";
            }
        }
    }
}

TEST_F(PeopleTest, ThroughTheFallAndTheGetUpEveryJointKeepsItsLimitsAndNoLimbGoesUnderTheGroundOrIntoTheBike) {
    // A little past the natural limits is still a body; a thrown-out limb shows as a muscle well past them.
    constexpr float kLimit = 1.15f;
    constexpr float kTuckedHip = 1.4f;
    // Thrown off behind the bike, he starts with his hips over its tail and his legs astride it, and leaves it within
    // this part of the clip; after that nothing of his may reach into the rear tyre, nor below the ground.
    constexpr float kRearTyre = 1.2f - 0.9f;
    constexpr float kOffTheTail = 0.12f;
    const HumanBone kOutermost[] = {LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,    LeftToes,     RightToes,
                                    LeftHand,     RightHand,     Head,     LeftLowerArm, RightLowerArm};
    for (const char* name : {"Clips/ThrownOff", "Clips/GetUp", "Clips/FallDown"}) {
        Actor actor(name);
        const bool behindTheBike = std::string_view(name) != "Clips/FallDown";
        // Fifty steps of 0.02 may add up to slightly more than 1, so the bound is widened to take
        // in the last pose.
        for (float time = 0; time <= 1.001f; time += 0.02f) {
            HumanPose pose;
            actor.clip().sample(time, pose);
            for (int muscle = 0; muscle < kMuscleCount; ++muscle) {
                // Fingers, eyes and jaw have limits of their own; the body's joints are what must hold.
                const std::string bone(nameOf(boneOfMuscle(muscle)));
                if (std::ranges::any_of(std::array{"Proximal", "Intermediate", "Distal", "Eye", "Jaw"},
                                        [&](const char* part) { return bone.find(part) != std::string::npos; }))
                    continue;
                // The thigh's limit is taken with the leg straight; with the knee bent it comes up to the chest.
                const float limit = muscleName(muscle).ends_with("Upper Leg Front-Back") ? kTuckedHip : kLimit;
                // 1 is the natural limit on either side, hence the absolute value: 1.1 passes, 1.2
                // fails, and a tucked thigh may go up to 1.4.
                EXPECT_LE(std::abs(pose.muscles[size_t(muscle)]), limit)
                    << name << " at " << time << ": " << muscleName(muscle);
            }
            const HumanPoser& body = actor.at(time);
            for (const HumanBone bone : kOutermost) {
                const Vec3 place = body.bone(bone).position();
                EXPECT_GT(place.y, 0.02f) << name << " at " << time << ": " << nameOf(bone) << " is in the ground";
                // The get-up is held to the tyre from its first sample, as he already lies behind
                // the bike; the throw only from 0.12 on, and the plain fall not at all.
                if (behindTheBike && (time >= kOffTheTail || std::string_view(name) == "Clips/GetUp")) {
                    EXPECT_LT(place.z, kRearTyre)
                        << name << " at " << time << ": " << nameOf(bone) << " is in the rear wheel";
                }
            }
        }
    }
}

TEST_F(PeopleTest, NoLimbFlipsBetweenFramesAndLoopsClose) {
    constexpr float kFastestTurn = 50; // degrees a frame
    std::vector<std::string> paths = Resources::list<AnimationClip>("Clips");
    std::ranges::copy(Resources::list<AnimationClip>("Emotes"), std::back_inserter(paths));
    // One skeleton serves for the whole run, as the limits concern joint angles and not the size
    // of a body.
    const Asset<HumanSkeleton> skeleton = Actor("Clips/Idle1").at(0).skeleton();
    for (const std::string& path : paths) {
        const Asset<AnimationClip> clip = Resources::load<AnimationClip>(path);
        const std::vector<ClipFrame>& frames = clip->frames();
        for (int index = 0; index < kHumanBoneCount; ++index) {
            const HumanBone bone = humanBone(index);
            const auto turn = [&](const HumanPose& from, const HumanPose& to) {
                return angle(skeleton->localRotation(bone, from), skeleton->localRotation(bone, to));
            };
            float fastest = 0;
            for (size_t frame = 1; frame < frames.size(); ++frame) {
                // Through the middle, where muscles that have wrapped round would show.
                HumanPose halfway = frames[frame - 1].pose;
                halfway.blendTowards(frames[frame].pose, 0.5f);
                // A muscle that jumps from +170 to -170 degrees, say, leaves poses only 20 apart,
                // but the blend's middle is at 0: the two halves add up to 340 and fail.
                fastest = std::max(fastest, turn(frames[frame - 1].pose, halfway) + turn(halfway, frames[frame].pose));
            }
            EXPECT_LT(fastest, kFastestTurn) << path << " " << nameOf(bone);
            if (!clip->looping()) continue;
            // The last frame has to repeat the first within a degree, or the loop would jerk where
            // it starts over.
            EXPECT_LT(turn(frames.front().pose, frames.back().pose), 1) << path << " " << nameOf(bone);
        }
    }
}

TEST_F(PeopleTest, APoseReadFromOneSkinIsTheSameOnEvery) {
    Actor actor("Clips/BikeExit");
    const HumanPoser& source = actor.at(0.4f);
    HumanPose pose;
    source.read(pose);
    // How far a bone has turned from the T pose does not depend on the body's proportions.
    const auto turned = [](const HumanPoser& model, HumanBone bone) {
        // A bone's rotation is root, then turn, then T pose; multiplying by the inverses of the
        // outer two leaves the turn alone.
        return model.root().rotation().inverse() * model.bone(bone).rotation() *
               model.skeleton()->tPoseRotation(bone).inverse();
    };
    for (const auto& look : allLooks()) {
        Actor other("Clips/Idle1", std::string(look.id));
        const HumanPoser& target = other.at(0);
        // Replaces the idle pose that at left on the bones; only the skin itself was wanted from
        // that actor.
        target.write(pose);
        for (int index = 0; index < kHumanBoneCount; ++index) {
            const HumanBone bone = humanBone(index);
            EXPECT_LT(angle(turned(source, bone), turned(target, bone)), 0.5f) << look.id << " " << nameOf(bone);
        }
    }
}

TEST_F(PeopleTest, EachOfTheNineEmotesHasAnIcon) {
    const auto emotes = Resources::loadAll<AnimationClip>("Emotes");
    EXPECT_EQ(emotes.size(), 9u);
    // The icon is found by the clip's name, so renaming an emote means renaming its picture as
    // well.
    for (const auto& emote : emotes)
        EXPECT_TRUE(Resources::load<Texture>("Emotes/Icones/" + emote->name())) << emote->name();
}

} // namespace
