/*
 * Plays sounds through the real mixer and measures what a listener hears. Most of the tests write
 * a sine to a temporary folder, open it as a stream, play it from a new source and let simulated
 * time pass. The recording is cleared after a few frames, so the level and pitch come from the
 * steady tone and not from its start. Other tests cover files that are bad or vanish, and filters
 * on a source.
 */
#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SpectrumTap.h"
#include "engine/platform/Files.h"
#include "support/CompressedSine.h"
#include "support/EngineTest.h"
#include "support/Recording.h"

namespace {

/// A sine written as a file, at a rate that the mixer has to convert.
std::string sineFile(const std::string& folder, float hertz, float seconds, int channels = 1) {
    constexpr int kRate = 22050;
    const std::string path = Files::join(folder, "seno.wav");
    WavWriter writer(path, channels, kRate);
    std::vector<float> samples;
    // Samples are interleaved, with the same value for each channel: 1.5 s at 22050 Hz in stereo
    // makes 33075 frames, or 66150 samples.
    for (int i = 0; i < int(seconds * kRate); ++i)
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(0.5f * float(std::sin(double(math::kTau) * hertz * i / kRate)));
    writer.write(samples);
    return path;
}

class StreamTest : public EngineTest {
protected:
    // The folder, the recording and the listener are initialised before this body, so the listener
    // already exists when the audio is installed.
    StreamTest() { Audio::install(); }

    Ref<SoundSource> play(Asset<SoundClip> clip, bool looping) {
        const Ref<SoundSource> source = SceneObject::create("Source")->add<SoundSource>();
        source->setClip(std::move(clip));
        source->setLooping(looping);
        source->play();
        return source;
    }

    std::string folder = *Files::createTemporaryFolder();
    Recording heard;
    Ref<SoundListener> ears = SceneObject::create("Ears")->add<SoundListener>();
};

TEST_F(StreamTest, AStreamedFileSoundsAsTheWholeOneAndEndsOrLoops) {
    const std::string path = sineFile(folder, 440, 1.5f, 2);
    const Asset<SoundClip> clip = openSoundStream(path, "Seno");
    ASSERT_TRUE(clip->isStreamed());
    EXPECT_EQ(clip->name(), "Seno");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 1.5f, 0.001f);
    EXPECT_TRUE(clip->samples().empty()); // nothing held whole

    // Both sides keep their full level, as a stereo clip's do.
    const float level = 0.5f;
    const Ref<SoundSource> once = play(clip, false);
    frame(2);
    heard.clear();
    run(0.5);
    EXPECT_NEAR(heard.level(), level, 0.01);
    EXPECT_NEAR(heard.pitch(), 440, 1);
    // At 48000 Hz the steepest step of this sine is about 0.5 * tau * 440 / 48000 = 0.029. A
    // dropped block or a bad seam could jump by as much as the whole level.
    EXPECT_LT(heard.largestStep(), 0.1f); // no gaps or seams
    EXPECT_NEAR(once->time(), 0.5f, 0.05f);

    // A seek goes on from there, and the end stops it.
    once->setTime(1.3f);
    // From 1.3 s only 0.2 s of the clip remain, so 0.4 s runs past its end.
    run(0.4);
    EXPECT_FALSE(once->isPlaying());

    const Ref<SoundSource> loop = play(clip, true);
    run(2);
    EXPECT_TRUE(loop->isPlaying());
    // Two seconds over a clip of 1.5 s wrap once and land at 0.5 s. The tolerance leaves room for
    // whole blocks and frames.
    EXPECT_NEAR(loop->time(), 0.5f, 0.06f);
    heard.clear();
    run(0.3);
    EXPECT_NEAR(heard.level(), level, 0.01);
}

TEST_F(StreamTest, OggAndMp3StreamToo) {
    const std::pair<const char*, int> formats[] = {{"seno.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                                   {"seno.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    for (const auto& [name, format] : formats) {
        const std::string path = compressedSine(folder, name, format);
        ASSERT_FALSE(path.empty()) << name;
        const Asset<SoundClip> clip = openSoundStream(path, name);
        // Lossy formats may pad the sound, so length, level and pitch get wider tolerances than
        // the WAV does.
        EXPECT_NEAR(clip->length(), 2, 0.1f) << name;
        const Ref<SoundSource> source = play(clip, false);
        frame(6);
        heard.clear();
        run(1);
        EXPECT_NEAR(heard.level(), kSineLevel, 0.02) << name;
        EXPECT_NEAR(heard.pitch(), 440, 2) << name;
        // With the second already heard this makes at least 2.5 s, past the end of a 2 s file.
        run(1.5);
        EXPECT_FALSE(source->isPlaying()) << name;
    }
}

TEST_F(StreamTest, ABadFileIsRefusedAtOpeningAndABrokenStreamEnds) {
    EXPECT_THROW(openSoundStream(Files::join(folder, "nada.mp3"), "x"), SoundFileError);
    const std::string junk = Files::join(folder, "lixo.ogg");
    // The file exists and has a sound's extension, so the refusal has to come from its content.
    ASSERT_TRUE(Files::writeText(junk, std::string(4000, 'x')));
    EXPECT_THROW(openSoundStream(junk, "x"), SoundFileError);

    const std::string path = sineFile(folder, 440, 1);
    const Ref<SoundSource> source = play(openSoundStream(path, "Seno"), true);
    // Removing the file first gives the path a new, empty one instead of truncating the file that
    // was opened.
    ASSERT_TRUE(Files::remove(path));
    ASSERT_TRUE(Files::writeText(path, "")); // its next voice finds nothing
    // The seek makes the source read the file again. It loops, so reaching the end of the sound
    // would not stop it; the failed read does.
    source->setTime(0.5f);
    run(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(StreamTest, FiltersRunInTheirOrderAndTheTapHearsTheTone) {
    // Scales in place. Channel count and rate are ignored, because every sample gets the same
    // factor however the block is interleaved.
    struct Scale : SampleFilter {
        explicit Scale(float by) : by(by) {}
        void process(std::span<float> block, int, double) override {
            for (float& sample : block) sample *= by;
        }
        float by;
    };
    const Ref<SoundSource> source = play(sineClip(1000), true);
    const auto half = std::make_shared<Scale>(0.5f);
    const auto tap = std::make_shared<SpectrumTap>();
    source->addFilter(half);
    source->addFilter(tap);
    // Were the filter run twice, the level would be a quarter of the sine's, not the half expected
    // below.
    source->addFilter(half); // once only
    EXPECT_EQ(source->filters().size(), 2u);
    frame(2);
    heard.clear();
    run(0.3);
    EXPECT_NEAR(heard.level(), kSineLevel / 2, 0.01);

    // 1000 Hz falls in bin 1000 / (48000 / 2048), heard after the halving that was added first.
    std::vector<float> bins(1024);
    tap->spectrum(bins);
    const auto loudest = std::ranges::max_element(bins) - bins.begin();
    // A bin is 23.4375 Hz wide, so 1000 Hz lies at 42.67 and bin 42 or 43 passes.
    EXPECT_NEAR(double(loudest), 1000 / (48000.0 / 2048), 1);
    EXPECT_NEAR(bins[loudest], 0.25f, 0.05f);
    // Bin 200 is about 4688 Hz, far from the tone, and should hold next to nothing.
    EXPECT_LT(bins[200], 0.001f);
    EXPECT_THROW(tap->spectrum(std::span(bins).first(1000)), std::invalid_argument);

    // The run after the removal feeds the tap again, so the clear has something to erase. No time
    // passes between the clear and the reading, or new sound would fill the bins.
    source->removeFilter(half);
    run(0.3);
    EXPECT_EQ(source->filters().size(), 1u);
    tap->clear();
    tap->spectrum(bins);
    EXPECT_EQ(*std::ranges::max_element(bins), 0); // nothing heard since
}

} // namespace
