/*
 * Exercises the panel that tunes the first-person camera of each bike, opened from its phone app.
 * Changes travel from the panel, or straight from the test, into the record kept under the bike's
 * key, and the panel's cells are read back as text. The panel also touches state outside itself:
 * it turns first person on and gives back the earlier view, claims the top strip's place on
 * screen, and makes phone notices move aside. The tests therefore check those again after it is
 * hidden.
 */
#include "game/bike/tuning/TuningYard.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/bike/tuning/PainelDaCameraDaMoto.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/first_person/CameraPorMoto.h"
#include "game/jobs/services/Avisos.h"
#include "game/phone/Celular.h"

namespace {

using namespace KelsaCelular;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaPersonagem::CameraPorMoto;
using KelsaPersonagem::PrimeiraPessoa;
using Painel = PainelDaCameraDaMoto;

class CameraPanelTest : public TuningYard {
protected:
    CameraPanelTest() { painel = Painel::Instancia(); }

    void openTheApp() { TuningYard::openTheApp<AppCameraDaMoto>(); }

    // Cells are found by the label text at that index, so `item` must lie in 0 to k_Itens - 1. The
    // tests below tie 0 to `campo`, 1 to `frente`, 2 to `lado` and 4 to `arfagem`.
    std::string value(int item) const {
        const std::string celula = std::string("Ajuste ") + Painel::k_Rotulos[size_t(item)];
        return painel->transform()->findDeep(celula)->find("Valor")->get<Label>()->text();
    }
    // Looks at the whole chain of parents, so a piece under a hidden parent counts as hidden, and
    // so does a name that is not found.
    bool shows(std::string_view name) const {
        const Ref<Transform> t = painel->transform()->findDeep(name);
        return t && t->object()->activeInHierarchy();
    }

    Ref<Painel> painel;
};

TEST_F(CameraPanelTest, OnFootItAsksForABikeAndFillsOnceHeRidesOne) {
    ASSERT_TRUE(painel);
    AppCameraDaMoto::Instalar();
    EXPECT_EQ(Find::all<Painel>().size(), 1u);
    EXPECT_EQ(Find::all<AppCameraDaMoto>(Inactive::Include).size(), 1u);

    // -1 stands for no strip on screen.
    EXPECT_EQ(FaixaDoTopo::OrdemNaTela(), -1);
    openTheApp();
    EXPECT_FALSE(Celular::Instancia()->Ligado()) << "the phone is put away";
    EXPECT_TRUE(painel->Visivel());
    EXPECT_EQ(FaixaDoTopo::OrdemNaTela(), Painel::k_Ordem) << "a card over the minimap goes over the strip";
    EXPECT_TRUE(shows("Aviso"));
    EXPECT_FALSE(shows("Grade"));
    EXPECT_FALSE(painel->transform()->findDeep("Padrao")->get<Button>()->interactable());

    getOn();
    run(0.3);
    EXPECT_TRUE(PrimeiraPessoa::Ligada());
    EXPECT_EQ(painel->Chave(), "Vevir");
    EXPECT_TRUE(shows("Grade"));
    EXPECT_FALSE(shows("Aviso"));
    const std::vector<std::string> padrao{"78°", "0 cm", "CENTRO", "0 cm", "0°"};
    for (int item = 0; item < Painel::k_Itens; ++item) EXPECT_EQ(value(item), padrao[size_t(item)]) << item;

    // Covered by the phone, and back with fresh values.
    Celular::Instancia()->Abrir();
    frame(2);
    EXPECT_FALSE(shows("Painel"));
    EXPECT_EQ(FaixaDoTopo::OrdemNaTela(), -1) << "nothing goes over the phone for a strip it covers";
    // Changed behind the panel while the phone covers it, so the 90° read afterwards proves that
    // the panel reads the record again on its return.
    CameraPorMoto::Mudar("Vevir", {.campo = 90});
    Celular::Instancia()->Fechar();
    run(0.5);
    EXPECT_TRUE(shows("Painel"));
    EXPECT_EQ(value(0), "90°");

    painel->Esconder();
    EXPECT_EQ(FaixaDoTopo::OrdemNaTela(), -1);
    // First person was off before the panel opened, so hiding it must turn it off; the next test
    // covers the opposite case.
    EXPECT_FALSE(PrimeiraPessoa::Ligada()) << "the panel gives back the view it found";
    EXPECT_FALSE(shows("Painel"));
    EXPECT_FALSE(Settings::getString("KelsaCameraMoto.v1.Vevir").empty()) << "closing stores the records";
}

TEST_F(CameraPanelTest, ValuesSnapToTheirStepsStayInRangeAndReadAsThePlayerSeesThem) {
    getOn();
    PrimeiraPessoa::Alternar(); // already on: the panel must leave it on
    openTheApp();
    run(0.3);
    ASSERT_EQ(painel->Chave(), "Vevir");

    // 25 and -0.25 are the ends of their ranges: the step outward that follows each of them must
    // change nothing.
    painel->MudarItem(4, 25);
    painel->Passo(4, 1);
    painel->MudarItem(1, -0.25f);
    painel->Passo(1, -1);
    painel->Passo(0, 1); // from the default view
    // 0.125 lies between two steps and is stored as 0.12.
    painel->MudarItem(2, 0.125f);
    const auto ajuste = CameraPorMoto::De("Vevir");
    EXPECT_FLOAT_EQ(ajuste.arfagem, 25);
    EXPECT_FLOAT_EQ(ajuste.frente, -0.25f);
    EXPECT_FLOAT_EQ(ajuste.campo, 79);
    EXPECT_FLOAT_EQ(ajuste.lado, 0.12f);
    // The sign becomes a side: positive reads DIR, negative ESQ, and zero CENTRO.
    EXPECT_EQ(value(2), "DIR 12 cm");
    EXPECT_EQ(value(4), "+25°");
    EXPECT_EQ(value(1), "-25 cm");

    // Goes through the slider itself, so its link to the panel is covered as well as the direct
    // calls.
    painel->transform()->findDeep("Ajuste ESQUERDA / DIREITA")->find("Deslizante")->get<Slider>()->setValue(-0.3f);
    EXPECT_EQ(value(2), "ESQ 30 cm");

    painel->Restaurar();
    EXPECT_TRUE(CameraPorMoto::De("Vevir").Padrao());
    // Restoring erases the stored record instead of writing the default values into it.
    EXPECT_FALSE(Settings::has("KelsaCameraMoto.v1.Vevir"));
    EXPECT_EQ(value(0), "78°");

    painel->Esconder();
    EXPECT_TRUE(PrimeiraPessoa::Ligada()) << "he had it on before";
}

TEST_F(CameraPanelTest, APhoneNoticeComesBelowTheStripAndBackToItsPlaceAfter) {
    AppCameraDaMoto::Instalar();
    const Ref<UiRect> aviso = Celular::Instancia()->m_Aviso->get<UiRect>();
    // The notice's own height, taken before the panel can move it, to compare with at the end.
    const float seu = aviso->position().y;
    openTheApp();
    ASSERT_TRUE(painel->Visivel());
    KelsaTrabalhos::Avisos::Publicar("Você está online.");
    run(0.5);
    ASSERT_TRUE(aviso->object()->activeInHierarchy());
    // Compared as screen rectangles, after half a second for the notice to come in.
    const Rect faixa = painel->transform()->find("Painel")->get<UiRect>()->screenRect();
    EXPECT_FALSE(aviso->screenRect().overlaps(faixa)) << "the strip would cover the notice's words";

    painel->Esconder();
    // The second notice comes with the strip gone, and its height is read after 3.5 s.
    KelsaTrabalhos::Avisos::Publicar("Você está offline.");
    run(3.5);
    EXPECT_EQ(aviso->position().y, seu);
}

} // namespace
