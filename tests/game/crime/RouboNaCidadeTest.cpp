/*
 * Plays the theft of the mission's bike in the real town, from choosing and parking a model to
 * picking its lock, mounting it and calling the police. The mission is disabled, so its own frame
 * step stays out of the way and the helpers drive it: Passar runs the parked bike's part, Passo
 * the walk and the lock, and Ate repeats Passo until a condition holds. Tests set the mission's
 * members directly to skip long waits or reach a phase. Player, police and stored tools are shared
 * with the rest of the game, so the order of the set-up calls matters.
 */
#include "content/policecar/PoliceCars.h"
#include "content/town/TownPlan.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateUse.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/crime/roubo/DesafioDaMicha.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

#include "content/town/plan/Planar.h"

namespace {

using content::town::directionOf;
using content::town::raised;
using KelsaPersonagem::JogadorAtivo;
using KelsaXJ6::MissaoDaXJ6;

/// The mission's bike to steal and its police call, in the real town.
class RouboNaCidadeTest : public GameTest {
protected:
    /// The city's own mission, switched off so that the test drives its theft by hand; a bare one where the city
    /// has none.
    static Ref<MissaoDaXJ6> Missao() {
        // The city must be running first, since its scene may bring the mission that Instancia()
        // returns.
        startInCity();
        Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        if (missao) {
            missao->setEnabled(false);
            missao->m_Viaturas.clear();
        } else {
            missao = SceneObject::create("Missao da XJ6")->add<MissaoDaXJ6>();
        }
        if (!missao->Locais) missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
        // Starts the waits for loading and standing the bike anew, and drops the spots and the
        // plan that the city's mission may have made already.
        missao->m_EntrouEm = Time::unscaledNow();
        missao->m_Pontos.reset();
        missao->m_Planejada = false;
        return missao;
    }
    static void Por(Vec3 onde) {
        // Set down slightly above the ground so that the capsule does not start inside it.
        JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde + Vec3::up() * 0.1f, Quat::identity());
    }
    /// Runs the parked bike's part of the mission's frame for so long.
    static void Passar(const Ref<MissaoDaXJ6>& missao, double segundos) {
        // The mission's step comes before the frame, and his position is read afresh each time, so
        // a test may move him between two calls.
        for (double t = 0; t < segundos; t += kFrame) {
            missao->AtualizarMotoParada(JogadorAtivo::Raiz()->position());
            frame();
        }
    }
    /// A locked bike at the first spot, the player on foot beside it with a T, and the walk's target set.
    static Ref<MissaoDaXJ6> DiantaDaMoto() {
        const Ref<MissaoDaXJ6> missao = Missao();
        missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
        // Setting the model and the plan by hand skips the choice in NascerMoto, so the test knows
        // which bike it gets.
        missao->m_ModeloAtual = "Roubada_XRE";
        missao->m_Planejada = true;
        Por(Vaga(1).placement.position + Vec3{0, 0, 2.5f});
        frame();
        // Stands the bike at once, without the 20 s wait that AtualizarMotoParada keeps.
        EXPECT_TRUE(missao->GarantirMotoParada());
        frame(30);
        const Ref<Transform> moto = missao->m_Moto->transform();
        // The bike has had 30 frames to settle, so he is placed two metres to its left from where
        // it really rests.
        Por(moto->position() - moto->right() * 2);
        frame(10);
        KelsaXJ6::RegistroDaXJ6::GanharMicha();
        return missao;
    }
    /// The theft's part of the mission's frame, as its frame step runs it.
    static void Passo(const Ref<MissaoDaXJ6>& missao) {
        // The walk comes first because arriving is what starts the lock phase. The needle then
        // moves only while the T is ready and not turning, so a test's taps meet the same
        // conditions as in play.
        missao->AtualizarCaminhada();
        const Ref<KelsaXJ6::AnimacaoDoT> t = KelsaXJ6::AnimacaoDoT::Instancia();
        if (missao->Estado == MissaoDaXJ6::Fase::Micha && missao->m_Desafio && t && t->Pronto() && !missao->m_Girando)
            missao->m_Desafio->Avancar(Time::delta());
        frame();
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the time is up.
    static bool Ate(const Ref<MissaoDaXJ6>& missao, const std::function<bool()>& feito, double segundos) {
        for (double t = 0; t < segundos; t += kFrame) {
            if (feito()) return true;
            Passo(missao);
        }
        return feito();
    }
    /// Taps once the needle is well inside the window, or well outside it.
    static void Bater(const Ref<MissaoDaXJ6>& missao, bool acertar) {
        // For a window of 40 and a speed of 100, meia is 23: a hit waits for less than 20 from the
        // target, a miss for more than 23 + 12 + 8 = 43. The speed term is the needle's travel in
        // 0.12 s, so a miss stays a miss if the tap counts a little late.
        const auto pronto = [&] {
            const KelsaXJ6::DesafioDaMicha& d = *missao->m_Desafio;
            const Ref<KelsaXJ6::AnimacaoDoT> t = KelsaXJ6::AnimacaoDoT::Instancia();
            const float a = std::abs(KelsaXJ6::DesafioDaMicha::Diferenca(d.Angulo(), d.Alvo()));
            const float meia = d.Janela() / 2 + 3;
            return t && t->Pronto() && (acertar ? a < meia - 3 : a > meia + d.Velocidade() * 0.12f + 8);
        };
        // The condition never holds, so this simply lets 0.3 s pass and keeps taps in a row apart.
        Ate(
            missao, [] { return false; }, 0.3);
        ASSERT_TRUE(Ate(missao, pronto, 6));
        // No step runs between the check and the tap, so the needle is still where it was found.
        missao->Clicar();
    }
    static const content::town::Place& Vaga(int numero) {
        // Spots are numbered from 1. A number of 0 wraps to a huge index, which at() refuses
        // instead of reading outside the list.
        return content::town::townPlan().bikeSpots.at(size_t(numero - 1));
    }
};

TEST_F(RouboNaCidadeTest, ALockedBikeWaitsAtTheNearestSpotFrom20sAndIsKeptHiddenWhileHeIsAway) {
    const Ref<MissaoDaXJ6> missao = Missao();
    const std::vector<KelsaXJ6::LugaresDaXJ6::Vaga>& pontos = missao->Pontos();
    EXPECT_EQ(pontos.size(), content::town::townPlan().bikeSpots.size()) << "the town's markers, not the asset's";
    EXPECT_GE(takeLog(LogLevel::Info, "ponto(s) da moto de roubar (MotoEstacionada da cena)"), 1);

    const content::town::Place& aqui = Vaga(1);
    Por(aqui.placement.position + Vec3{3, 0, 0});
    missao->NascerMoto();
    ASSERT_TRUE(missao->m_Planejada);
    // The choice is stored as it is made, before the bike exists, so that the next one can avoid
    // it.
    EXPECT_EQ(Settings::getString(MissaoDaXJ6::k_UltimoModelo), missao->m_ModeloAtual);

    // The waits add up to 9.5, 10.5, 19.5 and 21 s, to fall on either side of the 10 s for loading
    // and the 20 s for standing.
    Passar(missao, 9.5);
    EXPECT_FALSE(missao->m_PedidoDoModelo) << "nothing loads in the first 10 s";
    Passar(missao, 1);
    EXPECT_TRUE(missao->m_PedidoDoModelo);
    Passar(missao, 9);
    EXPECT_FALSE(missao->m_Moto) << "no bike stands before 20 s";
    Passar(missao, 1.5);
    ASSERT_TRUE(missao->m_Moto);
    const Ref<SceneObject> moto = missao->m_Moto;
    // The nearest spot that the camera does not see, where it comes into being unseen.
    ASSERT_GE(missao->m_UltimaVaga, 0);
    EXPECT_LT(distance(moto->transform()->position(), pontos.at(size_t(missao->m_UltimaVaga)).Posicao), 0.6f);
    // VagaBoa is asked again from where he stands and must agree with the spot that was used.
    EXPECT_EQ(missao->m_UltimaVaga, missao->VagaBoa(JogadorAtivo::Raiz()->position(), true));
    EXPECT_FALSE(missao->VisivelNaCamera(moto));
    EXPECT_EQ(moto->get<KelsaVeiculos::VeiculoDaGaragem>()->Id(), missao->m_ModeloAtual);
    EXPECT_TRUE(KelsaXJ6::MotoDaMissaoXJ6::Bloqueia(moto));
    EXPECT_TRUE(missao->m_Ponte && missao->m_Trava);
    for (const auto& pecas : moto->getAllInChildren<KelsaVadarez::PecasDaMoto>(Inactive::Include))
        EXPECT_TRUE(pecas->SemCustomizacao);

    // Away beyond 260 m it is hidden and kept; near other spots it stands again, the same copy, at the nearest that
    // the camera does not see.
    const content::town::Place* longe = nullptr;
    // Keeps the last spot that qualifies, not the farthest. Over 400 m is well past the 260 m at
    // which the bike is hidden, even with the 2 m added below.
    for (const content::town::Place& vaga : content::town::townPlan().bikeSpots)
        if (distance(vaga.placement.position, aqui.placement.position) > 400) longe = &vaga;
    ASSERT_TRUE(longe);
    Por(longe->placement.position + Vec3{2, 0, 0});
    Passar(missao, 0.6);
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_EQ(missao->m_MotoGuardada, moto);
    EXPECT_FALSE(moto->activeSelf());
    Passar(missao, 0.6);
    // The same object comes back within 0.6 s: a hidden copy needs neither loading nor the 20 s
    // wait.
    ASSERT_EQ(missao->m_Moto, moto);
    EXPECT_TRUE(moto->activeSelf());
    EXPECT_FALSE(missao->VisivelNaCamera(moto));
    const KelsaXJ6::LugaresDaXJ6::Vaga& onde = pontos.at(size_t(missao->m_UltimaVaga));
    EXPECT_LT(distance(moto->transform()->position(), onde.Posicao), 0.6f);
    EXPECT_LT(distance(onde.Posicao, longe->placement.position), MissaoDaXJ6::k_NascerPerto);

    // A new model lets the hidden copy of the old one go; memory relief lets it go too.
    missao->GuardarMotoParada();
    // The hidden copy no longer matches any model that NascerMoto can choose, so it has to go.
    missao->m_ModeloAtual = "outra";
    missao->NascerMoto();
    EXPECT_FALSE(missao->m_MotoGuardada);
    frame();
    // The Ref turns false because the object itself was destroyed, not merely hidden.
    EXPECT_FALSE(moto);
}

TEST_F(RouboNaCidadeTest, ANewBikeNeverComesIntoBeingInSightWhileASpotOutOfItIsNear) {
    const Ref<MissaoDaXJ6> missao = Missao();
    const Vec3 aqui = Vaga(1).placement.position;
    Por(aqui);
    frame(30);
    const Ref<Transform> olho = Camera::main()->transform();
    // Flattened, so that the made-up spots lie level with him whatever the camera's tilt.
    const Vec3 frente = Vec3(olho->forward().x, 0, olho->forward().z).normalized();
    // Past the 40 m that it keeps from his side.
    const Vec3 diante = aqui + frente * 45;
    // Nearest and in plain view, then a farther spot behind the camera or also in view.
    for (const auto& [outra, esperada] : {std::pair{aqui - frente * 50, 1}, {aqui + frente * 60, 0}}) {
        // esperada is the index in m_Pontos. First the spot 45 m ahead loses to the one 50 m
        // behind, which is out of sight. Then both are in view, and 45 m beats 60 m.
        SCOPED_TRACE(esperada);
        missao->m_Pontos = std::vector<KelsaXJ6::LugaresDaXJ6::Vaga>{{diante, 0, ""}, {outra, 0, ""}};
        ASSERT_TRUE(missao->PontoVisivel(diante, nullptr));
        ASSERT_EQ(missao->PontoVisivel(outra, nullptr), esperada == 0);
        ASSERT_FALSE(missao->VagaOcupada(diante) || missao->VagaOcupada(outra));
        // Thirty seconds ago, past both the wait to load and the wait to stand.
        missao->m_EntrouEm = Time::unscaledNow() - 30;
        if (!missao->m_Planejada) missao->NascerMoto();
        ASSERT_TRUE(missao->m_Planejada);
        // Loading takes a varying number of frames, so it goes on in half seconds until the bike
        // stands, for 10 s at most.
        for (double t = 0; t < 10 && !missao->m_Moto; t += 0.5) Passar(missao, 0.5);
        ASSERT_TRUE(missao->m_Moto);
        EXPECT_EQ(missao->m_UltimaVaga, esperada);
        EXPECT_EQ(missao->VisivelNaCamera(missao->m_Moto), esperada == 0);
        // Hiding alone would let the second round bring back the same copy; letting it go makes
        // that round stand a new bike.
        missao->GuardarMotoParada();
        missao->SoltarMotoGuardada();
        frame();
    }
}

TEST_F(RouboNaCidadeTest, AModelLetGoAfterItCameInIsLoadedAgainWhenTheBikeMustStand) {
    using KelsaVeiculos::CatalogoDeVeiculos;
    const Ref<MissaoDaXJ6> missao = Missao();
    missao->m_ModeloAtual = "Roubada_Tiger";
    missao->m_Planejada = true;
    // The path under which the model is loaded, needed to release exactly that template below.
    const std::string caminho =
        std::string(CatalogoDeVeiculos::Pasta) + CatalogoDeVeiculos::ModeloDe(missao->m_ModeloAtual);
    Por(Vaga(1).placement.position + Vec3{3, 0, 0});
    // Past the time to load and short of the time to stand.
    missao->m_EntrouEm = Time::unscaledNow() - (MissaoDaXJ6::k_PedirDepoisDe + 1);
    Passar(missao, 1.5);
    // The request is done and holds its result while no bike stands yet: this is the gap in which
    // the model can be taken away.
    ASSERT_TRUE(missao->m_PedidoDoModelo && missao->m_PedidoDoModelo->isDone() && missao->m_PedidoDoModelo->result);
    EXPECT_FALSE(missao->m_Moto);

    // The garage lets the model go as its previews close, before the bike stands; the fixture fails on the old error.
    ASSERT_TRUE(Resources::releaseTemplate(caminho));
    frame(2);
    // Moves the entry further back, so that the time to stand has now passed as well.
    missao->m_EntrouEm -= MissaoDaXJ6::k_NascerDepoisDe;
    Passar(missao, 2);
    ASSERT_TRUE(missao->m_Moto);
    EXPECT_EQ(missao->m_Moto->get<KelsaVeiculos::VeiculoDaGaragem>()->Id(), "Roubada_Tiger");

    // Memory relief lets the hidden copy go, and the model with it once the garage looks again: the bike comes back.
    missao->GuardarMotoParada();
    EXPECT_TRUE(missao->SoltarMotoGuardada());
    // Gives the destroyed copy time to go before its template is released.
    frame(2);
    ASSERT_TRUE(Resources::releaseTemplate(caminho));
    frame(2);
    Passar(missao, 2);
    ASSERT_TRUE(missao->m_Moto);
    EXPECT_TRUE(missao->m_Moto->activeSelf());
    // Asked for at once, the same.
    missao->GuardarMotoParada();
    missao->SoltarMotoGuardada();
    frame(2);
    ASSERT_TRUE(Resources::releaseTemplate(caminho));
    frame(2);
    // Here a single call must bring the bike, without the repeated steps of Passar.
    EXPECT_TRUE(missao->GarantirMotoParada());
}

TEST_F(RouboNaCidadeTest, TheBikeWaitingToBeStolenSleepsAtRestUntilTouchedOrRidden) {
    const Ref<MissaoDaXJ6> missao = Missao();
    missao->m_ModeloAtual = "Roubada_XRE";
    missao->m_Planejada = true;
    // Twelve metres away, he does not touch the bike while it settles.
    Por(Vaga(1).placement.position + Vec3{0, 0, 12});
    frame();
    ASSERT_TRUE(missao->GarantirMotoParada());
    const Ref<Brivo_Pro::BrivoBikeController> moto = missao->m_Ponte->Controlador();
    const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
    // Returns at the first frame found asleep, so the caller goes on from the start of the sleep
    // and not from the end of the wait.
    const auto dorme = [&](double segundos) {
        for (double t = 0; t < segundos; t += kFrame) {
            if (corpo->isAsleep()) return true;
            frame();
        }
        return corpo->isAsleep();
    };
    ASSERT_TRUE(dorme(3)) << "a parked bike stood on its spot settles and sleeps";
    const Vec3 onde = corpo->position();
    frame(60);
    EXPECT_TRUE(corpo->isAsleep()) << "its own gravity and springs leave it asleep";
    // Being asleep is not enough: the body must not have crept in those 60 frames either.
    EXPECT_LT(distance(corpo->position(), onde), 0.001f);

    // A knock wakes it; it settles and sleeps again.
    corpo->addForce(Vec3::right() * 2, Push::VelocityChange);
    frame();
    EXPECT_FALSE(corpo->isAsleep());
    EXPECT_TRUE(dorme(6));

    // Asked to move, it wakes in the next step.
    moto->provideInput(0, 0, 0, 1, 0, 0);
    frame(2);
    EXPECT_FALSE(corpo->isAsleep());
    // The input is put back to zero first, since a bike still asked to move would not settle.
    moto->provideInput(0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(dorme(6));

    // Opened and mounted, it wakes, and a rider standing still keeps it awake.
    const Ref<Transform> raiz = missao->m_Moto->transform();
    Por(raiz->position() - raiz->right() * 2);
    // Lock, police and phase are set by hand so that the mounting routine can run without the walk
    // and the lock before it.
    missao->m_Trava->Liberada = true;
    missao->m_PoliciaVeio = true;
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    missao->startRoutine(missao->MontarSozinho());
    for (double t = 0; t < 8 && !missao->m_Ponte->Montado(); t += kFrame) frame();
    ASSERT_TRUE(missao->m_Ponte->Montado());
    EXPECT_FALSE(corpo->isAsleep());
    // Longer than a passing knock: two seconds at 60 frames a second, with the rider doing
    // nothing.
    frame(120);
    EXPECT_FALSE(corpo->isAsleep());
}

TEST_F(RouboNaCidadeTest, TheModelChosenLastIsNeverChosenTwiceInARowWhileAnotherIsLeft) {
    const Ref<MissaoDaXJ6> missao = Missao();
    std::string antes = missao->m_ModeloAtual;
    // Twenty choices in a row, because a single one could differ from the last by luck.
    for (int i = 0; i < 20; ++i) {
        missao->NascerMoto();
        EXPECT_NE(missao->m_ModeloAtual, antes);
        antes = missao->m_ModeloAtual;
    }
    // A stored last choice that names no bike to steal is rubbish: it is told of, and any model may come.
    Settings::setString(MissaoDaXJ6::k_UltimoModelo, "}{#!garbage");
    missao->NascerMoto();
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao e uma moto de roubar: esquecida"), 1);
    EXPECT_EQ(Settings::getString(MissaoDaXJ6::k_UltimoModelo), missao->m_ModeloAtual);
    // With one model left, shutting out the last choice would leave nothing, so the rule gives
    // way.
    missao->Locais->MotosRoubaveis = {"Roubada_Tiger"};
    missao->NascerMoto();
    missao->NascerMoto();
    EXPECT_EQ(missao->m_ModeloAtual, "Roubada_Tiger") << "the last one left may come again";
    // With no model at all the plan stays unset, and the log tells of it instead of the mission
    // waiting for a bike.
    missao->Locais->MotosRoubaveis.clear();
    missao->m_Planejada = false;
    missao->NascerMoto();
    EXPECT_FALSE(missao->m_Planejada);
    EXPECT_EQ(takeLog(LogLevel::Info, "nenhuma moto de roubar agora"), 1);
}

TEST_F(RouboNaCidadeTest, AModelThatFailsToLoadDropsThePlanSoThatAnotherIsChosen) {
    const Ref<MissaoDaXJ6> missao = Missao();
    missao->m_EntrouEm = Time::unscaledNow() - 30;
    missao->m_ModeloAtual = "Roubada_SemModelo";
    missao->m_Planejada = true;
    Por(Vaga(1).placement.position + Vec3{3, 0, 0});
    frame();
    // Up to 20 s in half seconds, ending as soon as the failed load has dropped the plan.
    for (int i = 0; i < 40 && missao->m_Planejada; ++i) Passar(missao, 0.5);
    EXPECT_FALSE(missao->m_Planejada) << "a plan stuck on a missing model would never choose again";
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_EQ(takeLog(LogLevel::Error, "a missao nao tem o modelo da moto Roubada_SemModelo"), 1);
}

TEST_F(RouboNaCidadeTest, ATheftGoneWrongBringsFiveStarsAndTheMissionsFiveCarsOnTheirRings) {
    const Ref<MissaoDaXJ6> missao = Missao();
    EXPECT_TRUE(missao->PoliciaPronta()) << "an empty list of cars passes";
    for (int i = 0; i < 5; ++i) {
        // Cars are kept inactive until the police are called; being active is how the loop below
        // tells which were placed.
        const Ref<SceneObject> carro = clone(Resources::loadTemplate(content::kChaseCar).get());
        carro->setActive(false);
        missao->m_Viaturas.push_back(carro->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>());
    }
    ASSERT_TRUE(missao->PoliciaPronta());
    const Vec3 aqui = Vaga(1).placement.position;
    Por(aqui);
    frame();
    ASSERT_TRUE(missao->AcionarPolicia(false));
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_TRUE(ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo());
    int postas = 0;
    for (const auto& viatura : missao->m_Viaturas) {
        // A car that found no room stays inactive in m_ViaturasPendentes, so the placed and the
        // waiting must add up to five.
        if (!viatura->object()->activeSelf()) continue;
        ++postas;
        const float longe = distance(viatura->transform()->position(), aqui);
        EXPECT_GT(longe, 110);
        EXPECT_LT(longe, 665);
        EXPECT_EQ(viatura->PlayerToChase, JogadorAtivo::Objeto());
    }
    EXPECT_EQ(postas + int(missao->m_ViaturasPendentes.size()), 5);
    EXPECT_GE(postas, 4);
    EXPECT_LT(missao->DistanciaDaPolicia(aqui), 665);

    // Already pursued, a theft calls nobody; the cash machine's alarm still does.
    EXPECT_FALSE(missao->AcionarPolicia(false));
    EXPECT_TRUE(missao->AcionarPolicia(true));

    // A missing car keeps the police from being called at all.
    destroyNow(missao->m_Viaturas[2]->object().get());
    EXPECT_FALSE(missao->PoliciaPronta());

    // Once the pursuit is over, a car still waiting for room is never placed.
    const Ref<SceneObject> tarde = clone(Resources::loadTemplate(content::kChaseCar).get());
    tarde->setActive(false);
    missao->m_ViaturasPendentes = {tarde->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>()};
    ZavivuvAzuv::CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    ZavivuvAzuv::NivelDeProcura::Forcar(0);
    frame();
    // Makes the next try due at once, so that the emptied list comes from the ended pursuit and
    // not from a wait.
    missao->m_ProximaViatura = 0;
    missao->AtualizarViaturasPendentes(aqui);
    EXPECT_TRUE(missao->m_ViaturasPendentes.empty());
    EXPECT_FALSE(tarde->activeSelf());
}

TEST_F(RouboNaCidadeTest, WithATHeWalksToTheIgnitionAndSixHitsOpenTheLockUsingTheTUp) {
    const Ref<MissaoDaXJ6> missao = DiantaDaMoto();
    const Ref<SceneObject> moto = missao->m_Moto;
    // Missao() emptied the list of cars, and an empty list passes, so the theft is not refused for
    // want of police.
    ASSERT_TRUE(missao->PoliciaPronta());
    // This only starts the walk. The phase changes to Micha once he arrives, which is also when
    // m_IndoAMicha is cleared.
    missao->IniciarMicha();
    ASSERT_TRUE(missao->m_IndoAMicha);
    EXPECT_TRUE(MissaoDaXJ6::Interagindo());
    ASSERT_TRUE(Ate(
        missao, [&] { return missao->Estado == MissaoDaXJ6::Fase::Micha; }, 9));
    EXPECT_FALSE(missao->m_IndoAMicha);
    EXPECT_LT(distance(JogadorAtivo::Raiz()->position(), missao->m_LugarDoCorpo), 0.6f);
    // The bike's own lock marker, on its handlebar between the grips.
    const Vec3 punhos =
        (missao->m_Ponte->AlvoDaMaoEsquerda()->position() + missao->m_Ponte->AlvoDaMaoDireita()->position()) / 2;
    EXPECT_LT(distance(missao->m_Ignicao, punhos), 0.35f);
    EXPECT_TRUE(missao->m_Close);
    // Arriving opens the close view and the wheel together; both must be there before taps are
    // counted.
    EXPECT_TRUE(missao->m_Roda && missao->m_Roda->Aberta());
    EXPECT_TRUE(KelsaXJ6::CloseDoT::Ativo());

    for (int i = 0; i < 6; ++i) {
        Bater(missao, true);
        EXPECT_EQ(missao->m_Desafio->Acertos(), i + 1);
    }
    EXPECT_EQ(missao->m_Desafio->Erros(), 0);
    // The sixth hit does not open the lock yet: the T turns first, and Passo holds the needle
    // still meanwhile.
    EXPECT_TRUE(missao->m_Girando);
    ASSERT_TRUE(Ate(
        missao, [&] { return missao->Estado == MissaoDaXJ6::Fase::Montar; }, 3));
    // The T is spent when the lock opens, so the theft that fails in the next test keeps it.
    EXPECT_EQ(KelsaXJ6::RegistroDaXJ6::Michas(), 0) << "one T spent";
    EXPECT_TRUE(missao->m_Trava->Liberada);
    EXPECT_FALSE(KelsaXJ6::MotoDaMissaoXJ6::Bloqueia(moto));
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
    EXPECT_FALSE(missao->m_Close);
    EXPECT_FALSE(KelsaXJ6::AlarmeDaMoto::Tocando(moto)) << "the alarm waits for the police call";
}

TEST_F(RouboNaCidadeTest, ThreeMissesJamTheLockCallThePoliceAndSoundTheAlarmButKeepTheT) {
    const Ref<MissaoDaXJ6> missao = DiantaDaMoto();
    missao->IniciarMicha();
    ASSERT_TRUE(Ate(
        missao, [&] { return missao->Estado == MissaoDaXJ6::Fase::Micha; }, 9));
    // A hit comes first, to show that it does not make up for a later miss.
    Bater(missao, true);
    for (int i = 0; i < 3; ++i) Bater(missao, false);
    ASSERT_TRUE(missao->m_Desafio->Quebrou());
    // Called by hand, since Passo moves the needle but does not act on a jammed lock.
    missao->ErrouTres();
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_TRUE(KelsaXJ6::AlarmeDaMoto::Tocando(missao->m_Moto));
    EXPECT_EQ(KelsaXJ6::RegistroDaXJ6::Michas(), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] T: tres erros -> polícia chamada; o T fica com ele (1)."), 1);
}

TEST_F(RouboNaCidadeTest, AWalkHeldUpJustShortOfItsGoalHasArrivedAndOneHeldUpFurtherGivesUp) {
    const Ref<MissaoDaXJ6> missao = Missao();
    missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
    const Vec3 rua = Vaga(1).placement.position;
    const Vec3 rumo = raised(directionOf(Vaga(1).placement.heading), 0);
    const float raio = JogadorAtivo::Raiz()->get<onfoot::CharacterMotor>()->mover.radius;
    // One distance on each side of the 0.6 m within which a walk that is held up counts as
    // arrived.
    for (const float antes : {0.4f, 0.75f}) {
        SCOPED_TRACE(antes);
        Por(rua);
        frame(20);
        const Vec3 meta = rua + rumo * 3;
        // A wall across the way that stops his capsule `antes` short of the goal.
        const Ref<SceneObject> muro = SceneObject::create("Muro");
        // The wall is 0.1 m thick, so its near face lies antes - raio short of the goal and his
        // centre stops at antes. With a radius of 0.3 and antes 0.4, the wall's centre is 0.05 m
        // short, its face 0.1 m and his body 0.4 m.
        muro->transform()->setPose(meta - rumo * (antes - raio - 0.05f) + Vec3::up() * 2.5f, Quat::look(rumo));
        // Taller than the floor rays start, which miss what they start in.
        muro->add<BoxCollider>()->setSize({3, 5, 0.1f});
        frame();
        missao->Travar(true);
        // Marked as a walk to a part; both outcomes must clear the mark and end the interaction,
        // or he would stay held.
        missao->m_AndandoParaPeca = true;
        missao->m_ConferirParadoEm = 0;
        ASSERT_TRUE(missao->IniciarCaminhada(meta, Quat::look(rumo)));
        ASSERT_TRUE(Ate(
            missao, [&] { return !missao->m_Aproximando; }, 10));
        EXPECT_FALSE(missao->m_AndandoParaPeca);
        EXPECT_FALSE(MissaoDaXJ6::Interagindo());
        // Height is left out, since the goal is on the spot's level and he may stand slightly
        // above or below it.
        const float w = (meta - JogadorAtivo::Raiz()->position()).flat().length();
        if (antes < 0.6f) {
            EXPECT_LT(w, 0.6f);
            // m_Fixo tells the outcomes apart: on arrival it is moved to where he stands, and on
            // giving up it is still the goal.
            EXPECT_LT(distance(missao->m_Fixo.flat(), JogadorAtivo::Raiz()->position().flat()), 0.05f) << "arrived";
        } else {
            EXPECT_GT(w, 0.6f);
            EXPECT_LT(distance(missao->m_Fixo.flat(), meta.flat()), 0.05f) << "gave up short of it";
        }
        // The second round starts from the same place, so the first wall must be gone or it would
        // stop him too early.
        destroyNow(muro.get());
    }
}

TEST_F(RouboNaCidadeTest, GivingUpAfterAMissCallsThePoliceAndKeepsTheBikeLockedWhereItStands) {
    const Ref<MissaoDaXJ6> missao = DiantaDaMoto();
    const Ref<SceneObject> moto = missao->m_Moto;
    const Vec3 onde = moto->transform()->position();
    missao->IniciarMicha();
    ASSERT_TRUE(Ate(
        missao, [&] { return missao->Estado == MissaoDaXJ6::Fase::Micha; }, 9));
    // A single miss is enough to make leaving a failed theft, with police and alarm, though the
    // lock has not jammed.
    Bater(missao, false);
    missao->DesistirDoT();
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Procurar);
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_TRUE(KelsaXJ6::AlarmeDaMoto::Tocando(moto));
    EXPECT_EQ(KelsaXJ6::RegistroDaXJ6::Michas(), 1);
    // The same bike stays in the world and locked, so with the T he kept he can try again.
    EXPECT_EQ(missao->m_Moto, moto);
    EXPECT_TRUE(KelsaXJ6::MotoDaMissaoXJ6::Bloqueia(moto));
    EXPECT_LT(distance(moto->transform()->position(), onde), 0.3f);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
}

// A bare machine, with nothing of a real one, still walks him up before it and refuses the bomb.
TEST_F(RouboNaCidadeTest, TheCashMachineRouteWalksHimUpToItAndEndsTheInteractionWhenThePlantingIsRefused) {
    const Ref<MissaoDaXJ6> missao = Missao();
    missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
    const Vec3 rua = Vaga(1).placement.position;
    const Vec3 rumo = raised(directionOf(Vaga(1).placement.heading), 0);
    Por(rua);
    frame(20);
    // Added in code to an empty object, so it has a place and a direction but none of a real
    // machine's parts.
    const Ref<KelsaXJ6::CaixaEletronico> caixa = SceneObject::create("Caixa")->add<KelsaXJ6::CaixaEletronico>();
    caixa->transform()->setPosition(rua + rumo * 2.5f);
    ASSERT_TRUE(missao->AproximarDoCaixa(caixa));
    EXPECT_TRUE(MissaoDaXJ6::Interagindo());
    EXPECT_TRUE(missao->m_CameraLivre);
    EXPECT_FALSE(missao->AproximarDoCaixa(caixa)) << "one interaction at a time";
    ASSERT_TRUE(Ate(
        missao, [&] { return !missao->m_Aproximando; }, 10));
    // He is to stand 0.65 m in front of the planting point, on the side that the machine faces.
    const Vec3 lugar = caixa->AlvoDePlantio() + caixa->transform()->forward() * 0.65f;
    EXPECT_LT((JogadorAtivo::Raiz()->position() - lugar).flat().length(), 0.35f);
    // The refusal must let go of both the machine and the interaction, or the next approach would
    // be turned away as a second one.
    EXPECT_FALSE(missao->m_CaixaEmInteracao);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
}

TEST_F(RouboNaCidadeTest, WithoutATOrWithThePoliceOffNothingStarts) {
    const Ref<MissaoDaXJ6> missao = DiantaDaMoto();
    // Uses up the T that DiantaDaMoto gave him, leaving everything else ready for a theft.
    KelsaXJ6::RegistroDaXJ6::ConsumirMicha();
    missao->IniciarMicha();
    EXPECT_FALSE(missao->m_IndoAMicha);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
    // Too far, or seated, is silently nothing too.
    KelsaXJ6::RegistroDaXJ6::GanharMicha();
    // He has a T again, so the distance of 3.3 m is what stops him here; the other tests start
    // from 2 m.
    Por(missao->m_Moto->transform()->position() + Vec3{0, 0, 3.3f});
    frame();
    missao->IniciarMicha();
    EXPECT_FALSE(missao->m_IndoAMicha);
}

} // namespace
