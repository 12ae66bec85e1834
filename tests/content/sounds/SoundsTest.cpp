/*
 * Builds the game's sounds as clips and judges them by their samples. One test measures each
 * listed sound through expectSound, which asks bendAt about the seam of a loop. The others look
 * clips up by the names the game uses, make clips twice with a cache folder switched on through an
 * environment variable, and record an engine while its revs are raised by hand.
 */
#include "content/sounds/ClipEngines.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/platform/Files.h"
#include "engine/platform/StartCache.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/boot/sound/BibliotecaDeSons.h"
#include "support/GameTest.h"
#include "support/Recording.h"

namespace {

using namespace content::sounds;
using SoundsTest = GameTest;

/// How sharply the wave bends at a frame, taking the clip as a loop. A click is a bend sharper than its neighbours.
float bendAt(SoundClip& clip, int frame, int channel) {
    // Samples are interleaved by channel. Adding the frame count before the remainder lets an
    // index just below zero wrap: in a clip of 100 frames, -1 reads frame 99.
    const auto at = [&](int i) {
        return clip.samples()[(i + clip.frames()) % clip.frames() * clip.channels() + channel];
    };
    // The second difference: 1, 2, 3 in a row gives 0, however steep, while 0, 0, 1 gives 1.
    return std::abs(at(frame - 1) - 2 * at(frame) + at(frame + 1));
}

void expectSound(const std::string& name, const Sound& sound) {
    SCOPED_TRACE(name);
    const Asset<SoundClip> clip = makeClip(name, sound);
    const std::span<const float> samples = clip->samples();
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(Recording::rms(samples), 0.02f);
    EXPECT_LT(std::max(std::ranges::max(samples), -std::ranges::min(samples)), 0.9f);
    if (sound.form == Form::Once) {
        // A clip played once starts from silence and stops into it, so an end away from zero would
        // be heard as a click.
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 1e-3f);
        return;
    }
    for (int channel = 0; channel < clip->channels(); ++channel) {
        float sharpestNearby = 0;
        // Starts at 2 to keep the bends that span the seam, at 0 and -1, and those next to them
        // out of the yardstick.
        for (int i = 2; i < kSampleRate / 5; ++i)
            sharpestNearby = std::max({sharpestNearby, bendAt(*clip, i, channel), bendAt(*clip, -1 - i, channel)});
        EXPECT_LT(std::max(bendAt(*clip, 0, channel), bendAt(*clip, -1, channel)), 1.1f * sharpestNearby);
    }
}

TEST_F(SoundsTest, NoneIsSilentClippedOrClicks) {
    const SoundList list = listAllSounds();
    for (const LibrarySound& entry : list.library) expectSound(entry.key, entry.sound);
    for (const ResourceSound& entry : list.resources) expectSound(entry.path, entry.sound);
}

TEST_F(SoundsTest, AreFoundWhereTheGameLooksAndMadeOnlyWhenNeeded) {
    const auto* steps = KelsaSom::BibliotecaDeSons::Instancia()->Achar("passo.asfalto");
    ASSERT_GT(steps->Clipes.size(), 1u);
    EXPECT_EQ(steps->Clipes[0]->loadState(), LoadState::Unloaded);
    EXPECT_FALSE(std::ranges::equal(steps->Clipes[0]->samples(), steps->Clipes[1]->samples()));

    EXPECT_GT(Resources::load<SoundClip>("Sons/Musica/carregamento")->length(), 25);
    EXPECT_TRUE(Resources::load<SoundClip>("HudNq2Sons/buzina_moto"));
    for (const char* folder : {"Pipocos", "EstalosDoCorte"})
        EXPECT_GT(Resources::loadAll<SoundClip>(folder).size(), 1u);
}

TEST_F(SoundsTest, AKeptClipSoundsTheSameAndOnlyItsOwnNameFindsIt) {
    const std::string folder = Files::dataPath("start-cache");
    ::setenv(StartCache::kVariable, folder.c_str(), 1);
    // Unsets the variable even when an ASSERT returns early, so later tests don't run with this
    // cache.
    const Finally off([] { ::unsetenv(StartCache::kVariable); });
    const SoundList list = listAllSounds();
    const Sound& sound =
        std::ranges::find_if(list.library, [](const LibrarySound& entry) { return entry.takes > 1; })->sound;
    const Asset<SoundClip> first = makeClip("Bip", sound, "Teste/Bip");
    ASSERT_FALSE(first->samples().empty());
    EXPECT_EQ(Files::list(folder).size(), 1u);
    EXPECT_TRUE(std::ranges::equal(makeClip("Bip", sound, "Teste/Bip")->samples(), first->samples()));
    // Another take of the same recipe is another sound, though the cache holds the first.
    EXPECT_FALSE(std::ranges::equal(makeClip("Bip_2", sound, "Teste/Bip_2")->samples(), first->samples()));
    // Three clips were made under two names, so making Bip again added no file.
    EXPECT_EQ(Files::list(folder).size(), 2u);
}

TEST_F(SoundsTest, AFittedClipEngineIsHeardThroughItsWholeRange) {
    Recording heard;
    const auto motor = SceneObject::create("Engine")->add<clip_engine::FnxEngineSound>();
    fitClipEngine(*motor, EngineKind::Twin);
    motor->gasPedalPressing = true;
    for (float rpm = 1300; rpm < motor->maxRPMLimit; rpm *= 1.2f) {
        motor->engineCurrentRPM = rpm;
        // Cleared at each step, so a loud step can't hide a silent one.
        heard.clear();
        run(0.4);
        EXPECT_GT(heard.level(), 0.03f) << rpm;
    }
}

} // namespace
