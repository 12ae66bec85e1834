/*
 * Plays sounds on request, standing or driving past the listener, and can record the mixer's
 * stereo output to a file. Recording starts when the commands are added, if the options name a
 * file. The sound command makes an object for its source, and drivePast() then runs frames itself
 * until the pass is over.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "game/boot/sound/Som.h"

namespace drive {
namespace {

/// A sound that drives past does so this far ahead of the listener, and takes this long.
constexpr float kPassingMetres = 5;
constexpr float kPassingSeconds = 6;

void recordTo(const std::string& path) {
    try {
        // The capture callback shares ownership of the writer, so the file stays open after this
        // function returns.
        const auto file = std::make_shared<WavWriter>(path, 2, Audio::kSampleRate);
        Audio::setCapture([file](std::span<const float> stereo) { file->write(stereo); });
    } catch (const SoundFileError& error) {
        throw BadUsage(error.what());
    }
}

Ref<SoundSource> startSound(const std::string& keyOrPath) {
    float volume = 1;
    // The text is tried as a resource first, at volume 1, and then as a key of Som.
    Asset<SoundClip> clip = Resources::load<SoundClip>(keyOrPath);
    if (!clip) clip = KelsaSom::Som::Clipe(keyOrPath, volume);
    if (!clip) throw StepFailed("there is no such sound");
    const Ref<SoundSource> source = SceneObject::create(keyOrPath)->add<SoundSource>();
    source->setClip(clip);
    source->setVolume(volume);
    source->play();
    return source;
}

void drivePast(Driver& driver, Ref<SoundSource> source, float metresPerSecond) {
    const Ref<SoundListener> listener = SoundListener::current();
    // Read once, so the path stays where it was even if the listener moves during the pass.
    const Pose ears = listener ? listener->transform()->pose() : Pose();
    // Looping keeps a short clip sounding for the whole pass, so the object has to be destroyed at
    // the end.
    source->setLooping(true);
    source->setSpatialBlend(1);
    source->setMinDistance(kPassingMetres);
    // Time runs from -3 to 3 s, so the source is nearest halfway. At 36 km/h, which is 10 m/s, it
    // goes from 30 m on one side to about 30 m on the other.
    for (float time = -kPassingSeconds / 2; time < kPassingSeconds / 2; time += Time::unscaledDelta()) {
        source->transform()->setPosition(ears.position +
                                         ears.rotation * Vec3(time * metresPerSecond, 0, kPassingMetres));
        driver.frame();
    }
    destroy(source->object());
}

} // namespace

void addAudioCommands(Driver& driver) {
    if (!driver.options().audioFile.empty()) recordTo(driver.options().audioFile);
    // Where a recording has got to, so that a state line can be found in it.
    driver.addField("audio", [] { return float(Audio::clock()); });

    driver.addCommand("sound KEY|PATH [KMH]", [&driver](const Step& step) {
        const Ref<SoundSource> source = startSound(step.text(0));
        if (step.count() > 1) drivePast(driver, source, step.number(1) / 3.6f);
    });
}

} // namespace drive
