/*
 * Checks how the page of one part decides what to offer: colour and picture tabs, models that can
 * be fitted, reasons for refusal and the confirmation of a full restore. The fixture builds a bike
 * of boxes whose parts depend on each other, hands it to the workshop camera and then opens the
 * screen on it. Tests click buttons found by their label and read the page that is drawn in the
 * next frame. Buttons are looked up afresh after each click, because a click can redraw the page.
 */
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;
using Pagina = PainelDaVadarez::Pagina;

/// A bike of boxes: a tank that takes no picture, a front whose only painted lamp comes with its sport model, and a
/// screen whose two tall models both need that sport front.
class PaginaDaPecaTest : public GameTest {
protected:
    Ref<PecasDaMoto> moto;
    Ref<PainelDaVadarez> painel;

    // Each box has a single material, so its paint target is slot 0 of the renderer returned here.
    static Ref<Renderer> Caixa(SceneObject& pai, std::string nome, Vec3 onde) {
        const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), &pai);
        objeto->transform()->setLocalPosition(onde);
        return MeshRenderer::addTo(*objeto, primitives::cube(), {Material::lit("azul", Color(0.1f, 0.3f, 0.9f))});
    }

    void SetUp() override {
        Window::setSize(2200, 1080);
        const Ref<SceneObject> olho = SceneObject::create("Camera de teste");
        olho->setTag(engine::Camera::kMainTag);
        olho->add<engine::Camera>();
        olho->transform()->setPosition({-6, 1.5f, 0});

        const Ref<SceneObject> raiz = SceneObject::create("moto de caixas");
        // The root stays inactive until the part list is complete, so the bike becomes active with
        // all its parts, targets and models already in place.
        raiz->setActive(false);
        const Ref<Renderer> tanque = Caixa(*raiz, "tanque", {0, 1, 0});
        const Ref<SceneObject> esportiva = SceneObject::create("frente esportiva", raiz.get());
        const Ref<Renderer> farol = Caixa(*esportiva, "farol", {0, 1, 1.2f});
        moto = raiz->add<PecasDaMoto>();
        moto->SemCustomizacao = true;
        // The empty first entry in Opcoes is the choice without an extra model, index 0. The sport
        // front is therefore index 1 of its part, and Alta is index 1 of the screen's models.
        moto->Pecas = {
            {.Id = "tanque", .Nome = "Tanque", .Alvos = {{tanque, 0}}, .AceitaImagem = false},
            {.Id = "frente",
             .Nome = "Frente",
             .Alvos = {{farol, 0}},
             .Opcoes = {{}, {.Id = "esportiva", .Nome = "Esportiva", .Objetos = {esportiva}}}},
            {.Id = "bolha",
             .Nome = "Bolha",
             .SemPintura = true,
             .Opcoes = {{},
                        {.Id = "alta", .Nome = "Alta", .RequerPeca = "frente", .RequerOpcoes = {"esportiva"}},
                        {.Id = "media", .Nome = "Média", .RequerPeca = "frente", .RequerOpcoes = {"esportiva"}}}},
        };
        // With the sport front hidden, the bike starts with that model not fitted. Its lamp is the
        // front's one paint target, so the front has nothing to paint until the model is chosen.
        esportiva->setActive(false);
        raiz->setActive(true);
        const Ref<SceneObject> oficina = SceneObject::create("Vadarez de teste");
        const Ref<CameraDaVadarez> camera = oficina->add<CameraDaVadarez>();
        painel = oficina->add<PainelDaVadarez>();
        frame();
        // The camera must accept the bike before the screen opens on it; a refusal here ends the
        // setup at once.
        ASSERT_TRUE(camera->AssumirMoto(moto));
        painel->AbrirMoto(nullptr, moto);
        frame();
    }

    // Collects every button with this label, inactive ones included, so that a test can prove a
    // button is not repeated; botao stops at one match and could not show that.
    std::vector<Ref<Transform>> botoes(std::string_view texto) const {
        std::vector<Ref<Transform>> achados;
        for (const Ref<Transform>& t : painel->Conteudo()->getAllInChildren<Transform>(Inactive::Include))
            if (t->name() == "Botao " + std::string(texto)) achados.push_back(t);
        return achados;
    }
    // Gives null when the page has no such button, which is how tests check that something is not
    // offered.
    Ref<Transform> botao(std::string_view texto) const {
        return painel->Conteudo()->transform()->findDeep("Botao " + std::string(texto));
    }
    // Clicks the button component directly, without finger or layout, so position and scrolling do
    // not matter. The assertion leaves this helper but not the calling test, which goes on after a
    // missing button.
    void tocar(std::string_view texto) {
        const Ref<Transform> achado = botao(texto);
        ASSERT_TRUE(achado) << texto;
        achado->get<Button>()->click();
        frame();
    }
    // Notes are recognised by the name of their object, so labels of buttons and titles are left
    // out.
    std::vector<std::string> notas() const {
        std::vector<std::string> textos;
        for (const Ref<Label>& nota : painel->Conteudo()->getAllInChildren<Label>(Inactive::Include))
            if (nota->object()->name() == "Nota") textos.emplace_back(nota->text());
        return textos;
    }
    bool temNota(std::string_view texto) const {
        const std::vector<std::string> todas = notas();
        return std::ranges::find(todas, texto) != todas.end();
    }
};

// A part painted only through a model not fitted names that model and offers no paint until it is fitted.
TEST_F(PaginaDaPecaTest, SoOModeloQuePintaAbreAsCores) {
    tocar("Frente");
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoPeca);
    EXPECT_TRUE(temNota("Só o modelo Esportiva é pintado: monte ele aqui em cima para escolher a cor."));
    // The front has a target, yet the tab is held back because that target belongs to a model that
    // is not fitted.
    EXPECT_FALSE(botao("COR"));
    tocar("Esportiva");
    // Fitting the model changes the bike itself, not just the page: the chosen index goes to 1,
    // and the paint tabs follow from it.
    EXPECT_EQ(moto->IndiceDaOpcao(moto->Peca("frente")), 1);
    EXPECT_TRUE(botao("COR"));
    EXPECT_TRUE(botao("IMAGEM"));

    // A part that takes no picture has two tabs.
    painel->Ir(Pagina::MotoPrincipal);
    frame();
    tocar("Tanque");
    EXPECT_TRUE(botao("ACABAMENTO"));
    // Comes from AceitaImagem being false on the tank; the front leaves it at its default and did
    // show this tab above.
    EXPECT_FALSE(botao("IMAGEM"));
}

// Two models refused for the same need are told once, with one way to what they need.
TEST_F(PaginaDaPecaTest, UmRequisitoRepetidoEDitoUmaVez) {
    tocar("Bolha");
    ASSERT_TRUE(botao("Alta"));
    EXPECT_FALSE(botao("Alta")->get<Button>()->interactable());
    EXPECT_FALSE(botao("Média")->get<Button>()->interactable());
    // Taken from Alta, but Média asks for the same part and the same model, so both refusals have
    // the same text and the page can merge them.
    const std::string motivo = moto->Motivo(&moto->Peca("bolha")->Opcoes[1]);
    ASSERT_FALSE(motivo.empty());
    EXPECT_EQ(std::ranges::count(notas(), motivo), 1);
    // The way out is merged as well: two refused models, one button that leads to the front.
    EXPECT_EQ(botoes("ESCOLHER Frente").size(), 1u);
    tocar("ESCOLHER Frente");
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPeca);
    EXPECT_TRUE(botao("Esportiva")) << "the front's page, with its models";
}

// The restore's question lapses after 3 s: a late second tap asks again instead of restoring.
TEST_F(PaginaDaPecaTest, AConfirmacaoDoRestaurarVenceEm3Segundos) {
    // Paint is switched on directly in the state to give the restore something to undo; whether it
    // survives tells if the restore ran.
    moto->Estado(*moto->Peca("tanque")).Pintar = true;
    painel->Redesenhar(false);
    frame();
    tocar("RESTAURAR TUDO");
    ASSERT_TRUE(botao("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"));
    // 200 frames outlast the window if each takes more than 15 ms; at 1/60 s they add up to 3.33
    // s.
    frame(200);
    ASSERT_TRUE(botao("RESTAURAR TUDO")) << "the page is drawn again when the window runs out";
    tocar("RESTAURAR TUDO");
    EXPECT_TRUE(moto->Estado(*moto->Peca("tanque")).Pintar) << "a late tap only asks again";
    EXPECT_TRUE(botao("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"));
}

} // namespace
