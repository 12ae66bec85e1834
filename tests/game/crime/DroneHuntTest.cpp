/*
 * Follows the hunt for five keys with the drone, from finding their places to the secret bike they
 * win. The hunt takes its places from scene objects or a spare list and marks keys in the
 * registry, which keeps them through crashes and restarts. The fifth key starts a short wait
 * before the reward is given. A reward still owed when the game dies is settled the next time the
 * city is entered, so several tests restart the game and build the city again.
 */
#include "game/crime/MissaoDoDrone.h"

#include "content/player/Player.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "game/crime/ChaveDoDrone.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "support/GameTest.h"

#include <cmath>

namespace {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::DesbloqueioDaAfricana;
using KelsaDrone::MissaoDoDrone;
using KelsaDrone::RegistroDoDrone;
using KelsaEconomia::CenaDaMansao;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

void Objeto(const char* nome, Vec3 onde) {
    SceneObject::create(nome)->transform()->setPosition(onde);
}

bool Desbloqueada() {
    // A catalogue without the reward bike also reads as not unlocked, so a false here has two
    // possible causes.
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = DesbloqueioDaAfricana::Moto();
    return moto && PosseDeVeiculos::Desbloqueado(&*moto);
}

class DroneHuntTest : public GameTest {
protected:
    // A flat ground, the player, and key places of the scene's own: some named almost right, and Chave2 twice.
    static void Cidade() {
        // Building the city counts as entering it, so calling this again after a restart also runs
        // what the game settles on entry.
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({400, 1, 400});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---").get(), Pose());
            for (const char* quase : {"Chave0", "Chave6", "chave1", "Chave10", "Chave 3"}) Objeto(quase, {90, 9, 90});
            Objeto("Chave2", {20, 5, 0});
            Objeto("Chave2", {-20, 5, 0});
            Objeto("Chave4", {0, 0.5f, 30});
            Objeto("Chave5", {0, 10, -30});
        });
    }

    // Set up here and not in a constructor, because a fatal assertion cannot be used in one.
    void SetUp() override {
        Cidade();
        missao = MissaoDoDrone::Garantir();
        ASSERT_TRUE(missao);
    }

    // Counts from 0 while scene names count from 1: Ponto(1) is the place of Chave2.
    Vec3 Ponto(int i) const { return missao->Pontos()[static_cast<std::size_t>(i)]; }

    Ref<MissaoDoDrone> missao;
};

TEST_F(DroneHuntTest, ThePlacesComeFromTheSceneFirstAndTheSpareListAfter) {
    ASSERT_EQ(missao->Pontos().size(), 5u);
    EXPECT_EQ(Ponto(1), Vec3(20, 5, 0)) << "of two Chave2 the first met wins, and near names are no key";
    // The place is kept as the scene gives it, at 0.5; AcimaDoChao raises it separately.
    EXPECT_EQ(Ponto(3), Vec3(0, 0.5f, 30));
    // The spare list fills keys 1 and 3, which the scene lacks.
    EXPECT_FALSE(std::isnan(Ponto(0).x));
    EXPECT_FALSE(std::isnan(Ponto(2).x));
    // The near names all stand at this spot, so a loose match on the name would show up here.
    EXPECT_NE(Ponto(0), Vec3(90, 9, 90));
    for (bool pega : missao->Pegas()) EXPECT_FALSE(pega);
    // A second hunt object gives way to the first.
    SceneObject::create("Outra")->add<MissaoDoDrone>();
    // The frame gives the second hunt the chance to notice the first and give way.
    frame();
    EXPECT_EQ(MissaoDoDrone::Instancia(), missao);
}

TEST_F(DroneHuntTest, APlaceIsRaisedAboveTheGroundButNeverLowered) {
    // The ground's top is at 0 and the least height above it is 1.3, so 0.5 rises to 1.3 while 10
    // stays.
    EXPECT_EQ(MissaoDoDrone::AcimaDoChao({0, 0.5f, 30}), Vec3(0, 1.3f, 30));
    EXPECT_EQ(MissaoDoDrone::AcimaDoChao({0, 10, -30}), Vec3(0, 10, -30));
    // A car below is no ground: the road under it is.
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    carro->transform()->setPosition({40, 1, 0});
    carro->add<BoxCollider>()->setSize({2, 1, 4});
    // The rigid body is what tells a vehicle from fixed ground; kinematic keeps it from falling.
    carro->add<RigidBody>()->setKinematic(true);
    frame();
    // The car's roof is at 1.5, so taking it for ground would give 2.8.
    EXPECT_EQ(MissaoDoDrone::AcimaDoChao({40, 1, 0}), Vec3(40, 1.3f, 0));
}

TEST_F(DroneHuntTest, KeysAreTakenWithinReachInKeyOrderAndTheFifthGivesTheReward) {
    const Vec3 chave = Ponto(1);
    // Conferir gets a position directly, so no drone has to be in the air for a key to be taken.
    missao->Conferir(chave + Vec3(2.21f, 0, 0));
    EXPECT_EQ(RegistroDoDrone::ChavesPegas(), 0) << "2.21 m is out of reach";
    missao->Conferir(chave + Vec3(0, 0, 2.2f));
    EXPECT_TRUE(RegistroDoDrone::Pegou(1)) << "2.2 m is within it";

    // Three more at once, from a drone where their places meet.
    for (int i : {0, 2}) missao->Conferir(Ponto(i));
    missao->Conferir(Ponto(3));
    EXPECT_EQ(RegistroDoDrone::ChavesPegas(), 4);
    EXPECT_FALSE(missao->Concluindo());
    EXPECT_FALSE(Desbloqueada());

    missao->Conferir(Ponto(4));
    EXPECT_TRUE(missao->Concluindo());
    EXPECT_FALSE(RegistroDoDrone::MissaoConcluida()) << "the reward waits 2 s";
    // 1.9 s falls short of the 2 s wait and the next 0.3 s passes it, with room for uneven frame
    // steps.
    run(1.9);
    EXPECT_FALSE(RegistroDoDrone::MissaoConcluida());
    run(0.3);
    EXPECT_TRUE(RegistroDoDrone::MissaoConcluida());
    EXPECT_TRUE(Desbloqueada());
    EXPECT_TRUE(CenaDaMansao::Rodando());
    // The wait is over, so a further frame has no reward left to give.
    EXPECT_FALSE(missao->Concluindo());
}

TEST_F(DroneHuntTest, KeysShowOnlyInFlightAndFollowTheRegistry) {
    const auto chaves = [this] {
        std::vector<bool> vistas;
        // A key whose object was never made counts as unseen, just like one that is hidden.
        for (int i = 0; i < 5; ++i)
            vistas.push_back(missao->Chave(i) && missao->Chave(i)->object()->activeInHierarchy());
        return vistas;
    };
    const auto voar = [] {
        // The assertion returns from this lambda only; the caller's checks then fail on what they
        // see.
        ASSERT_TRUE(ControleDoDrone::Iniciar());
        frame(2);
    };
    EXPECT_EQ(chaves(), std::vector<bool>(5, false)) << "no drone in the air, no key";
    RegistroDoDrone::Ganhar();
    voar();
    EXPECT_EQ(chaves(), std::vector<bool>(5, true));
    missao->Conferir(Ponto(1));
    ControleDoDrone::Atual()->Encerrar(false);
    // Landing ends the flight, so the keys still to be taken must hide again as well.
    run(1);
    EXPECT_EQ(chaves(), std::vector<bool>(5, false));

    // A crash loses the drone, not the keys: the next flight shows only those still to take. Key 4, marked in the
    // registry behind the hunt's back, shows until the hunt is brought back in line with it.
    RegistroDoDrone::Pegar(3);
    // Losing the drone means a new one is needed before the next flight, while the keys taken stay
    // in the registry.
    RegistroDoDrone::Perder();
    RegistroDoDrone::Ganhar();
    voar();
    EXPECT_EQ(chaves(), (std::vector<bool>{true, false, true, true, true}));
    // The hunt keeps its own record of taken keys, so a change made straight in the registry shows
    // only after this call, and the frame after it lets the key disappear.
    missao->Recarregar();
    frame();
    EXPECT_EQ(chaves(), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(missao->Pegas(), (std::vector<bool>{false, true, false, true, false}));
    ControleDoDrone::Atual()->Encerrar(false);
    run(1);

    // A finished hunt makes no key, on this entry or the next.
    RegistroDoDrone::Concluir();
    // The old hunt has to go first, or Garantir would hand it back and no new entry would be
    // tested.
    destroyNow(missao->object().get());
    missao = MissaoDoDrone::Garantir();
    voar();
    EXPECT_EQ(chaves(), std::vector<bool>(5, false));
}

TEST_F(DroneHuntTest, AHuntCutShortBeforeItsRewardFinishesOnTheNextCityEntry) {
    // Takes all five with no time passing, so the wait has begun but the reward has not been
    // given.
    for (int i = 0; i < 5; ++i) missao->Conferir(Ponto(i));
    ASSERT_EQ(RegistroDoDrone::ChavesPegas(), 5);
    ASSERT_FALSE(RegistroDoDrone::MissaoConcluida());
    // The game dies before the 2 s are out.
    restartGame();
    // Five keys alone do not unlock the bike; the delivery does, and it was cut off.
    ASSERT_FALSE(Desbloqueada());
    Cidade();
    // The city was only entered, with no key touched, so the entry itself noticed five keys
    // without a reward. The fixture's pointer belongs to the old city and is not used again.
    EXPECT_TRUE(RegistroDoDrone::MissaoConcluida());
    EXPECT_TRUE(Desbloqueada());
    EXPECT_FALSE(CenaDaMansao::Rodando()) << "no celebration for a reward delivered late";
    // The debt is cleared with the delivery, or each later entry would hand the reward over again.
    EXPECT_FALSE(Settings::has(DesbloqueioDaAfricana::Pendente));
}

TEST_F(DroneHuntTest, AStoredWaitingRewardIsHandedOverAndADamagedOneDroppedAloud) {
    const struct {
        // Only 1 stands for a reward that is owed; any other stored number, 0 included, counts as
        // damaged.
        int guardado;
        bool entregue;
    } casos[] = {{1, true}, {7, false}, {-1, false}, {0, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        // The bike won in the first case would make the later ones look delivered, so it is
        // forgotten each time.
        PosseDeVeiculos::Esquecer(CatalogoDeVeiculos::Carregar().get());
        Settings::setInt(DesbloqueioDaAfricana::Pendente, caso.guardado);
        DesbloqueioDaAfricana::EntregarPendente();
        EXPECT_EQ(Desbloqueada(), caso.entregue);
        EXPECT_EQ(takeLog(LogLevel::Warning, "o premio guardado foi descartado"), caso.entregue ? 0 : 1);
        // Removed in both outcomes, so a damaged value gives its warning once and not on every
        // entry.
        EXPECT_FALSE(Settings::has(DesbloqueioDaAfricana::Pendente));
    }
}

TEST_F(DroneHuntTest, TheRewardBikeIsInTheCatalogueAndSecretUntilTheHuntEnds) {
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = DesbloqueioDaAfricana::Moto();
    ASSERT_TRUE(moto) << "without one the reward stays owed for ever";
    const std::string nome = DesbloqueioDaAfricana::NomeDaMoto();
    // The name follows the catalogue entry, put in capitals, so renaming the bike there changes
    // the messages too.
    EXPECT_EQ(nome, text::upper(moto->Nome));
    EXPECT_NE(nome, "AT1100");
    // Neither for sale nor to rent before it is won: the garage, the menu and the bank list only what is found.
    EXPECT_TRUE(moto->Secreto);
    EXPECT_FALSE(Desbloqueada());
    // Being in the catalogue is not enough: a secret bike cannot be chosen until it is unlocked.
    EXPECT_FALSE(PosseDeVeiculos::PodeEscolher(&*moto));
    DesbloqueioDaAfricana::Entregar();
    EXPECT_TRUE(Desbloqueada());
}

TEST_F(DroneHuntTest, ARewardBikeBoughtWhileItWasOnSaleStaysHis) {
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = DesbloqueioDaAfricana::Moto();
    ASSERT_TRUE(moto);
    // Run first on a bike that is not his, to show that keeping what he owns gives nothing away.
    DesbloqueioDaAfricana::ManterJaDele();
    EXPECT_FALSE(Desbloqueada()) << "nothing of his, nothing found";
    PosseDeVeiculos::TornarDele(&*moto);
    // Ownership has to reach the disk before the restart, or there would be nothing left to keep.
    Settings::save();
    restartGame();
    Cidade();
    // Nobody calls ManterJaDele after the restart, so entering the city is what turns his
    // ownership into an unlocked bike.
    EXPECT_TRUE(Desbloqueada());
    EXPECT_TRUE(PosseDeVeiculos::PodeEscolher(&*moto));
}

} // namespace
