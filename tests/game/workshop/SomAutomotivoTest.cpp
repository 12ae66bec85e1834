/*
 * Checks how car stereos share playback, choose songs, keep the player's sound settings, and drive
 * the speaker cones and the bass stage. The fixture hangs stereos under cars that have a rigid
 * body, and stereos of one car act through a single principal one. Time passes only when a test
 * calls run or frame, so state is read after the wait it needs. The radio flag and the sound
 * settings are static, so a change made through one stereo or setter reaches the others.
 */
#include "game/workshop/stereo/SomAutomotivo.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/AltoFalante.h"
#include "game/workshop/stereo/BatidaDeTeste.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "support/EngineTest.h"
#include "support/Recording.h"

namespace {

using namespace KelsaSomAutomotivo;
using KelsaVadarez::GraveDaCaixa;

class SomAutomotivoTest : public EngineTest {
protected:
    SomAutomotivoTest() { Audio::install(); }

    static Ref<SceneObject> Carro(const char* nome = "Carro") {
        const Ref<SceneObject> carro = SceneObject::create(nome);
        // Kinematic, so gravity does not move the car while time runs.
        carro->add<RigidBody>()->setKinematic(true);
        return carro;
    }
    // The songs and the start flag are set before the next frame runs. With a null parent the
    // stereo stands alone, in no vehicle.
    static Ref<SomAutomotivo> SomEm(const Ref<SceneObject>& pai, std::vector<Asset<SoundClip>> musicas,
                                    bool tocarAoIniciar = false) {
        const Ref<SceneObject> objeto = SceneObject::create("Som");
        if (pai) objeto->transform()->setParent(pai->transform());
        const Ref<SomAutomotivo> som = objeto->add<SomAutomotivo>();
        som->m_Musicas = std::move(musicas);
        som->m_TocarAoIniciar = tocarAoIniciar;
        return som;
    }

    const Asset<SoundClip> a = sineClip(200, 4), b = sineClip(300, 4), c = sineClip(400, 4);
};

TEST_F(SomAutomotivoTest, NoRadioSoundsUntilThePlayerSwitchesOneOn) {
    const Ref<SomAutomotivo> noCarro = SomEm(Carro(), {a}, true);
    run(1);
    EXPECT_FALSE(noCarro->Ligado());
    EXPECT_FALSE(noCarro->FaixaAtual());

    // Switching another one on lets a stereo that plays on start do so once it is enabled.
    SomEm(nullptr, {b})->Ligar();
    EXPECT_TRUE(SomAutomotivo::JogadorLigouORadio());
    const Ref<SomAutomotivo> outro = SomEm(Carro("Outro"), {c}, true);
    run(0.5);
    EXPECT_EQ(outro->FaixaAtual(), c);
    // This stereo was enabled while no radio had been switched on, and the later change of the
    // flag does not start it.
    EXPECT_FALSE(noCarro->FaixaAtual());
}

TEST_F(SomAutomotivoTest, TheFirstStereoOfACarPlaysForAllAndHandsOverWhereItWas) {
    const Ref<SceneObject> carro = Carro();
    const Ref<SomAutomotivo> primeiro = SomEm(carro, {a}), segundo = SomEm(carro, {b, a});
    EXPECT_EQ(segundo->Principal(), primeiro);
    // The lists of both stereos are merged in stereo order without duplicates: {a} and {b, a} give
    // {a, b}.
    EXPECT_EQ(segundo->Lista(), (std::vector<Asset<SoundClip>>{a, b}));
    EXPECT_EQ(SomAutomotivo::DoVeiculo(carro), primeiro);

    // Back from nothing starts the last song, forward the first; a skip switches an idle radio on.
    segundo->Anterior();
    run(0.2);
    EXPECT_EQ(primeiro->FaixaAtual(), b);
    // The skip was asked of the second stereo, but the principal one carries it out, so the car
    // has one sound and not two. Switching off below goes the same way.
    EXPECT_FALSE(segundo->FaixaAtual() && segundo->Fonte()->isPlaying());
    segundo->Desligar();
    run(0.2);
    EXPECT_FALSE(primeiro->FaixaAtual());
    primeiro->Proxima();
    run(0.2);
    EXPECT_TRUE(primeiro->Ligado());
    EXPECT_EQ(primeiro->FaixaAtual(), a);
    run(1);

    // Song a has played for about 1.2 s by now. Had the second stereo started it from zero, it
    // would read at most about 0.6 s after the wait, so the lower bound shows that the position
    // was handed over. The upper bound allows that 0.6 s plus a margin of 0.1 s.
    const float tempo = primeiro->TempoDaFaixa();
    primeiro->object()->setActive(false);
    run(0.6);
    EXPECT_EQ(segundo->Principal(), segundo);
    EXPECT_EQ(segundo->FaixaAtual(), a);
    EXPECT_GT(segundo->TempoDaFaixa(), tempo);
    EXPECT_LT(segundo->TempoDaFaixa(), tempo + 0.7f);
}

TEST_F(SomAutomotivoTest, ShuffleNeverRepeatsAndOneSongLoops) {
    const Ref<SomAutomotivo> som = SomEm(nullptr, {a, b, c});
    som->m_Aleatorio = true;
    som->Ligar();
    run(0.1);
    // Twelve skips make a lucky pass unlikely: a free draw among three songs would avoid every
    // repeat in about 0.8% of runs, (2/3)^12.
    for (int i = 0; i < 12; ++i) {
        const Asset<SoundClip> antes = som->FaixaAtual();
        som->Proxima();
        run(0.05);
        EXPECT_NE(som->FaixaAtual(), antes);
    }
    const Ref<SomAutomotivo> so = SomEm(nullptr, {a});
    so->Ligar();
    run(0.1);
    EXPECT_TRUE(so->Fonte()->looping());
    // Song b is not in this stereo's list, so the request is refused.
    EXPECT_FALSE(so->TocarFaixa(b));
}

TEST_F(SomAutomotivoTest, StoredSettingsAreUsedAsReadAndClampedOnlyWhenSet) {
    Settings::setFloat("KelsaSom.Spotfile.volume", 3);
    Settings::setInt("KelsaSom.Spotfile.minhas", 2);
    // The values were written straight to the store, past the setters, so the settings must be
    // read again. Volume 3 is then kept as it is, and 2 does not count as true for the player's
    // own songs.
    AjusteDoSom::Reiniciar();
    EXPECT_EQ(AjusteDoSom::Volume(), 3);
    EXPECT_FALSE(AjusteDoSom::MinhasMusicas());
    int mudou = 0;
    AjusteDoSom::AoMudar.add([&] { ++mudou; });
    // Setting the same 3 still counts as a change, because it is clamped to 1. With the bass going
    // from its stored value to -10, that makes two notifications.
    AjusteDoSom::SetVolume(3);
    AjusteDoSom::SetGrave(-40);
    EXPECT_EQ(AjusteDoSom::Volume(), 1);
    EXPECT_EQ(AjusteDoSom::Grave(), -10);
    EXPECT_EQ(Settings::getFloat("KelsaSom.Spotfile.grave"), -10);
    EXPECT_EQ(mudou, 2);
}

TEST_F(SomAutomotivoTest, TheTestBeatIsFixedLoopsAndMovesTheConesOnOneSide) {
    const std::vector<float> batida = BatidaDeTeste::Gerar();
    ASSERT_EQ(batida.size(), 165375u);
    EXPECT_EQ(batida, BatidaDeTeste::Gerar());
    // The projection only ranks samples by magnitude; the value compared keeps its sign, so the
    // loudest sample must be positive.
    EXPECT_NEAR(*std::ranges::max_element(batida, {}, [](float x) { return std::abs(x); }), 0.9f, 1e-6f);
    // 165375 samples over 3.75 s is 44100 samples a second on one channel.
    EXPECT_NEAR(BatidaDeTeste::Clip()->length(), 3.75f, 1e-4f);
    EXPECT_TRUE(BatidaDeTeste::Eh(BatidaDeTeste::Clip()));

    Recording ouvido;
    SceneObject::create("Ouvidos")->add<SoundListener>();
    const Ref<SceneObject> carro = Carro();
    const Ref<SomAutomotivo> som = SomEm(carro, {});
    som->m_BatidaDeTesteSemMusica = true;
    const Ref<SceneObject> falante = SceneObject::create("Falante");
    falante->transform()->setParent(carro->transform());
    const Ref<SceneObject> cone = SceneObject::create("Cone");
    cone->transform()->setParent(falante->transform());
    const Ref<AltoFalante> alto = falante->add<AltoFalante>();
    ASSERT_EQ(alto->QuantosCones(), 1);
    run(1);
    EXPECT_EQ(cone->transform()->localPosition(), Vec3::zero()); // silent: at rest

    som->Ligar();
    // The extremes are kept over all the frames, since one frame with the cone behind its rest
    // pose must fail the test even if it ends in front.
    float maior = 0, menor = 1;
    for (int i = 0; i < 240; ++i) {
        frame();
        maior = std::max(maior, som->Grave());
        menor = std::min(menor, cone->transform()->localPosition().z);
    }
    EXPECT_TRUE(BatidaDeTeste::Eh(som->FaixaAtual()));
    // The test beat is the current song, yet it is not reported as a song on the radio.
    EXPECT_FALSE(som->FaixaNoRadio());
    EXPECT_GT(maior, 0.5f);
    EXPECT_GE(menor, 0); // 0.015 - 0.012 never turns back past the rest pose
    som->Desligar();
    run(1);
    EXPECT_LT(som->Grave(), 0.01f);
    // Disabling the speaker puts the cone exactly at rest, without waiting for the remaining bass
    // to fade.
    alto->setEnabled(false);
    EXPECT_EQ(cone->transform()->localPosition(), Vec3::zero());
}

TEST_F(SomAutomotivoTest, TheEqualiserIsFlatAtZeroAndFollowsThePlayersBass) {
    const Ref<GraveDaCaixa> eq = SceneObject::create("Som")->add<GraveDaCaixa>();
    eq->Configurar(0, 80, 0, 1);
    ASSERT_TRUE(eq->Atuais());
    EXPECT_FALSE(eq->Atuais()->UsarCorte); // a cut of 1 Hz is none
    // Three stereo frames, with left and right alternating. The first frame is below the limiter
    // and must come out unchanged. In the last, -2.0 goes past the 0.8 knee: (2.0 - 0.8) / 0.2 =
    // 6, so it becomes -0.8 - 0.2 * tanh(6), just short of -1.
    std::vector<float> bloco{0.5f, -0.3f, 0.7f, 0.1f, 0.9f, -2.0f};
    eq->Processar(bloco, 2);
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{0.5f, bloco[0]}, {-0.3f, bloco[1]}})
        EXPECT_NEAR(y, x, 1e-5f);
    EXPECT_NEAR(bloco[4], GraveDaCaixa::Limitar(0.9f), 1e-4f);
    EXPECT_NEAR(bloco[5], -0.8f - 0.2f * std::tanh(6), 1e-4f);

    AjusteDoSom::SetGrave(10);
    // The new bass setting reaches the equaliser without another Configurar. A boost of 10 lowers
    // the input by 4.5 dB, a factor of about 0.596, which leaves headroom for it.
    EXPECT_NEAR(eq->Atuais()->Entrada, std::pow(10.0f, -4.5f / 20), 1e-6f);
    EXPECT_EQ(eq->Atuais()->Grave, GraveDaCaixa::Prateleira(true, 80, 10, Audio::sampleRate()));
    // The shelf frequency is capped at 0.45 of the sample rate: 48000 * 0.45 = 21600.
    EXPECT_EQ(GraveDaCaixa::Prateleira(true, 30000, 6, 48000), GraveDaCaixa::Prateleira(true, 21600, 6, 48000));

    // A NaN resets the stage and passes 0; ten channels leave the last two alone.
    std::vector<float> dez(20, 0.25f);
    dez[0] = math::kNaN;
    // Twenty samples in ten channels are two frames. Index 10 is the channel of the NaN one frame
    // later, which must be finite again; 17 is the eighth channel, the last one processed, and 18
    // and 19 are the two left alone.
    eq->Processar(dez, 10);
    EXPECT_EQ(dez[0], 0);
    EXPECT_TRUE(std::isfinite(dez[10]));
    EXPECT_EQ(dez[18], 0.25f);
    EXPECT_EQ(dez[19], 0.25f);
    EXPECT_NE(dez[17], 0.25f);
}

} // namespace
