#include "game/missions/motoca/ObjetivoNaTela.h"
#include "allocations/AllocationCounter.h"
#include "content/phone/Phone.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/phone/Celular.h"
#include "game/world/gates/PortaoBasculante.h"
#include "support/GameTest.h"

namespace {

using KelsaCelular::Celular;
using KelsaMissaoMotoca::ObjetivoNaTela;

class ObjetivoNaTelaTest : public GameTest {
protected:
    ObjetivoNaTelaTest() {
        Window::setSize(1440, 810);
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        m_Barra = ObjetivoNaTela::Criar(SceneObject::create("Diretor")->transform());
        frame(2);
    }

    float Alfa() const { return m_Barra->get<UiGroup>()->opacity(); }
    float Altura() const { return m_Barra->Faixa()->uiRect()->position().y; }
    float Largura() const { return m_Barra->Faixa()->uiRect()->size().x; }

    /// An element of another screen's HUD, from the screen's top centre down, in pixels of this 1440 x 810 screen.
    static Ref<Picture> Peca(float largura, float altura, float descida) {
        const Ref<Canvas> hud = ui::overlay("Hud de teste", 10, CanvasScaling::blend({1440, 810}, 0.5f));
        return ui::panel(hud, "Peca", Placement::at(anchor::kTop, anchor::kTop, {0, -descida}, {largura, altura}),
                         Color::white());
    }

    Ref<ObjetivoNaTela> m_Barra;
};

TEST_F(ObjetivoNaTelaTest, SlidesInOnEveryNewTextAndIgnoresTheSameOne) {
    EXPECT_FALSE(m_Barra->Visivel());
    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    frame();
    EXPECT_GT(Altura(), 20) << "it starts above the top";
    run(0.2);
    const float aMeio = Altura();
    EXPECT_LT(aMeio, 0);
    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    run(0.2);
    EXPECT_FLOAT_EQ(Altura(), -m_Barra->Descida()) << "settled within 0.35 s, not started again";
    EXPECT_FLOAT_EQ(Alfa(), 1);
    EXPECT_EQ(m_Barra->Atual(), "Vá falar com o Vozozu Rovo");

    // The director shows its objective again every few frames: neither that nor the bar's own step allocates.
    const uint64_t antes = allocationCount();
    for (int i = 0; i < 60; ++i) {
        m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
        m_Barra->onLateUpdate();
    }
    EXPECT_EQ(allocationCount() - antes, 0u);

    m_Barra->Mostrar("Busque a moto");
    frame();
    EXPECT_GT(Altura(), 20) << "a new text comes in again from above";

    m_Barra->Mostrar(std::nullopt);
    run(0.3);
    EXPECT_FLOAT_EQ(Alfa(), 0);
    EXPECT_FALSE(m_Barra->Atual());
    EXPECT_FALSE(m_Barra->Visivel());
}

// The bar comes with the city, the mission's sounds only with its scenes.
TEST_F(ObjetivoNaTelaTest, TakesItsFrameWithoutTheMissionsSounds) {
    EXPECT_TRUE(m_Barra->Faixa()->sprite());
    using KelsaMissaoMotoca::ReceitaDaMissao;
    EXPECT_FALSE(Resources::made<ReceitaDaMissao>(ReceitaDaMissao::Caminho));
}

TEST_F(ObjetivoNaTelaTest, FadesForThePhoneWithinAQuarterSecondAndComesBack) {
    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    run(0.5);
    ASSERT_FLOAT_EQ(Alfa(), 1);
    Celular::Instancia()->Abrir();
    run(0.26);
    EXPECT_FLOAT_EQ(Alfa(), 0);
    EXPECT_FALSE(m_Barra->Visivel());
    Celular::Instancia()->Fechar();
    run(0.5);
    EXPECT_FLOAT_EQ(Alfa(), 1);
    EXPECT_TRUE(m_Barra->Visivel());
}

TEST_F(ObjetivoNaTelaTest, MeasuresAgainWhenAPhoneNoticeComesAndGoes) {
    // The closed phone's banner is counted while it shows, and the bar takes its place back once it has gone, rather
    // than staying where the banner left it until something else moves.
    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    run(0.5);
    const std::string sem = m_Barra->Lugar();
    Celular::Instancia()->Avisar("VOZOZU ROVO: Fala, parceiro! Tenho um trampo bom pra você.");
    run(0.8);
    EXPECT_NE(m_Barra->Lugar(), sem);
    run(4);
    EXPECT_EQ(m_Barra->Lugar(), sem);
}

TEST_F(ObjetivoNaTelaTest, MeasuresAgainWhenAGateButtonComesAndGoes) {
    // The gate's button shows within its radius with no layout change: the bar must count it when it comes.
    const Ref<SceneObject> jogador = SceneObject::create("Jogador");
    jogador->setTag("Player");
    jogador->transform()->setPosition({0, 0, 50});
    MeshData malha;
    malha.append(primitives::cube()->data(), Mat4::trs({2, 0, 0}, {}, {4, 2, 0.1f}));
    const Ref<SceneObject> folha = SceneObject::create("Folha");
    folha->setActive(false);
    MeshRenderer::addTo(*folha, Mesh::create("Folha", std::move(malha)), {});
    const Ref<KelsaPortoes::PortaoBasculante> portao = folha->add<KelsaPortoes::PortaoBasculante>();
    portao->posicaoAberta = {-4, 0, 0};
    portao->poseAbertaDefinida = true;
    folha->setActive(true);

    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    run(0.5);
    const std::string longe = m_Barra->Lugar();
    jogador->transform()->setPosition({2, 0, 3});
    run(0.6);
    EXPECT_NE(m_Barra->Lugar(), longe) << "the button's rectangles are counted";
    jogador->transform()->setPosition({0, 0, 50});
    run(0.6);
    EXPECT_EQ(m_Barra->Lugar(), longe);
}

TEST_F(ObjetivoNaTelaTest, KeepsClearOfTheHudDownwardsFirstThenNarrower) {
    // 40 px tall from 20 px down: the bar goes below it, 8 px clear, at its full width.
    Peca(600, 40, 20);
    m_Barra->Mostrar("Vá falar com o Vozozu Rovo");
    run(0.5);
    EXPECT_TRUE(m_Barra->NoLivre());
    EXPECT_FLOAT_EQ(m_Barra->Descida(), 68) << m_Barra->Lugar();

    // A column 300 px right of the middle, down past the deepest drop, leaves room only for a bar up to 584 wide:
    // this text wants some 610, and takes 120 less at the same drop.
    Peca(60, 300, 0)->uiRect()->setPosition({330, 0});
    m_Barra->Mostrar("Busque a moto do Motoca no mato e traga ela na carretinha");
    run(0.5);
    EXPECT_TRUE(m_Barra->NoLivre()) << m_Barra->Lugar();
    EXPECT_GT(Largura(), 464) << m_Barra->Lugar();
    EXPECT_LE(Largura(), 584) << m_Barra->Lugar();
    EXPECT_FLOAT_EQ(m_Barra->Descida(), 68);

    // Nothing free down to the deepest drop, a third of the screen: below the lowest element in its band that ends
    // above that depth. (One over a fifth of the screen would not count at all.)
    Peca(400, 250, 0);
    Peca(400, 60, 300);
    m_Barra->Mostrar("Outro texto");
    run(0.5);
    EXPECT_FALSE(m_Barra->NoLivre());
    EXPECT_FLOAT_EQ(Largura(), ObjetivoNaTela::k_LarguraMin);
    EXPECT_FLOAT_EQ(m_Barra->Descida(), 258);
    EXPECT_TRUE(m_Barra->Lugar().ends_with(", SEM VAO")) << m_Barra->Lugar();
}

} // namespace
