#include "JobsTest.h"

#include "content/bikes/BikeTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_Input.h"
#include "game/jobs/car_wash/VeiculoDoCliente.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace {

using KelsaLavaRapido::ClienteDoLavaRapido;
using KelsaLavaRapido::FaixasDoCliente;
using KelsaLavaRapido::SujeiraDoVeiculo;
using Fase = ClienteDoLavaRapido::Fase;

/// A flat yard: the bay 30 m up the z axis, facing on along it, the waiting spot to its right, and a customer that
/// drives in along the axis as the job would send it.
class CarWashCustomerTest : public JobsTest {
protected:
    static constexpr Vec3 kVaga{0, 0, 30};
    static constexpr Vec3 kEspera{3.5f, 0, 30};

    void SetUp() override {
        start();
        movePlayer({7, 0, 26});
        frame(2);
    }

    static std::string skin() { return KelsaUber::ElencoDePassageiros::Candidatos().front(); }

    static Ref<ClienteDoLavaRapido> novo(bool carro, std::string& motivo, Vec3 nascer = {0, 0, 2},
                                         std::string modelo = {}) {
        if (modelo.empty()) modelo = carro ? "vizoduvo" : "Vevir";
        const Ref<SceneObject> molde =
            Resources::loadTemplate(carro ? "Veiculos/" + modelo : content::bikeTemplatePath(modelo));
        const std::vector<Vec3> chegada{nascer, {0, 0, 12}, {0, 0, 21}, {0, 0, 25.5f}, kVaga};
        const std::vector<Vec3> lote{{0, 0, 38}, {0, 0, 46}};
        const std::vector<Vec3> re = carro ? std::vector<Vec3>{{0, 0, 24}} : std::vector<Vec3>{};
        return ClienteDoLavaRapido::Criar(molde, modelo, carro, skin(), nascer, 0, chegada, kVaga, 0, kEspera, 270,
                                          lote, re, {0, 0, 300}, 0.9f, motivo);
    }

    static bool chega(const Ref<ClienteDoLavaRapido>& c, Fase f, double segundos) {
        return runUntil([&] { return !c || c->Atual == f || c->Atual == Fase::Falhou; }, segundos) && c &&
               c->Atual == f;
    }

    static std::string conta(const Ref<ClienteDoLavaRapido>& c) {
        return c ? std::string(ClienteDoLavaRapido::NomeDaFase(c->Atual)) + " " + c->Motivo : "removed";
    }
};

// The whole visit: in, nose-in at the bay, off (a rider with his helmet off), waiting beside it, paying at the player
// with the banknote held out, back on and away, and gone on its own.
TEST_F(CarWashCustomerTest, ACustomerParksNoseInWaitsPaysAndDrivesAway) {
    for (const bool carro : {false, true}) {
        SCOPED_TRACE(carro ? "car" : "bike");
        std::string motivo;
        const Ref<ClienteDoLavaRapido> c = novo(carro, motivo);
        ASSERT_TRUE(c) << motivo;
        EXPECT_EQ(c->Atual, Fase::Subindo);
        ASSERT_TRUE(chega(c, Fase::Chegando, 12)) << conta(c);
        EXPECT_TRUE(c->Veiculo->get<SujeiraDoVeiculo>()) << "it comes dirty";
        ASSERT_TRUE(chega(c, Fase::Descendo, 40)) << conta(c);

        // Its visible centre stops on the bay, facing the way it drove in.
        const Vec3 nav = c->Nav()->position();
        EXPECT_LT(ClienteDoLavaRapido::Plano(nav - kVaga), 2.2f);
        EXPECT_LT(std::abs(math::deltaAngle(ClienteDoLavaRapido::Rumo(c->Frente()), 0)), 12);

        ASSERT_TRUE(chega(c, Fase::Esperando, 25)) << conta(c);
        EXPECT_LT(ClienteDoLavaRapido::Plano(c->Corpo()->position() - kEspera), 0.8f);
        EXPECT_TRUE(c->ForaDoVeiculo());

        const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Objeto()->transform();
        c->IrPagar(jogador);
        EXPECT_EQ(c->Atual, Fase::IndoAoJogador);
        ASSERT_TRUE(chega(c, Fase::NoJogador, 12)) << conta(c);
        EXPECT_LT(ClienteDoLavaRapido::Plano(c->Corpo()->position() - jogador->position()), 1.5f);
        ASSERT_TRUE(c->Gesto);
        EXPECT_EQ(c->Gesto->Quer, 1);
        EXPECT_EQ(c->Gesto->Para, jogador->object());
        run(0.5);
        EXPECT_EQ(c->Gesto->Peso(), 1);
        ASSERT_TRUE(c->Gesto->Nota());
        EXPECT_TRUE(c->Gesto->Nota()->activeSelf()) << "the banknote is held out";
        const Ref<Transform> mao = c->Gesto->object()->get<Animator>()->bone(HumanBone::RightHand);
        const Vec3 ombro = c->Gesto->object()->get<Animator>()->bone(HumanBone::RightUpperArm)->position();
        EXPECT_LT(ClienteDoLavaRapido::Plano(mao->position() - jogador->position()),
                  ClienteDoLavaRapido::Plano(ombro - jogador->position()) - 0.2f)
            << "the hand reaches out towards him";
        c->Gesto->Entregou = true;
        frame();
        EXPECT_FALSE(c->Gesto->Nota()->activeSelf()) << "handed over";

        c->IrEmbora();
        EXPECT_EQ(c->Atual, Fase::VoltandoAoVeiculo);
        EXPECT_EQ(c->Gesto->Quer, 0);
        ASSERT_TRUE(chega(c, Fase::Saindo, 30)) << conta(c);
        EXPECT_EQ(c->SaindoDeRe(), carro) << "a car backs out, a bike rides through";
        EXPECT_TRUE(runUntil([&] { return !c; }, 130)) << conta(c);
        takeLog(LogLevel::Warning);
    }
}

// Every bike and car of the catalogue can bring a customer: a bike takes a rider, a car has a left-hand driver's seat
// that the body gets into and out of by the player's clips.
TEST_F(CarWashCustomerTest, EveryCatalogueVehicleBringsACustomerThatGetsOffAtTheBay) {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    ASSERT_TRUE(catalogo);
    int carros = 0, motos = 0;
    for (const auto& v : catalogo->Veiculos()) {
        if (v.Tipo != "MOTO" && v.Tipo != "CARRO") continue;
        // A stolen copy rides on its base's model, as the job's own choice skips it.
        if (KelsaVeiculos::CatalogoDeVeiculos::ModeloDe(v.Id) != v.Id) continue;
        SCOPED_TRACE(v.Id);
        const bool carro = !v.EhMoto();
        (carro ? carros : motos)++;
        std::string motivo;
        const Ref<ClienteDoLavaRapido> c = novo(carro, motivo, {0, 0, 2}, v.Id);
        ASSERT_TRUE(c) << motivo;
        EXPECT_TRUE(chega(c, Fase::IndoEsperar, 60)) << conta(c);
        c->Sumir();
        frame(2);
        takeLog(LogLevel::Warning);
    }
    EXPECT_GT(carros, 0);
    EXPECT_GT(motos, 0);
}

TEST_F(CarWashCustomerTest, ACustomerThatCannotBeBuiltLeavesNothingBehind) {
    const struct {
        const char* caso;
        Ref<SceneObject> molde;
        bool carro;
        std::string motivo;
    } casos[] = {
        {"no template", nullptr, false, "o Vevir nao tem modelo de veiculo"},
        {"a car sent as a bike", Resources::loadTemplate("Veiculos/vizoduvo"), false, "Vevir sem a ponte da Lqm"},
        {"a bike sent as a car", Resources::loadTemplate(content::bikeTemplatePath("Vevir")), true,
         "Vevir sem Vekt/ponte"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::string motivo;
        const Ref<ClienteDoLavaRapido> c =
            ClienteDoLavaRapido::Criar(caso.molde, "Vevir", caso.carro, skin(), {0, 0, 2}, 0, {{0, 0, 2}, kVaga}, kVaga,
                                       0, kEspera, 270, {}, {}, {}, 0.9f, motivo);
        EXPECT_FALSE(c);
        EXPECT_EQ(motivo, caso.motivo);
        frame(2);
        EXPECT_TRUE(Find::all<ClienteDoLavaRapido>().empty());
        EXPECT_FALSE(Find::first<KelsaLavaRapido::VeiculoDoCliente>());
    }
}

// With the player standing beside the bay, the rider gets off on the side away from him, whichever side he stands.
TEST_F(CarWashCustomerTest, ARiderGetsOffAwayFromThePlayerBesideTheBay) {
    for (const float lado : {-1.0f, 1.0f}) {
        SCOPED_TRACE(lado);
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        movePlayer(kVaga + Vec3{lado * 0.95f, 0, -0.6f});
        frame(2);
        std::string motivo;
        const Ref<ClienteDoLavaRapido> c = novo(false, motivo);
        ASSERT_TRUE(c) << motivo;
        ASSERT_TRUE(chega(c, Fase::Descendo, 40)) << conta(c);
        const Vec3 nav = c->Nav()->position();
        const Vec3 p = jogador->transform()->position();
        const float ladoDoJogador = dot((p - nav).flat(), cross(Vec3::up(), c->Frente()));
        float maisPerto = 1e9f;
        ASSERT_TRUE(runUntil(
            [&] {
                if (c && c->Corpo())
                    maisPerto = std::min(maisPerto, ClienteDoLavaRapido::Plano(c->Corpo()->position() - p));
                return !c || c->Atual != Fase::Descendo;
            },
            12))
            << conta(c);
        ASSERT_TRUE(c) << "removed";
        const float ladoDoCorpo = dot((c->Corpo()->position() - nav).flat(), cross(Vec3::up(), c->Frente()));
        EXPECT_GT(maisPerto, 0.55f) << "stepped off into the player";
        EXPECT_LT(ladoDoCorpo * ladoDoJogador, 0) << "the same side as the player";
        c->Sumir();
        frame(2);
        takeLog(LogLevel::Warning);
    }
}

// Asked to leave while still arriving, it turns back to its vehicle once off it; parked at once out of view, it is on
// the bay and waiting at the same frame.
TEST_F(CarWashCustomerTest, ImmediateParkingAndAnEarlyLeaveAreKept) {
    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(false, motivo);
    ASSERT_TRUE(c) << motivo;
    ASSERT_TRUE(chega(c, Fase::Chegando, 12)) << conta(c);
    c->IrEmbora();
    c->IrPagar(KelsaPersonagem::JogadorAtivo::Objeto()->transform());
    EXPECT_EQ(c->Atual, Fase::Chegando) << "paying is only remembered while it drives";
    // In view, behind the curtain.
    c->EstacionarNaHora();
    ASSERT_TRUE(runUntil([&] { return c->Atual == Fase::VoltandoAoVeiculo; }, 2)) << conta(c);
    EXPECT_LT(ClienteDoLavaRapido::Plano(c->Nav()->position() - kVaga), 1.5f);
    EXPECT_TRUE(c->Veiculo->get<SujeiraDoVeiculo>());
    EXPECT_EQ(takeLog(LogLevel::Info, "[LavaRapido] chegada empacada: Vevir posto na vaga e " + skin() + " esperando."),
              1);
    ASSERT_TRUE(chega(c, Fase::Saindo, 30)) << conta(c);
}

// A cast that starts inside a collider reports it at distance 0 and the world origin: the driving reads that as
// blocked, the free path as no obstacle.
TEST_F(CarWashCustomerTest, ACastStartingInsideAColliderBlocksTheDrivingButNotTheFreePath) {
    // Beside the start of the path, inside its cast's sphere but clear of the ground probes.
    const Ref<SceneObject> caixa = put("Caixa", {0.75f, 1.15f, 0});
    caixa->add<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    frame();
    std::array<RayHit, 4> hits{};
    const int n = Physics::sweepAll(Probe::sphere({0, 1.15f, 0}, 0.85f), Vec3::forward(), hits, 5);
    ASSERT_GE(n, 1);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec3());

    EXPECT_TRUE(FaixasDoCliente::CaminhoLivre({0, 0, 0}, {0, 0, 6}, 1.7f, {}));
    const Ref<SceneObject> parede = put("Parede", {0, 1, 4});
    parede->add<BoxCollider>()->setSize({4, 2, 0.3f});
    frame();
    EXPECT_FALSE(FaixasDoCliente::CaminhoLivre({0, 0, 0}, {0, 0, 6}, 1.7f, {}));

    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(false, motivo, {0, 0, 12});
    ASSERT_TRUE(c) << motivo;
    frame();
    EXPECT_GT(c->Livre(c->Frente(), 5, false), 4.9f);
    const Ref<SceneObject> dentro = put("Em volta", c->Nav()->position() + c->Frente() * 0.6f + Vec3::up() * 0.75f);
    dentro->add<BoxCollider>()->setSize({1.5f, 1.5f, 1.5f});
    frame();
    EXPECT_EQ(c->Livre(c->Frente(), 5, false), 0);
}

// A fault once here: the rescue of a car still backing out chose its point on the short reverse route and read it on
// the route rebuilt to the street, past that one's end.
TEST_F(CarWashCustomerTest, ARescueWhileBackingOutLandsOnTheRebuiltRoute) {
    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(true, motivo);
    ASSERT_TRUE(c) << motivo;
    ASSERT_TRUE(chega(c, Fase::Chegando, 12)) << conta(c);
    const Vec3 aqui = c->Nav()->position();
    c->m_Rota = {aqui, aqui - Vec3(0, 0, 3), aqui - Vec3(0, 0, 9)};
    c->m_Trecho = 1;
    c->m_DeRe = true;
    c->Pular();
    EXPECT_FALSE(c->m_DeRe);
    ASSERT_EQ(c->Rota().size(), 2u) << "here, with no lane, the way to the street is 30 m straight on";
    EXPECT_EQ(c->m_Trecho, 1);
    const Vec3 alvo = c->Rota()[1];
    frame();
    EXPECT_LT(ClienteDoLavaRapido::Plano(c->Nav()->position() - alvo), 0.5f);
    takeLog(LogLevel::Warning);
}

// A car backing up steers the side its driver turns, the wheel's share easing off with speed: a fault once clamped
// the turned wheel itself to 0.45..1, so every reverse, and every backing-off when stuck, turned right.
TEST_F(CarWashCustomerTest, AReversingCarSteersTheSideItTurns) {
    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(true, motivo);
    ASSERT_TRUE(c) << motivo;
    ASSERT_TRUE(chega(c, Fase::Chegando, 12)) << conta(c);
    const Ref<Vekt_CarController> carro = c->Veiculo->getInChildren<Vekt_CarController>();
    ASSERT_TRUE(carro);
    const float v = c->Velocidade();
    const float parte = std::clamp(1.4f / std::max(v, 0.1f), 0.45f, 1.0f);
    for (const float direcao : {-0.7f, 0.0f, 0.3f, 1.0f}) {
        carro->reversingNow = true; // the gearbox is in reverse
        c->DarRe(0.5f, 0, direcao, false);
        EXPECT_NEAR(carro->Inputs()->inputs->steerInput, direcao * parte, 1e-4f) << direcao << " at " << v << " m/s";
    }
    c->DarRe(0.5f, 0, -1, true);
    EXPECT_EQ(carro->Inputs()->inputs->steerInput, 0) << "stopping turns the wheel straight";
}

// Stuck three times at one place it backs off and turns for 1.8 s; the fourth time it is put on along its route.
TEST_F(CarWashCustomerTest, TheFourthStuckReportAtOnePlaceIsARescue) {
    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(false, motivo);
    ASSERT_TRUE(c) << motivo;
    ASSERT_TRUE(chega(c, Fase::Chegando, 12)) << conta(c);
    const Vec3 antes = c->Nav()->position();
    for (int i = 1; i <= 3; ++i) {
        c->ComecarManobra(0);
        EXPECT_EQ(c->m_Tentativas, i);
        EXPECT_NEAR(c->m_ManobraAte, Time::now() + 1.8f, 0.01f);
    }
    c->ComecarManobra(0);
    EXPECT_EQ(c->m_Tentativas, 0);
    if (!c->m_Resgatando) {
        frame();
        EXPECT_GT(c->Nav()->position().z, antes.z + 5) << "out of view it jumps at once";
    } else {
        EXPECT_TRUE(runUntil([&] { return !c->m_Resgatando; }, 3));
    }
}

TEST_F(CarWashCustomerTest, TheBoxTestsOfTheDetour) {
    // Crossing a box of half sizes 1 by 2.
    const struct {
        Vec2 p, q;
        bool cruza;
    } cruzamentos[] = {
        {{-3, 0}, {3, 0}, true},   // straight through
        {{-3, 2}, {3, 2}, true},   // along the front edge, which is inside
        {{-3, 3}, {3, 3}, false},  // beyond it
        {{0.5f, 0}, {3, 0}, true}, // from inside
        {{-3, -3}, {3, 3}, true},  // diagonal through
        {{2, -3}, {2, 3}, false},  // beside it
        {{-1.5f, 3}, {1.5f, 2.5f}, false},
    };
    for (const auto& c : cruzamentos)
        EXPECT_EQ(ClienteDoLavaRapido::Cruza(c.p, c.q, 1, 2), c.cruza)
            << c.p.x << "," << c.p.y << " to " << c.q.x << "," << c.q.y;
    // Pushed out past the nearer edge.
    EXPECT_EQ(ClienteDoLavaRapido::Borda({0.8f, 0.5f}, 1, 2), Vec2(1.05f, 0.5f));
    EXPECT_EQ(ClienteDoLavaRapido::Borda({0.1f, -1.9f}, 1, 2), Vec2(0.1f, -2.05f));
    EXPECT_EQ(ClienteDoLavaRapido::Borda({0, 0}, 1, 1), Vec2(0, 1.05f));
}

// Walking from the near side of its own car to the far side goes round a corner of it, never through it; from inside
// its box it first steps out.
TEST_F(CarWashCustomerTest, TheWalkGoesRoundItsOwnVehicle) {
    std::string motivo;
    const Ref<ClienteDoLavaRapido> c = novo(true, motivo, {0, 0, 12});
    ASSERT_TRUE(c) << motivo;
    frame(3);
    Vec3 centro, frente, direita;
    float hx = 0, hz = 0;
    ASSERT_TRUE(c->CaixaNoChao(centro, frente, direita, hx, hz));
    EXPECT_GT(hz, hx);
    EXPECT_GT(hx, 1.4f);
    const auto local = [&](Vec3 w) {
        const Vec3 d = (w - centro).flat();
        return Vec2(dot(d, direita), dot(d, frente));
    };
    const Vec3 a = centro - direita * (hx + 1), b = centro + direita * (hx + 1);
    std::vector<Vec3> passos;
    c->Contorno(a, b, passos);
    ASSERT_FALSE(passos.empty());
    Vec2 de = local(a);
    for (const Vec3 p : passos) {
        EXPECT_FALSE(ClienteDoLavaRapido::Cruza(de, local(p), hx - 0.05f, hz - 0.05f));
        de = local(p);
    }
    EXPECT_FALSE(ClienteDoLavaRapido::Cruza(de, local(b), hx - 0.05f, hz - 0.05f));

    passos.clear();
    c->Contorno(centro + direita * 0.3f, centro + direita * (hx + 3), passos);
    ASSERT_EQ(passos.size(), 1u) << "straight out of the nearer side";
    EXPECT_NEAR(local(passos[0]).x, hx + 0.05f, 0.01f);
}

} // namespace

namespace {

// A street 15 m beyond the entrance, running east, and a nearer one running west.
TEST_F(CarWashCustomerTest, TheWaysInAndOutFollowTheLanesTheirWay) {
    lane({-120, 0, 20}, {120, 0, 20});
    lane({120, 0, 10}, {-120, 0, 10});
    frame(2);
    const Vec3 entrada{0, 0, 5};

    // The nearer lane is the one in front of the entrance; its turn-off lies 10 m before the entrance's projection.
    float lado = 0;
    const Vec3 sentido = FaixasDoCliente::SentidoEmFrente(entrada, 1.7f, lado);
    EXPECT_NEAR(lado, 5, 0.01f);
    EXPECT_TRUE(isNear(sentido, Vec3(-1, 0, 0), 0.01f));

    std::vector<Vec3> rota;
    Vec3 nascer;
    float rumo = 0;
    std::string conta;
    ASSERT_TRUE(FaixasDoCliente::Chegada(entrada, 1.7f, 30, 60, {}, rota, nascer, rumo, conta));
    EXPECT_TRUE(isNear(rota.back(), Vec3(6, 0, 10), 0.01f)) << "the turn-off, 6 m before the entrance";
    EXPECT_EQ(rota.front(), nascer);
    EXPECT_GE(nascer.x, 6 + 0.6f * 30 - 0.01f) << "at least 0.6 of the shortest way upstream";
    EXPECT_LE(nascer.x, 6 + 60 + 10.01f);
    EXPECT_NEAR(rumo, 270, 0.5f);
    EXPECT_TRUE(conta.starts_with("faixa '")) << conta;

    // Leaving east, the westbound lane is never joined however near: the far one is, ahead of the nearest point
    // and within its segment.
    std::vector<Vec3> saida;
    const std::array<Ref<Transform>, 0> nada{};
    const Vec3 de{5, 0, 5};
    ASSERT_TRUE(FaixasDoCliente::Saida(de, {1, 0, 0}, 1.7f, 260, nada, saida, conta)) << conta;
    EXPECT_EQ(saida.front(), de);
    EXPECT_TRUE(isNear(saida[1], Vec3(10, 0, 20), 0.01f));
    for (size_t i = 2; i < saida.size(); ++i) EXPECT_GT(saida[i].x, saida[i - 1].x);
    float comprimento = 0;
    for (size_t i = 1; i < saida.size(); ++i) comprimento += FaixasDoCliente::Plano(saida[i] - saida[i - 1]);
    EXPECT_LT(comprimento, 260 + 10.01f);

    // A wall across the way to either lane leaves no exit.
    put("Muro", {0, 1, 8})->add<BoxCollider>()->setSize({60, 2, 0.3f});
    frame();
    EXPECT_FALSE(FaixasDoCliente::Saida(de, {1, 0, 0}, 1.7f, 260, nada, saida, conta));
}

} // namespace
