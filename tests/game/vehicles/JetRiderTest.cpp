/*
 * Rides the jet ski end to end on a small flat beach: boarding, the seated pose, the cameras, the
 * clip blend, the banner and getting off on sand, in water and from the trailer. A typical test
 * boards through Subir, fetches the pilot from Atual, lets time run so that the climb is over, and
 * leaves through Descer or Encerrar. Pilot, active player and banner are reached through statics
 * and only one ride can run at a time, so tests that ride repeatedly finish one ride and step some
 * frames before boarding again.
 */
#include "game/vehicles/jet/PilotoDoJet.h"

#include "JetDeTeste.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "content/touch/TouchCanvas.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundListener.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/ControlesDeToque.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/photo/VistaEmprestada.h"
#include "game/police/NivelDeProcura.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/world/weather/MarMobile.h"
#include "support/GameTest.h"

namespace {

using KelsaJet::JetSki;
using KelsaJet::PilotoDoJet;
using KelsaPersonagem::JogadorAtivo;
using rigs::jetEm;

/// What the ride takes and must give back.
struct Retrato {
    // The main camera's mask: 0 during a ride, and the exact earlier value afterwards.
    LayerMask camadas = 0;
    bool ouvindo = false;
    // Name and own active flag of each node in the touch controls' tree, in depth-first order, so
    // equality also catches a node that was added, removed or moved. A list of pairs keeps nodes
    // that share a name apart.
    std::vector<std::pair<std::string, bool>> controles;
    bool gravidade = false, colide = false, jogaComOPersonagem = false, handler = false;
    // Compares field by field, so a field added here joins the before-and-after check by itself,
    // once retratar fills it.
    bool operator==(const Retrato&) const = default;
};

/// A flat beach with no sea, the player on foot at the origin facing +z, the game's touch controls, a main camera that
/// hears, and a jet ski 3 m ahead with its seat, grips and footrests, standing still on the sand.
class JetRiderTest : public GameTest {
protected:
    // The player, its camera and the jet are looked up or made only after the city has started and
    // two frames have passed; the tests rely on all three being there.
    JetRiderTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // The box is 1 m thick, so with its centre at -0.5 its top is the ground at y = 0.
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({200, 1, 200});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addTouchCanvas(nullptr);
            ui::overlay("HUD", 10);
            content::addActionBanner();
        });
        frame(2);
        // The player's own camera is the main one; it hears.
        m_Principal = Camera::main();
        // A mixed bit pattern, so a ride that restored a default mask of all or no layers would
        // not pass for one that restored the saved mask.
        m_Principal->layerMask = 0x00FF00FF;
        // retratar reads the listener without a null check, so the camera must have one.
        if (!m_Principal->get<SoundListener>()) m_Principal->object()->add<SoundListener>();
        m_Jet = jetEm({0, 0.2f, 3});
        const Ref<SceneObject> casco = SceneObject::create("Casco", m_Jet->object().get());
        casco->transform()->setLocalPosition({0, 0.35f, 0});
        // The box is 0.7 m high with its centre 0.35 m up, so the hull's underside is level with
        // the jet's origin. This is the collider the ride must keep from pushing the rider.
        casco->add<BoxCollider>()->setSize({1.1f, 0.7f, 2.8f});
        m_Jogador = JogadorAtivo::Objeto();
    }

    // Reads the state afresh on each call. Inactive objects are included in the searches for the
    // controls and the handler because a ride may switch them off, and they still have to be found
    // then.
    Retrato retratar() const {
        Retrato r;
        r.camadas = m_Principal->layerMask;
        r.ouvindo = m_Principal->get<SoundListener>()->enabled();
        if (const Ref<KelsaControles::ControlesDeToque> toque =
                Find::first<KelsaControles::ControlesDeToque>(Inactive::Include)) {
            // Held in a std::function because the lambda calls itself for the children.
            const std::function<void(const Transform&)> andar = [&](const Transform& t) {
                r.controles.emplace_back(t.name(), t.object()->activeSelf());
                for (const Transform* filho : t.children()) andar(*filho);
            };
            // Starts at the root of the hierarchy and not at the controls' own node, so a sibling
            // panel hidden by the ride is recorded as well.
            andar(*toque->transform()->root());
        }
        const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
        const Ref<onfoot::CharacterMotor> motor = jogador->get<onfoot::CharacterMotor>();
        r.gravidade = motor->usesGravity;
        r.colide = motor->collides;
        r.jogaComOPersonagem = motor->takesGameplayInput();
        r.handler = jogador->getInChildren<onfoot::CharacterControls>(Inactive::Include)->enabled();
        return r;
    }

    // Looks the bone up on the active player's humanoid animator at each call, so the position
    // read from it is the current pose.
    Ref<Transform> osso(HumanBone qual) const { return JogadorAtivo::AnimadorHumanoide(m_Jogador.get())->bone(qual); }

    Ref<Camera> m_Principal;
    Ref<JetSki> m_Jet;
    Ref<SceneObject> m_Jogador;
};

TEST_F(JetRiderTest, BoardingIsRefusedSilentlyOrWithTheReasonAndLeavesNothingBehind) {
    // The answer has three forms: no value means he may board, an empty string refuses without a
    // message, and any other text refuses and goes to the banner.
    EXPECT_EQ(PilotoDoJet::PorQueNaoSobe(nullptr), std::string());
    EXPECT_FALSE(PilotoDoJet::Subir(nullptr));

    SceneObject::create("Policia")->add<ZavivuvAzuv::NivelDeProcura>();
    ZavivuvAzuv::NivelDeProcura::Forcar(1);
    EXPECT_EQ(PilotoDoJet::PorQueNaoSobe(m_Jet), "DESPISTE A POLÍCIA ANTES.");
    EXPECT_FALSE(PilotoDoJet::Subir(m_Jet));
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "DESPISTE A POLÍCIA ANTES.");
    // Searches inactive objects too, so a refused boarding cannot leave a switched-off pilot
    // object behind.
    EXPECT_FALSE(Find::byName("Piloto do jet", Inactive::Include));
    // Back to level 0, or the boarding below would be refused for the same reason.
    ZavivuvAzuv::NivelDeProcura::Forcar(0);

    ASSERT_EQ(PilotoDoJet::PorQueNaoSobe(m_Jet), std::nullopt);
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    EXPECT_EQ(PilotoDoJet::PorQueNaoSobe(m_Jet), std::string()) << "one rider at a time";
}

TEST_F(JetRiderTest, HeHopsOntoTheSeatInTheTimeAndHoldsTheGripsWithHisFeetOnTheRests) {
    // Taken before boarding, as the start of the straight line the hop is measured against.
    const Vec3 de = m_Jogador->transform()->position();
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
    ASSERT_TRUE(piloto && PilotoDoJet::Pilotando());

    // Throttle and brake are held off while he climbs on; steering passes at once.
    SimulatedInput::key(Key::W, true);
    SimulatedInput::key(Key::S, true);
    SimulatedInput::key(Key::D, true);
    std::vector<Vec3> caminho;
    const double inicio = Time::now();
    // Ends when the climb is complete, or after 2 s so that a stuck climb fails the timing check
    // below and does not hang the test.
    while (piloto->Entrada() < 1 && Time::now() - inicio < 2) {
        frame();
        // Checked after every frame of the climb, including the one in which Entrada reaches 1;
        // the held keys come through only on the frame after the loop.
        EXPECT_EQ(m_Jet->Acelerador, 0);
        EXPECT_EQ(m_Jet->Freio, 0);
        EXPECT_EQ(m_Jet->Guidao, 1);
        caminho.push_back(m_Jogador->transform()->position());
    }
    // The climb takes 0.55 s. The tolerance is there because the loop can stop only on whole
    // frames.
    EXPECT_NEAR(Time::now() - inicio, 0.55, 0.02);
    frame();
    EXPECT_EQ(m_Jet->Acelerador, 1);
    EXPECT_EQ(m_Jet->Freio, 1) << "both keys together give both";
    SimulatedInput::key(Key::W, false);
    SimulatedInput::key(Key::S, false);
    SimulatedInput::key(Key::D, false);
    // The hop: 0.35 m over the straight line from where he stood to the seat, at the middle of the climb.
    const Vec3 fim = caminho.back();
    float salto = 0;
    for (const Vec3 p : caminho) {
        // Progress is the share of ground covered and not of time, so the check holds whatever the
        // easing. At t = 0.5 the straight line is midway between the two heights, and what p.y has
        // above that is the hop.
        const float t = (p - de).flat().length() / (fim - de).flat().length();
        salto = math::max(salto, p.y - math::lerp(de.y, fim.y, t));
    }
    EXPECT_NEAR(salto, 0.35f, 0.04f);
    // Gives the seated pose time to settle before the bones are measured.
    run(1.5);

    // Seated: the hips 0.1 m over the seat and 5 cm ahead of it, facing the jet's way.
    const Vec3 assento = m_Jet->Assento->position();
    const Vec3 quadril = osso(HumanBone::Hips)->position();
    EXPECT_NEAR(quadril.y, assento.y + 0.1f, 0.03f);
    EXPECT_NEAR(quadril.z, assento.z + 0.05f, 0.03f);
    EXPECT_LT(angle(m_Jogador->transform()->forward(), m_Jet->transform()->forward()), 1);

    // Each middle knuckle just above its grip's rubber, 5 cm in from its end; the ankles on the rests.
    for (const auto& [mao, ponta, base] :
         {std::tuple{HumanBone::LeftMiddleProximal, m_Jet->ManoplaEPonta, m_Jet->ManoplaEBase},
          std::tuple{HumanBone::RightMiddleProximal, m_Jet->ManoplaDPonta, m_Jet->ManoplaDBase}}) {
        // Unit vector along the grip from its outer end toward its base, so the same code serves
        // the left and the right hand.
        const Vec3 dentro = (base->position() - ponta->position()).normalized();
        // A point on the grip's centre line, k_MeioDaPegada in from the tip.
        const Vec3 c = ponta->position() + dentro * PilotoDoJet::k_MeioDaPegada;
        const float d = (osso(mao)->position() - c).length();
        // From the centre line to the knuckle is the rubber's radius at that spot plus the
        // knuckle's clearance. The radius is asked for at the same distance from the tip because
        // it varies along the grip.
        EXPECT_NEAR(d, PilotoDoJet::RaioDaManopla(PilotoDoJet::k_MeioDaPegada) + PilotoDoJet::k_NoAcimaDaBorracha,
                    0.02f);
    }
    EXPECT_LT((osso(HumanBone::LeftFoot)->position() - m_Jet->PeE->position()).length(), 0.03f);
    EXPECT_LT((osso(HumanBone::RightFoot)->position() - m_Jet->PeD->position()).length(), 0.03f);
}

TEST_F(JetRiderTest, EndingTheRideGivesBackTheCameraControlsCharacterAndCollisions) {
    // The menu pass has to come last: leaving through the menu takes the city down, and nothing is
    // left to compare afterwards.
    for (const bool peloMenu : {false, true}) {
        const Retrato antes = retratar();
        ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
        const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
        frame(2);
        const Retrato montado = retratar();
        EXPECT_EQ(montado.camadas, 0u);
        EXPECT_FALSE(montado.ouvindo);
        EXPECT_FALSE(montado.gravidade || montado.colide || montado.jogaComOPersonagem || montado.handler);
        // Asks only that some control changed; which ones are shown on the jet is not fixed here.
        EXPECT_NE(montado.controles, antes.controles);
        const Ref<Collider> casco = m_Jet->getInChildren<Collider>();
        // Both colliders are kept in references so that the same pair can be tested again once the
        // ride is over.
        const Ref<Collider> dele = m_Jogador->getInChildren<Collider>(Inactive::Include);
        ASSERT_TRUE(casco && dele);
        EXPECT_TRUE(Physics::isIgnored(casco.get(), dele.get()));
        EXPECT_TRUE(m_Jet->Pilotado);

        if (peloMenu)
            ASSERT_TRUE(KelsaUI::VoltarAoMenu::Voltar());
        else
            piloto->Encerrar();
        // The reference turns null when the pilot object is destroyed, which may take some frames
        // after the call, so the test waits up to 2 s.
        ASSERT_TRUE(runUntil([&] { return !piloto; }, 2));
        EXPECT_FALSE(PilotoDoJet::Pilotando());
        if (peloMenu) return; // the city is gone with its camera and controls
        EXPECT_EQ(retratar(), antes);
        EXPECT_FALSE(Physics::isIgnored(casco.get(), dele.get()));
        EXPECT_FALSE(m_Jet->Pilotado);
        EXPECT_FALSE(Find::byName("Camera do jet", Inactive::Include));
        // Counts who still holds the main camera's listener; a holder left behind would mean the
        // ride did not hand it back fully.
        EXPECT_EQ(KelsaCelular::VistaEmprestada::DonosDoOuvido(m_Principal->get<SoundListener>()), 0);
    }
}

TEST_F(JetRiderTest, TheCameraChasesFromBehindFartherOutThenFromHisEyesAndBack) {
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
    run(1);
    ASSERT_EQ(piloto->VisaoAtual(), PilotoDoJet::Visao::Normal);
    const Ref<Transform> cam = piloto->Cam()->transform();
    // The point the chase views are measured from, 1.15 m over the jet. It is computed once, which
    // holds because the jet stands still throughout the test.
    const Vec3 pivo = m_Jet->transform()->position() + Vec3(0, 1.15f, 0);
    // In the normal view the camera is 5 m behind the pivot and 1.25 m above it.
    EXPECT_TRUE(isNear(cam->position(), pivo + Vec3(0, 1.25f, -5), 0.01f));
    // The camera aims at a point 3 m ahead of the pivot and 0.4 m below it, not at the jet itself.
    const Vec3 olhar = pivo + Vec3(0, -0.4f, 3);
    EXPECT_LT(angle(cam->forward(), (olhar - cam->position()).normalized()), 0.5f);
    EXPECT_NEAR(piloto->Cam()->fieldOfView, 60, 0.1f);

    piloto->TrocarCamera();
    // The position is checked to within a centimetre, so the move to the farther view needs time
    // to finish.
    run(1);
    EXPECT_EQ(piloto->VisaoAtual(), PilotoDoJet::Visao::Longe);
    EXPECT_TRUE(isNear(cam->position(), pivo + Vec3(0, 2.1f, -7.75f), 0.01f));
    EXPECT_FALSE(KelsaPersonagem::PrimeiraPessoa::Ligada());

    piloto->TrocarCamera();
    frame(3);
    EXPECT_EQ(piloto->VisaoAtual(), PilotoDoJet::Visao::Primeira);
    EXPECT_TRUE(KelsaPersonagem::PrimeiraPessoa::Ligada());
    const Ref<Transform> pescoco = osso(HumanBone::Neck);
    // The neck bone is shrunk almost to nothing, which takes the head hanging from it along.
    // Leaving first person must restore it, as checked below.
    EXPECT_LT(pescoco->localScale().x, 0.01f) << "his head is out of his own eyes' way";
    EXPECT_LT((cam->position() - pescoco->position()).length(), 0.4f);

    piloto->TrocarCamera();
    frame();
    EXPECT_EQ(piloto->VisaoAtual(), PilotoDoJet::Visao::Normal);
    EXPECT_FALSE(KelsaPersonagem::PrimeiraPessoa::Ligada());
    EXPECT_GT(pescoco->localScale().x, 0.5f);

    // A wall close behind pulls the camera in, never nearer than 0.8 m to the pivot.
    const Ref<SceneObject> parede = SceneObject::create("Parede");
    // The wall is 0.2 m thick, so its near face is 0.9 m behind the pivot. The line to the camera
    // meets it at about 0.93 m, and the camera ends at its 0.8 m minimum.
    parede->transform()->setPosition(pivo + Vec3(0, 0, -1));
    parede->add<BoxCollider>()->setSize({6, 6, 0.2f});
    run(1);
    EXPECT_NEAR((cam->position() - pivo).length(), 0.8f, 0.02f);

    // The next ride starts in the last chase view chosen.
    piloto->TrocarCamera();
    piloto->Encerrar();
    frame(2);
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    // The choice outlives the pilot that made it: that object is gone, and the new one starts with
    // Longe.
    EXPECT_EQ(PilotoDoJet::Atual()->VisaoAtual(), PilotoDoJet::Visao::Longe);
}

TEST_F(JetRiderTest, TheClipsBlendBySpeedSteeringBrakingAndAirTime) {
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
    struct Caso {
        const char* nome;
        float kmh, freio, noAr;
        // Expected weights in the order of Pesos(): index 0 is the rest clip, 3 the fast one, 4
        // braking and 5 airborne. No case here gives 1 or 2 any weight.
        std::array<float, 6> pesos;
    };
    // Braking above 8 km/h takes 80 % of what is not turning; fast from 55 km/h; airborne fades everything else out.
    for (const Caso& caso : {
             // In the braking case 10 km/h is above the 8 km/h limit, so index 4 takes 0.8; the
             // remaining 0.2 stays with the rest clip because the jet is far from fast.
             Caso{"at rest", 0, 0, 0, {1, 0, 0, 0, 0, 0}},
             Caso{"fast", 60, 0, 0, {0, 0, 0, 1, 0, 0}},
             Caso{"braking", 10, 1, 0, {0.2f, 0, 0, 0, 0.8f, 0}},
             Caso{"airborne", 60, 0, 1, {0, 0, 0, 0, 0, 1}},
         }) {
        // The cases share one ride, so each starts from the weights the case before it left and
        // must move fully away from them.
        m_Jet->VelocidadeKmh = caso.kmh;
        m_Jet->NoArHa = caso.noAr;
        // 200 steps of 0.02 s make 4 s, long enough for the weights to come within 0.001 of their
        // targets. No frame runs in between, so only the clip update moves them.
        for (int i = 0; i < 200; ++i) {
            m_Jet->Freio = caso.freio;
            piloto->AtualizarClipes(0.02f);
        }
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(piloto->Pesos()[i], caso.pesos[i], 1e-3f) << caso.nome << " " << i;
    }
}

} // namespace

namespace {

// On the jet he is in a vehicle: the emote button goes and an emote is refused, where the panel opened over the ride.
TEST_F(JetRiderTest, OnTheJetHeIsInAVehicleForTheEmotes) {
    EXPECT_FALSE(KelsaEmotes::TocadorDeEmote::EmVeiculo(m_Jogador));
    ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
    run(1);
    EXPECT_TRUE(KelsaEmotes::TocadorDeEmote::EmVeiculo(m_Jogador));
    // The refusal has its own text, so this also tells the vehicle apart from other reasons for
    // not allowing an emote.
    EXPECT_EQ(KelsaEmotes::TocadorDeEmote::PorQueNaoPode(m_Jogador),
              "Saia do veículo (ou da escada) para fazer o emote.");
    PilotoDoJet::Atual()->Encerrar();
    frame(2);
    EXPECT_FALSE(KelsaEmotes::TocadorDeEmote::EmVeiculo(m_Jogador));
}

// The game's own jet on its trailer: from his eyes both hands are in the picture, on a bar high enough ahead of him,
// where its grips had lain so low and near that they stayed under the view's lower edge.
TEST_F(JetRiderTest, OnTheGamesJetHisHandsAreInSightFromHisEyes) {
    *KelsaBoot::ProximaAtualizacao::JetSki = true;
    const Asset<KelsaJet::ReceitaDoJet> receita =
        Resources::load<KelsaJet::ReceitaDoJet>(KelsaJet::ProdutoDoJet::CaminhoDaReceita);
    ASSERT_TRUE(receita && receita->Modelo);
    // Placed 4 m to the side, clear of the fixture's own jet.
    const Ref<SceneObject> modelo = clone(receita->Modelo.get(), Vec3{4, 0.05f, 0}, Quat::identity());
    // Inactive until both components are on it, so it becomes active with the two already in
    // place.
    modelo->setActive(false);
    modelo->add<KelsaReboque::CarretinhaAvulsa>();
    const Ref<KelsaJet::CarretinhaDoJet> carretinha = modelo->add<KelsaJet::CarretinhaDoJet>();
    modelo->setActive(true);
    // The trailer has to be assembled before Jet() is asked for the jet it carries.
    ASSERT_TRUE(carretinha->Montar());
    ASSERT_TRUE(carretinha->Jet());
    ASSERT_TRUE(PilotoDoJet::Subir(carretinha->Jet()));
    run(1.5);
    const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
    // Two switches lead from Normal over Longe to Primeira; the assertion after them stops the
    // test if the ride began in another view.
    piloto->TrocarCamera();
    piloto->TrocarCamera();
    ASSERT_EQ(piloto->VisaoAtual(), PilotoDoJet::Visao::Primeira);
    run(1);
    for (const HumanBone mao : {HumanBone::LeftHand, HumanBone::RightHand}) {
        // Viewport coordinates run from 0 to 1 across the picture, with z the distance ahead. z is
        // checked as well because a point behind the camera can also land between 0 and 1.
        const Vec3 v = piloto->Cam()->worldToViewport(osso(mao)->position());
        EXPECT_GT(v.z, 0) << int(mao);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << int(mao) << ": " << v.x << ", " << v.y;
    }
    piloto->Encerrar();
    frame(2);
    *KelsaBoot::ProximaAtualizacao::JetSki = false;
}

// The jet shows the bike's throttle and brake, so the banner shrinks between them as it does on a bike, with one
// button or two; at its on-foot width, or widened for a second button, it lay over the brake, where a thumb braking
// could get him off.
TEST_F(JetRiderTest, TheBannerStandsClearOfTheThrottleAndBrakeWhileHeRides) {
    // A separate object to own the second offer, so it stands beside the ride's own offer and does
    // not replace it.
    const Ref<SceneObject> outro = SceneObject::create("Outra oferta");
    // One wide screen, about 2:1, and one of 4:3, where there is much less room between the
    // buttons.
    for (const Vec2i tela : {Vec2i(2200, 1080), Vec2i(1440, 1080)}) {
        for (const bool dois : {false, true}) {
            Window::setSize(tela.x, tela.y);
            // Lets the layout take up the new window size before the ride starts.
            frame(3);
            ASSERT_TRUE(PilotoDoJet::Subir(m_Jet));
            for (int i = 0; i < 60; ++i) {
                // Offered again before each frame, so the offer is still standing when the banner
                // is measured after the loop.
                if (dois)
                    KelsaTrabalhos::AcaoNoLugar::Oferecer(outro.get(), 30, "DEVAGAR PARA PRENDER O JET.", "PRENDER JET",
                                                          nullptr);
                frame();
            }
            ASSERT_TRUE(KelsaTrabalhos::AvisoDeAcao::Aparecendo()) << tela.x;
            const Rect faixa = KelsaTrabalhos::AvisoDeAcao::Faixa();
            for (const char* botao : {"Acelerar", "Frear"}) {
                const Ref<UiRect> rt = KelsaControles::AcharNaUI::PorNome(botao);
                // A hidden or missing button would pass the overlap check without proving
                // anything, so it must be there and active first.
                ASSERT_TRUE(rt && rt->object()->activeInHierarchy()) << botao;
                EXPECT_FALSE(faixa.overlaps(rt->screenRect())) << botao << " at " << tela.x << (dois ? ", two" : "");
            }
            // Boarding is refused while a ride is on, so each combination ends its own.
            PilotoDoJet::Atual()->Encerrar();
            frame(3);
        }
    }
}

TEST_F(JetRiderTest, GettingOffTakesTheFirstFreeSideOrBehindAndFacesTheJet) {
    struct Caso {
        const char* nome;
        std::vector<Vec3> blocos; // boxes beside the jet, from its middle
        std::optional<Vec3> onde; // from the jet's position; none when he stays on
    };
    for (const Caso& caso : {
             // Each case blocks one more spot than the case before, which fixes the order: left,
             // right, behind, then staying on.
             Caso{"left free", {}, Vec3(-1.25f, 0, 0)},
             Caso{"left blocked", {{-1.25f, 0, 0}}, Vec3(1.25f, 0, 0)},
             Caso{"both sides blocked", {{-1.25f, 0, 0}, {1.25f, 0, 0}}, Vec3(0, 0, -2.4f)},
             Caso{"boxed in", {{-1.25f, 0, 0}, {1.25f, 0, 0}, {0, 0, -2.4f}}, std::nullopt},
         }) {
        std::vector<Ref<SceneObject>> blocos;
        for (const Vec3 b : caso.blocos) {
            blocos.push_back(SceneObject::create("Bloco"));
            // Centred 1 m up and 2 m tall, the box stands on the ground and fills the landing spot
            // at a standing man's height.
            blocos.back()->transform()->setPosition(m_Jet->transform()->position().withY(1) + b);
            blocos.back()->add<BoxCollider>()->setSize({0.8f, 2, 0.8f});
        }
        ASSERT_TRUE(PilotoDoJet::Subir(m_Jet)) << caso.nome;
        const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
        // Longer than the 0.55 s climb, so he is seated when he is asked to get off.
        run(1);
        piloto->Descer();
        frame(2);
        if (!caso.onde) {
            // With no free spot the ride simply goes on and the banner says why, so the test has
            // to end it for the next case.
            EXPECT_TRUE(piloto && PilotoDoJet::Pilotando()) << caso.nome;
            EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "SEM ESPAÇO PARA DESCER AQUI.");
            piloto->Encerrar();
            frame(2);
        } else {
            EXPECT_FALSE(PilotoDoJet::Pilotando()) << caso.nome;
            const Vec3 pe = m_Jogador->transform()->position();
            const Vec3 esperado = m_Jet->transform()->position().withY(0.05f) + *caso.onde;
            EXPECT_TRUE(isNear(pe.flat(), esperado.flat(), 0.05f)) << caso.nome;
            EXPECT_NEAR(pe.y, 0.05f, 0.1f) << caso.nome;
            // Worked out from where he stands, so one check serves all sides: from the left spot
            // he must face +x, from behind the jet +z.
            const Vec3 paraOJet = (m_Jet->transform()->position() - pe).flat().normalized();
            EXPECT_LT(angle(m_Jogador->transform()->forward().flat().normalized(), paraOJet), 2) << caso.nome;
        }
        // Removed at once, so the next case meets only its own boxes. The player is not moved back
        // and boards from where this case left him.
        for (const Ref<SceneObject>& b : blocos) destroyNow(b.get());
        frame();
    }
}

} // namespace

namespace {

TEST_F(JetRiderTest, InTheWaterGettingOffIsOfferedOnlyOverTheShallows) {
    // One depth on each side of the 1.1 m that the branch below uses: 0.8 m is shallow enough to
    // get off, 6 m is not.
    for (const float fundo : {0.8f, 6.0f}) {
        // A sea 200 m square beyond the beach, its bed `fundo` under the surface, and a jet floating in it.
        const Ref<SceneObject> mar = SceneObject::create("Mar");
        // Centred at z = 400, the sea starts at z = 300, well past the beach, which ends at z =
        // 100.
        mar->transform()->setPosition({0, 0, 400});
        mar->transform()->setLocalScale({20, 1, 20});
        mar->add<MeshRenderer>()->setMesh(primitives::plane());
        mar->add<KelsaMar::MarMobile>()->alturaDasOndas = 0.05f;
        const Ref<SceneObject> leito = SceneObject::create("Leito");
        // The bed is 2 m thick, so its centre goes 1 m below the wanted depth: for 0.8 it is at
        // -1.8 and the top at -0.8.
        leito->transform()->setPosition({0, -fundo - 1, 400});
        leito->add<BoxCollider>()->setSize({200, 2, 200});
        // Runs after sea and bed exist, and again on the second pass, which makes a new sea.
        KelsaJet::AguaDoMar::NoBoot();
        const Ref<JetSki> jet = jetEm({0, 0, 400});
        jet->Montar(nullptr, nullptr, nullptr);
        jet->IrParaAAgua({}, {});
        run(1);
        ASSERT_EQ(jet->Estado(), JetSki::Fase::NaAgua);

        // The player is still on the beach some 400 m away, so he is put beside the floating jet
        // first.
        m_Jogador->get<onfoot::CharacterMotor>()->place(jet->transform()->position() + Vec3(-1.5f, 0, 0),
                                                        Quat::identity());
        ASSERT_TRUE(PilotoDoJet::Subir(jet));
        const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
        run(1.5);
        using KelsaTrabalhos::AvisoDeAcao;
        if (fundo > 1.1f) {
            EXPECT_NE(AvisoDeAcao::MensagemAtual(), "RASO");
            piloto->Descer();
            frame();
            EXPECT_TRUE(PilotoDoJet::Pilotando()) << "deep water all round: he stays on";
            EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "ÁGUA FUNDA: VÁ PARA O RASO OU PRENDA O JET NA CARRETINHA.");
            // Descer was refused, so the ride is ended directly before its jet is destroyed.
            piloto->Encerrar();
        } else {
            EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "RASO");
            piloto->Descer();
            frame(2);
            EXPECT_FALSE(PilotoDoJet::Pilotando());
            // He stands on the bed and not on the surface: with 0.8 m of water his height is about
            // -0.75.
            EXPECT_NEAR(m_Jogador->transform()->position().y, -fundo + 0.05f, 0.1f) << "on the bed, in the shallows";
        }
        frame(2);
        // Surface, bed and jet all go, or the next pass would find two seas one over the other.
        for (const Ref<SceneObject>& o : {mar, leito, jet->object()}) destroyNow(o.get());
        frame();
    }
}

} // namespace

namespace {

TEST_F(JetRiderTest, OnTheTrailerAshoreHeIsToldToBackIntoTheSeaAndGetsOffBesideOrBehindIt) {
    // The game's trailer with its jet, on dry ground away from the bare jet.
    *KelsaBoot::ProximaAtualizacao::JetSki = true;
    const Asset<KelsaJet::ReceitaDoJet> receita =
        Resources::load<KelsaJet::ReceitaDoJet>(KelsaJet::ProdutoDoJet::CaminhoDaReceita);
    ASSERT_TRUE(receita && receita->Modelo);
    // Turned by 30 degrees, so landing spots measured along the world's axes would miss; they must
    // follow the trailer's frame.
    const Ref<SceneObject> modelo = clone(receita->Modelo.get(), Vec3{12, 0.05f, 0}, Quat::euler(0, 30, 0));
    modelo->setActive(false);
    modelo->add<KelsaReboque::CarretinhaAvulsa>();
    const Ref<KelsaJet::CarretinhaDoJet> carretinha = modelo->add<KelsaJet::CarretinhaDoJet>();
    modelo->setActive(true);
    ASSERT_TRUE(carretinha->Montar());
    const Ref<JetSki> jet = carretinha->Jet();
    ASSERT_TRUE(jet);
    run(1.5);
    const Transform& quadro = *carretinha->Quadro();
    // How far along the trailer the jet lies, which puts the side spots level with the jet.
    const float z = quadro.inverseTransformPoint(jet->transform()->position()).z;
    const Ref<KelsaTrabalhos::AvisoDeAcao> banner = Find::first<KelsaTrabalhos::AvisoDeAcao>();
    ASSERT_TRUE(banner);

    struct Caso {
        const char* nome;
        std::vector<Vec3> blocos; // boxes in the trailer's frame
        Vec3 onde;                // in the trailer's frame
    };
    for (const Caso& caso : {
             // The side spots are 1.75 m out, against 1.25 m for the bare jet, and the last one is
             // 2.2 m behind the trailer's rear end.
             Caso{"left free", {}, {-1.75f, 0, z}},
             Caso{"left blocked", {{-1.75f, 0, z}}, {1.75f, 0, z}},
             Caso{"both sides blocked", {{-1.75f, 0, z}, {1.75f, 0, z}}, {0, 0, carretinha->TraseiraZ() - 2.2f}},
         }) {
        std::vector<Ref<SceneObject>> blocos;
        for (const Vec3 b : caso.blocos) {
            blocos.push_back(SceneObject::create("Bloco"));
            // The spot is turned into world space and then raised to 1 m, so the 2 m box stands on
            // the ground in line with the trailer.
            blocos.back()->transform()->setPose(quadro.transformPoint(b).withY(1), quadro.rotation());
            blocos.back()->add<BoxCollider>()->setSize({0.8f, 2, 0.8f});
        }
        ASSERT_TRUE(PilotoDoJet::Subir(jet)) << caso.nome;
        const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
        run(1);
        // No sea under the jet: the launch's reason stands in its offer, whose button gets him off.
        EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "DÊ RÉ ATÉ O MAR COBRIR UM POUCO O CASCO DO JET.")
            << caso.nome;
        EXPECT_EQ(banner->m_TextoDoBotao->text(), "DESCER") << caso.nome;
        piloto->Descer();
        frame(2);
        EXPECT_FALSE(PilotoDoJet::Pilotando()) << caso.nome;
        const Vec3 pe = m_Jogador->transform()->position();
        // The expected spot goes through the trailer's transform too, and only the distance over
        // the ground counts.
        EXPECT_TRUE(isNear(pe.flat(), quadro.transformPoint(caso.onde).flat(), 0.05f)) << caso.nome;
        const Vec3 paraOJet = (jet->transform()->position() - pe).flat().normalized();
        EXPECT_LT(angle(m_Jogador->transform()->forward().flat().normalized(), paraOJet), 2) << caso.nome;
        for (const Ref<SceneObject>& b : blocos) destroyNow(b.get());
        frame();
    }
}

} // namespace
