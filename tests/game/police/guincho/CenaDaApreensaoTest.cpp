/*
 * Runs the impound scene in a bare city and watches a tow truck fetch the bike while the player is
 * taken to a police car. Six tests start it through ApreensaoDoVeiculo::Comecar, take the scene
 * from CenaAtual one frame later and then step frames, reading its state; two build the scene
 * themselves and call single steps. The truck's state m_G and the riding officer's state m_P
 * advance side by side, and what becomes of the officer decides whether the bike is ridden or
 * winched up. takeLog counts matching log lines and removes them, so a later count starts afresh.
 */
#include "game/police/guincho/CenaDaApreensao.h"

#include "content/bikes/BikeTemplates.h"
#include "content/flatbed/Flatbed.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace KelsaGuincho {
namespace {

using Cena = CenaDaApreensao;
using G = Cena::Guincho;
using KelsaAutoEscola::CortinaDaAula;
using KelsaBlitz::LugarDaBlitz;
using KelsaBlitz::TipoDeVia;
using ZavivuvAzuv::Captura;

/// An avenue heading north along x = 0 with its kerb on the right, the player on foot beside his bike at the stop,
/// the city's tow truck parked out of the way, the station and the yard; a police car when asked. No officers.
class CenaDaApreensaoTest : public GameTest {
protected:
    CenaDaApreensaoTest() {
        startInEmptyCity([] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            // Two metres thick and centred at -1, which puts the road surface at y = 0.
            chao->setSize({400, 2, 400});
            chao->transform()->setPosition({0, -1, 0});
            content::addPlayer(nullptr, Pose{{2, 0, -4}, Quat::identity()});
            SceneObject::create("DelegaciaPoint")->transform()->setPose({60, 0, 0}, Quat::identity());
            // The whole scene must end with the bike at this point, so it lies far from the stop
            // at x = 0.6 and cannot be reached by accident.
            SceneObject::create("PatioPoint")->transform()->setPose({-60, 0, 0}, Quat::identity());
            content::addFlatbed(nullptr, Pose{{150, 0, 150}, Quat::identity()});
        });
        const Ref<SceneObject> policia = SceneObject::create("Policia");
        policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
        policia->add<Captura>();
        const Ref<SceneObject> modelo = Resources::loadTemplate(content::bikeTemplatePath("XRE"));
        // Same z as the player, 1.4 m to his left, so he starts beside the bike.
        m_Moto = clone(modelo.get(), {0.6f, 0, -4}, Quat::identity())->add<KelsaVeiculos::VeiculoDaGaragem>();
        m_Moto->Preencher("XRE", modelo);
        // Time for the objects to start and for the search for the parked truck to end; the first
        // test reads its result through Instancia straight away.
        run(4);
    }

    // Fills in what Comecar needs and leaves the officer fields empty, so that without
    // ComPoliciais nobody can ride the bike. Lugar points at the fixture's own m_Lugar, and the
    // caller can keep the returned pointer to read or change the data while the scene runs.
    std::shared_ptr<DadosDaRemocao> Dados(bool comViatura = false) {
        auto d = std::make_shared<DadosDaRemocao>();
        d->Lugar = &m_Lugar;
        d->Blitz = SceneObject::create("Blitz");
        d->Veiculo = m_Moto;
        d->NomeDoVeiculo = "Sertão 300";
        if (comViatura) {
            // Posts are stored in the stop's own road coordinates; Mundo turns them into a world
            // position.
            const Vec3 onde = m_Lugar.Mundo(m_Lugar.Viatura1);
            d->Viatura = clone(Resources::loadTemplate("ZavivuvAzuv/Patrulha Vezudore").get(), onde, Quat::identity());
        }
        return d;
    }

    /// The block's three officers at their posts, as the road block places them.
    void ComPoliciais(DadosDaRemocao& d) {
        // Iniciar hands each officer a bare pointer to these templates, so they are held by the
        // fixture and outlive this call.
        m_Moldes = std::make_unique<KelsaBlitz::MoldesDaBlitz>(d.Blitz);
        // A failed ASSERT leaves only this helper, not the test that called it; the ride test
        // therefore checks d->Piloto itself before going on.
        ASSERT_TRUE(m_Moldes->GarantirClipes());
        const auto policial = [&](Vec2 posto, KelsaBlitz::PolicialDaBlitz::Papel papel) {
            const Vec3 onde = m_Lugar.Mundo(posto);
            const Ref<SceneObject> corpo = m_Moldes->NovoPolicial(onde, Quat::identity(), d.Blitz->transform());
            const Ref<KelsaBlitz::PolicialDaBlitz> p = corpo->add<KelsaBlitz::PolicialDaBlitz>();
            p->Iniciar(m_Moldes.get(), papel, onde, 0);
            return p;
        };
        using P = KelsaBlitz::PolicialDaBlitz::Papel;
        // He takes his x from the stop lane and only his y from the officer's post, which puts him
        // in line with the stopped vehicle.
        d.Policial = policial({m_Lugar.Parada.x, m_Lugar.Policial.y}, P::Abordagem);
        d.Guarda = policial(m_Lugar.Policial2, P::Vigia);
        // The officer with the radio role is the one handed over as Piloto, so it is he who will
        // ride the bike.
        d.Piloto = policial(m_Lugar.Policial3, P::Radio);
        frame();
    }

    std::unique_ptr<KelsaBlitz::MoldesDaBlitz> m_Moldes;
    LugarDaBlitz m_Lugar{"Teste", "Av. de Teste", "", {}, 0, 1, 2.6f, 3.4f, 8, 0.15f, TipoDeVia::Avenida, 2, {0, 24}};
    Ref<KelsaVeiculos::VeiculoDaGaragem> m_Moto;
};

TEST_F(CenaDaApreensaoTest, WithNobodyToRideItTheWinchPullsTheBikeUpAndTheTruckLeavesBeforeTheBlack) {
    ASSERT_TRUE(GuinchoDaCena::Instancia()) << "the search found the parked truck";
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(Dados(true)));
    // The scene can be read from CenaAtual only after a frame has passed since Comecar.
    frame();
    // A shared pointer of the test's own keeps the scene alive after it has ended, when the truck,
    // lid and states are still read.
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    ASSERT_TRUE(cena && cena->g);
    const Ref<TelaDaApreensao> tela = TelaDaApreensao::Instancia();

    // Both lists start with the current value, so back() is valid and the loop has to add changes
    // only.
    std::vector<G> estados{cena->m_G};
    std::vector<std::string> legendas{tela->Legenda()};
    bool carregouNaPlataforma = false;
    G noPreto = G::Fim;
    // The limit of 200 s keeps a scene that gets stuck from hanging the test; the check of
    // Prendendo after the loop then reports it.
    while (Captura::Prendendo() && Time::now() < 200) {
        if (ApreensaoDoVeiculo::CenaAtual() && cena->m_G != estados.back()) estados.push_back(cena->m_G);
        // Blank captions are passed over, so one that goes out and comes back with the same text
        // is listed once.
        if (tela->Legenda() != legendas.back() && !tela->Legenda().empty()) legendas.push_back(tela->Legenda());
        if (cena->m_G == G::Recolhendo) carregouNaPlataforma |= cena->g->Carregando();
        // Fim stands for "not black yet", so only the truck's state at the first fully dark frame
        // is kept.
        if (noPreto == G::Fim && CortinaDaAula::Opacidade() >= 1) noPreto = cena->m_G;
        frame();
    }
    // Sampled once a frame and compared whole, so a skipped, repeated or reordered state fails
    // here.
    EXPECT_EQ(estados, (std::vector<G>{G::Esperando, G::Chegando, G::Pausa, G::Re, G::Parado, G::Inclinando,
                                       G::Deslizando, G::Puxando, G::Recolhendo, G::Nivelando, G::Saindo}))
        << "nobody rides it, so the truck never waits in Pilotando";
    EXPECT_EQ(legendas, (std::vector<std::string>{std::string(Cena::k_LegendaDoAtraso),
                                                  std::string(Cena::k_LegendaDoCarregamento),
                                                  std::string(Cena::k_LegendaDaEscolta)}));
    EXPECT_TRUE(carregouNaPlataforma);
    EXPECT_EQ(noPreto, G::Saindo) << "the truck keeps driving off while the screen darkens";
    EXPECT_FALSE(Captura::Prendendo());
    EXPECT_FALSE(cena->g->EmUso()) << "handed back and hidden";
    EXPECT_LT(distance(m_Moto->transform()->position(), Vec3(-60, 0, 0)), 2.0f) << "and the bike is in the yard";
    EXPECT_EQ(takeLog(LogLevel::Info, "sem o terceiro policial da blitz: a moto sobe puxada"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "jogador no porta-malas da viatura"), 1);
    ASSERT_TRUE(cena->m_Tampa) << "the police car's boot lid";
    // The target still reads 1 at the end although the lid is closed, so the target proves the
    // opening and the rotation below proves the closing.
    EXPECT_EQ(cena->m_TampaAlvo, 1) << "it opened as he came";
    EXPECT_LT(angle(cena->m_Tampa->transform()->localRotation(), cena->m_TampaFechada), 0.01f) << "and shut again";
    EXPECT_EQ(takeLog(LogLevel::Info, "cena terminada (inteira, guincho Saindo, escolta Fim)"), 1);
    takeLog(LogLevel::Warning);
}

TEST_F(CenaDaApreensaoTest, SkippingWhileTheTruckArrivesStopsItWhereItIsAndUnloadsNothing) {
    auto d = Dados();
    // A child of the block's object standing in the truck's path; it has to be there before the
    // scene starts in order to be hidden and shown again.
    const Ref<SceneObject> cone = SceneObject::create("Cone", d->Blitz);
    cone->transform()->setPosition(m_Lugar.Mundo(2, 0));
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(d));
    const std::shared_ptr<Cena> cena = [] {
        frame();
        return ApreensaoDoVeiculo::CenaAtual();
    }();
    ASSERT_TRUE(cena && cena->g);
    // Waits for a truck that is really rolling, faster than 3, since one that had not set off yet
    // would pass the standstill check too.
    ASSERT_TRUE(runUntil([&] { return cena->m_G == G::Chegando && cena->m_V > 3; }, 15));
    cena->Pular();
    // The skip takes effect during this frame, so the resting position is read only after it.
    frame();
    const Vec3 parado = cena->g->Posicao();
    run(0.3);
    EXPECT_TRUE(isNear(cena->g->Posicao(), parado, 0.01f)) << "the truck stands still from the next frame";
    EXPECT_FALSE(cone->activeSelf()) << "the cone in the truck's way is hidden";
    EXPECT_TRUE(CameraDaApreensao::Ativa());
    EXPECT_FALSE(cena->g->Carregando());
    // Together with the 0.3 s already run, black must come within about 0.9 s of the skip.
    EXPECT_TRUE(runUntil([] { return CortinaDaAula::Opacidade() >= 1; }, 0.6)) << "the short fade";
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 5));
    EXPECT_FALSE(cena->g->EmUso());
    EXPECT_TRUE(cone->activeSelf()) << "cones, camera and controls all come back";
    EXPECT_FALSE(CameraDaApreensao::Ativa());
    EXPECT_TRUE(KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->takesGameplayInput());
    // Matched only as far as the truck's state: it must still be Chegando, while the escort's
    // state at the skip is left open.
    EXPECT_EQ(takeLog(LogLevel::Info, "cena terminada (pulada, guincho Chegando"), 1);
    takeLog(LogLevel::Warning);
}

TEST_F(CenaDaApreensaoTest, TheBootIsBehindACarWithoutABoxItsLidNeedsADrawnPartAndTheKerbWalkHasTwoPoints) {
    auto d = Dados();
    // Has no collider at all, so its size cannot be measured and the fixed size expected below is
    // used.
    d->Viatura = SceneObject::create("Viatura");
    d->Viatura->transform()->setPosition({10, 0, 0});
    const Ref<SceneObject> tampa = SceneObject::create("Boot_Dummy", d->Viatura);
    tampa->transform()->setLocalPosition({0, 1.1f, -2.4f});
    const Ref<SceneObject> chapa = SceneObject::create("Chapa", tampa);
    // Below and behind the hinge: this offset decides which way the lid has to turn to open
    // upwards.
    chapa->transform()->setLocalPosition({0, -0.2f, -0.4f});
    const Ref<MeshRenderer> desenho = chapa->add<MeshRenderer>();
    desenho->setMesh(primitives::cube());
    desenho->setEnabled(false);

    const auto cena = std::make_shared<Cena>(d);
    // This scene was never started, so the test supplies the character and his motor before
    // calling its steps one at a time.
    cena->m_Personagem = KelsaPersonagem::JogadorAtivo::Objeto();
    cena->m_LocomocaoDoJogador = cena->m_Personagem->get<onfoot::CharacterMotor>();
    cena->PrepararViatura();
    EXPECT_TRUE(isNear(cena->m_TamanhoDaCaixa, {2.45f, 1.83f, 5.84f}));
    // Worked along z: the box centre at -0.115, minus half of 5.84, minus 0.85, gives -3.885.
    EXPECT_TRUE(isNear(cena->m_PortaMalas, {10, 0, -0.115f - 2.92f - 0.85f}, 0.01f)) << "0.85 m behind its rear face";
    EXPECT_FALSE(cena->m_Tampa) << "a lid with nothing drawn is no lid";
    // With no lid found the call must change nothing, so the target stays at 0.
    cena->AbrirTampa();
    EXPECT_EQ(cena->m_TampaAlvo, 0);

    desenho->setEnabled(true);
    // Only the search for the lid is repeated; the boot's place from PrepararViatura stays as it
    // was.
    cena->AcharTampa();
    ASSERT_TRUE(cena->m_Tampa);
    EXPECT_EQ(cena->m_AnguloDaTampa, 80) << "its part hangs below the hinge";
    cena->m_TampaAlvo = 1;
    // At the full 80 degrees the part's offset from the hinge, -0.2 up and -0.4 along z, becomes
    // about 0.36 and -0.27: above the hinge and still behind it. Turned the other way it would end
    // up below.
    cena->TampaPasso(0.7f);
    EXPECT_GT(desenho->bounds().center.y, 1.1f) << "open, the part swings up";
    EXPECT_LT(desenho->bounds().center.z, -2.4f) << "and back, away from the car";

    // He stands on the kerb, well beyond the stop lane: only the point behind the boot and the boot itself.
    cena->m_Personagem->get<onfoot::CharacterMotor>()->place({5, 0, -6}, Quat::identity());
    frame();
    ASSERT_TRUE(cena->ComecarACaminhada());
    ASSERT_EQ(cena->m_Caminho.size(), 2u);
    // The first point lies 1.5 m further back than the boot, near z = -5.4, so that he comes round
    // behind the car before stepping up to it.
    EXPECT_TRUE(isNear(cena->m_Caminho[0], cena->m_PortaMalas - Vec3::forward() * 1.5f, 0.01f));
    // Started by hand, the scene is also cleaned up by hand.
    cena->Limpar();
    takeLog(LogLevel::Info);
}

TEST_F(CenaDaApreensaoTest, TrafficHoldsTheTruckForFourSecondsThenItGoesOnWithItsBoxesOffUntilTheyAreBack) {
    const auto cena = std::make_shared<Cena>(Dados());
    cena->g = GuinchoDaCena::Instancia();
    ASSERT_TRUE(cena->g);
    cena->g->Mostrar();
    cena->g->Pousar({0, 0, 60}, Vec3::forward(), 0);
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    // Four metres long and centred at 69, the car begins at z = 67, 7 m ahead of the truck's
    // reference point.
    carro->transform()->setPosition({0, 1, 69});
    carro->add<BoxCollider>()->setSize({1.8f, 1.4f, 4});
    carro->add<RigidBody>()->setUsesGravity(false);
    // Brings the physics world up to date with the poses just set, so that the queries below find
    // the car.
    Physics::sync();
    // The scene is not running its own steps, so the truck's speed is set directly.
    cena->m_V = 4;

    EXPECT_TRUE(cena->Bloqueado(4, false));
    EXPECT_FALSE(cena->Bloqueado(4, true)) << "reversing looks behind the truck";
    // No time has passed since the first call, so the four seconds count from this moment even
    // with a look backwards in between.
    EXPECT_TRUE(cena->Bloqueado(4, false));
    run(3.9);
    EXPECT_TRUE(cena->Bloqueado(4, false));
    // 3.9 + 0.2 = 4.1 s: the two calls fall on either side of the four second limit.
    run(0.2);
    EXPECT_FALSE(cena->Bloqueado(4, false));
    // Giving up the wait switches the truck's boxes off, and it is this state that makes the next
    // call return false although the car is still there.
    EXPECT_FALSE(cena->g->Solidos());
    EXPECT_EQ(takeLog(LogLevel::Warning, "transito parado na frente ha 4 s"), 1);
    EXPECT_FALSE(cena->Bloqueado(4, false)) << "while its boxes are off it waits for nobody";

    // Forced on while the car still stands ahead, so the next call has to begin a new wait and log
    // the change once.
    cena->g->Solido(true);
    EXPECT_TRUE(cena->Bloqueado(4, false)) << "boxes back: it waits for traffic again";
    EXPECT_EQ(takeLog(LogLevel::Info, "caixas de volta"), 1);
    cena->g->Devolver();
    takeLog(LogLevel::Info);
}

TEST_F(CenaDaApreensaoTest, TheThirdOfficerRidesTheBikeUpWhileTheTruckWaitsAndTheOthersWalkThePlayerToTheCar) {
    auto d = Dados(true);
    ComPoliciais(*d);
    // Confirms that ComPoliciais got past its own assertion; without a rider this would become the
    // winch case.
    ASSERT_TRUE(d->Piloto);
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(d));
    frame();
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    ASSERT_TRUE(cena && cena->g);
    std::vector<Cena::Piloto> piloto{cena->m_P};
    bool esperouOPiloto = false;
    while (Captura::Prendendo() && Time::now() < 200) {
        if (ApreensaoDoVeiculo::CenaAtual() && cena->m_P != piloto.back()) piloto.push_back(cena->m_P);
        // Remembers that both states held in the same frame: the truck in Pilotando while the
        // officer was riding up.
        esperouOPiloto |= cena->m_G == G::Pilotando && cena->m_P == Cena::Piloto::Subindo;
        EXPECT_NE(cena->m_G, G::Puxando) << "the winch stays idle while he rides it up";
        frame();
    }
    using P = Cena::Piloto;
    // The full path of a ride without trouble. Desistiu is missing from it, and that is the state
    // which sends the truck to the winch.
    EXPECT_EQ(piloto, (std::vector<P>{P::Nenhum, P::Indo, P::Montando, P::Sentado, P::Subindo, P::Parando,
                                      P::Desmontando, P::Saindo, P::Fim}));
    EXPECT_TRUE(esperouOPiloto);
    EXPECT_FALSE(d->Piloto->Montado()) << "given back on foot";
    EXPECT_EQ(takeLog(LogLevel::Info, "jogador andando como o policial"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "jogador no porta-malas da viatura"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "cena terminada (inteira, guincho Saindo, escolta Fim)"), 1);
    takeLog(LogLevel::Warning);
}

// The radio officer's post stands beside the lens; walking back to it he would cross the shot close up.
TEST_F(CenaDaApreensaoTest, TheOfficerOffTheFlatbedWaitsBesideItOutOfTheLensUntilTheScreenIsBlack) {
    const Ref<SceneObject> principal = SceneObject::create("Main Camera");
    principal->setTag(Camera::kMainTag);
    principal->add<Camera>();
    auto d = Dados(true);
    ComPoliciais(*d);
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(d));
    frame();
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    ASSERT_TRUE(cena && cena->m_Cam);
    const Ref<KelsaBlitz::PolicialDaBlitz> radio = d->Piloto;
    // Larger than any distance here, so the first sample replaces it.
    float maisPerto = 1e9f;
    bool desceu = false;
    while (Captura::Prendendo() && Time::now() < 200) {
        // Stays true once set, so the distance goes on being watched after the Saindo state has
        // passed.
        desceu |= cena->m_P == Cena::Piloto::Saindo;
        // Samples stop at full black, because that is when he goes back to the post beside the
        // lens. m_Cam is tested each time since the scene may already have let go of it.
        if (desceu && cena->m_Cam && CortinaDaAula::Opacidade() < 1) {
            const Vec3 lente = cena->m_Cam->Camera()->transform()->position();
            // Both points are flattened, so a lens high above him would not count as distance.
            maisPerto = std::min(maisPerto, distance(lente.flat(), radio->transform()->position().flat()));
        }
        frame();
    }
    ASSERT_TRUE(desceu);
    EXPECT_GT(maisPerto, 3.0f) << "he never comes near the lens once off the flatbed";
    EXPECT_LT(distance(radio->transform()->position().flat(), radio->Posto().flat()), 0.3f)
        << "and stands at his post again once the scene is over";
    takeLog(LogLevel::Warning);
}

TEST_F(CenaDaApreensaoTest, AnOfficerWhoVanishesOnHisWayToTheBikeLeavesItToTheWinch) {
    auto d = Dados(true);
    ComPoliciais(*d);
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(d));
    frame();
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    ASSERT_TRUE(runUntil([&] { return cena->m_P == Cena::Piloto::Indo; }, 40));
    // Removed at once, while he is still walking, so the next frame already finds him gone.
    destroyNow(d->Piloto->object().get());
    frame();
    // One frame is enough to give up; the truck then goes to Puxando, so losing the rider does not
    // leave the scene waiting.
    EXPECT_EQ(cena->m_P, Cena::Piloto::Desistiu);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao vai pilotar a moto (o policial sumiu a caminho da moto)"), 1);
    EXPECT_TRUE(runUntil([&] { return cena->m_G == G::Puxando; }, 30)) << "the winch pulls it up";
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 60));
    takeLog(LogLevel::Warning);
}

TEST_F(CenaDaApreensaoTest, AnOfficerWhoStopsAMetreAndAFifthFromTheMountPlaceGivesUpToTheWinch) {
    auto d = Dados(true);
    ComPoliciais(*d);
    ASSERT_TRUE(ApreensaoDoVeiculo::Comecar(d));
    frame();
    const std::shared_ptr<Cena> cena = ApreensaoDoVeiculo::CenaAtual();
    // Waits until he is on the last stretch, with his destination already given. Moving the place
    // earlier could send him to the new spot instead of leaving him 1.2 m short of it.
    ASSERT_TRUE(runUntil([&] { return cena->m_P == Cena::Piloto::Indo && cena->m_PilotoNoFim; }, 40));
    // He walks to where he was sent; the place he must stand at is now 1.2 m beyond it.
    cena->m_LugarDoPiloto += cross(Vec3::up(), cena->m_Carga->FrenteAgora) * -1.2f;
    // He must neither mount from there nor wait on for ever: Indo has to end within 25 s.
    EXPECT_TRUE(runUntil([&] { return cena->m_P != Cena::Piloto::Indo; }, 25));
    EXPECT_EQ(cena->m_P, Cena::Piloto::Desistiu);
    EXPECT_EQ(takeLog(LogLevel::Warning, "(parou a 1.2 m do lado da moto)"), 1);
    EXPECT_TRUE(runUntil([&] { return cena->m_G == G::Puxando; }, 30));
    EXPECT_TRUE(runUntil([] { return !Captura::Prendendo(); }, 60));
    takeLog(LogLevel::Warning);
}

} // namespace
} // namespace KelsaGuincho
