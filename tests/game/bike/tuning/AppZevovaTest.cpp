/*
 * Drives the module's phone app the way a player does, and checks what it prints and what it
 * changes. The fixture puts a phone and a garage bike into an empty city; a test then buys the
 * module, opens the app, taps buttons found by object name and reads labels back. Results are
 * checked both on screen and in the module's shared record, which the taps change in place. Buying
 * has to come before opening, since the app is unavailable without the module.
 */
#include "game/bike/tuning/AppZevova.h"

#include "content/phone/Phone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/economy/Carteira.h"
#include "game/phone/Celular.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaCelular;
using namespace KelsaZevova;

TEST(AppZevovaFormats, NumbersReadAsThePlayerExpects) {
    // A dot groups the thousands, with the minus sign outside the grouping; numbers below a
    // thousand get no dot.
    for (const auto& [n, texto] : {std::pair{9500, "9.500"}, std::pair{10300, "10.300"}, std::pair{800, "800"},
                                   std::pair{-1200, "-1.200"}, std::pair{0, "0"}})
        EXPECT_EQ(AppZevova::Milhar(n), texto);
    EXPECT_EQ(AppZevova::UmaCasa(7.46f), "7,5");
    EXPECT_EQ(AppZevova::UmaCasa(12), "12,0");
    // A power factor reads as its whole-percent distance from 1: 0.9215 is 7.85% less and prints
    // as -8%.
    EXPECT_EQ(AppZevova::Forca(1.05f), "+5%");
    EXPECT_EQ(AppZevova::Forca(1.0f), "0%");
    EXPECT_EQ(AppZevova::Forca(0.9215f), "-8%");
}

/// The phone and a garage Vevir that takes the module.
class AppZevovaTest : public GameTest {
protected:
    // A constructor cannot hold fatal assertions, so whether `app` was found is asserted in a test
    // instead. The search includes inactive objects because the app is not active until it is
    // opened.
    AppZevovaTest() {
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
        frame(6);
        ponte = moto->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        app = Find::first<AppZevova>(Inactive::Include);
    }

    // A failed assertion leaves only this helper, not the test that called it.
    void Comprar() {
        KelsaEconomia::Carteira::Creditar(ModuloZevova::PrecoEmCentavos, "teste",
                                          KelsaEconomia::TipoDeLancamento::Gorjeta);
        std::string erro;
        ASSERT_TRUE(ModuloZevova::Comprar(ponte, erro)) << erro;
        frame();
    }
    void Abrir() {
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(app));
        run(0.3);
    }
    /// "Nome" anywhere in the app, or "Nome/Filho" for a child of it.
    template <class T = Transform> Ref<T> Peca(std::string_view caminho) const {
        // Without a slash, `barra` is npos and the first substr keeps the whole path.
        // "Restaurar/Texto" first finds "Restaurar" at any depth and then looks for "Texto" from
        // there. A missing piece gives null.
        const std::size_t barra = caminho.find('/');
        Ref<Transform> achado = app->transform()->findDeep(caminho.substr(0, barra));
        if (achado && barra != std::string_view::npos) achado = achado->find(caminho.substr(barra + 1));
        return achado ? achado->get<T>() : nullptr;
    }
    // The placeholder turns a missing label into a readable mismatch instead of a null access.
    std::string Texto(std::string_view caminho) const {
        const Ref<Label> achado = Peca<Label>(caminho);
        return achado ? std::string(achado->text()) : "(sem texto)";
    }
    void Tocar(std::string_view nome) {
        const Ref<Button> botao = Peca<Button>(nome);
        ASSERT_TRUE(botao) << nome;
        botao->click();
        frame();
    }
    // Only a missing row gets the placeholder; a row that exists must have a "Valor" child with a
    // label.
    std::string Valor(std::string_view passo) const {
        const Ref<Transform> achado = app->transform()->findDeep("Passo " + std::string(passo));
        return achado ? std::string(achado->find("Valor")->get<Label>()->text()) : "(sem passo)";
    }

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte;
    Ref<AppZevova> app;
};

// The icon shows only once the module is fitted, after the music app's, with a news mark that opening clears.
TEST_F(AppZevovaTest, TheAppAppearsWithTheModuleAndItsNewsMark) {
    ASSERT_TRUE(app);
    // A repeated install must not add a second app.
    AppZevova::Instalar();
    EXPECT_EQ(Find::all<AppZevova>(Inactive::Include).size(), 1u);
    EXPECT_FALSE(app->Disponivel());
    Comprar();
    EXPECT_TRUE(app->Disponivel());
    EXPECT_TRUE(app->TemAviso());
    Abrir();
    EXPECT_FALSE(app->TemAviso());
    EXPECT_EQ(Texto("Subtitulo"), "M250-X - " + text::upper(ModuloZevova::NomeDaMoto("Vevir")));
    // The purchase fits the street setting, whose map 2 has the power factor 1.05.
    EXPECT_EQ(Texto("Ladrilho MAPA/Valor"), "ESPORTIVO +5%");
    EXPECT_EQ(Texto("Ladrilho CORTE RPM/Valor"), AppZevova::Milhar(ModuloZevova::Config("Vevir")->RpmDoCorte));
}

// "SHOW" lights its card and raises the cut; a manual step lights none; restoring needs a second tap within 3 s.
TEST_F(AppZevovaTest, ReadySettingsStepsAndTheRestore) {
    Comprar();
    Abrir();
    const NumerosDaMoto n = ModuloZevova::Numeros(ponte);
    Tocar("Opcao SHOW");
    // The record is shared, so `c` shows the effect of each later tap without being fetched again.
    const std::shared_ptr<ConfigDoZevova> c = ModuloZevova::Config("Vevir");
    EXPECT_EQ(c->Preset, 2);
    // With a factory cut of 9000 and a ceiling of 10300 this is 9900; a ceiling of 9600 would hold
    // it at 9600.
    EXPECT_EQ(c->RpmDoCorte, std::min(n.Maximo, n.Fabrica + 900));
    EXPECT_EQ(ponte->get<KelsaBikeIntegration::CorteDeGiro>()->Limite(), c->RpmDoCorte);
    EXPECT_EQ(Peca<Label>("Opcao SHOW/Texto")->color(), Color::white()) << "the chosen card";

    app->MostrarAba(4);
    EXPECT_EQ(Valor("LIMITE"), "DESLIGADO");
    // The first step leaves "off" for 20 km/h and the next adds 5. On the way down, the step below
    // 20 is off again.
    Tocar("Passo LIMITE/Mais");
    EXPECT_EQ(Valor("LIMITE"), "20 km/h");
    EXPECT_EQ(c->Preset, -1) << "a manual change is custom";
    Tocar("Passo LIMITE/Mais");
    EXPECT_EQ(Valor("LIMITE"), "25 km/h");
    Tocar("Passo LIMITE/Menos");
    Tocar("Passo LIMITE/Menos");
    EXPECT_EQ(Valor("LIMITE"), "DESLIGADO");

    app->MostrarAba(0);
    Tocar("Restaurar");
    // The first tap only asks: the preset stays at -1, left there by the manual step.
    EXPECT_EQ(Texto("Restaurar/Texto"), "TOQUE DE NOVO PARA CONFIRMAR");
    EXPECT_EQ(c->Preset, -1);
    // Longer than the 3 s window, so the pending confirmation lapses and the next tap counts as a
    // first one.
    run(3.3);
    EXPECT_EQ(Texto("Restaurar/Texto"), "RESTAURAR PADRÃO");
    Tocar("Restaurar");
    Tocar("Restaurar");
    EXPECT_EQ(c->Preset, 1);
    EXPECT_EQ(Texto("Restaurar/Texto"), "RESTAURAR PADRÃO");

    // Taken out while open: the phone goes home and the icon leaves.
    ModuloZevova::Remover(ponte);
    frame();
    EXPECT_FALSE(app->Disponivel());
    EXPECT_FALSE(app->isActiveAndEnabled());
}

} // namespace
