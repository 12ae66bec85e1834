/*
 * Follows a bike's alarm from the moment it is set off until nothing of it is left, on a bike
 * cloned into an empty city. One test goes through sounding, flashing, switching off and the fade;
 * another measures the clip itself; the last puts the bike away while the alarm sounds. The alarm
 * is reached through static calls that take the bike, while its sound source and the object that
 * winds it down are followed separately.
 */
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "content/bikes/BikeTemplates.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/dsp/Biquad.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "support/GameTest.h"
#include "support/Recording.h"

namespace {

using KelsaXJ6::AlarmeDaMoto;
using KelsaXJ6::AlarmeMorrendo;

class AlarmeDaMotoTest : public GameTest {
protected:
    static Ref<SceneObject> Moto() {
        startInEmptyCity();
        const Ref<SceneObject> moto = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")).get());
        // The lights come from the city's headlight service, which this empty city may not have run yet.
        moto->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>()->getOrAdd<KelsaLuzes::LuzesDaMoto>();
        frame();
        return moto;
    }
    static bool Piscando(const SceneObject& moto) {
        return moto.getInChildren<KelsaLuzes::LuzesDaMoto>(Inactive::Include)->AlertaForcado;
    }
};

TEST_F(AlarmeDaMotoTest, ItSoundsOnceFlashesTheLightsAndWindsDownOverItsFade) {
    const Ref<SceneObject> moto = Moto();
    const Ref<AlarmeDaMoto> alarme = AlarmeDaMoto::Disparar(moto, "teste");
    // A second trigger gives back the alarm already running, and the log count below covers both
    // calls: one line, not two.
    EXPECT_EQ(AlarmeDaMoto::Disparar(moto, "de novo"), alarme);
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] alarme da moto"), 1);
    // Held from here on because the sound outlives the alarm: after the switch-off it is still
    // followed through this reference.
    const Ref<SoundSource> som = moto->transform()->find("Alarme")->object()->get<SoundSource>();
    ASSERT_TRUE(som);
    EXPECT_TRUE(som->isPlaying());
    EXPECT_TRUE(som->looping());
    EXPECT_FLOAT_EQ(som->volume(), 0.12f);
    EXPECT_EQ(som->maxDistance(), 35);
    EXPECT_TRUE(Piscando(*moto));
    EXPECT_TRUE(AlarmeDaMoto::Tocando(moto));

    // Switched off through a wheel, it stops at once for the game but is still heard winding down.
    const Ref<Transform> roda = moto->transform()->child(0);
    EXPECT_TRUE(AlarmeDaMoto::Desligar(roda->object(), "bateria"));
    EXPECT_FALSE(AlarmeDaMoto::Tocando(moto));
    EXPECT_FALSE(AlarmeDaMoto::Desligar(moto, "outra vez"));
    const Ref<AlarmeMorrendo> fim = *AlarmeMorrendo::Ultimo;
    ASSERT_TRUE(fim);
    EXPECT_EQ(fim->object()->name(), "Alarme parando");
    // The dying sound hangs under no parent, so it no longer depends on the bike's tree.
    EXPECT_FALSE(fim->transform()->parent());
    run(0.5);
    EXPECT_TRUE(som->isPlaying());
    EXPECT_FLOAT_EQ(som->volume(), 0.12f) << "full for the first 35 % of the fade";
    EXPECT_LT(som->pitch(), 1);
    EXPECT_TRUE(Piscando(*moto));
    // Frozen time holds it where it is.
    Time::setScale(0);
    const float tom = som->pitch();
    run(1);
    EXPECT_FLOAT_EQ(som->pitch(), tom);
    Time::setScale(1);
    run(1.0);
    // The frozen second does not count, so 0.5 + 1.0 = 1.5 s of the fade have passed, and the
    // volume must be under half of its 0.12.
    EXPECT_LT(som->volume(), 0.06f);
    run(1.0);
    // The reference reads as empty once the fading object is gone; the forced flashing must end
    // with it.
    EXPECT_FALSE(fim);
    EXPECT_FALSE(Piscando(*moto));
    EXPECT_FALSE(moto->get<AlarmeDaMoto>());
}

TEST_F(AlarmeDaMotoTest, ItsClipIsLoudWithoutClippingAndLiesInTheBandThatCutsThroughTheTown) {
    startInEmptyCity();
    const Asset<SoundClip> clip = Resources::load<SoundClip>(AlarmeDaMoto::k_Som);
    ASSERT_TRUE(clip);
    const std::span<const float> amostras = clip->samples();
    ASSERT_FALSE(amostras.empty());
    const float rms = Recording::rms(amostras);
    // At its quiet source volume the town's ambience buried a clip of 0.2.
    EXPECT_GT(rms, 0.5f);
    // The larger of the highest sample and the negated lowest one is the peak on either side of
    // zero.
    EXPECT_LT(std::max(std::ranges::max(amostras), -std::ranges::min(amostras)), 0.9f);
    // Twice round the loop, so that the filters have settled before the second is measured.
    const float taxa = float(clip->sampleRate());
    const Biquad graves = Biquad::highPass(1000, Biquad::kFlatQ, taxa),
                 agudos = Biquad::lowPass(3000, Biquad::kFlatQ, taxa);
    // Each filter keeps its own state across samples and across both rounds; sharing one would mix
    // the two filters' histories.
    BiquadState a, b;
    std::vector<float> faixa;
    for (int volta = 0; volta < 2; ++volta)
        for (size_t i = 0; i < amostras.size(); i += size_t(clip->channels())) {
            // The index steps by the channel count, so only the first channel is filtered:
            // high-pass first, then low-pass.
            const float x = b.process(agudos, a.process(graves, amostras[i]));
            if (volta == 1) faixa.push_back(x);
        }
    // An RMS ratio of 0.8 means that at least 0.8 x 0.8 = 0.64 of the power lies in the band.
    EXPECT_GT(Recording::rms(faixa) / rms, 0.8f) << "most of it between 1 and 3 kHz";
}

TEST_F(AlarmeDaMotoTest, ABikePutAwayTakesItsAlarmForGood) {
    const Ref<SceneObject> moto = Moto();
    AlarmeDaMoto::Disparar(moto, "teste");
    moto->setActive(false);
    frame();
    EXPECT_FALSE(moto->get<AlarmeDaMoto>());
    EXPECT_FALSE(moto->transform()->find("Alarme"));
    EXPECT_FALSE(Piscando(*moto));
    // Bringing the bike back must not revive the alarm, so there is nothing left to switch off
    // either.
    moto->setActive(true);
    frame();
    EXPECT_FALSE(AlarmeDaMoto::Tocando(moto));
    EXPECT_FALSE(AlarmeDaMoto::Desligar(moto, "nada"));
}

} // namespace
