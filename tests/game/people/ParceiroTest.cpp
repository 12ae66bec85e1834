/*
 * Plays the player's partner through his whole life in the riding yard: called, following, on the
 * pillion, riding to the chop shop, dismissed. A call or a dismissal takes effect behind a
 * curtain, so tests wait for the curtain before looking at the body. From then on the phase
 * follows from what the player and his bike do. Tests of later phases write the system's fields
 * and phase directly instead of playing up to them. The partner system, its change event, its veto
 * and the on-screen message are reached statically, so a test has to put back or clear what it
 * touches.
 */
#include "game/people/ParceiroDoJogador.h"

#include "game/bike/rider/RidingYard.h"
#include "game/boot/language/Idioma.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/traffic/Qzt.h"

namespace {

using KelsaAutoEscola::CortinaDaAula;
using KelsaParceiro::ParceiroDoJogador;
using Fase = ParceiroDoJogador::Fase;
using Modo = KelsaUber::PassageiroDeMoto::Modo;

/// The riding yard with the partner's system of the city.
class ParceiroTest : public RidingYard {
protected:
    ParceiroTest() {
        // The system is a single instance, so one that already exists is reused instead of adding
        // a second.
        if (!ParceiroDoJogador::Instancia()) SceneObject::create("Sistema do Parceiro")->add<ParceiroDoJogador>();
        parceiro = ParceiroDoJogador::Instancia();
        ParceiroDoJogador::Mudou.add(this, &ParceiroTest::AoMudar);
    }
    // The event is static and can outlive this fixture; a handler left behind would be called on a
    // destroyed object.
    ~ParceiroTest() override { ParceiroDoJogador::Mudou.remove(this, &ParceiroTest::AoMudar); }

    void AoMudar() { ++mudancas; }

    /// Calls him and waits until the curtain is clear again.
    void chamar(const std::string& skin) {
        // A failed ASSERT leaves this helper but not the test that called it, which is why callers
        // check corpo() again before using it.
        ASSERT_EQ(ParceiroDoJogador::Chamar(skin), "");
        // Two conditions, because he is placed while the screen is still dark: m_NaCortina ends
        // the change, zero opacity ends the fade.
        ASSERT_TRUE(runUntil([&] { return !parceiro->m_NaCortina && CortinaDaAula::Opacidade() == 0; }, 3));
    }

    Ref<KelsaUber::PassageiroDeMoto> corpo() const { return ParceiroDoJogador::Corpo(); }
    Vec3 jogador() const { return player->transform()->position(); }

    static KelsaBlitz::SituacaoDoJogador aPe(Vec3 onde) {
        KelsaBlitz::SituacaoDoJogador s;
        s.TemJogador = true;
        s.Posicao = onde;
        s.Frente = Vec3::forward();
        return s;
    }

    /// The mission, with the chop shop at `centro`: a yard walled 16 m square with a 5 m gate facing +z and,
    /// optionally, a street 6 m beyond the gate.
    void desmanche(Vec3 centro, bool comRua) {
        const Ref<KelsaXJ6::MissaoDaXJ6> missao = SceneObject::create("Missao")->add<KelsaXJ6::MissaoDaXJ6>();
        missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
        missao->Locais->Desmanche = centro;
        // Half the wall height and half the yard's width. A block is given by its centre and full
        // size, so raising the centre by h rests its base on the ground.
        const float h = 1.2f, l = 8;
        addBlock(centro + Vec3(-l, h, 0), {0.4f, 2 * h, 2 * l});
        addBlock(centro + Vec3(l, h, 0), {0.4f, 2 * h, 2 * l});
        addBlock(centro + Vec3(0, h, -l), {2 * l, 2 * h, 0.4f});
        // The front wall, either side of the gate.
        addBlock(centro + Vec3(-5.25f, h, l), {5.5f, 2 * h, 0.4f});
        // Centred at 5.25 with a width of 5.5, each front piece spans 2.5 to 8 m from the middle,
        // which leaves the gate open from -2.5 to 2.5.
        addBlock(centro + Vec3(5.25f, h, l), {5.5f, 2 * h, 0.4f});
        if (comRua) {
            std::vector<Vec3> pontos;
            // Nine waypoints 10 m apart, running from 40 m on one side of the gate to 40 m on the
            // other, parallel to the front wall.
            for (int i = 0; i <= 8; ++i) pontos.push_back(centro + Vec3(-40 + 10 * float(i), 0, l + 6));
            Qzt::CreateNewLaneWithWaypoints(pontos, SceneObject::create("Ruas").get());
            Qzt::UpdateEverything();
        }
        frame();
        // Without its scene set-up the mission says so and switches itself off; its places still serve.
        takeLog(LogLevel::Error, "[XJ6] Configure a missao na cena antes de iniciar.");
    }

    Ref<ParceiroDoJogador> parceiro;
    // Counts the change events. The fixture is built anew for each test, so it starts from zero.
    int mudancas = 0;
};

TEST_F(ParceiroTest, NamesOutOfTheListAndTheStatusOfEachPhase) {
    struct Caso {
        const char* id;
        bool fora;
    };
    // Two rows are one refused id with different spacing and capitals, so neither matters to the
    // match. The shorter id that begins it is accepted: the whole name is compared, not its start.
    for (const Caso c : {Caso{"", true},
                         {"drake", false},
                         {"Vozozu Rovo", true},
                         {"VADIREVIVI2", true},
                         {"vozo zurovo", true},
                         {"vozozu", false}})
        EXPECT_EQ(ParceiroDoJogador::ForaDaLista(c.id), c.fora) << c.id;
    EXPECT_TRUE(ParceiroDoJogador::Igual("Drake", "dRAKE"));
    // Two empty names do not match, so having no partner cannot be mistaken for already having the
    // one asked for.
    EXPECT_FALSE(ParceiroDoJogador::Igual("", ""));
    EXPECT_STREQ(ParceiroDoJogador::SituacaoDe(Fase::Seguindo, true), "Chegando");
    EXPECT_STREQ(ParceiroDoJogador::SituacaoDe(Fase::Seguindo, false), "Com você");
    EXPECT_STREQ(ParceiroDoJogador::SituacaoDe(Fase::IndoEmbora, false), "");
    EXPECT_STREQ(ParceiroDoJogador::SituacaoDe(Fase::NoDesmanche, false), "Esperando no desmanche com sua moto");
    EXPECT_FALSE(ParceiroDoJogador::AindaPorVir());
}

TEST_F(ParceiroTest, CandidatesAreThePlayersOtherModelsWithoutTheSellersOrUniforms) {
    const std::vector<std::string> lista = ParceiroDoJogador::Candidatos();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(lista.empty());
    for (const std::string& id : lista) {
        EXPECT_FALSE(ParceiroDoJogador::ForaDaLista(id)) << id;
        EXPECT_FALSE(KelsaPersonagem::UniformeDeTrabalho::EhUniforme(id)) << id;
        EXPECT_EQ(std::count(lista.begin(), lista.end(), id), 1) << id;
    }
}

TEST_F(ParceiroTest, CallsAreRefusedInOrderAndTheSamePartnerIsNotCalledTwice) {
    EXPECT_EQ(ParceiroDoJogador::Chamar("vozozurovo"), "Esse não pode ser seu parceiro.");
    *ParceiroDoJogador::Barreira = [] { return std::optional<std::string>("agora nao"); };
    // The same id was refused by the list a moment ago, so getting the veto's text shows that the
    // veto is asked before the list.
    EXPECT_EQ(ParceiroDoJogador::Chamar("vozozurovo"), "agora nao") << "the veto comes first";
    *ParceiroDoJogador::Barreira = nullptr;
    // A refused call changes nothing and raises no event.
    EXPECT_EQ(mudancas, 0);

    EXPECT_EQ(ParceiroDoJogador::Chamar("drake"), "");
    EXPECT_EQ(mudancas, 1) << "raised before the curtain";
    // While the curtain is busy a second call is turned down instead of replacing the first. This
    // is why the test calls Chamar directly and not the helper, which would wait the curtain out.
    EXPECT_EQ(ParceiroDoJogador::Chamar("base"), "Espere um instante.");
    ASSERT_TRUE(runUntil([&] { return !parceiro->m_NaCortina; }, 2));
    ASSERT_TRUE(corpo());
    const auto primeiro = corpo();
    EXPECT_EQ(ParceiroDoJogador::Chamar("Drake"), "");
    // The repeated call, in other capitals, reports success with an empty string yet raises no
    // event, starts no curtain and keeps the same body.
    EXPECT_EQ(mudancas, 1);
    EXPECT_FALSE(parceiro->m_NaCortina) << "the same partner is already here";
    EXPECT_EQ(corpo(), primeiro);

    // Another skin replaces him behind the curtain.
    chamar("base");
    EXPECT_EQ(mudancas, 2);
    // The reference turns false once its object is destroyed, so the old body is really gone and
    // not merely hidden.
    EXPECT_FALSE(primeiro);
    ASSERT_TRUE(corpo());
    EXPECT_EQ(corpo()->Skin(), "base");
}

TEST_F(ParceiroTest, DuringAnArrestAndItsBlackScreenHeCannotBeCalled) {
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
    policia->add<ZavivuvAzuv::NivelDeProcura>();
    const Ref<ZavivuvAzuv::Captura> captura = policia->add<ZavivuvAzuv::Captura>();
    frame();
    captura->PrenderAgora();
    ASSERT_TRUE(ZavivuvAzuv::Captura::Prendendo());
    EXPECT_EQ(ParceiroDoJogador::Chamar("vozozurovo"), "Esse não pode ser seu parceiro.") << "the list comes first";
    EXPECT_EQ(ParceiroDoJogador::Chamar("drake"), "Agora não dá.");
    ASSERT_TRUE(runUntil(ZavivuvAzuv::Captura::NoPreto, 8));
    // Asked again on the black screen, since the refusal has to hold through both stages of the
    // arrest.
    EXPECT_EQ(ParceiroDoJogador::Chamar("drake"), "Agora não dá.");
    EXPECT_EQ(mudancas, 0);
    EXPECT_FALSE(parceiro->m_NaCortina);
    EXPECT_FALSE(corpo());

    // Both flags must be down: the arrest and its black screen are reported separately, and either
    // one blocks a call.
    ASSERT_TRUE(runUntil([] { return !ZavivuvAzuv::Captura::Prendendo() && !ZavivuvAzuv::Captura::NoPreto(); }, 8));
    chamar("drake");
    EXPECT_TRUE(corpo()) << "released, he can be called";
}

TEST_F(ParceiroTest, TheBikeThePlayerRidesIsNotedAsHisOwnWithNobodyCalled) {
    getOn();
    run(0.5);
    // The system has to watch the player even in the phase Nenhum, or it would not know which bike
    // is his when a partner is called later.
    EXPECT_EQ(parceiro->m_MotoPropria, bike);
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Nenhum);
}

TEST_F(ParceiroTest, CalledOnFootHeComesBesideThePlayerWavesAndFollowsHisTrack) {
    EXPECT_EQ(ParceiroDoJogador::Chamar("drake"), "");
    EXPECT_EQ(ParceiroDoJogador::Skin(), "drake");
    // The curtain closes in 0.35 s, he is placed, and it opens over 0.45 s.
    run(0.3);
    // At 0.3 s the curtain is still closing, so no body may exist yet: he would be seen popping
    // into view.
    EXPECT_FALSE(corpo());
    EXPECT_GT(CortinaDaAula::Opacidade(), 0.5f);
    ASSERT_TRUE(runUntil([&] { return corpo() != nullptr; }, 0.3));
    // The body appears at almost full opacity, which hides the moment of placing.
    EXPECT_GT(CortinaDaAula::Opacidade(), 0.95f);
    ASSERT_TRUE(runUntil([&] { return CortinaDaAula::Opacidade() == 0; }, 0.7));

    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Seguindo);
    EXPECT_EQ(ParceiroDoJogador::Situacao(), "Com você");
    // Plano measures along the ground and leaves height out, so uneven ground does not disturb the
    // 1.3 m.
    EXPECT_NEAR(ParceiroDoJogador::Plano(corpo()->transform()->position() - jogador()), 1.3f, 0.1f);
    EXPECT_FALSE(corpo()->CapaceteAutomatico);
    EXPECT_EQ(corpo()->object()->name(), "Parceiro (drake)");

    // The player walks 12 m away; he follows along the track and stops short of him.
    for (int i = 0; i < 120; ++i) {
        player->place(jogador() + Vec3(0, 0, -0.1f), {});
        frame();
    }
    run(6);
    const float dist = ParceiroDoJogador::Plano(corpo()->transform()->position() - jogador());
    EXPECT_LT(dist, 4.5f);
    // The lower bound matters too: he has to stop short of the player rather than walk into him.
    EXPECT_GT(dist, 1.2f);
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Seguindo);
}

TEST_F(ParceiroTest, BeforeTheLensOnlyHisShadowIsDrawn) {
    // The third-person camera 3.4 m behind the player's head, looking at his chest.
    const Vec3 lente{0, 1.75f, -3.4f}, peito{0, 1.2f, 0};
    struct Caso {
        Vec3 pe;
        bool ja, naFrente;
    };
    // The lens is at z -3.4, so feet at -2 are 1.4 m ahead of it and hide him. At -1.6 they are
    // 1.8 m ahead, which is too far to hide him but too near to show him again. The gap between
    // the two distances keeps him from flickering at the border.
    for (const Caso c : {Caso{{0, 0, -2.6f}, false, true}, // stopped 2.6 m behind a player standing still
                         {{0, 0, -2}, false, true},        // 2 m behind him on his track
                         {{0.6f, 0, -2.4f}, false, true},
                         {{1.3f, 0, 0}, false, false},  // beside him
                         {{0, 0, -4}, false, false},    // behind the camera
                         {{0, 0, -1.6f}, false, false}, // farther from the lens...
                         {{0, 0, -1.6f}, true, true}})  // ...yet not shown again at once
        EXPECT_EQ(ParceiroDoJogador::NaFrenteDaLente(lente, peito, c.pe, c.ja), c.naFrente)
            << c.pe.x << " " << c.pe.z << (c.ja ? " hidden already" : "");
    // He is 0.9 m ahead of the lens, near enough to be hidden in third person, but with the lens
    // at the player's own head he stays visible.
    EXPECT_FALSE(ParceiroDoJogador::NaFrenteDaLente({0, 1.7f, 0.1f}, peito, {0, 0, 1}, false)) << "in first person";

    chamar("drake");
    const auto renderers = corpo()->object()->getAllInChildren<Renderer>();
    ASSERT_FALSE(renderers.empty());
    // Counts what is really drawn: a renderer that is forced off or casts only a shadow is left
    // out.
    const auto desenhado = [&] {
        return std::ranges::count_if(renderers, [](const Ref<Renderer>& r) {
            return !r->isForcedOff() && r->shadowMode() != ShadowMode::ShadowsOnly;
        });
    };
    const auto antes = desenhado();
    ASSERT_GT(antes, 0);
    const Ref<Camera> camera = Camera::main();
    ASSERT_TRUE(camera);
    const Vec3 olho = camera->transform()->position();
    // A quarter of the way along the ground from the camera to the player, so he stands close in
    // front of the lens.
    const Vec3 naFrente = olho + (jogador() - olho).flat() * 0.25f;
    corpo()->Teleportar({naFrente.x, jogador().y, naFrente.z}, 0);
    frame(2);
    EXPECT_EQ(desenhado(), 0) << "only his shadow";
    // What he puts on meanwhile, as a helmet, goes the same way.
    const Ref<SceneObject> chapeu = SceneObject::create("Chapeu", corpo()->m_Cabeca->object());
    const Ref<MeshRenderer> aba =
        MeshRenderer::addTo(*chapeu, primitives::sphere(), {Material::lit("Aba", Color::grey(0.3f))});
    // The hat was added after he was hidden, so the system needs some time to find the new
    // renderer and treat it like the rest.
    run(0.6);
    EXPECT_EQ(aba->shadowMode(), ShadowMode::ShadowsOnly);
    corpo()->Teleportar(jogador() + Vec3(1.3f, 0, 0), 0);
    frame(2);
    // Compared with the count taken before, not with all renderers, because some may have been off
    // from the start.
    EXPECT_EQ(desenhado(), antes);
    EXPECT_EQ(aba->shadowMode(), ShadowMode::On);
}

TEST_F(ParceiroTest, TheTrackKeepsAtMost400PointsAndATeleportClearsIt) {
    // Both are reset together: with a last position still remembered, the first point could be
    // taken for a jump.
    parceiro->m_Rastro.clear();
    parceiro->m_TemUltima = false;
    // Steps of 0.7 m exceed the 0.6 m spacing, so each call adds a point. The 401st goes over the
    // limit, 100 are dropped and 301 remain, the newest at 0.7 * 400 = 280.
    for (int i = 0; i <= 400; ++i) parceiro->AnotarOJogador(aPe({0, 0, 0.7f * float(i)}), 0.1f);
    EXPECT_EQ(parceiro->m_Rastro.size(), 301u) << "the oldest 100 go at once";
    EXPECT_NEAR(parceiro->m_Rastro.back().z, 280, 0.01f);
    parceiro->AnotarOJogador(aPe({0, 0, 280.3f}), 0.1f);
    EXPECT_EQ(parceiro->m_Rastro.size(), 301u) << "less than 0.6 m on foot adds nothing";
    parceiro->AnotarOJogador(aPe({40, 0, 280}), 0.1f);
    // The jump of about 40 m discards the old track, and the new position becomes its single
    // point.
    EXPECT_EQ(parceiro->m_Rastro.size(), 1u);
}

TEST_F(ParceiroTest, TheTargetOnTheTrackLiesTwoMetresBehindThePlayer) {
    // A straight track along +z, the player 1 m past its newest point, the partner at its start.
    parceiro->m_Rastro.clear();
    for (int i = 0; i <= 20; ++i) parceiro->m_Rastro.push_back({0, 0, float(i)});
    const Vec3 jogadorEm{0, 0, 21};
    // Far behind: the target is at most 2.5 m along the track past the nearest point.
    auto [alvo, falta] = parceiro->AlvoNoRastro({0.5f, 0, 3}, jogadorEm);
    // The way left is the sum of three parts: 0.5 m across to the nearest point, 17 m along the
    // track from 3 to 20, and 1 m from its newest point to the player.
    EXPECT_NEAR(falta, 0.5f + 17 + 1, 0.01f);
    EXPECT_NEAR(alvo.z, 6, 0.01f);
    // Near the end: 2 m short of the player along the track.
    std::tie(alvo, falta) = parceiro->AlvoNoRastro({6, 0, 18}, jogadorEm);
    EXPECT_NEAR(alvo.z, 19, 0.01f);
    // Though he stands 6 m to the side, the target lies on the track, so he joins the player's
    // path instead of cutting straight across to him.
    EXPECT_NEAR(alvo.x, 0, 0.01f);

    // Up a ramp, the way is measured along the ground.
    for (int i = 0; i <= 20; ++i) parceiro->m_Rastro[size_t(i)].y = 0.5f * float(i);
    // The ramp climbs 0.5 m per metre. Measured in space, the 17 m would become about 19 m; the
    // expected numbers are those of the flat track.
    std::tie(alvo, falta) = parceiro->AlvoNoRastro({0.5f, 1.5f, 3}, {0, 10.5f, 21});
    EXPECT_NEAR(falta, 0.5f + 17 + 1, 0.01f);
    EXPECT_NEAR(alvo.z, 6, 0.01f);
    // A metre below him, without a track: 2 m short of him along the ground, at his height.
    parceiro->m_Rastro.clear();
    std::tie(alvo, falta) = parceiro->AlvoNoRastro({0, -1, 3}, {0, 0, 0});
    // The metre of height is left out: in space the distance would be about 3.16 m.
    EXPECT_NEAR(falta, 3, 0.01f);
    EXPECT_TRUE(isNear(alvo, {0, 0, 2}, 0.01f));
}

TEST_F(ParceiroTest, OnAStandingBikeHeClimbsOnAndGetsOffBeforeThePlayer) {
    getOn(-1);
    chamar("drake");
    ASSERT_TRUE(corpo());
    // The player already sits on a standing bike, so the partner goes straight to climbing on and
    // skips the following phase.
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::IndoNaGarupa);
    ASSERT_TRUE(runUntil([&] { return ParceiroDoJogador::FaseAtual() == Fase::NaGarupa; }, 10));
    ASSERT_TRUE(runUntil([&] { return corpo()->Subiu(); }, 5));
    EXPECT_TRUE(ParceiroDoJogador::GarupaOcupada(bike));
    EXPECT_EQ(ParceiroDoJogador::Situacao(), "Na garupa");

    // Rolling, the dismount waits: stop and press again.
    launch(4);
    frame();
    // True means the player's own dismount is held back. The call also acts: while rolling it asks
    // for a stop, and at a standstill it sends the partner down first.
    EXPECT_TRUE(ParceiroDoJogador::SeguraADescida(bike));
    frame();
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(),
              "Pare a moto e aperte DESCER de novo: " + KelsaIdioma::Idioma::Nome("Drake") + " desce primeiro.");
    // Negative means that no dismount is pending. The press made while rolling is not remembered,
    // so stopping alone lets nobody off.
    EXPECT_LT(parceiro->m_DescidaAte, 0);
    bike->get<RigidBody>()->setVelocity({});
    run(2);

    // Stopped: he gets off first, then the player is let off by himself.
    EXPECT_TRUE(ParceiroDoJogador::SeguraADescida(bike));
    EXPECT_TRUE(bike->Montado());
    // Nothing is pressed again here: the held dismount completes by itself once the partner is
    // off.
    ASSERT_TRUE(runUntil([&] { return !bike->Montado(); }, 12));
    EXPECT_FALSE(corpo()->NaGarupa());
    EXPECT_FALSE(ParceiroDoJogador::GarupaOcupada(bike));
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    run(1);
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Seguindo);
}

TEST_F(ParceiroTest, BesideTheBikeHeIsInTheRidersWayWithinOnePointFourMetresOfTheSeatAlongTheGround) {
    getOn(-1);
    chamar("drake");
    parceiro->m_Garupa = KelsaUber::GarupaDaMoto::De(bike);
    const Vec3 quadril = parceiro->m_Garupa->Quadril();
    const Vec3 direita = parceiro->m_Garupa->DireitaPlana();
    // One distance on either side of the 1.4 m limit, measured sideways from the pillion seat.
    for (const auto& [longe, noCaminho] : {std::pair{1.25f, true}, {1.55f, false}}) {
        corpo()->SetAtual(Modo::Parado);
        // Chao brings the point from seat height down to the ground before he is put there.
        corpo()->Teleportar(parceiro->Chao(quadril + direita * longe, 0), 0);
        // Off the pillion, taking his helmet off beside it.
        corpo()->SetAtual(Modo::TirandoCapacete);
        EXPECT_EQ(parceiro->NoCaminho(bike), noCaminho) << longe << " m beside the seat";
        // The hold must agree with the distance check: with him clear of the seat, the player may
        // get off at once.
        EXPECT_EQ(ParceiroDoJogador::SeguraADescida(bike), noCaminho) << longe << " m beside the seat";
    }
    corpo()->SetAtual(Modo::Parado);
}

TEST_F(ParceiroTest, AtTheFootOfABikeThatStillRollsHeAsksThePlayerToStopAndClimbsOnOnceItDoes) {
    getOn(-1);
    // The helper would wait for the curtain to clear and let him climb on; the bike has to start
    // rolling as soon as the body exists.
    ASSERT_EQ(ParceiroDoJogador::Chamar("drake"), "");
    // He comes to the standing bike; then it rolls, slowly enough for him to keep up at its side.
    ASSERT_TRUE(runUntil([&] { return corpo() != nullptr; }, 2));
    ASSERT_EQ(ParceiroDoJogador::FaseAtual(), Fase::IndoNaGarupa);
    // Set again at each check of the wait below, because a single push would fade and the bike
    // would come to rest by itself.
    const auto rolar = [&] { bike->get<RigidBody>()->setVelocity(bike->transform()->forward() * 0.7f); };
    ASSERT_TRUE(runUntil(
        [&] {
            rolar();
            return !KelsaTrabalhos::AvisoDeAcao::MensagemAtual().empty();
        },
        10));
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(),
              "Pare a moto para " + KelsaIdioma::Idioma::Nome("Drake") + " subir na garupa.");
    EXPECT_TRUE(corpo()->NoPeDaMoto()) << "he waits for the stop";
    bike->get<RigidBody>()->setVelocity({});
    // No new call is needed: he has been waiting at the bike and climbs on when it stops.
    ASSERT_TRUE(runUntil([&] { return corpo()->NaGarupa(); }, 3));
}

TEST_F(ParceiroTest, OnARollingBikeHeAppearsAlreadySeated) {
    getOn(-1);
    launch(5);
    chamar("drake");
    ASSERT_TRUE(corpo());
    // There is no walking to a moving bike, so IndoNaGarupa is skipped and he is seated while the
    // curtain hides it.
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::NaGarupa);
    EXPECT_TRUE(corpo()->NaGarupa());
}

TEST_F(ParceiroTest, DismissedHeLeavesBehindTheCurtainAndGoingAwayEndsUnseen) {
    chamar("drake");
    ASSERT_TRUE(corpo());
    const int antes = mudancas;
    ParceiroDoJogador::Dispensar();
    EXPECT_TRUE(corpo()) << "he goes behind the curtain, not in view";
    ASSERT_TRUE(runUntil([&] { return !parceiro->m_NaCortina; }, 2));
    // Once the curtain's change is done, the body, the phase and the skin have all been cleared,
    // with a single event for the whole dismissal.
    EXPECT_FALSE(corpo());
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Nenhum);
    EXPECT_EQ(ParceiroDoJogador::Skin(), "");
    EXPECT_EQ(mudancas, antes + 1);
    ParceiroDoJogador::Dispensar();
    EXPECT_FALSE(parceiro->m_NaCortina) << "nobody to dismiss";

    // Going away: once out of sight he is absent, and comes back by the usual rule.
    chamar("drake");
    // The phase is set directly, and the teleport 200 m away stands in for the walk out of sight.
    parceiro->SetFase(Fase::IndoEmbora);
    EXPECT_EQ(ParceiroDoJogador::Situacao(), "");
    corpo()->Teleportar(jogador() + Vec3(0, 0, -200), 0);
    frame(2);
    EXPECT_FALSE(corpo());
    // Ausente differs from the Nenhum that follows a dismissal: he has no body for now but can
    // still return.
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Ausente);
}

/// Where the chop-shop spot is, with and without a street to come to the yard's gate from.
class VagaTest : public ParceiroTest, public testing::WithParamInterface<bool> {};

TEST_P(VagaTest, TheChopShopSpotIsInsideTheYardThroughItsGateOrElseOnTheRingOutside) {
    const Vec3 c{40, 0, 40};
    const bool comRua = GetParam();
    desmanche(c, comRua);
    const ParceiroDoJogador::Vaga vaga = parceiro->AcharVaga();
    ASSERT_TRUE(vaga.achou);
    const Vec3 d = vaga.lugar - c;
    const float r = ParceiroDoJogador::Plano(d);
    if (comRua) {
        // The street gives a drive-in route of four points, of which the third lies in the gate.
        ASSERT_EQ(parceiro->m_Entrada.size(), 4u);
        EXPECT_NEAR(parceiro->m_Entrada[2].z, c.z + 8, 0.3f) << "the gate";
        EXPECT_GE(r, 6);
        EXPECT_LE(r, 9);
        EXPECT_LT(std::abs(d.x), 7.8f) << "inside the walls";
        // The front wall is 8 m from the centre and the spot keeps 1.5 m inside it, so z may reach
        // 6.5.
        EXPECT_LE(d.z, 8 - 1.5f + 0.01f) << "inside the gate line";
        // The gate is open to 2.5 m on either side of the middle; a bike parked nearer than 2.2 m
        // would stand in the way in.
        EXPECT_GT(std::abs(d.x), 2.2f) << "off the drive-in corridor";
    } else {
        // With no street there is no route through the gate, so the search settles for 10 m from
        // the centre, beyond the walls at 8 m.
        EXPECT_TRUE(parceiro->m_Entrada.empty());
        EXPECT_NEAR(r, 10, 0.05f) << "the first ring, outside the walls";
    }
}

INSTANTIATE_TEST_SUITE_P(ComESemRua, VagaTest, testing::Bool());

TEST_F(ParceiroTest, ArrivingWithTheBikeTellsOfTheChopShopOnlyWhenItWasParkedThere) {
    chamar("drake");
    ASSERT_TRUE(corpo());
    for (const bool temVaga : {true, false}) {
        SCOPED_TRACE(temVaga ? "parked at the spot" : "no spot: left where it stood");
        // The message outlives a pass of the loop. Without clearing it, the second pass would find
        // the first one's text where it expects none.
        KelsaTrabalhos::AvisoDeAcao::Limpar();
        const Vec3 antes = bike->transform()->position();
        // These fields are what a real ride would have set by now; the heading counts only
        // together with a spot.
        parceiro->m_MotoDaFuga = bike;
        parceiro->m_TemVaga = temVaga;
        parceiro->m_Vaga = {12, 0, 6};
        parceiro->m_RumoDaVaga = 90;
        parceiro->SetFase(Fase::Fugindo);
        // While he is away with the bike, even a call for another partner is refused, and the
        // answer names the one who is riding.
        EXPECT_EQ(ParceiroDoJogador::Chamar("base"),
                  KelsaIdioma::Idioma::Nome("Drake") + " está levando sua moto ao desmanche.");
        parceiro->EstacionarNaHora();
        EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::NoDesmanche);
        EXPECT_EQ(parceiro->m_MotoPropria, bike);
        // On arrival the bike passes from the ride back to being the player's own, whether or not
        // a spot was found.
        EXPECT_FALSE(parceiro->m_MotoDaFuga);
        if (temVaga) {
            EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(),
                      KelsaIdioma::Idioma::Nome("Drake") + " deixou sua moto no desmanche e está te esperando lá.");
            EXPECT_LT(ParceiroDoJogador::Plano(bike->transform()->position() - parceiro->m_Vaga), 0.3f);
        } else {
            // No spot means no claim about the chop shop: the message stays empty and the bike
            // remains where it was.
            EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "");
            EXPECT_LT(ParceiroDoJogador::Plano(bike->transform()->position() - antes), 0.3f);
        }
        EXPECT_LT(ParceiroDoJogador::Plano(corpo()->transform()->position() - bike->transform()->position()), 1.3f)
            << "he stands beside it";
    }
}

TEST_F(ParceiroTest, WhenTheBikeHeRidesToTheChopShopVanishesHeStandsBesideWhereItsSeatWas) {
    chamar("drake");
    ASSERT_TRUE(corpo()->PilotarA(bike, -1));
    ASSERT_TRUE(runUntil([&] { return corpo()->NoBancoDoPiloto(); }, 4));
    parceiro->m_MotoDaFuga = bike;
    // Entering the phase by hand skips its start, so the starting time has to be filled in as
    // well.
    parceiro->m_FugaDesde = Time::now();
    parceiro->SetFase(Fase::Fugindo);
    frame(2);
    ASSERT_EQ(corpo()->Atual(), Modo::Pilotando);
    // Read before the bike is destroyed, since its rider's hips cannot be asked for afterwards.
    const Vec3 banco = bike->PilotoProcedural()->bone(HumanBone::Hips)->position();
    destroyNow(bike->object());
    frame();
    // With no bike left there is nothing to deliver, so he returns to following instead of staying
    // stuck in the riding phase.
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Seguindo);
    EXPECT_EQ(corpo()->Atual(), Modo::Parado);
    const Vec3 pe = corpo()->transform()->position();
    EXPECT_NEAR(ParceiroDoJogador::Plano(pe - banco), 0.75f, 0.1f) << "beside the seat";
    EXPECT_NEAR(pe.y, 0, 0.05f) << "on the ground";
}

TEST_F(ParceiroTest, DismissedWhileRidingToTheChopShopTheBikeIsDeliveredAtOnce) {
    const Vec3 c{40, 0, 40};
    desmanche(c, false);
    chamar("drake");
    parceiro->m_MotoDaFuga = bike;
    parceiro->SetFase(Fase::Fugindo);
    // No spot is set beforehand, so the dismissal itself has to find one and move the bike there
    // while the curtain is closed.
    ParceiroDoJogador::Dispensar();
    ASSERT_TRUE(runUntil([&] { return !parceiro->m_NaCortina; }, 2));
    EXPECT_EQ(ParceiroDoJogador::FaseAtual(), Fase::Nenhum);
    EXPECT_EQ(parceiro->m_MotoPropria, bike);
    // Without a street the spot lies on the 10 m ring, the same distance the search gives in
    // VagaTest.
    EXPECT_NEAR(ParceiroDoJogador::Plano(bike->transform()->position() - c), 10, 0.3f);
}

} // namespace
