/*
 * Drives the phone's tuning screen and the bar shown while riding by clicking their buttons, then
 * checks both the labels and the settings behind them. The fixture installs the app and opens it
 * with nobody on a bike; tests that need one close the phone, mount and open the app again, in
 * that order. Rows, cards and bar buttons all edit the one record in AjusteDoMolejo. The item in
 * hand is kept in EscolhaDoMolejo, so the app and the bar agree on it.
 */
#include "game/bike/tuning/TuningYard.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AplicadorDoMolejo.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/boot/Pausa.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace {

using namespace KelsaCelular;
using KelsaBikeIntegration::AjusteDoMolejo;

class MolejoAppTest : public TuningYard {
protected:
    MolejoAppTest() {
        AppMolejo::Instalar();
        KelsaBikeIntegration::AplicadorDoMolejo::CriarSozinho();
        app = Find::first<AppMolejo>(Inactive::Include);
        openTheApp<AppMolejo>();
    }

    // Paths start at the app's own transform and use object names, not the texts on screen. The
    // helpers below use the result straight away, so the path must exist.
    Ref<Transform> piece(std::string_view path) const { return app->transform()->find(path); }
    std::string text(std::string_view path) const { return piece(path)->get<Label>()->text(); }
    void tap(std::string_view path) const { piece(path)->get<Button>()->click(); }
    /// The rows shown, by their labels.
    std::vector<std::string> rows() const {
        std::vector<std::string> labels;
        // The name test passes over the page's other children, such as the hint and page buttons;
        // the active test drops spare rows on a page with fewer than five items.
        for (const Transform* row : piece("Pagina ITENS")->children())
            if (row->name() == "Linha" && row->object()->activeSelf())
                labels.push_back(row->find("Rotulo")->get<Label>()->text());
        return labels;
    }

    /// The banner shows that notice within the queue's time.
    bool noticed(std::string_view aviso) {
        return runUntil([&] { return Celular::Instancia()->m_TextoDoAviso->text() == aviso; }, 8);
    }
    bool enabled(std::string_view path) const { return piece(path)->get<Button>()->interactable(); }

    Ref<AppMolejo> app;
};

TEST_F(MolejoAppTest, TabsPageTheirItemsFiveAtATime) {
    ASSERT_TRUE(app);
    AppMolejo::Instalar();
    EXPECT_EQ(Find::all<AppMolejo>(Inactive::Include).size(), 1u);
    for (const char* aba : AppMolejo::k_Abas) EXPECT_TRUE(piece(std::string("Aba ") + aba)) << aba;
    EXPECT_EQ(text("Subtitulo"), "SUBA NUMA MOTO PARA VER AO VIVO");
    EXPECT_EQ(rows().size(), 5u);
    // MOLA is the tab shown first and has 15 items, hence 15 / 5 = 3 pages.
    EXPECT_EQ(text("Pagina ITENS/Pagina"), "PÁGINA 1/3");

    tap("Aba CORPO");
    EXPECT_EQ(text("Pagina ITENS/Pagina"), "PÁGINA 1/4");
    EXPECT_FALSE(piece("Pagina ITENS/Pagina anterior")->get<Button>()->interactable());
    // Three taps reach the last page and the other two must not run past it. CORPO has 19 items,
    // so page 4 holds the remaining 19 − 3 × 5 = 4 rows.
    for (int i = 0; i < 5; ++i) tap("Pagina ITENS/Proxima pagina");
    EXPECT_EQ(text("Pagina ITENS/Pagina"), "PÁGINA 4/4");
    EXPECT_EQ(rows(), (std::vector<std::string>{"RL: BUNDA SAI DO BANCO", "RÉ: ALTURA DO PASSO", "RÉ: TAMANHO DO PASSO",
                                                "RÉ: RITMO"}));
    EXPECT_FALSE(piece("Pagina ITENS/Proxima pagina")->get<Button>()->interactable());

    tap("Aba MOLA");
    // Tab 4 is CORPO, and pages count from zero here: 3 is the label's 4/4.
    EXPECT_EQ(app->PaginaDaAba(4), 3) << "each tab keeps its own page";
    tap("Aba PERFIS");
    EXPECT_FALSE(piece("Pagina ITENS")->object()->activeSelf());

    Celular::Instancia()->Fechar();
    run(0.5);
    getOn();
    openTheApp<AppMolejo>();
    EXPECT_EQ(text("Subtitulo"), "AO VIVO: VEVIR 160");
}

TEST_F(MolejoAppTest, ARowsControlsChangeItsSettingAndChooseIt) {
    const Ref<Transform> primeira = piece("Pagina ITENS")->find("Linha");
    EXPECT_EQ(primeira->find("Rotulo")->get<Label>()->text(), "MOLEJO");
    EXPECT_FALSE(primeira->find("Deslizante")->object()->activeSelf()) << "an on/off item has the selector";
    primeira->find("Seletor/Opcao LIGADO")->get<Button>()->click();
    EXPECT_EQ(AjusteDoMolejo::Config().Ligado, 1);
    EXPECT_EQ(primeira->find("Valor")->get<Label>()->text(), "LIGADO");
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "PERSONALIZADO");

    // The rows are the page's first children, in catalogue order, so child(1) is INTENSIDADE. One
    // press of Mais is a step of 5, from 100 to 105.
    const Ref<Transform> segunda = piece("Pagina ITENS")->child(1);
    segunda->find("Mais")->get<Button>()->click();
    EXPECT_EQ(AjusteDoMolejo::Config().Intensidade, 105);
    EXPECT_EQ(segunda->find("Valor")->get<Label>()->text(), "105%");
    // Changing a value also chooses its item, which lights the row and puts that item's text in
    // the hint.
    EXPECT_EQ(EscolhaDoMolejo::Item()->Id, "mola.intensidade");
    EXPECT_EQ(segunda->get<Picture>()->color(), PecasDoMolejo::CorDoEscolhido);
    EXPECT_EQ(text("Pagina ITENS/Dica/Texto"), EscolhaDoMolejo::Item()->Dica);

    // The choice outlives the tab: CURVA has no chosen row, so its hint names the item and the tab
    // it belongs to.
    tap("Aba CURVA");
    EXPECT_EQ(text("Pagina ITENS/Dica/Texto"),
              "Escolhida agora: INTENSIDADE (aba MOLA). Toque numa linha para trocar.");
}

TEST_F(MolejoAppTest, TabDefaultsNeedASecondTapWithinThreeSeconds) {
    AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar("mola.cabeca"), 150);
    tap("Pagina ITENS/Padrao da aba");
    EXPECT_EQ(text("Pagina ITENS/Padrao da aba/Texto"), "TOQUE DE NOVO");
    run(3.4);
    EXPECT_EQ(text("Pagina ITENS/Padrao da aba/Texto"), "PADRÃO DA ABA") << "it disarms by itself";
    EXPECT_EQ(AjusteDoMolejo::Config().Cabeca, 150);

    // The first tap arms the button and the visit to CURVA disarms it, so the next tap only arms
    // it again and 150 stays. Without the disarming, that tap would count as the confirmation.
    tap("Pagina ITENS/Padrao da aba");
    tap("Aba CURVA");
    tap("Aba MOLA");
    tap("Pagina ITENS/Padrao da aba");
    EXPECT_EQ(AjusteDoMolejo::Config().Cabeca, 150) << "changing tab disarms it";
    tap("Pagina ITENS/Padrao da aba");
    EXPECT_EQ(AjusteDoMolejo::Config().Cabeca, 60);
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "PADRÃO");
}

TEST_F(MolejoAppTest, ProfilesCardsLightTheOneInUse) {
    tap("Aba PERFIS");
    const Ref<Transform> pagina = piece("Pagina PERFIS");
    EXPECT_EQ(pagina->find("Perfil 2")->get<UiRect>()->position().y,
              pagina->find("Perfil 0")->get<UiRect>()->position().y)
        << "three cards a row";
    // The profiles run from 0 to 5, so this card exists but stays hidden.
    EXPECT_FALSE(pagina->find("Perfil 6")->object()->activeSelf());
    tap("Pagina PERFIS/Perfil 2");
    EXPECT_EQ(text("Pagina PERFIS/Em uso"), "EM USO: MACIO");
    EXPECT_EQ(pagina->find("Perfil 2")->get<Picture>()->color(), PecasDoMolejo::Laranja);
    // This edit does not go through the screen, so the caption and the card's colour follow only
    // if the app hears of changes made elsewhere.
    AjusteDoMolejo::Mudar(*AjusteDoMolejo::Achar("mola.ginga"), 40);
    EXPECT_EQ(text("Pagina PERFIS/Em uso"), "EM USO: PERSONALIZADO");
    EXPECT_EQ(pagina->find("Perfil 2")->get<Picture>()->color(), PecasDoMolejo::CorDoBotao);

    EXPECT_FALSE(enabled("Pagina PERFIS/Teste BURACO"));
    EXPECT_EQ(text("Pagina PERFIS/Motivo"), "SUBA NUMA MOTO PARA TESTAR");
}

TEST_F(MolejoAppTest, DrawersSaveAtOnceWhenEmptyAndSayWhenTheyCannotBeRead) {
    tap("Aba PERFIS");
    EXPECT_EQ(text("Pagina PERFIS/Gaveta 1"), "MEU 1 - VAZIA");
    EXPECT_FALSE(enabled("Pagina PERFIS/Usar 1"));
    tap("Pagina PERFIS/Perfil 4"); // "FIRME"
    tap("Pagina PERFIS/Guardar 1");
    EXPECT_TRUE(noticed("Molejo guardado em MEU 1"));
    EXPECT_EQ(text("Pagina PERFIS/Gaveta 1"), "MEU 1");

    // The default is put in use first so that the two records differ. Had the first tap on a full
    // drawer already saved, using it below would give PADRÃO instead of FIRME.
    tap("Pagina PERFIS/Perfil 0");
    tap("Pagina PERFIS/Guardar 1");
    EXPECT_EQ(text("Pagina PERFIS/Guardar 1/Texto"), "TOQUE DE NOVO") << "a full drawer asks twice";
    tap("Pagina PERFIS/Usar 1");
    EXPECT_EQ(text("Pagina PERFIS/Guardar 1/Texto"), "GUARDAR") << "using it disarms its save";
    EXPECT_TRUE(noticed("MEU 1 em uso"));
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "FIRME");

    // Drawers count from 0 in the store and from 1 on screen, so gaveta0 is MEU 1. The JSON breaks
    // off early, and the failed read must leave the profile in use alone.
    Settings::setString("KelsaMolejo.v1.gaveta0", "{\"Perfil\":");
    tap("Pagina PERFIS/Perfil 0");
    tap("Pagina PERFIS/Usar 1");
    EXPECT_TRUE(noticed("Não deu para ler o MEU 1"));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Molejo] configuracao guardada estragada"), 1);
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "PADRÃO");

    tap("Pagina PERFIS/Perfil 3");
    tap("Pagina PERFIS/Restaurar tudo");
    EXPECT_EQ(text("Pagina PERFIS/Restaurar tudo/Texto"), "TOQUE DE NOVO PARA CONFIRMAR");
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "SOLTO");
    tap("Pagina PERFIS/Restaurar tudo");
    EXPECT_EQ(AjusteDoMolejo::PerfilAtual(), "PADRÃO");
}

TEST_F(MolejoAppTest, TestsWaitForTheSpringOnASeatedRider) {
    Celular::Instancia()->Fechar();
    run(0.5);
    getOn();
    openTheApp<AppMolejo>();
    tap("Aba PERFIS");
    EXPECT_EQ(text("Pagina PERFIS/Motivo"), "LIGUE O MOLEJO PARA TESTAR");
    // MACIO switches the spring on, the last condition for the test button once he is on a bike.
    tap("Pagina PERFIS/Perfil 2");
    run(0.3);
    EXPECT_EQ(text("Pagina PERFIS/Motivo"), "");
    EXPECT_TRUE(enabled("Pagina PERFIS/Teste BURACO"));
    tap("Pagina PERFIS/Teste BURACO");
}

TEST_F(MolejoAppTest, AStoredItemTheCatalogueLacksIsWarnedOfAndTheFirstStandsIn) {
    struct Case {
        std::string stored;
        std::string_view item;
        int warnings;
    };
    const std::string_view primeiro = AjusteDoMolejo::Itens().front().Id;
    // The two ids that the catalogue lacks, one of them 5000 characters long, give the first item
    // and one warning each; mola.firmeza comes back as stored.
    for (const Case& c : {Case{"mola.firmeza", "mola.firmeza", 0}, Case{"", primeiro, 0},
                          Case{"mola.inexistente", primeiro, 1}, Case{std::string(5000, 'x'), primeiro, 1}}) {
        // Drops the choice held in memory, so that Item() has to read the text stored for this
        // case.
        EscolhaDoMolejo::Zerar();
        Settings::setString(EscolhaDoMolejo::k_Chave, c.stored);
        ASSERT_TRUE(EscolhaDoMolejo::Item());
        EXPECT_EQ(EscolhaDoMolejo::Item()->Id, c.item) << c.stored.substr(0, 20);
        EXPECT_EQ(takeLog(LogLevel::Warning, "que o ajuste não tem: fica " + std::string(primeiro)), c.warnings)
            << c.stored.substr(0, 20);
        EXPECT_EQ(Settings::getString(EscolhaDoMolejo::k_Chave), c.stored) << "reading leaves the store alone";
    }
}

TEST_F(MolejoAppTest, RidingTheBarEditsTheChosenItemAndStepsAsideForThePause) {
    Celular::Instancia()->Fechar();
    run(0.5);
    getOn();
    openTheApp<AppMolejo>();
    piece("Pagina ITENS")->child(2)->get<Button>()->click(); // "FIRMEZA DA MOLA"
    tap("Pilotar");
    run(0.5);
    const Ref<BarraDoMolejo> barra = BarraDoMolejo::Instancia();
    ASSERT_TRUE(barra);
    EXPECT_EQ(Find::all<BarraDoMolejo>(Inactive::Include).size(), 1u);
    EXPECT_FALSE(Celular::Instancia()->Ligado()) << "the phone goes away";
    ASSERT_TRUE(barra->Visivel());
    const Ref<Transform> painel = barra->transform()->findDeep("Barra");
    const auto label = [&](std::string_view nome) { return painel->find(nome)->get<Label>()->text(); };
    EXPECT_EQ(label("Rotulo"), "FIRMEZA DA MOLA");
    painel->find("Mais")->get<Button>()->click();
    EXPECT_FLOAT_EQ(AjusteDoMolejo::Config().Firmeza, 2.3f);
    EXPECT_EQ(label("Valor"), "2,3 Hz");

    painel->find("Proximo")->get<Button>()->click();
    EXPECT_EQ(label("Rotulo"), "AMORTECIMENTO");
    EXPECT_EQ(EscolhaDoMolejo::Item()->Id, "mola.amortecimento");
    // Three steps back from AMORTECIMENTO pass FIRMEZA DA MOLA and INTENSIDADE and reach MOLEJO,
    // the first item; the fourth wraps to the last.
    for (int i = 0; i < 4; ++i) painel->find("Anterior")->get<Button>()->click();
    EXPECT_EQ(label("Rotulo"), "RÉ: RITMO") << "it wraps round the catalogue";

    // A pause hides the bar without ending it: Visivel turns false while Ativa stays true, so it
    // can return without being opened again.
    KelsaControles::Pausa::Pausar();
    frame(2);
    EXPECT_FALSE(barra->Visivel());
    EXPECT_TRUE(barra->Ativa());
    KelsaControles::Pausa::Despausar();
    frame(2);
    EXPECT_TRUE(barra->Visivel()) << "it comes back after the pause";

    // Unlike the pause, this button ends the bar's session, so Ativa turns false as well.
    painel->find("Celular")->get<Button>()->click();
    run(0.5);
    EXPECT_FALSE(barra->Ativa());
    EXPECT_TRUE(Celular::Instancia()->Ligado());
    EXPECT_TRUE(app->object()->activeSelf()) << "back in the app";
}

} // namespace
