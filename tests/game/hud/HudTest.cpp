#include "allocations/AllocationCounter.h"
#include "content/jobs/MinimapScreen.h"
#include "content/touch/TouchCanvas.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "game/boot/Pausa.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/BotaoDeDerrapar.h"
#include "game/controls/ControlesDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/hud/BuscaDoHud.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/HudNq2.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/TempoDeFuga.h"
#include "support/GameTest.h"

using namespace KelsaHud;
using KelsaControles::AcharNaUI;

namespace {

class Hud : public GameTest {
protected:
    static void comecar(Vec2i tela = {2200, 1080}) {
        Window::setSize(tela.x, tela.y);
        startInEmptyCity([] {
            content::addTouchCanvas(nullptr);
            ui::panel(ui::overlay("Halvik Marks"), "Minimap Panel", Placement::topLeft(0, 0, 300, 200), Color::black());
        });
        frame(3);
    }

    static Rect areaDe(const char* nome) { return AcharNaUI::PorNome(nome)->screenRect(); }

    static void teclar(Key tecla) {
        SimulatedInput::key(tecla, true);
        frame(2);
        SimulatedInput::key(tecla, false);
        frame(2);
    }

    /// From the top left, as on the mock-up.
    static Vec3 centroDe(const char* nome) {
        return {areaDe(nome).center().x, Window::height() - areaDe(nome).center().y, 0};
    }

    static void tocar(const char* nome, Vec2 arraste = {}) {
        const Vec2 onde = areaDe(nome).center();
        SimulatedInput::fingerDown(1, onde);
        frame();
        SimulatedInput::fingerMove(1, onde + arraste);
        frame();
        SimulatedInput::fingerUp(1, onde + arraste);
        frame(3);
    }
};

// The name indexes are made again every 20 s: over the same names that costs nothing, and a renamed piece is found
// by its new name only.
TEST_F(Hud, ANameIndexMadeAgainFindsRenamedPiecesAndAllocatesNothingForTheSameNames) {
    comecar();
    const Ref<Canvas> tela = ui::overlay("Tela de Teste");
    Ref<Picture> botao;
    for (int i = 0; i < 40; ++i)
        botao = ui::panel(tela, fmt::format("Peca com um nome bem comprido {}", i), Placement::fill(), Color::white());
    botao->object()->setName("Botao de Teste");
    ElementoDoCatalogo def;
    def.Canvas = "Tela de Teste";
    def.Caminhos = {"*Botao de Teste"};
    run(1.5); // the root canvases are gathered once a second
    BuscaDoHud busca;
    busca.Comecar(1);
    EXPECT_EQ(busca.Achar(def, def.Caminhos[0]), botao->uiRect());

    run(21);
    busca.Comecar(1);
    const uint64_t antes = allocationCount();
    EXPECT_EQ(busca.Achar(def, def.Caminhos[0]), botao->uiRect());
    EXPECT_EQ(allocationCount() - antes, 0u);

    botao->object()->setName("Outro Nome");
    run(21);
    busca.Comecar(1);
    EXPECT_FALSE(busca.Achar(def, def.Caminhos[0]));
    EXPECT_EQ(busca.Achar(def, "*Outro Nome"), botao->uiRect());
}

TEST_F(Hud, PiecesStandWhereTheMockUpHasThemAndShrinkOnANarrowScreen) {
    comecar();
    EXPECT_TRUE(isNear(centroDe("Andar"), {338, 796, 0}, 0.5f));
    EXPECT_TRUE(isNear(centroDe("Pular"), {2030.5f, 627.5f, 0}, 0.5f));
    EXPECT_TRUE(isNear(centroDe("Minimap Panel"), {307.5f, 174.5f, 0}, 0.5f));
    EXPECT_NEAR(areaDe("Minimap Panel").width, 549, 0.5f);

    Window::setSize(1100, 1080);
    frame(3);
    EXPECT_TRUE(isNear(centroDe("Andar"), {169, 938, 0}, 0.5f));
    EXPECT_NEAR(areaDe("Pular").width, 87.5f, 0.5f);
}

TEST_F(Hud, AHeldButtonDarkensAndThePauseHidesEverything) {
    comecar();
    const auto pular = AcharNaUI::ComComponente<Picture>("Pular");
    SimulatedInput::fingerDown(1, areaDe("Pular").center());
    frame(2);
    EXPECT_EQ(pular->color(), Color::grey(0.7f));

    KelsaControles::Pausa::Pausar();
    frame();
    EXPECT_FALSE(pular->isVisible());
    KelsaControles::Pausa::Despausar();
    frame();
    EXPECT_TRUE(pular->isVisible());
}

TEST_F(Hud, AStateButtonWearsItsOwnersColour) {
    comecar();
    const Ref<Picture> farol = ui::panel(ui::overlay("Luzes"), "Botao Farol", {}, Color::grey());
    const Ref<Label> legenda = ui::label(farol, "Texto", {}, "", 20);
    HudNq2::VestirAgora(farol->transform());
    EXPECT_EQ(farol->color(), Color::white());
    EXPECT_FALSE(legenda->enabled());

    legenda->setColor({0.4f, 0.2f, 0});
    frame();
    EXPECT_TRUE(isNear(farol->color().rgb(), {0.55f, 0.275f, 0}));
}

TEST_F(Hud, AnEditedLayoutSurvivesARestartOnlyWhenSaved) {
    comecar();
    for (const char* saida : {"Botao SAIR", "Botao SALVAR"}) {
        EXPECT_TRUE(AjustesDoHud::Dados().Elementos.empty());
        EditorDoHud::Abrir(nullptr);
        frame(2);
        EXPECT_EQ(Time::scale(), 0);
        tocar("Alvo PULAR", {-600, 100});
        for (int vez = 0; vez < 3; ++vez) tocar("Botao +");
        tocar(saida);
        EXPECT_EQ(Time::scale(), 1);
    }
    restartGame();
    comecar();
    EXPECT_TRUE(isNear(centroDe("Pular"), {1430.5f, 527.5f, 0}, 1));
    EXPECT_NEAR(areaDe("Pular").width, 175 * 1.15f, 0.5f);

    // Restoring wants a second press within 3 s.
    EditorDoHud::Abrir(nullptr);
    frame(2);
    tocar("Botao RESTAURAR");
    run(3.1);
    tocar("Botao RESTAURAR");
    EXPECT_NEAR(centroDe("Alvo PULAR").x, 1430.5f, 1);
    tocar("Botao RESTAURAR");
    EXPECT_NEAR(centroDe("Alvo PULAR").x, 2030.5f, 1);
}

TEST_F(Hud, TheEditorsTopBarHidesNoPieceAndStopsADrag) {
    // Narrower than the art, where the centred bar would run over the minimap and the pause button.
    comecar({1440, 1080});
    const Vec2 minimapa = areaDe("Minimap Panel").center(), pausa = areaDe("Pause").center();
    // A timer with nothing to show yet is a blank shape.
    const Ref<Picture> tempos = ui::panel(ui::overlay("HUD do Tempo de Diva"), "Tempos",
                                          Placement::topLeft(1500, 100, 300, 60), Color::black());
    ui::label(tempos, "Tempo", Placement::fill(), "", 30);
    frame(2);
    EditorDoHud::Abrir(nullptr);
    frame(2);
    const Rect barra = AcharNaUI::ComComponente<UiGroup>("Barra")->uiRect()->screenRect();
    const auto livres = [&barra] {
        for (const char* camada : {"Referencias", "Copias"})
            for (const Transform* fantasma : AcharNaUI::PorNome(camada)->transform()->children())
                EXPECT_FALSE(fantasma->get<UiRect>()->screenRect().overlaps(barra)) << fantasma->name();
    };
    // The black market's box stands, by its offset from the corner, where the bar is; the minimap keeps its place.
    ASSERT_TRUE(AcharNaUI::PorNome("Fantasma T E BOMBAS"));
    EXPECT_LT(distance(areaDe("Fantasma MINIMAPA").center(), minimapa), 1);
    EXPECT_LT(distance(areaDe("Fantasma PAUSA").center(), pausa), 1);
    for (const char* aba : {"Botao MOTO", "Botao CARRO", "Botao A PÉ"}) {
        SCOPED_TRACE(aba);
        livres();
        tocar(aba);
    }

    const Ref<UiRect> copia = AcharNaUI::PorNome("Fantasma TEMPO DE GRAU");
    ASSERT_TRUE(copia);
    EXPECT_EQ(AcharNaUI::Na(*copia->transform(), "Texto")->get<Label>()->text(), "TEMPO DE GRAU");

    // Pushed up into the bar, a piece stops below it, where it is stored.
    const Vec2 antes = areaDe("Alvo PULAR").center();
    tocar("Alvo PULAR", {barra.center().x - antes.x, 900});
    const Rect pular = areaDe("Fantasma PULAR");
    EXPECT_NEAR(pular.center().x, barra.center().x, 1);
    EXPECT_NEAR(pular.yMax(), barra.y - 8 * AplicadorDoHud::Unidade(), 1);
    tocar("Botao SALVAR");
    EXPECT_NEAR(areaDe("Pular").center().y, pular.center().y, 1);
}

TEST_F(Hud, StoredLayoutsAreMigratedAndRepaired) {
    const auto carregar = [](const char* texto) {
        Settings::setString(AjustesDoHud::k_Chave, texto);
        restartGame();
        return AjustesDoHud::Dados();
    };
    // Text that is no layout gives the default one; a field of the wrong kind is passed over.
    struct Caso {
        const char* texto;
        bool ilegivel;
    };
    for (const Caso caso : {Caso{"{not json", true}, Caso{"[]", true},
                            Caso{R"({"Versao":5,"Elementos":{"Id":"pe.andar"},"EscalaGeral":"2"})", false}}) {
        SCOPED_TRACE(caso.texto);
        const DadosDoHud dados = carregar(caso.texto);
        EXPECT_TRUE(dados.Elementos.empty());
        EXPECT_EQ(dados.Versao, 5);
        EXPECT_EQ(dados.EscalaGeral, std::vector<float>(3, 1));
        EXPECT_EQ(takeLog(LogLevel::Warning, "ilegivel"), int(caso.ilegivel));
    }
    const DadosDoHud meio = carregar(R"({"Versao":5,"Elementos":[{"Id":"pe.andar","Dx":"longe","Escala":1.5}]})");
    ASSERT_EQ(meio.Elementos.size(), 1u);
    EXPECT_EQ(meio.Elementos[0].Dx, 0);
    EXPECT_EQ(meio.Elementos[0].Escala, 1.5f);
    EXPECT_TRUE(carregar(R"({"Versao":1,"Elementos":[{"Id":"pe.andar"}]})").Elementos.empty());

    const DadosDoHud dados = carregar(
        R"({"Versao":3,"EscalaGeral":[2,2],"Elementos":[null,{"Id":"minimapa"},{"Id":"gone"},{"Id":"pe.andar","Canto":9,"Escala":3,"Opacidade":0}]})");
    ASSERT_EQ(dados.Elementos.size(), 1u);
    EXPECT_EQ(dados.Versao, 5);
    EXPECT_EQ(dados.EscalaGeral, std::vector<float>(3, 1));
    EXPECT_EQ(dados.Elementos[0].Canto, Ancora::MeioCima);
    EXPECT_EQ(dados.Elementos[0].Escala, 2);
    EXPECT_EQ(dados.Elementos[0].Opacidade, 0.15f);
}

TEST_F(Hud, ToastsTakeTurnsAndRunTheirActionOnlyWhenTapped) {
    using Toast = NotificacaoNoMinimapa;
    comecar();
    int aberto = 0;
    for (const int numero : {1, 2})
        EXPECT_TRUE(Toast::Mostrar("Motoca", nullptr, "Cola aqui",
                                   {AplicadorDoHud::Instancia(), [&aberto, numero] { aberto = numero; }}));
    run(8.2);
    EXPECT_EQ(Toast::Opacidade(), 1);
    EXPECT_EQ(*Toast::Mostradas, 1);
    run(0.6);
    EXPECT_EQ(*Toast::Mostradas, 2);
    EXPECT_EQ(aberto, 0);
    tocar("ABRIR");
    EXPECT_EQ(aberto, 2);

    AplicadorDoHud::Esconder(true);
    EXPECT_EQ(Toast::PorQueNao(), "HUD escondido");
    EXPECT_FALSE(Toast::Mostrar("Motoca", nullptr, "Cola aqui", nullptr));
}

// The card stands beside the minimap, at its size, inside the screen and clear of every piece on show, at a phone's
// width, a desktop's and a 4:3 screen's.
TEST_F(Hud, AToastLeavesTheMinimapAndThePiecesOnShowClear) {
    using Toast = NotificacaoNoMinimapa;
    comecar();
    for (const Vec2i tela : {Vec2i{2200, 1080}, Vec2i{1280, 720}, Vec2i{1024, 768}}) {
        Window::setSize(tela.x, tela.y);
        frame(3);
        ASSERT_TRUE(Toast::Mostrar("Motoca", nullptr, "Cola aqui", nullptr));
        frame(2);
        const Rect cartao = Toast::Cartao()->screenRect(), mapa = areaDe("Minimap Panel");
        EXPECT_FALSE(cartao.overlaps(mapa)) << tela.x;
        EXPECT_NEAR(cartao.width, mapa.width, 1) << tela.x;
        EXPECT_NEAR(cartao.height, mapa.height, 1) << tela.x;
        EXPECT_GE(cartao.x, 0);
        EXPECT_GE(cartao.y, 0);
        EXPECT_LE(cartao.xMax(), float(tela.x));
        EXPECT_LE(cartao.yMax(), float(tela.y));
        // What a rider on foot has on show.
        for (const Rastreado& peca : AplicadorDoHud::Instancia()->Rastreados()) {
            if (std::set<std::string>{"pausa", "bussola", "pe.andar", "pe.pular", "pe.correr"}.contains(peca.Def->Id)) {
                EXPECT_FALSE(cartao.overlaps(peca.Rt->screenRect())) << tela.x << " " << peca.Def->Id;
            }
        }
        Toast::Esconder();
        frame();
    }
}

// Thrown off the bike, he is on foot for the layout a few frames before the bike's controls give way: the hand-brake
// button, which has a place only on a vehicle, keeps the bike's place rather than standing over the brake.
TEST_F(Hud, TheBikesButtonsStayClearOfEachOtherWhileHeIsThrownOff) {
    comecar();
    const Ref<Transform> veiculo = AcharNaUI::PorNome(KelsaControles::ControlesDeToque::k_GrupoDoVeiculo)->transform();
    veiculo->object()->setActive(true);
    KelsaControles::BotaoDeDerrapar::Valor();
    run(3.5); // the applicator finds built pieces every 3 s
    for (const Vec2i tela : {Vec2i{640, 360}, Vec2i{1280, 720}, Vec2i{2200, 1080}}) {
        Window::setSize(tela.x, tela.y);
        frame(3);
        const Rect derrapar = areaDe("Derrapar");
        for (const char* outro : {"Frear", "Acelerar", "Diva"})
            EXPECT_FALSE(derrapar.overlaps(areaDe(outro))) << tela.x << " " << outro;
    }
}

// The compass strip crosses the escape timer's column at the top right: the timer stands under it.
TEST_F(Hud, TheEscapeTimerLeavesTheCompassAndThePauseButtonClear) {
    Window::setSize(2200, 1080);
    startInEmptyCity([] {
        content::addTouchCanvas(nullptr);
        content::addMinimap();
    });
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
    policia->add<ZavivuvAzuv::TempoDeFuga>();
    SceneObject::create("Unidade")->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    run(2);
    ASSERT_TRUE(ZavivuvAzuv::TempoDeFuga::Mostrando());
    for (const Vec2i tela : {Vec2i{640, 360}, Vec2i{1280, 720}, Vec2i{2200, 1080}}) {
        Window::setSize(tela.x, tela.y);
        frame(3);
        const Rect tempos =
            AcharNaUI::Na(*AcharNaUI::PorNome("HUD do Tempo de Fuga")->transform(), "Tempos")->screenRect();
        for (const char* outro : {"Compass Bar Panel", "Pause"})
            EXPECT_FALSE(tempos.overlaps(areaDe(outro))) << tela.x << " " << outro;
    }
}

TEST_F(Hud, EveryPieceOfArtThatTheTableNamesExists) {
    for (const ElementoDoCatalogo& def : CatalogoDoHud::Todos()) {
        for (const ContextoDoHud contexto : {ContextoDoHud::Moto, ContextoDoHud::Carro}) {
            Vec2 tamanho;
            EXPECT_NE(HudNq2::VisualNoEditor(def, contexto, tamanho), HudNq2::Sprite("generico")) << def.Id;
        }
    }
    // A name read ahead that has no picture would wait for ever, unasked.
    for (const std::string_view nome : HudNq2::ArteDaChegada())
        EXPECT_NE(HudNq2::Sprite(nome), HudNq2::Sprite("generico")) << nome;
}

} // namespace

// With a keyboard each button that a key presses names it on a cap, as the pad's badges do while a pad is in use:
// then the caps give way to them, and a phone with no keyboard shows none.
TEST_F(Hud, ButtonsThatAKeyPressesNameItWhileTheKeyboardIsInUse) {
    comecar();
    const auto tecla = [](const char* nome) -> std::string {
        const Ref<Transform> cap = AcharNaUI::PorNome(nome)->transform()->find(HudNq2::k_TeclaDoControle);
        if (!cap || !cap->object()->activeInHierarchy()) return "";
        return cap->find("Texto")->get<Label>()->text();
    };
    EXPECT_EQ(tecla("Pular"), "Espaço");
    EXPECT_EQ(tecla("Correr"), "Shift");
    EXPECT_EQ(tecla("Pause"), "Esc");
    // A cap is the control's own part: it keeps its look under the art, and moves nothing of the layout.
    EXPECT_TRUE(AcharNaUI::ComComponente<Picture>("Pular")->isVisible());
    EXPECT_TRUE(isNear(centroDe("Pular"), {2030.5f, 627.5f, 0}, 0.5f));
    // A vehicle's arrows, which A and D press, as its pedals are by W and S.
    AcharNaUI::PorNome(KelsaControles::ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(true);
    frame(2);
    EXPECT_EQ(tecla("Esquerda"), "A");
    EXPECT_EQ(tecla("Direita"), "D");
    EXPECT_EQ(tecla("Acelerar"), "W");
    AcharNaUI::PorNome(KelsaControles::ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(false);
    frame(2);

    // The system reports a plugged pad's changes as the window's events.
    const auto quadros = [](int n) {
        for (int i = 0; i < n; ++i) {
            Window::pumpEvents();
            frame();
        }
    };
    ASSERT_EQ(SimulatedInput::attachPad(), std::nullopt);
    const Finally desligar([] { SimulatedInput::detachPad(); });
    quadros(2);
    SimulatedInput::pad("buttonSouth", 1);
    quadros(2);
    SimulatedInput::pad("buttonSouth", 0);
    quadros(2);
    EXPECT_EQ(tecla("Pular"), "");
    teclar(Key::W);
    EXPECT_EQ(tecla("Pular"), "Espaço");

    // A finger that lands puts them away, and the next key brings them back.
    tocar("Correr");
    EXPECT_EQ(tecla("Pular"), "");
    teclar(Key::W);
    EXPECT_EQ(tecla("Pular"), "Espaço");

    SimulatedDevice::install(PlatformKind::Android);
    frame(2);
    EXPECT_EQ(tecla("Pular"), "");
}

// A phone that a hovering mouse switched to the keyboard's mode shows no key before one is pressed, and a finger
// then puts them away again.
TEST_F(Hud, OnAPhoneAMouseAloneBringsNoCapsAndAFingerPutsThemAway) {
    SimulatedDevice::install(PlatformKind::Android).facts.insets = {};
    comecar();
    const auto tecla = [] {
        const Ref<Transform> cap = AcharNaUI::PorNome("Pular")->transform()->find(HudNq2::k_TeclaDoControle);
        return cap && cap->object()->activeInHierarchy();
    };
    for (int passo = 1; passo <= 4; ++passo) {
        SimulatedInput::moveMouse({1000.0f + 10 * passo, 500});
        frame();
    }
    ASSERT_TRUE(KelsaControles::ModoPC::NoAparelho());
    ASSERT_EQ(KelsaControles::ModoPC::Motivo(), "mouse passeando na tela");
    SimulatedInput::moveMouse(areaDe("Correr").center());
    frame();
    SimulatedInput::mouseButton(MouseButton::Left, true);
    frame(2);
    SimulatedInput::mouseButton(MouseButton::Left, false);
    frame(3);
    EXPECT_FALSE(tecla()) << "a click is no key";

    teclar(Key::A);
    EXPECT_TRUE(tecla());
    tocar("Correr");
    EXPECT_FALSE(tecla());
}
