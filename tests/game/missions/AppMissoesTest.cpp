/*
 * Checks the phone's missions app against missions whose state, objective, refusal and count the
 * tests set directly. Comecar brings up an empty city with a phone, registers those missions and
 * finds the installed app; Abrir then opens it the way the phone does. From there a test changes a
 * mission and either waits for the app's periodic refresh or calls its update methods, and reads
 * the cards back. The ids of missions already seen live in the settings, which is why one test
 * writes them before the phone exists.
 */
#include "game/missions/AppMissoes.h"
#include "content/phone/Phone.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/AppMapa.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaMissoes;
using KelsaCelular::AppDoCelular;
using KelsaCelular::AppMapa;
using KelsaCelular::Celular;

/// A mission whose every answer the test sets.
class MissaoDeTeste final : public MissaoDoCelular {
public:
    explicit MissaoDeTeste(std::string id) : m_Id(std::move(id)) {}
    std::string Id() const override { return m_Id; }
    std::string Nome() const override { return "Missao " + m_Id; }
    std::string Descricao() const override { return "Uma missao de teste."; }
    std::string Recompensa() const override { return "R$ 10,00"; }
    EstadoDaMissao Estado() const override { return m_Estado; }
    std::optional<std::string> Agora() const override { return m_Agora; }
    std::optional<std::string> PorQueNaoInicia() const override { return m_Motivo; }
    int32_t VezesConcluida() const override { return m_Vezes; }
    // Counts the starts, so that a tap that must do nothing can be told from one that works. It
    // leaves m_Agora alone: a mission just started has no objective until the test gives it one.
    void Iniciar() override {
        ++m_Inicios;
        m_Estado = EstadoDaMissao::EmAndamento;
    }

    // Public and changeable while the app holds the mission, so a test can alter an answer and
    // watch the card follow.
    std::string m_Id;
    EstadoDaMissao m_Estado = EstadoDaMissao::Disponivel;
    // Empty means there is no objective to show.
    std::optional<std::string> m_Agora;
    // Empty means the mission may start; a text is the reason for refusing, which the card puts on
    // its button.
    std::optional<std::string> m_Motivo;
    int32_t m_Vezes = 0;
    int m_Inicios = 0;
};

class AppMissoesTest : public GameTest {
protected:
    /// The registry as the start-up hooks leave it, with these missions in place of the game's.
    void Comecar(std::initializer_list<std::shared_ptr<MissaoDeTeste>> missoes) {
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        // NoBoot comes before the registrations, so these missions are added to the registry as it
        // leaves it.
        MissoesDoJogo::NoBoot();
        for (const auto& missao : missoes) MissoesDoJogo::Registrar(missao);
        frame(3);
        // The app is still closed at this point, so the search has to include inactive objects.
        m_App = Celular::Instancia()->getInChildren<AppMissoes>(Inactive::Include);
    }

    void Abrir() {
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(m_App));
        // The same 0.3 s is used throughout the tests as time enough for the app's next refresh.
        run(0.3);
    }

    // A card without the label gives "(nenhum)", which keeps a missing label apart from one that
    // is merely empty.
    static std::string Texto(const AppMissoes::Cartao& c, const Ref<Label>& t) { return t ? t->text() : "(nenhum)"; }
    // at() throws for a card that does not exist. The reference points into the app's own list, so
    // do not keep it across a rebuild of that list.
    const AppMissoes::Cartao& Cartao(size_t i) const { return m_App->Cartoes().at(i); }

    Ref<AppMissoes> m_App;
};

TEST_F(AppMissoesTest, InstallsOnceIntoThePhoneWithItsDrawnIconAfterTheLicence) {
    Comecar({});
    ASSERT_TRUE(m_App);
    EXPECT_EQ(m_App->Titulo(), "Missões");
    EXPECT_EQ(takeLog(LogLevel::Info, "[Missoes] app MISSOES instalado no celular (icone "), 1);
    // A second installation must find the first: still one app in the phone, and no new log line,
    // the earlier one having been taken by the check above.
    AppMissoes::Instalar();
    EXPECT_EQ(Celular::Instancia()->getAllInChildren<AppMissoes>(Inactive::Include).size(), 1u);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Missoes] app MISSOES instalado"), 0);

    const auto& apps = Celular::Instancia()->m_Apps;
    // Position of an app by its title. An absent title gives the size of the list, which is past
    // all real positions, so a missing "CNH Digital" fails the comparison below.
    const auto lugar = [&](std::string_view titulo) {
        return std::ranges::find_if(apps, [&](const auto& app) { return app && app->Titulo() == titulo; }) -
               apps.begin();
    };
    EXPECT_LT(lugar("CNH Digital"), lugar("Missões"));

    const Ref<Transform> icone = AppMissoes::Achar(Celular::Instancia()->AreaDosApps(), "Icone Missões");
    ASSERT_TRUE(icone);
    EXPECT_EQ(icone->get<Picture>()->sprite(), AppMissoes::Icone());
    EXPECT_FALSE(icone->find("Glifo")->object()->activeSelf());
    EXPECT_FALSE(m_App->Disponivel()) << "no mission to show: no icon";
}

TEST_F(AppMissoesTest, TheIconIsAnOrangeTileWithAWhiteFlag) {
    const Asset<Sprite> icone = AppMissoes::Icone();
    ASSERT_TRUE(icone);
    EXPECT_EQ(icone->name(), "app_missoes");
    EXPECT_EQ(AppMissoes::Icone(), icone) << "drawn once";
    const Image imagem = AppMissoes::Desenho();
    ASSERT_EQ(imagem.width(), 120);
    EXPECT_EQ(imagem.at(0, 0).a, 0) << "the rounded corner is clear";
    // One pixel each from the flag, the tile and the pole. Blue tells them apart best: white has
    // plenty of it, while the orange must stay under 60.
    const Color32 bandeira = imagem.at(70, 80), fundo = imagem.at(100, 30), mastro = imagem.at(46, 50);
    EXPECT_GT(bandeira.b, 200);
    EXPECT_GT(fundo.r, 200);
    EXPECT_LT(fundo.b, 60);
    EXPECT_GT(mastro.g, 220);
    EXPECT_EQ(fundo.a, 255);

    // Caixa is the signed distance from a point to a rounded box given by centre, half sizes and
    // corner radius: negative inside, positive outside. The centre lies 60 deep, and x = 130 lies
    // 10 beyond the edge at 120.
    EXPECT_FLOAT_EQ(AppMissoes::Caixa(60, 60, 60, 60, 60, 60, 26), -60);
    EXPECT_FLOAT_EQ(AppMissoes::Caixa(130, 60, 60, 60, 60, 60, 26), 10);
    // The square corner is 26 from the centre of the corner's arc along both axes, so 26 * 1.414 -
    // 26, about 10.8, outside the rounding.
    EXPECT_NEAR(AppMissoes::Caixa(0, 0, 60, 60, 60, 60, 26), 26 * std::sqrt(2.f) - 26, 1e-4f);
    // The radius of 50 is cut to the smaller half size, 3, which gives a depth of 3. Used uncut,
    // it would give about -1.24.
    EXPECT_FLOAT_EQ(AppMissoes::Caixa(0, 0, 0, 0, 3, 37, 50), -3) << "the radius stays within the box";
}

TEST_F(AppMissoesTest, ListsTheMissionsNotHiddenInOrderAndSaysWhenThereAreNone) {
    const auto a = std::make_shared<MissaoDeTeste>("a"), b = std::make_shared<MissaoDeTeste>("b"),
               c = std::make_shared<MissaoDeTeste>("c");
    b->m_Estado = EstadoDaMissao::Escondida;
    Comecar({a, b, c});
    Abrir();
    ASSERT_EQ(m_App->Cartoes().size(), 2u);
    EXPECT_EQ(Cartao(0).Missao, a);
    EXPECT_EQ(Cartao(1).Missao, c);
    EXPECT_EQ(Cartao(1).Raiz->name(), "Missao c");
    // 354 for each card plus 14: 722 for two, 1076 for three.
    EXPECT_FLOAT_EQ(m_App->Conteudo()->height(), 2 * 354 + 14);
    EXPECT_FALSE(m_App->Vazio()->object()->activeSelf());

    b->m_Estado = EstadoDaMissao::Disponivel;
    m_App->RefazerALista();
    EXPECT_EQ(m_App->Cartoes().size(), 3u);
    EXPECT_FLOAT_EQ(m_App->Conteudo()->height(), 3 * 354 + 14);

    // Hidden while the app is open, as when its flag goes off: the next tick takes the cards away, and the home
    // screen the icon.
    const Ref<Transform> icone = AppMissoes::Achar(Celular::Instancia()->AreaDosApps(), "Icone Missões");
    EXPECT_TRUE(icone->object()->activeSelf());
    for (const auto& missao : {a, b, c}) missao->m_Estado = EstadoDaMissao::Escondida;
    run(0.3);
    EXPECT_TRUE(m_App->Cartoes().empty());
    EXPECT_TRUE(m_App->Vazio()->object()->activeSelf());
    EXPECT_EQ(m_App->Vazio()->text(), "Nenhuma missão por enquanto.");
    // Without cards the height is 712, not the 14 that the formula for cards would give.
    EXPECT_FLOAT_EQ(m_App->Conteudo()->height(), 712);
    // The icon is looked at after the app closes and the home screen has had time to refresh.
    Celular::Instancia()->FecharOApp(false);
    run(0.3);
    EXPECT_FALSE(icone->object()->activeSelf());
}

TEST_F(AppMissoesTest, TheButtonFollowsTheRefusalTheCountAndTheRun) {
    const auto missao = std::make_shared<MissaoDeTeste>("a");
    missao->m_Motivo = "TERMINE O TRABALHO ATUAL PRIMEIRO";
    Comecar({missao});
    Abrir();
    const AppMissoes::Cartao& c = Cartao(0);
    EXPECT_EQ(Texto(c, c.Selo), "DISPONÍVEL");
    EXPECT_EQ(Texto(c, c.Rotulo), "TERMINE O TRABALHO ATUAL PRIMEIRO");
    EXPECT_EQ(c.FundoDoBotao->color(), AppMissoes::k_Cinza);
    EXPECT_FALSE(c.Botao->interactable());
    EXPECT_EQ(Texto(c, c.Recompensa), "R$ 10,00");
    // Calling the handler directly goes past the disabled button, so the app itself has to refuse.
    m_App->TocarNaMissao("a");
    EXPECT_EQ(missao->m_Inicios, 0) << "a grey button is inert";

    struct Caso {
        int vezes;
        std::string_view linha;
    };
    // While the mission is available, the objective line carries the count instead: nothing for
    // zero, the singular for one, the plural from two.
    for (const Caso caso : {Caso{0, ""}, {1, "Concluída 1 vez"}, {2, "Concluída 2 vezes"}}) {
        missao->m_Vezes = caso.vezes;
        run(0.3);
        EXPECT_EQ(Texto(c, c.Agora), caso.linha);
    }

    missao->m_Motivo.reset();
    run(0.3);
    EXPECT_EQ(Texto(c, c.Rotulo), "INICIAR");
    EXPECT_EQ(c.FundoDoBotao->color(), AppMissoes::k_Verde);
    EXPECT_TRUE(c.Botao->interactable());

    m_App->TocarNaMissao("a");
    EXPECT_EQ(missao->m_Inicios, 1);
    EXPECT_EQ(Texto(c, c.Selo), "EM ANDAMENTO") << "refreshed at once";
    EXPECT_EQ(Texto(c, c.Agora), "") << "no objective yet, no \"Agora: \"";
    missao->m_Agora = "Vá falar com o Vozozu Rovo";
    run(0.3);
    EXPECT_EQ(Texto(c, c.Agora), "Agora: Vá falar com o Vozozu Rovo");
    EXPECT_EQ(Texto(c, c.Rotulo), "VER NO MAPA");
    EXPECT_EQ(c.FundoDoBotao->color(), AppMissoes::k_Azul);

    // The button of a running mission leads to the map, so it is shown exactly when the phone has
    // a map app.
    const bool temMapa = m_App->Mapa() != nullptr;
    EXPECT_EQ(c.FundoDoBotao->object()->activeSelf(), temMapa);
    if (temMapa) {
        m_App->TocarNaMissao("a");
        run(0.3);
        EXPECT_TRUE(m_App->Mapa()->object()->activeSelf()) << "the map opens";
    }

    missao->m_Estado = EstadoDaMissao::Concluida;
    // Asks for the refresh directly instead of waiting for the periodic one.
    m_App->Atualizar();
    EXPECT_EQ(Texto(c, c.Selo), "CONCLUÍDA");
    EXPECT_EQ(Texto(c, c.Agora), "Missão cumprida.");
    EXPECT_FALSE(c.FundoDoBotao->object()->activeSelf());
}

TEST_F(AppMissoesTest, OpeningSeesTheMissionsOnceAndTheDotGoes) {
    // The empty pieces between the bars must be dropped on reading. "y" belongs to no registered
    // mission, yet it is kept and written back.
    Settings::setString(AppMissoes::k_ChaveDasVistas, "|x||y|");
    const auto nova = std::make_shared<MissaoDeTeste>("a"), vista = std::make_shared<MissaoDeTeste>("x");
    Comecar({nova, vista});
    EXPECT_EQ(AppMissoes::Vistas(), (std::set<std::string>{"x", "y"}));
    EXPECT_TRUE(m_App->TemAviso());

    int gravacoes = 0;
    Settings::saved().add(this, [&](bool) { ++gravacoes; });
    Abrir();
    EXPECT_FALSE(m_App->TemAviso());
    EXPECT_TRUE(AppMissoes::Vista("a"));
    // The ids come back sorted and joined by single bars, with the newly seen "a" in front.
    EXPECT_EQ(Settings::getString(AppMissoes::k_ChaveDasVistas), "a|x|y");
    // The first opening may save more than once, so the second is compared with this count rather
    // than with one.
    const int depoisDaPrimeira = gravacoes;
    EXPECT_GE(depoisDaPrimeira, 1);

    Celular::Instancia()->FecharOApp(false);
    run(0.3);
    Abrir();
    EXPECT_EQ(gravacoes, depoisDaPrimeira) << "nothing new seen, nothing stored";
}

} // namespace
