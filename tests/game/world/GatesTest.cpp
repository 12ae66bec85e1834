/*
 * Runs gates, a barrier and the garage gate's on-screen button through simulated time and checks
 * where they end up. The gate tests build a bare leaf in an empty city and move a single box
 * collider about as the person or car in its way, changing its layer and tag to change what it
 * counts as. The button test loads the real city instead, and compares the button's screen
 * rectangle with the door as the camera projects it.
 */
#include "content/physics/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AcharNaUI.h"
#include "game/world/gates/CancelaAutomatica.h"
#include "game/world/gates/PortaoBasculante.h"
#include "support/GameTest.h"

using namespace KelsaPortoes;

namespace {

class GatesTest : public GameTest {
protected:
    // The walker starts 50 m away, so a gate moves freely until a test brings him near.
    GatesTest() {
        startInEmptyCity();
        m_walker = SceneObject::create("Pedestre")->add<BoxCollider>()->transform();
        m_walker->object()->setLayer(content::GameLayer::kCharacter);
        m_walker->setPosition({0, 1, -50});
    }

    /// Four metres long, from its origin along x.
    static Ref<SceneObject> leaf(float height) {
        MeshData data;
        data.append(primitives::cube()->data(), Mat4::trs({2, 0, 0}, {}, {4, height, 0.1f}));
        const Ref<SceneObject> object = SceneObject::create("Folha");
        // The leaf stays inactive so that its caller can add the gate and set its fields before
        // activating it.
        object->setActive(false);
        object->transform()->setPosition(Vec3::up());
        MeshRenderer::addTo(*object, Mesh::create("Folha", std::move(data)), {});
        return object;
    }

    // The closed pose is where the leaf stands, at {0, 1, 0}; the open one is 4 m along -x, the
    // leaf's own length, which clears the opening.
    static Ref<PortaoBasculante> slidingGate() {
        const Ref<PortaoBasculante> gate = leaf(2)->add<PortaoBasculante>();
        gate->posicaoAberta = {-4, 1, 0};
        gate->poseAbertaDefinida = true;
        gate->object()->setActive(true);
        return gate;
    }

    Ref<Transform> m_walker;
};

TEST_F(GatesTest, AGateTakesItsTimeAndReopensForSomeoneInItsWay) {
    const auto gate = slidingGate();
    gate->Alternar();
    run(1.6);
    EXPECT_NEAR(gate->Abertura(), 0.46f, 0.05f);
    run(3);
    EXPECT_TRUE(isNear(gate->transform()->position(), {-4, 1, 0}));

    // The walker stands where the closed leaf would be. Read as a share of the 4 m slide, an
    // opening of 0.37 puts the leaf's end at x = 2.52, just short of him at x = 3, so the gate
    // must turn back before that and be fully open again.
    m_walker->setPosition({3, 1, 0});
    gate->Alternar();
    EXPECT_FALSE(runUntil([&] { return gate->Abertura() < 0.37f; }, 8));
    EXPECT_EQ(gate->Abertura(), 1);
}

TEST_F(GatesTest, AnObjectionSendsAClosingGateBack) {
    const auto gate = slidingGate();
    gate->Abrir();
    run(4);
    gate->Fechar();
    // The gate is already closing when the objection is set, so the hook has to be consulted
    // during the movement and not only at its start.
    run(1);
    *PortaoBasculante::ImpedirFechar = [](Ref<PortaoBasculante>) { return "Ocupada"; };
    run(0.3);
    EXPECT_TRUE(gate->AbrindoOuAberto());
    // Toggling an open gate would close it, but the objection still stands, so it stays open.
    gate->Alternar();
    EXPECT_TRUE(gate->AbrindoOuAberto());
}

TEST_F(GatesTest, ABarrierRisesForAWalkerAndIsOnlyHeldByTraffic) {
    const auto barrier = leaf(0.1f)->add<CancelaAutomatica>();
    barrier->object()->setActive(true);
    m_walker->object()->setTag("Player");
    m_walker->setPosition({2, 1, -7});
    // At 7 m the barrier stays down and at 6 m it rises, so its reach for a walker lies between
    // the two.
    run(1);
    EXPECT_TRUE(barrier->Fechada());
    m_walker->setPosition({2, 1, -6});
    ASSERT_TRUE(runUntil([&] { return barrier->Aberta(); }, 3));
    run(3);
    EXPECT_NEAR(math::asinDeg(barrier->transform()->right().y), 87, 0.5f);

    // The tag is still "Player"; the layer alone now makes him traffic.
    m_walker->object()->setLayer(content::GameLayer::kTrafficCar);
    m_walker->setPosition({2, 1, 0});
    run(4);
    EXPECT_TRUE(barrier->Aberta());
    // Four metres off is nearer than where it rose for the walker on the other side, yet it
    // closes: traffic holds it only from close by. The 1.8 s check shows that it waits before
    // coming down.
    m_walker->setPosition({2, 1, 4});
    run(1.8);
    EXPECT_TRUE(barrier->Aberta());
    EXPECT_TRUE(runUntil([&] { return barrier->Fechada(); }, 3));
}

class GateButtonTest : public GameTest {};

// The garage gate's button stands over its door as the camera sees it, at every size of the screen, beside him rather
// than over his head; with the door off to a side or behind him it stands on the door's side; and it is over none of
// the HUD's pieces.
TEST_F(GateButtonTest, TheGarageGatesButtonStandsAtItsDoor) {
    startInCity();
    const Ref<onfoot::CharacterMotor> jogador = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    // A second of frames runs after each placement, so that nothing is measured on the frame of
    // the jump.
    const auto virado = [&](float rumo) {
        jogador->place({366, 3.2f, 481.5f}, Quat::euler(0, rumo, 0));
        run(1);
    };
    virado(0);
    const Ref<UiRect> botao = KelsaControles::AcharNaUI::PorNome("Botao Portao");
    ASSERT_TRUE(botao && botao->object()->activeInHierarchy());
    // The city has its own gates, so the door meant is taken as the one nearest the player.
    Ref<PortaoBasculante> porta;
    for (const Ref<PortaoBasculante>& portao : Find::all<PortaoBasculante>())
        if (!porta || distance(portao->Centro(), jogador->transform()->position()) <
                          distance(porta->Centro(), jogador->transform()->position()))
            porta = portao;
    const auto livreDoHud = [&] {
        for (const char* outro : {"Andar", "Correr", "Pular", "Botao Emotes", "Minimap Panel", "Compass Bar Panel",
                                  "Botao do Celular", "Botao CAPACETE", "Botao Montar", "Botao Garagem", "Pause"}) {
            const Ref<UiRect> peca = KelsaControles::AcharNaUI::PorNome(outro);
            // Pieces that are absent or hidden in this state take no room and are skipped.
            if (peca && peca->object()->activeInHierarchy()) {
                EXPECT_FALSE(botao->screenRect().overlaps(peca->screenRect())) << outro;
            }
        }
    };

    for (const Vec2i tela : {Vec2i(2200, 1080), Vec2i(1280, 720), Vec2i(640, 360)}) {
        SCOPED_TRACE(fmt::format("{}x{}", tela.x, tela.y));
        // The resize comes before the player is placed, so the frames run there also lay the
        // button out for the new size.
        Window::setSize(tela.x, tela.y);
        virado(0);
        const Vec3 naTela = Camera::main()->worldToScreen(porta->Centro());
        ASSERT_GT(naTela.z, 0);
        // He stands before the door's middle, so the button stands beside his head, on the door still.
        const Vec3 cabeca = Camera::main()->worldToScreen(jogador->transform()->position() + Vec3::up() * 1.7f);
        EXPECT_FALSE(botao->screenRect().contains(cabeca.xy()));
        // The allowance scales with the screen: 216 pixels at a height of 1080, 72 at 360.
        EXPECT_LT(distance(botao->screenRect().center(), naTela.xy()), 0.2f * float(tela.y));
        livreDoHud();

        // Along the street the door is to his left.
        virado(90);
        EXPECT_LT(botao->screenRect().center().x, 0.4f * float(tela.x));
        livreDoHud();
        // Facing away from it, it is behind the camera.
        virado(180);
        EXPECT_LT(botao->screenRect().center().y, 0.4f * float(tela.y));
        livreDoHud();
    }
}

} // namespace
