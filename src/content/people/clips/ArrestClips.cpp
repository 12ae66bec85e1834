/*
 * Sets up the animations of a surrender: hands up, hands on the head, going down on the knees, and
 * staying there. Stances build on one another, and motions run between them by keys or, for the
 * last, by a function of time. The clips and a puppet to play them on are registered by path, and
 * one asset then gathers them by the same paths.
 */
#include "content/people/clips/Clips.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "game/police/arrest/AnimacoesDaPrisao.h"

namespace content::people {
namespace {

constexpr const char* kFolder = "ZavivuvAzuv/AnimacoesDaPrisao/";

std::string clipPath(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

/// Both palms open towards the police, over the shoulders.
Stance handsUp() {
    Stance stance{.back = {-4, 0, 0}, .head = {-6, 0, 0}};
    // Both arms get the same values, so x is not negated for the left one as it is for the legs in
    // kneeling.
    stance.arms.fill(
        {.wrist = {0.2f, 0.5f, 0.08f}, .elbow = {1, -0.3f, 0}, .twist = -70, .flex = -10, .fingers = 0, .thumb = 0.1f});
    return stance;
}

/// Fingers laced on the back of the head, elbows out.
Stance handsOnHead(Stance stance) {
    // Replaces head and arms and keeps hips, back and legs, so it can go on top of a standing or a
    // kneeling stance.
    stance.head = {12, 0, 0};
    stance.arms.fill({.wrist = {-0.13f, 0.3f, -0.06f},
                      .elbow = {1, 0.15f, 0.35f},
                      .twist = 60,
                      .flex = 20,
                      .fingers = 0.3f,
                      .thumb = 0.3f});
    return stance;
}

/// On both knees, sitting back a little on the heels.
Stance kneeling() {
    Stance stance{.hips = {0, 0.58f, -0.1f}, .hipsTurn = {-4, 0, 0}, .back = {2, 0, 0}};
    // For the left leg the sign is negative: its x is -0.12 and its turn -6.
    for (const int side : {kLeft, kRight})
        stance.legs[size_t(side)] = {{0.12f * signOf(side), 0.11f, -0.5f}, {-70, 6 * signOf(side), 0}, 4};
    return handsOnHead(stance);
}

// Key times are fractions of the clip. In 1.2 seconds the pose is 60% there after 0.42 seconds,
// complete after 0.84 and held for the rest.
Motion raising(const Stance& end) {
    return keyed(Keyframes().add(0, {}).add(0.35f, Stance{}.blended(end, 0.6f)).add(0.7f, end).add(1, end));
}

Motion kneelingDown() {
    const Stance standing = handsOnHead({});
    // Starts from the final pose, so the arms stay on the head and the right leg is already in
    // place while the left one follows.
    Stance halfway = kneeling();
    halfway.hips = {0, 0.72f, 0.02f};
    halfway.hipsTurn = {20, 0, 0};
    halfway.back = {10, 0, 0};
    halfway.legs[kLeft] = {{-0.12f, 0.2f, -0.35f}, {-40, -6, 0}, 4};
    return keyed(Keyframes().add(0, {}).add(0.25f, standing).add(0.65f, halfway).add(1, kneeling()));
}

/// Breathing, and a glance from side to side.
Stance kneelingStill(float time) {
    Stance stance = kneeling();
    stance.hips.y += 0.006f * wave(time, 2);
    // Head.y is overwritten rather than added to, which works because handsOnHead leaves it at 0;
    // the nod of 12 stays.
    stance.head.y = 4 * wave(time);
    return stance;
}

} // namespace

void defineArrestClips() {
    // The humanoid the surrender is played on: the reference body's bones, with an animator and nothing to draw.
    Resources::defineTemplate(clipPath("Boneco"), [] {
        const Ref<SceneObject> puppet = SceneObject::create("Boneco");
        // Needs a HumanSkeleton to be registered under this name.
        const auto skeleton = Resources::load<HumanSkeleton>("Manequim");
        skeleton->createBones(*puppet->transform());
        puppet->add<Animator>()->setSkeleton(skeleton);
        return puppet;
    });
    defineClip(clipPath("MaosParaCima"), 1.2f, Playback::Once, [] { return raising(handsUp()); });
    defineClip(clipPath("MaosNaCabeca"), 1.2f, Playback::Once, [] { return raising(handsOnHead({})); });
    defineClip(clipPath("Ajoelhar"), 1.6f, Playback::Once, kneelingDown);
    // Swings about the stance that Ajoelhar ends on, so it can follow that clip without a visible
    // jump.
    defineClip(clipPath("AjoelhadoParado"), 3, Playback::Loop, [] { return Motion{kneelingStill}; });
    Resources::define<ZavivuvAzuv::AnimacoesDaPrisao>(std::string(ZavivuvAzuv::AnimacoesDaPrisao::NoResources), [] {
        const auto animacoes = makeAsset<ZavivuvAzuv::AnimacoesDaPrisao>();
        // These names have to match the ones defined above; the compiler does not notice a
        // difference.
        animacoes->MaosParaCima = Resources::load<AnimationClip>(clipPath("MaosParaCima"));
        animacoes->MaosNaCabeca = Resources::load<AnimationClip>(clipPath("MaosNaCabeca"));
        animacoes->Ajoelhar = Resources::load<AnimationClip>(clipPath("Ajoelhar"));
        animacoes->AjoelhadoParado = Resources::load<AnimationClip>(clipPath("AjoelhadoParado"));
        animacoes->Boneco = Resources::loadTemplate(clipPath("Boneco"));
        return animacoes;
    });
}

} // namespace content::people
