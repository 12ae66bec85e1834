/*
 * Writes a short tone to a WAV before each test and checks what the readers and the decoder make
 * of it. The tests either read that file back and compare it with the clip in memory, or overwrite
 * it with altered bytes and expect an error. They share one path, so a test that needs the good
 * bytes must take them before it replaces the file.
 */
#include "engine/audio/SoundFile.h"

#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "support/Recording.h"

#include <fstream>
#include <sstream>

namespace {

class SoundFileTest : public EngineTest {
protected:
    // Both members are declared below but initialised before this body, so the path and the tone
    // are ready here. The writer is a temporary, gone before a test opens the file.
    SoundFileTest() { WavWriter(path, 2, 44100).write(tone->samples()); }

    std::string bytes() const { return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str(); }
    // Opening truncates the file, so shorter content leaves no tail of the old one, and the
    // temporary stream is flushed and closed on return.
    void replaceWith(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    const std::string path = Files::dataFolder() + "/tone.wav";
    const Asset<SoundClip> tone = sineClip(440, 0.4f);
};

TEST_F(SoundFileTest, ReadsBackWhatWasWritten) {
    const Asset<SoundClip> read = readSoundFile(path);
    EXPECT_EQ(read->name(), "tone");
    EXPECT_EQ(read->channels(), 2);
    EXPECT_EQ(read->sampleRate(), 44100);
    // One 16-bit step is 1/32768, about 0.00003, so the tolerance allows some three steps. The
    // comparison also fails when the lengths differ.
    EXPECT_TRUE(
        std::ranges::equal(read->samples(), tone->samples(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }));
}

TEST_F(SoundFileTest, ADamagedFileIsAnError) {
    // Byte offsets in a plain WAV header: two bytes of channel count, then four of sample rate,
    // with samples from byte 44. Filling the rate with 0x7f gives 2139062143 Hz.
    constexpr size_t kChannelsAt = 22, kRateAt = 24, kHeaderSize = 44;
    const std::string good = bytes();
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"not sound", "<html>404</html>"},
        {"half a header", good.substr(0, 30)},
        {"no samples", good.substr(0, kHeaderSize)},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no channels", std::string(good).replace(kChannelsAt, 2, 2, '\0')},
        {"absurd rate", std::string(good).replace(kRateAt, 4, 4, '\x7f')},
        {"broken Ogg", "OggS" + good},
    };
    for (const auto& [name, content] : damaged) {
        replaceWith(content);
        EXPECT_THROW(readSoundFile(path), SoundFileError) << name;
    }
    EXPECT_THROW(readSoundFile(path + ".missing"), SoundFileError);
    // The path names a plain file, so no folder can exist beneath it and the writer has nowhere to
    // create its output.
    EXPECT_THROW(WavWriter(path + "/no/folder.wav", 2, 44100), SoundFileError);
}

/// Decoded a block at a time into a WAV that holds the same sound; one past its limit, or damaged, leaves no file.
TEST_F(SoundFileTest, ADecodeToAWavKeepsTheSoundOrLeavesNothing) {
    const std::string decoded = Files::dataFolder() + "/decoded.wav";
    decodeSoundFileToWav(path, decoded);
    const Asset<SoundClip> read = readSoundFile(decoded);
    EXPECT_EQ(read->channels(), 2);
    EXPECT_EQ(read->sampleRate(), 44100);
    EXPECT_TRUE(std::ranges::equal(read->samples(), tone->samples(), [](float a, float b) {
        return std::abs(a - b) < 1e-4f;
    })) << "16 bits keep the tone";

    // The output of the first decode is still there, so its absence afterwards shows that a failed
    // decode also clears what stood at its target.
    EXPECT_THROW(decodeSoundFileToWav(path, decoded, tone->samples().size() - 1), SoundTooLongError);
    EXPECT_FALSE(Files::exists(decoded));
    replaceWith(bytes().substr(0, bytes().size() / 2));
    EXPECT_THROW(decodeSoundFileToWav(path, decoded), SoundFileError);
    EXPECT_FALSE(Files::exists(decoded));
}

} // namespace
