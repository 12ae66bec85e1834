/*
 * Exercises the game options for police cars, time of day, weather and traffic, from the settings
 * store through to the scene and the settings screen. Stored values are read back through the
 * options' getters, which bring them into range. The setters are then checked by what they change:
 * the spawner's limits, the banner's message and the row's label. The last test goes the other
 * way, clicking the screen's own buttons and reading the option they wrote.
 */
#include "game/police/OpcoesDoJogo.h"

#include "content/jobs/Jobs.h"
#include "content/screens/SettingsScreen.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/NavegacaoDeAbas.h"
#include "game/boot/settings/SeletorDeOpcao.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/options/AbaDoJogo.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaUI::SeletorDeOpcao;

class OpcoesTest : public GameTest {
protected:
    /// A city whose traffic allows 8 active cars out of a pool of 12, with its settings screen.
    static void Cidade() {
        startInEmptyCity([] {
            const auto spawner = SceneObject::create("Spawner")->add<Qzt_TrafficSpawner>();
            spawner->maximumActiveVehicles = 8;
            spawner->maximumPooledVehicles = 12;
            content::addSettingsScreen(nullptr);
            content::addActionBanner();
        });
    }
    static Ref<Qzt_TrafficSpawner> Spawner() { return Find::first<Qzt_TrafficSpawner>(Inactive::Include); }
    // Rows are found even while inactive, because tests look them up before the screen is opened.
    // A missing row gives an empty reference.
    static Ref<SeletorDeOpcao> Linha(std::string_view rotulo) {
        const Ref<SceneObject> linha = Find::byName(fmt::format("Linha {}", rotulo), Inactive::Include);
        return linha ? linha->get<SeletorDeOpcao>() : nullptr;
    }
};

TEST_F(OpcoesTest, StoredOptionsReadClampedAndRubbishReadsAsTheDefault) {
    const std::tuple<std::string_view, std::string, int (*)()> casos[] = {
        {OpcoesDoJogo::k_ChaveClima, "9", OpcoesDoJogo::Clima},         // "CHUVA +"
        {OpcoesDoJogo::k_ChaveTrafego, "-3", OpcoesDoJogo::Trafego},    // "SEM"
        {OpcoesDoJogo::k_ChaveHorario, "tarde", OpcoesDoJogo::Horario}, // the default, "AUTO"
    };
    const int esperados[] = {4, 0, 0};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto& [chave, valor, ler] = casos[i];
        // Text that is no number has to go in as a string. The others go in as integers, so 9 and
        // -3 test the clamping rather than the parsing.
        if (valor == "tarde")
            Settings::setString(chave, valor);
        else
            Settings::setInt(chave, std::stoi(valor));
        EXPECT_EQ(ler(), esperados[i]) << chave;
    }
    Settings::setString(OpcoesDoJogo::k_ChaveViaturas, "lixo");
    EXPECT_TRUE(OpcoesDoJogo::ViaturasLigadas());
}

TEST_F(OpcoesTest, AStoredOptionOutOfRangeIsWarnedOfOnceAndKeptAtTheNearestBound) {
    struct Caso {
        std::string_view chave;
        int guardado, lido, avisos;
        int (*ler)();
    };
    // The first case is in range and must give no warning. The two extremes of int check that
    // clamping survives the largest values; the lowest is written as a subtraction because
    // 2147483648 does not fit an int.
    const Caso casos[] = {{OpcoesDoJogo::k_ChaveClima, 3, 3, 0, OpcoesDoJogo::Clima},
                          {OpcoesDoJogo::k_ChaveClima, 9, 4, 1, OpcoesDoJogo::Clima},
                          {OpcoesDoJogo::k_ChaveTrafego, -2147483647 - 1, 0, 1, OpcoesDoJogo::Trafego},
                          {OpcoesDoJogo::k_ChaveHorario, 2147483647, int(OpcoesDoJogo::NomesDoHorario.size()) - 1, 1,
                           OpcoesDoJogo::Horario}};
    for (const Caso& c : casos) {
        Settings::setInt(c.chave, c.guardado);
        EXPECT_EQ(c.ler(), c.lido) << c.chave << " " << c.guardado;
        // The second read must add no warning: the first one already wrote the bound back, so the
        // stored value is in range by now.
        EXPECT_EQ(c.ler(), c.lido) << c.chave << " " << c.guardado;
        EXPECT_EQ(takeLog(LogLevel::Warning, fmt::format("{} guardava {}, fora de 0", c.chave, c.guardado)), c.avisos)
            << c.chave << " " << c.guardado;
        EXPECT_EQ(Settings::getInt(c.chave), c.lido) << "the store keeps the nearest bound";
    }
}

TEST_F(OpcoesTest, TheTrafficOptionSetsTheCarsUpToTheLargerOfTheScenesTwoLimits) {
    Cidade();
    const auto spawner = Spawner();
    EXPECT_EQ(spawner->maximumActiveVehicles, math::min(10, OpcoesDoJogo::TetoDeCarros()))
        << "NORMAL reaches 10 over a scene that allowed 8, since its pool holds 12";
    OpcoesDoJogo::SetTrafego(0);
    EXPECT_EQ(spawner->maximumActiveVehicles, 0);
    // Setting 1 gives 5 cars and is left in force for the stock checks below, which still expect
    // the figure for 10.
    OpcoesDoJogo::SetTrafego(1);
    EXPECT_EQ(spawner->maximumActiveVehicles, 5);
    EXPECT_EQ(Settings::getInt(OpcoesDoJogo::k_ChaveTrafego), 1);

    const int nivel = OpcoesDoJogo::NivelGrafico();
    // With a ceiling of 10 or more this is 10 + 2 = 12 cars, whatever setting is chosen now. Over
    // 3 models, (12 + 2) / 3 rounds up to 4 each, and the graphics level's own minimum wins if it
    // is larger.
    const int carros = math::min(10, OpcoesDoJogo::TetoDeCarros()) + 2;
    EXPECT_EQ(OpcoesDoJogo::EstoquePorModelo(3),
              math::max((carros + 2) / 3, OpcoesDoJogo::EstoquePorModeloPorNivel[size_t(nivel)]));
    EXPECT_EQ(OpcoesDoJogo::EstoquePorModelo(0), math::max(carros, 0)) << "no models count as one";
}

TEST_F(OpcoesTest, PoliceOffInAChaseWaitsForTheEscapeAndOnAgainCancelsIt) {
    Cidade();
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<CoordenadorDaPolicia>();
    policia->add<NivelDeProcura>();
    const Ref<SceneObject> unidade = SceneObject::create("Unidade");
    unidade->add<PoliceChaseForKqoVehicleAI>();
    // The unit needs a moment to get the pursuit going. The rest of the test means nothing without
    // one, hence the assertion.
    run(0.5);
    ASSERT_TRUE(OpcoesDoJogo::EmFuga());

    const Ref<Label> rotulo = Linha("VIATURAS")->object()->transform()->find("Rotulo")->object()->get<Label>();
    // During a chase this records the choice without applying it: the cars still read as on while
    // the chosen value already reads as off. The row's label carries the difference as a smaller
    // suffix.
    OpcoesDoJogo::SetViaturasLigadas(false);
    EXPECT_TRUE(OpcoesDoJogo::ViaturasLigadas());
    EXPECT_FALSE(OpcoesDoJogo::ViaturasEscolhidas());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "VIATURAS DESLIGAM QUANDO VOCÊ DESPISTAR A POLÍCIA");
    EXPECT_EQ(rotulo->text(), "VIATURAS <size=55%>DESLIGA AO DESPISTAR</size>");
    OpcoesDoJogo::SetViaturasLigadas(true);
    EXPECT_FALSE(OpcoesDoJogo::DesligamentoPendente());
    EXPECT_EQ(rotulo->text(), "VIATURAS");

    OpcoesDoJogo::SetViaturasLigadas(false);
    // The unit goes first, and at once, because a living one keeps a pursuit running and the
    // switch-off would go on waiting.
    destroyNow(unidade.get());
    CoordenadorDaPolicia::EncerrarPerseguicao("fim", 90);
    // The pending switch-off is completed by a watcher object some time after the pursuit ends, so
    // the test gives it 0.6 s before looking.
    run(0.6);
    EXPECT_FALSE(OpcoesDoJogo::ViaturasLigadas());
    EXPECT_EQ(Settings::getInt(OpcoesDoJogo::k_ChaveViaturas, 1), 0);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "VIATURAS DESLIGADAS");
    EXPECT_EQ(rotulo->text(), "VIATURAS");
    EXPECT_FALSE(Find::byName("Viaturas (desligar ao despistar)", Inactive::Include)) << "the watcher went with it";
}

TEST_F(OpcoesTest, TheGameTabIsBuiltOnceFromTheScreensOwnRows) {
    // Stored before the screen is built, so the CLIMA row has to open on the clamped value 4
    // rather than on 9.
    Settings::setInt(OpcoesDoJogo::k_ChaveClima, 9);
    Cidade();
    AbaDoJogo::Instalar();
    const auto tela = Find::first<KelsaUI::TelaConfiguracoes>(Inactive::Include);
    const auto barra = tela->object()->getInChildren<KelsaUI::NavegacaoDeAbas>(Inactive::Include);
    ASSERT_EQ(barra->m_Abas.size(), 4u) << "three tabs and JOGO, however often it is installed";
    EXPECT_EQ(barra->m_Abas.back().Nome->text(), "JOGO");
    // Returns the bare sprite pointer, so the comparisons below are about identity: JOGO must not
    // share a sprite with another tab.
    const auto icone = [&](size_t aba) { return barra->m_Abas[aba].Icone->sprite().get(); };
    EXPECT_TRUE(icone(3));
    for (size_t aba = 0; aba < 3; ++aba) EXPECT_NE(icone(aba), icone(3)) << "the tab has an icon of its own";

    struct Caso {
        std::string_view rotulo;
        size_t opcoes;
        float largura;
        int escolhida;
    };
    // The buttons of a row share 870 units with gaps of 17 between them. Two give (870 - 17) / 2 =
    // 426.5, four give (870 - 51) / 4 = 204.75, five give 160.4 and three give 278.67. The last
    // figure is the selected index: cars on, "AUTO", the clamped 4, and "NORMAL".
    for (const Caso& caso : {Caso{"VIATURAS", 2, 426.5f, 1}, Caso{"HORÁRIO", 4, 204.75f, 0},
                             Caso{"CLIMA", 5, 160.4f, 4}, Caso{"TRÁFEGO", 3, 278.67f, 2}}) {
        SCOPED_TRACE(caso.rotulo);
        const Ref<SeletorDeOpcao> linha = Linha(caso.rotulo);
        ASSERT_TRUE(linha);
        ASSERT_EQ(linha->m_Opcoes.size(), caso.opcoes);
        EXPECT_NEAR(linha->m_Opcoes.back().Fundo->uiRect()->size().x, caso.largura, 0.01f);
        const float x0 = linha->m_Opcoes.front().Fundo->uiRect()->position().x;
        // The second button starts one width and one gap after the first, which checks the spacing
        // as well as the size.
        EXPECT_NEAR(linha->m_Opcoes[1].Fundo->uiRect()->position().x, x0 + caso.largura + 17, 0.01f);
        EXPECT_EQ(linha->Selecionado(), caso.escolhida);
    }
    // Its buttons show the tab and write the options.
    tela->Abrir();
    barra->m_Abas.back().Botao->click();
    EXPECT_EQ(barra->Atual(), 3);
    // Goes through the button rather than the setter, so it proves that the row is wired to the
    // option.
    Linha("HORÁRIO")->m_Opcoes[3].Botao->click();
    EXPECT_EQ(OpcoesDoJogo::Horario(), 3);
    EXPECT_EQ(Linha("HORÁRIO")->m_Opcoes[3].Rotulo->text(), "NOITE");
}

} // namespace
