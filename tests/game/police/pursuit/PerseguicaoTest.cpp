/*
 * Exercises the rules of a police pursuit: the radio's last sighting and estimated speed, the
 * trail of points the player leaves, the wanted stars, and the coordinator that starts and ends a
 * chase. The radio and the trail are driven directly through static functions. The star tests need
 * the police object in a scene, and most of them a pursuit forced or kept alive by a unit. Time is
 * advanced by hand to just before and just after each threshold, so the lengths of the runs matter
 * and add up within a test.
 */
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;

class PerseguicaoTest : public GameTest {
protected:
    /// The pursuit's two rules on an object of their own, in a city with nothing else.
    static Ref<SceneObject> Policia() {
        startInEmptyCity();
        const Ref<SceneObject> policia = SceneObject::create("Policia");
        policia->add<CoordenadorDaPolicia>();
        policia->add<NivelDeProcura>();
        // Gives both components a frame before a test starts calling their static functions.
        frame();
        return policia;
    }
    /// A chase unit with no vehicle: it keeps a pursuit running and sees nothing.
    static Ref<PoliceChaseForKqoVehicleAI> Unidade() {
        return SceneObject::create("Unidade")->add<PoliceChaseForKqoVehicleAI>();
    }
};

TEST_F(PerseguicaoTest, TheRadioSmoothsSpeedOnlyFromReportsFarEnoughApartAndNeverBelievesATeleport) {
    RadioDaPolicia::Relatar({0, 0, 0}, "a");
    run(0.5);
    RadioDaPolicia::Relatar({5, 0, 0}, "b"); // 10 m/s: halfway from nothing
    EXPECT_NEAR(RadioDaPolicia::VelocidadeConhecida.x, 5, 0.3f);
    run(0.1);
    // Only 0.1 s after the last sample, so neither the speed nor the point it is measured from
    // changes.
    RadioDaPolicia::Relatar({6, 0, 0}, "c"); // too soon to be a sample
    EXPECT_NEAR(RadioDaPolicia::VelocidadeConhecida.x, 5, 0.3f);
    run(0.4);
    // Measured from "b", this is 45 m in 0.5 s. The speed stays at 5, but x = 50 becomes the new
    // starting point.
    RadioDaPolicia::Relatar({50, 0, 0}, "d"); // some 90 m/s: ignored, but the next sample starts from here
    EXPECT_NEAR(RadioDaPolicia::VelocidadeConhecida.x, 5, 0.3f);
    run(0.5);
    // 5 m in 0.5 s is 10 m/s, and halfway from 5 to 10 is 7.5. Measured from "b" instead, it would
    // be another impossible speed.
    RadioDaPolicia::Relatar({55, 0, 0}, "e");
    EXPECT_NEAR(RadioDaPolicia::VelocidadeConhecida.x, 7.5f, 0.5f);
    EXPECT_EQ(*RadioDaPolicia::QuemViu, "e");

    EXPECT_TRUE(RadioDaPolicia::VistoAgora());
    // Being seen now lapses within 1.6 s, while the fact that there has been a sighting remains.
    run(1.6);
    EXPECT_FALSE(RadioDaPolicia::VistoAgora());
    EXPECT_TRUE(RadioDaPolicia::Vista());
    RadioDaPolicia::Relatar({60, 0, 0}, "f"); // 1.5 s or more since the last sample: it starts again
    EXPECT_EQ(RadioDaPolicia::VelocidadeConhecida.x, 0);
}

TEST_F(PerseguicaoTest, TheTrailKeepsPointsFourMetresApartRestartsOnAJumpAndJoinsAChaserToItsEnd) {
    RastroDoJogador::Registrar({0, 0, 0});
    // 3 m from the last point is too close to be kept; the next one, at 5 m, is far enough.
    RastroDoJogador::Registrar({3, 0, 0});
    EXPECT_EQ(RastroDoJogador::Quantidade(), 1);
    RastroDoJogador::Registrar({5, 0, 0});
    EXPECT_EQ(RastroDoJogador::Quantidade(), 2);
    RastroDoJogador::Registrar({66, 0, 0});
    EXPECT_EQ(RastroDoJogador::Quantidade(), 1) << "a jump of 61 m starts the trail again";

    RastroDoJogador::Limpar();
    // Registers one point more than the trail can hold, so the first, at x = 0, is overwritten.
    // Index 0 is the newest point and k_Max - 1 the oldest left, at x = 5.
    for (int i = 0; i <= RastroDoJogador::k_Max; ++i) RastroDoJogador::Registrar({5.0f * float(i), 0, 0});
    EXPECT_EQ(RastroDoJogador::Quantidade(), RastroDoJogador::k_Max);
    EXPECT_EQ(RastroDoJogador::Ponto(0).x, 5.0f * RastroDoJogador::k_Max);
    EXPECT_EQ(RastroDoJogador::Ponto(RastroDoJogador::k_Max - 1).x, 5) << "the oldest was overwritten";

    std::array<Vec3, 8> saida;
    float comprimento = -1;
    const Vec3 fim = RastroDoJogador::Ponto(0);
    // A chaser 1 m from the end is within the reach of 3 and gets that single point, with the 1 m
    // to it as the length. From 10 m away nothing is copied and the length is set back to 0.
    EXPECT_EQ(RastroDoJogador::CopiarDesde(fim + Vec3{0, 0, 1}, 3, saida, 0, comprimento, false), 1);
    EXPECT_EQ(saida[0], fim);
    EXPECT_NEAR(comprimento, 1, 1e-4f);
    EXPECT_EQ(RastroDoJogador::CopiarDesde(fim + Vec3{0, 0, 10}, 3, saida, 0, comprimento, false), 0);
    EXPECT_EQ(comprimento, 0);
    // Joining five points back copies the four newer ones, oldest first; a full buffer stops the copy.
    EXPECT_EQ(RastroDoJogador::CopiarDesde(RastroDoJogador::Ponto(4), 1, saida, 0, comprimento, false), 4);
    EXPECT_EQ(saida[3], fim);
    // Twenty newer points are waiting, but writing starts at index 2 of a buffer of 8, so 6 fit.
    EXPECT_EQ(RastroDoJogador::CopiarDesde(RastroDoJogador::Ponto(20), 1, saida, 2, comprimento, false), 6);
}

TEST_F(PerseguicaoTest, ForcedStarsAreClampedAndTheSameLevelRaisesNothing) {
    Policia();
    CoordenadorDaPolicia::ForcarInicio({});
    std::vector<int> vistos;
    NivelDeProcura::AoMudar.add([&](int estrelas) { vistos.push_back(estrelas); });
    // 7 is cut to 5 and raises an event, 5 again raises none, and -1 becomes 0, so two events are
    // seen.
    NivelDeProcura::Forcar(7);
    NivelDeProcura::Forcar(5);
    NivelDeProcura::Forcar(-1);
    EXPECT_EQ(vistos, (std::vector<int>{5, 0}));
    EXPECT_EQ(NivelDeProcura::PerfilAtual().Viaturas, 1) << "no stars apply the first row's profile";
}

TEST_F(PerseguicaoTest, RamsCountFromFourMetresASecondOncePerSixSecondsAndOnlyInAPursuit) {
    Policia();
    NivelDeProcura::BateuNaPolicia(10);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 0);
    CoordenadorDaPolicia::ForcarInicio({});
    NivelDeProcura::Forcar(1);
    NivelDeProcura::BateuNaPolicia(3.9f);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 1);
    NivelDeProcura::BateuNaPolicia(4);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 2);
    // The refused ram after these 5 s must not restart the six-second wait: the next one comes 6.1
    // s after the ram that counted but only 1.1 s after the refused one. Both runs together also
    // stay under the eight seconds after which a pursuit with no unit ends.
    run(5);
    RadioDaPolicia::Relatar({}, "viatura");
    NivelDeProcura::BateuNaPolicia(8);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 2);
    run(1.1);
    NivelDeProcura::BateuNaPolicia(8);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 3);
}

TEST_F(PerseguicaoTest, OutOfSightTheStarsBlinkThenFallAndTheLastOneEndsInATruce) {
    Policia();
    // The unit sees nothing, yet without it the pursuit would end after eight seconds, long before
    // the stars could fall.
    Unidade();
    run(0.5);
    NivelDeProcura::Forcar(2);
    run(3.5);
    EXPECT_TRUE(NivelDeProcura::Caindo());
    run(37);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 1) << "40 s out of sight";
    // The runs since the stars were forced now add up to 59.5 s, just short of the 60 s at which
    // the last star goes; the next one passes it.
    run(19);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 1);
    run(2);
    EXPECT_FALSE(CoordenadorDaPolicia::Perseguindo()) << "20 s later the last star goes: an escape";
    EXPECT_TRUE(CoordenadorDaPolicia::EmTregua());
    // The truce lasts 90 s from the escape, which happened up to about 1.5 s before this check.
    EXPECT_NEAR(CoordenadorDaPolicia::TreguaAte() - Time::now(), 89, 1.5f);
    run(0.5);
    EXPECT_EQ(NivelDeProcura::Estrelas(), 0);
}

TEST_F(PerseguicaoTest, SightAddsAStarEveryFortySecondsUpToFive) {
    Policia();
    Unidade();
    run(0.5);
    NivelDeProcura::Forcar(4);
    // 164 steps of 0.25 s make 41 s, just over the forty needed, with a report at each step so
    // that sight is never lost.
    for (int i = 0; i < 4 * 41; ++i) {
        RadioDaPolicia::Relatar({}, "viatura");
        run(0.25);
    }
    EXPECT_EQ(NivelDeProcura::Estrelas(), 5);
    // At five stars there is no next one, and the progress reads as full.
    EXPECT_EQ(NivelDeProcura::ProgressoDaProxima(), 1);
}

TEST_F(PerseguicaoTest, APursuitWithNoUnitEndsEightSecondsLaterWithoutATruceAndKeepsTheTrail) {
    Policia();
    CoordenadorDaPolicia::ForcarInicio({});
    RastroDoJogador::Registrar({});
    run(7.5);
    EXPECT_TRUE(CoordenadorDaPolicia::Perseguindo());
    run(1);
    EXPECT_FALSE(CoordenadorDaPolicia::Perseguindo());
    EXPECT_FALSE(CoordenadorDaPolicia::EmTregua());
    EXPECT_EQ(RastroDoJogador::Quantidade(), 1);

    // If the clock had carried over from the first pursuit, this one would end before its 7.5 s
    // are up.
    CoordenadorDaPolicia::ForcarInicio({});
    run(7.5);
    EXPECT_TRUE(CoordenadorDaPolicia::Perseguindo()) << "the old clock does not carry over";
    // Ended by hand with a truce of 0 s: there is no truce here either, but this time the trail is
    // left empty.
    CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    EXPECT_FALSE(CoordenadorDaPolicia::EmTregua());
    EXPECT_EQ(RastroDoJogador::Quantidade(), 0);
}

// Leaving for the menu mid-chase destroys the police object; the static stars must not outlive it, or a pending
// switch-off would see a chase that no longer exists and stay pending for ever.
TEST_F(PerseguicaoTest, ThePoliceObjectGoingTakesTheStarsWithItAndCompletesAPendingSwitchOff) {
    const Ref<SceneObject> policia = Policia();
    CoordenadorDaPolicia::ForcarInicio({});
    NivelDeProcura::Forcar(3);
    std::vector<int> vistos;
    // Added after the stars were forced to 3, so the list holds just what the destruction raises.
    NivelDeProcura::AoMudar.add([&](int estrelas) { vistos.push_back(estrelas); });
    OpcoesDoJogo::SetViaturasLigadas(false);
    EXPECT_TRUE(OpcoesDoJogo::DesligamentoPendente());
    EXPECT_TRUE(OpcoesDoJogo::ViaturasLigadas());

    // Destroyed on the spot, so the stars must be gone with no frame in between. The switch-off
    // itself may take the 0.6 s that follow.
    destroyNow(policia.get());
    EXPECT_EQ(NivelDeProcura::Estrelas(), 0);
    EXPECT_EQ(vistos, std::vector<int>{0});
    EXPECT_FALSE(OpcoesDoJogo::EmFuga());
    run(0.6);
    EXPECT_FALSE(OpcoesDoJogo::DesligamentoPendente());
    EXPECT_FALSE(OpcoesDoJogo::ViaturasLigadas());
}

} // namespace
