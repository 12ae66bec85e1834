/*
 * Tests what the director puts in the city for a given record: the bike, the pickup and the
 * trailer, where each stands and in what condition. The record is written first, the director
 * places things from it after start() or Refazer(), and it writes back corrections when the stored
 * place does not fit the stage or cannot be reached. Positions are compared flat, since the bodies
 * settle in height.
 */
#include "DiretorTest.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace {

using KelsaMissaoMotoca::ConfigDaMissao;
using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaMissaoMotoca::RegistroDaMissao;

using NascerTest = DiretorTest;

// Counts the parts on the record's missing list that the bike really hides, so it checks the
// record and the model against each other. A part without a stored state adds nothing.
int Escondidas(const MotoDoMotoca& moto) {
    int n = 0;
    for (const std::string& id : RegistroDaMissao::Faltando()) {
        const KelsaVadarez::PinturaDaPeca* estado = moto.Pecas()->Config().Achar(id);
        n += estado && estado->Removida;
    }
    return n;
}

TEST_F(NascerTest, BeforeTheStartNothingIsMadeAndTheDirectorIsReadyAfterOneAndAHalfSeconds) {
    start();
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    ASSERT_TRUE(diretor);
    run(1.2);
    EXPECT_FALSE(diretor->Pronto());
    // 1.2 s is short of the one and a half seconds, and 1.7 s in total is past them.
    run(0.5);
    EXPECT_TRUE(diretor->Pronto());
    EXPECT_FALSE(diretor->Moto());
    EXPECT_FALSE(diretor->Carro());
    EXPECT_FALSE(diretor->Carretinha());
}

TEST_F(NascerTest, TheAbandonedBikeLiesDirtyWithFourPartsHiddenBesideAHitchedPickup) {
    gravar(Etapa::Buscar);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto() && diretor->Carro() && diretor->Carretinha());
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    // The record holds no pose for the bike, so the configured spot is used.
    EXPECT_TRUE(isNear(moto->transform()->position().flat(), ConfigDaMissao::LugarDaMoto.flat(), 0.5f));
    // The bike tips over by physics, so it needs time to come to lie down.
    EXPECT_TRUE(runUntil([&] { return moto->Ponte()->Caida(); }, 6));
    ASSERT_TRUE(moto->Sujeira());
    // The record had no list of missing parts; the director chose them and stored the choice, so
    // that later entries hide the same ones.
    EXPECT_EQ(RegistroDaMissao::Faltando().size(), 4u);
    EXPECT_EQ(Escondidas(*moto), 4);
    EXPECT_FALSE(moto->Liberada());
    ASSERT_TRUE(diretor->Carretinha()->Reboque());
    EXPECT_TRUE(diretor->Carretinha()->Reboque()->Engatada());
    // The pickup's pose is stored as well, though the test never gave one.
    EXPECT_TRUE(RegistroDaMissao::Carro().tem);
    EXPECT_TRUE(RegistroDaMissao::Engatada());
}

TEST_F(NascerTest, AtTheBenchTheBikeIsFrozenWithThePartsPutBackShownWhereverItWasStored) {
    gravar(Etapa::Consertar, Lugar::Rua);
    // A pose far from the bench that has to lose: at the repair stage the bench decides, and the
    // stored place is corrected to match.
    RegistroDaMissao::GuardarMoto({80, 0, 80}, 10, false);
    RegistroDaMissao::DefinirFaltando({"frente", "paralama", "parabarro", "retrovisores"});
    RegistroDaMissao::SetPecasPostas(1);
    RegistroDaMissao::Gravar();
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    EXPECT_TRUE(isNear(moto->transform()->position().flat(), MissaoDoMotoca::Bancada().flat(), 0.5f));
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Bancada);
    run(0.2);
    EXPECT_TRUE(moto->Congelada());
    // Four missing parts less the one already put back.
    EXPECT_EQ(Escondidas(*moto), 3);
    EXPECT_FALSE(diretor->Carro()) << "a pickup left far from the player is given back";
}

TEST_F(NascerTest, WashingOrDeliveringOnlyTheReleasedBikeComesBackAtItsPoseOrItsSpot) {
    gravar(Etapa::Lavar, Lugar::Rua);
    RegistroDaMissao::GuardarMoto({60, 0, 40}, 0, true);
    start();
    Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    EXPECT_TRUE(diretor->Moto()->Liberada());
    EXPECT_TRUE(isNear(diretor->Moto()->transform()->position().flat(), {60, 0, 40}, 0.5f));
    // Past the repair there is nothing left to tow, so neither vehicle is made.
    EXPECT_FALSE(diretor->Carro());
    EXPECT_FALSE(diretor->Carretinha());
    EXPECT_FALSE(MotoDoMotoca::Bloqueia(diretor->Moto()->object()));

    // Drops the stored pose, so the next director has a place but no position and falls back to
    // the configured spot.
    RegistroDaMissao::Esquecer();
    gravar(Etapa::Entregar, Lugar::Rua);
    diretor = MissaoDoMotoca::Refazer();
    diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    EXPECT_TRUE(isNear(diretor->Moto()->transform()->position().flat(), ConfigDaMissao::LugarDaMoto.flat(), 0.5f));
    EXPECT_FALSE(diretor->Moto()->Sujeira());
}

TEST_F(NascerTest, ABikeStoredAtAPlaceNoPlaceAnswersStandsFreeAtItsPoseAsInTheStreet) {
    // A record keeps its place as stored: a number past the street still brings the bike back standing.
    gravar(Etapa::Buscar, Lugar(7));
    RegistroDaMissao::GuardarMoto({40, 0, -40}, 30, true);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    // Long enough for a bike without support to fall, which makes the upright checks below mean
    // something.
    run(3);
    EXPECT_TRUE(isNear(moto->transform()->position().flat(), {40, 0, -40}, 0.5f));
    EXPECT_FALSE(moto->Ponte()->Caida());
    // An up vector above 0.9 allows a lean of about 25 degrees at most.
    EXPECT_GT(moto->transform()->up().y, 0.9f) << "stood up, not left to topple from where it was made";
    EXPECT_FALSE(moto->Congelada());
    EXPECT_EQ(takeLog(LogLevel::Info, "moto do Motoca (MT07) nasceu: 7 em"), 1);
    // Stood up there, it is where a lost bike is brought back to.
    moto->transform()->setPosition({60, 0.5f, -40});
    // The bike was moved 20 m along x; the return to x 40 shows that the spot where it was stood
    // up had been remembered as good.
    EXPECT_TRUE(moto->Ponte()->VoltarAoUltimoBomLugar(1));
    EXPECT_TRUE(isNear(moto->transform()->position().flat(), {40, 0, -40}, 0.5f));
}

TEST_F(NascerTest, AnUnhitchedTrailerComesBackAtItsPoseAndABikeOnAMissingTrailerStaysOnTheGround) {
    gravar(Etapa::Buscar, Lugar::Carretinha);
    // 1 says that the bike was left on the player's own trailer, which this city does not have.
    RegistroDaMissao::SetCarretinha(1);
    RegistroDaMissao::GuardarMoto({40, 0, -40}, 0, false);
    RegistroDaMissao::GuardarCarro({0, 0, 60}, 0);
    RegistroDaMissao::GuardarReboque({20, 0, 80}, 90, false);
    RegistroDaMissao::Gravar();
    start();
    // pronto() would be too late here: the mission's trailer appears while the director is still
    // waiting for the other one.
    const Ref<MissaoDoMotoca> diretor = MissaoDoMotoca::Instancia();
    ASSERT_TRUE(runUntil([&] { return diretor->Carretinha() != nullptr; }, 5));
    EXPECT_FALSE(diretor->Carretinha()->Reboque()->Engatada());
    EXPECT_TRUE(isNear(diretor->Carretinha()->Raiz()->position().flat(), {20, 0, 80}, 1.0f));
    // The player's own trailer never comes: after 12 s the bike is on the ground.
    run(8);
    // After 8 s more the wait for the missing trailer is still open, and the director is not ready
    // as long as the bike has no place.
    EXPECT_FALSE(diretor->Pronto());
    pronto();
    // The stored place is corrected too, so the next entry does not wait for that trailer again.
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Chao);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao voltou: a moto fica no chao"), 1);
    EXPECT_FALSE(diretor->Carretinha()->Reboque()->Engatada());
    EXPECT_FALSE(diretor->Moto()->Congelada());
}

TEST_F(NascerTest, KilledInTheSearchThePickupComesBackWhereItWasDrivenWithTheTrailerBehind) {
    gravar(Etapa::Buscar);
    start();
    Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Carro() && diretor->Carretinha());
    // Let go first, so that moving the pickup does not drag the trailer along.
    diretor->Carretinha()->Reboque()->Soltar();
    Vekt::Transport(diretor->Carro(), {60, 0.6f, 60}, Quat::euler(0, 90, 0), true);
    // Gives the director time to store the new pose by itself. The test saves nothing before the
    // kill, so the position found afterwards can come only from that.
    run(3);
    killGame();
    start();
    diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Carro() && diretor->Carretinha());
    EXPECT_TRUE(isNear(diretor->Carro()->transform()->position().flat(), {60, 0, 60}, 0.5f));
    EXPECT_EQ(MotoDoMotoca::Atual(), diretor->Moto()) << "one mission bike";
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Buscar);
}

} // namespace
