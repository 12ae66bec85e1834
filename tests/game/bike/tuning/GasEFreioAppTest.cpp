/*
 * Opens the Gás e Freio app in an in-game phone and checks what the player sees there against the
 * shared setting. Steps, sliders and presets are driven through the app, change the one Ajuste
 * state, and are read back as label text and picture colours. Pieces of the screen are found by
 * object name, so renaming one breaks these tests. One fixture has no bike; the other rides one,
 * to see the header change.
 */
#include "game/bike/tuning/TuningYard.h"

#include "content/phone/Phone.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/AppGasEFreio.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaCelular;
using namespace KelsaBikeIntegration::GasEFreio;
using Ajuste = AjusteDoGasEFreio;

class GasEFreioAppTest : public GameTest {
protected:
    GasEFreioAppTest() {
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        frame(6);
        // The search includes inactive objects because the app has to be found before the phone is
        // opened.
        app = Find::first<AppGasEFreio>(Inactive::Include);
    }

    void open() {
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(app));
        run(0.3);
    }

    // Searches at any depth and gives null when no object has the name, so a caller that uses the
    // result directly needs the name to exist.
    template <class T = Transform> Ref<T> piece(std::string_view name) const {
        const Ref<Transform> found = app->transform()->findDeep(name);
        return found ? found->get<T>() : nullptr;
    }
    std::string text(std::string_view path) const { return app->transform()->find(path)->get<Label>()->text(); }
    Color column(int i) const { return piece<Picture>("Coluna " + std::to_string(i))->color(); }
    /// The card of preset i, and whether it is lit.
    bool lit(int i) const { return piece<Picture>("Perfil " + std::to_string(i))->color() == PecasDoMolejo::Laranja; }

    Ref<AppGasEFreio> app;
};

TEST_F(GasEFreioAppTest, InstallsOnceAfterThePartnerApp) {
    ASSERT_TRUE(app);
    AppGasEFreio::Instalar();
    EXPECT_EQ(Find::all<AppGasEFreio>(Inactive::Include).size(), 1u);
    const Ref<Transform> grade = Celular::Instancia()->AreaDosApps()->findDeep("Icone Gás e Freio")->parent();
    // Both start at -1, so an icon that is not in the grid fails a check: a missing partner the
    // first, a missing icon of our own the second.
    int parceiro = -1, nosso = -1;
    for (int i = 0; i < int(grade->childCount()); ++i) {
        if (grade->child(i)->name() == "Icone Parceiro") parceiro = i;
        if (grade->child(i)->name() == "Icone Gás e Freio") nosso = i;
    }
    EXPECT_GE(parceiro, 0);
    EXPECT_GT(nosso, parceiro);
}

TEST_F(GasEFreioAppTest, OnFootBothPartsShowOriginalUntilAValueIsMoved) {
    int mudancas = 0;
    // Added before the app opens, so that a slider reporting its own filling back as an edit would
    // be counted.
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    open();
    EXPECT_EQ(mudancas, 0) << "filling the sliders feeds nothing back";
    const Ref<Label> subtitulo = piece<Label>("Subtitulo");
    EXPECT_EQ(subtitulo->text(), "SUBA NUMA MOTO PARA SENTIR");
    EXPECT_EQ(subtitulo->color(), PecasDoMolejo::CorFraca);
    for (int aba = 0; aba < 2; ++aba) {
        app->MostrarAba(aba);
        EXPECT_TRUE(lit(0));
        EXPECT_EQ(piece<Label>("Em uso")->text(), "EM USO: ORIGINAL");
    }

    app->MostrarAba(0);
    // 0.6 already lies on the item's 0.05 grid, so it is kept unrounded and the stored text can be
    // searched for it.
    piece<Slider>("Deslizante")->setValue(0.6f);
    EXPECT_EQ(mudancas, 1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(lit(i)) << i;
    EXPECT_EQ(piece<Label>("Em uso")->text(), "EM USO: PERSONALIZADO");
    EXPECT_FLOAT_EQ(Ajuste::Config().GasAbrir, 0.6f);
    Ajuste::AoMudar.remove(ouvinte);

    Celular::Instancia()->FecharOApp(false);
    EXPECT_NE(Settings::getString(Ajuste::k_Chave).find("\"GasAbrir\":0.6"), std::string::npos)
        << "closing the app keeps the setting";
}

TEST_F(GasEFreioAppTest, TheBrakeGraphIsRedWhereTheWheelWouldLock) {
    open();
    app->MostrarAba(1);
    app->UsarPerfil(4);
    const float soltou = AppGasEFreio::k_Segura, janela = AppGasEFreio::k_Janela;
    // The time at the middle of column i: column 0 stands for half a column's width, column 1 for
    // one and a half. Columns up to k_Segura are red, those past it show the release.
    const auto tempo = [&](int i) { return (float(i) + 0.5f) * janela / AppGasEFreio::k_Colunas; };
    for (int i = 0; i < AppGasEFreio::k_Colunas; ++i)
        EXPECT_EQ(column(i), tempo(i) > soltou ? AppGasEFreio::k_ColunaSolta : PecasDoMolejo::Vermelho) << i;
    EXPECT_EQ(piece<Picture>("Opcao LIGADO")->color(), PecasDoMolejo::Laranja);

    app->UsarPerfil(5);
    for (int i = 0; i < AppGasEFreio::k_Colunas; ++i) EXPECT_NE(column(i), PecasDoMolejo::Vermelho) << i;

    // Four rows; the lock is only in the strip.
    std::vector<std::string> rotulos;
    for (const Ref<Label>& rotulo : app->getAllInChildren<Label>())
        if (rotulo->object()->name() == "Rotulo") rotulos.push_back(rotulo->text());
    EXPECT_EQ(rotulos, (std::vector<std::string>{"TEMPO PARA APERTAR", "CURVA DO FREIO", "FORÇA MÁXIMA",
                                                 "TEMPO PARA SOLTAR", "TRAVA A RODA"}));
}

TEST_F(GasEFreioAppTest, StepsStopAtTheItemsEndAndInstantPresetsReadAsSuch) {
    open();
    app->UsarPerfil(4); // "NO TALO"
    EXPECT_EQ(piece<Label>("Tempos")->text(), "METADE: NA HORA · TUDO: NA HORA");
    // Even from 0, thirty steps of 0.05 reach 1.5 s, so the last ten push against the limit. They
    // must not pile up: one step back gives 1.45 s at once.
    for (int i = 0; i < 40; ++i) app->Passo(0, 1);
    EXPECT_FLOAT_EQ(Ajuste::Config().GasAbrir, 1.5f);
    EXPECT_EQ(piece<Label>("Valor")->text(), "1,50 s");
    app->Passo(0, -1);
    EXPECT_FLOAT_EQ(Ajuste::Config().GasAbrir, 1.45f);
}

class GasEFreioOnABikeTest : public TuningYard {};

TEST_F(GasEFreioOnABikeTest, TheHeaderFollowsTheBikeWhileTheAppStaysOpen) {
    getOn();
    openTheApp<AppGasEFreio>();
    // The label is taken once and read before and after the bike is lost, so its text must change
    // in place.
    const Ref<Label> subtitulo =
        Find::first<AppGasEFreio>(Inactive::Include)->transform()->findDeep("Subtitulo")->get<Label>();
    EXPECT_EQ(subtitulo->text(), "AO VIVO: VEVIR 160");
    EXPECT_EQ(subtitulo->color(), PecasDoMolejo::Laranja);

    // Without the bike under him, within a quarter of a second.
    destroyNow(bike->object().get());
    run(0.3);
    EXPECT_TRUE(Celular::Instancia()->Ligado());
    EXPECT_EQ(subtitulo->text(), "SUBA NUMA MOTO PARA SENTIR");
    EXPECT_EQ(subtitulo->color(), PecasDoMolejo::CorFraca);
}

} // namespace
