/*
 * Turns motions, which are functions of normalised time, into baked animation clips registered
 * under resource paths. defineClip() stores a recipe; when the clip is loaded, the recipe builds a
 * Motion and record() samples it on the shared mannequin. keyed(), held() and reversed() make
 * motions, wave() and sampleEvenly() help to shape them, and defineClips() registers the mannequin
 * and then each family of clips.
 */
#include "content/people/clips/Clips.h"

#include "engine/Prelude.h"

#include "content/people/body/Rig.h"
#include "engine/animation/AnimationClip.h"

namespace content::people {
namespace {

/// Bare bones of the reference body, on which every clip is acted out.
constexpr const char* kMannequin = "Manequim";
/// Short clips are quick ones, and need more than the usual rate to keep a planted foot still.
constexpr float kFewestFrames = 40;

// Poses the mannequin anew for each sampled time, so a motion must give the same result for the
// same time and not rely on earlier frames.
Asset<AnimationClip> record(ClipSettings settings, const Motion& motion) {
    const HumanPoser model(Resources::load<HumanSkeleton>(kMannequin),
                           *Resources::loadTemplate(kMannequin)->transform());
    return AnimationClip::bake(std::move(settings), model, [&](float time) {
        const Pose root = motion.root ? motion.root(time) : Pose{};
        // The root goes first, because stances are given on the stage and have to be fitted to
        // bones hanging from a root that is already in place.
        model.root().setLocalPose(root.position, root.rotation);
        motion.stance(time).applyTo(model);
        if (motion.finish) motion.finish(time, model);
        // Done last, so the bones keep the pose worked out with the full root. With the default
        // axes a root at (-1.2, 0.2, 0.8) is recorded at (-1.2, 0, 0.8).
        model.root().setLocalPosition(root.position * motion.recordedAxes);
    });
}

/// What code that borrows the player's clips looks them up by, where it differs from the resource's own name.
std::string clipName(const std::string& path) {
    static const std::map<std::string, std::string, std::less<>> kLookedUpAs{{"Walk", "WalkFwd"},
                                                                             {"Run", "RunFwd"},
                                                                             {"BikeEnter", "AS_Mount_Left"},
                                                                             {"BikeExit", "AS_Dismount_Left"},
                                                                             {"CarEnter", "EnterSkyCar"},
                                                                             {"CarExit", "ExitSkyCar"},
                                                                             {"FallDown", "AS_Fall_Down"},
                                                                             {"GetUp", "AS_Fall_GetUp"}};
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto found = kLookedUpAs.find(name);
    return found == kLookedUpAs.end() ? name : found->second;
}

} // namespace

void defineClip(const std::string& path, float seconds, Playback playback, std::function<Motion()> recipe) {
    ClipSettings settings{.name = clipName(path), .length = seconds, .looping = playback == Playback::Loop};
    // A clip of half a second is raised to at least 80 frames a second; a long one keeps the usual
    // rate. `seconds` must be above zero.
    settings.framesPerSecond = std::max(settings.framesPerSecond, kFewestFrames / seconds);
    // Both are captured by copy, since the recipe runs long after this call has returned.
    Resources::define<AnimationClip>(path, [settings, recipe] { return record(settings, recipe()); });
}

Motion keyed(Keyframes keys) {
    return {[keys = std::move(keys)](float time) { return keys.at(time); }};
}

Motion held(const Stance& stance) {
    return {[stance](float) { return stance; }};
}

Motion reversed(const Motion& motion) {
    // Copying first keeps recordedAxes. An absent root or finish stays empty, as record() tests
    // for that before calling them.
    Motion back = motion;
    back.stance = [motion](float time) { return motion.stance(1 - time); };
    if (motion.root) back.root = [motion](float time) { return motion.root(1 - time); };
    if (motion.finish) back.finish = [motion](float time, const HumanPoser& poser) { motion.finish(1 - time, poser); };
    return back;
}

// The delay counts periods, not clip time: with 2 cycles, a delay of 0.25 shifts the wave by an
// eighth of the clip.
float wave(float time, float cycles, float delay) {
    return std::sin((time * cycles - delay) * math::kTau);
}

float sampleEvenly(std::span<const float> samples, float time) {
    const float place = math::clamp01(time) * float(samples.size() - 1);
    // Stopping at the last but one sample lets time 1 read the end: with 41 samples place is 40,
    // index 39, and the blend is fully on sample 40. At least two samples are needed.
    const size_t index = std::min(size_t(place), samples.size() - 2);
    return math::lerp(samples[index], samples[index + 1], place - float(index));
}

void defineMirroredClip(const std::string& path, const std::string& original, std::string name) {
    // The original is loaded only when the mirror is asked for, so it may be defined later than
    // this. `name` is used as given, without the lookup in clipName().
    Resources::define<AnimationClip>(path, [original, name] {
        const Asset<AnimationClip> source = Resources::load<AnimationClip>(original);
        // A copy is mirrored, because the source clip is shared with whoever else loads it.
        std::vector<ClipFrame> frames = source->frames();
        for (ClipFrame& frame : frames) {
            frame.pose.mirror();
            frame.root.mirror();
        }
        return makeAsset<AnimationClip>(
            ClipSettings{
                .name = name, .length = source->length(), .looping = source->looping(), .events = source->events()},
            std::move(frames));
    });
}

void defineClips() {
    // record() needs both of these: the skeleton says how the body is built, and the template
    // supplies the bones it poses.
    Resources::define<HumanSkeleton>(kMannequin, [] { return makeAsset<HumanSkeleton>(kMannequin, referenceShape()); });
    Resources::defineTemplate(kMannequin, [] {
        const Ref<SceneObject> mannequin = SceneObject::create(kMannequin);
        Resources::load<HumanSkeleton>(kMannequin)->createBones(*mannequin->transform());
        return mannequin;
    });
    defineGaits();
    defineOnFootClips();
    defineBikeClips();
    defineCarClips();
    defineHorseClips();
    defineLadderClips();
    defineEmotes();
    defineArrestClips();
    definePillionClips();
    defineWorkClips();
    defineJetClips();
}

} // namespace content::people
