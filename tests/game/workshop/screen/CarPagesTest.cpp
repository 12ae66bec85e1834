/*
 * Opens the workshop screen on a spawned car and works it as a player would: taps go to buttons
 * found by their label, and the results are read from the row texts, the notice, the footer and
 * `tuning->Config`. Screen and tests share that one `tuning`, so a tap shows in the config without
 * a save. Pages are changed by a tap or by `Ir`, followed by a frame before anything is looked up.
 * Looks travel through a real file in the temporary folder, with the test answering the file
 * picker in the player's place.
 */
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/car/CarTest.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "game/workshop/share/ArquivoDeCarro.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace {

using namespace KelsaVadarez;
using Pagina = PainelDaVadarez::Pagina;

/// The hatchback that the town's workshop sees most, tuned and ready, with the screen open on it.
class CarPagesTest : public CarTest {
protected:
    Ref<TuningDoCarro> tuning;
    Ref<PainelDaVadarez> painel;

    void SetUp() override {
        Window::setSize(2200, 1080);
        const Ref<SceneObject> olho = SceneObject::create("Camera de teste");
        olho->setTag(engine::Camera::kMainTag);
        olho->add<engine::Camera>();
        spawn("vizoduvo");
        tuning = car->object()->getOrAdd<TuningDoCarro>();
        // The screen opens only after the tuning reports ready. A fatal failure here skips the
        // test body, so no test runs on a half-prepared car.
        ASSERT_TRUE(runUntil([&] { return tuning->Pronto(); }, 2));
        const Ref<SceneObject> oficina = SceneObject::create("Vadarez de teste");
        oficina->add<CameraDaVadarez>();
        painel = oficina->add<PainelDaVadarez>();
        frame();
        painel->Abrir(nullptr, tuning, PortaMalas::De(car.get()));
        frame();
    }

    // Null when the current page has no such button, so the tests also use it to check that a
    // label is there or gone.
    Ref<Transform> botao(std::string_view texto) const {
        return painel->Conteudo()->transform()->findDeep("Botao " + std::string(texto));
    }
    // False for a missing button as well as for a disabled one; where the difference matters,
    // check `botao` too.
    bool habilitado(std::string_view texto) const {
        const Ref<Transform> achado = botao(texto);
        return achado && achado->get<Button>()->interactable();
    }
    // The button is looked up again for every tap, since a tap may rebuild the page or change the
    // label. It clicks without checking that the button is enabled, and a missing one ends only
    // this helper, not the calling test.
    void tocar(std::string_view texto, int vezes = 1) {
        for (int i = 0; i < vezes; i++) {
            const Ref<Transform> achado = botao(texto);
            ASSERT_TRUE(achado) << texto;
            achado->get<Button>()->click();
            frame();
        }
    }
    // A missing row gives "(sem linha)", so a comparison fails with a readable text instead of a
    // null access.
    std::string valor(std::string_view linha) const {
        const Ref<Transform> achado = botao(linha);
        const Ref<Transform> texto = achado ? achado->findDeep("Valor") : nullptr;
        return texto ? std::string(texto->get<Label>()->text()) : "(sem linha)";
    }
    /// The suspension raised, and the look sent out in its share file, whose path it returns.
    std::string exportarOCarroAlto() {
        // Leaves the start page open and the raised suspension unsaved, which the callers build
        // on.
        painel->Ir(Pagina::Suspensao);
        frame();
        tocar("Alto");
        painel->Ir(Pagina::Principal);
        frame();
        tocar("EXPORTAR");
        // The export may take several frames; its notice tells when the file can be looked for.
        EXPECT_TRUE(runUntil([&] { return painel->TextoDoAviso().starts_with("Salvo ("); }, 5))
            << painel->TextoDoAviso();
        const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(),
                                                ArquivoDeCarro::NomeDoArquivo(painel->NomeDoCarroAberto()));
        EXPECT_TRUE(Files::exists(caminho)) << caminho;
        return caminho;
    }
};

// The steps land on hundredths, stop at their bounds, and the start page reads what they set.
TEST_F(CarPagesTest, PassosEProntosChegamAoLimiteSemDerivar) {
    // The car's name stands outside the page's content, so it is reached by climbing two parents.
    const Ref<Transform> subtitulo = painel->Conteudo()->transform()->parent()->parent()->find("Carro");
    EXPECT_EQ(subtitulo->get<Label>()->text(), "Vizoduvo") << "the catalogue's name, not the object's";
    EXPECT_FALSE(habilitado("RESTAURAR TUDO")) << "a stock car has nothing to restore";
    tocar("TAMANHO DA RODA");
    // Each tap takes 0.02: seven lead from 1.0 to 0.86 and three more to 0.8. The comparison is
    // exact, so an error added up over the taps would fail it.
    tocar("-", 7);
    EXPECT_EQ(tuning->Config.Rodas.Diametro, 0.86f);
    tocar("-", 3);
    EXPECT_EQ(tuning->Config.Rodas.Diametro, 0.8f);
    // Both buttons are taken from the same parent, so the "+" checked is the one paired with this
    // "-".
    const Ref<Transform> passo = botao("-")->parent();
    // At its bound a step button would do nothing: it shows disabled, its other one still works.
    EXPECT_FALSE(passo->find("Botao -")->get<Button>()->interactable());
    EXPECT_TRUE(passo->find("Botao +")->get<Button>()->interactable());
    EXPECT_NE(std::string(passo->find("Valor")->get<Label>()->text()).find("(80%)"), std::string::npos);
    tocar("TAMANHO ORIGINAL");
    EXPECT_EQ(tuning->Config.Rodas.Diametro, 1.0f);

    painel->Ir(Pagina::Suspensao);
    frame();
    tocar("Alto");
    painel->Ir(Pagina::Principal);
    frame();
    EXPECT_EQ(valor("SUSPENSÃO"), "+6 cm");
    painel->Ir(Pagina::Cambagem);
    frame();
    // Seven taps of 0.5° give 3,5°; they reach only the first of the two values, and the other
    // stays at 0,0°.
    tocar("+", 7);
    painel->Ir(Pagina::Principal);
    frame();
    EXPECT_EQ(valor("CAMBAGEM"), "3,5° / 0,0°");

    tocar("RESTAURAR TUDO");
    EXPECT_TRUE(botao("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"));
    EXPECT_FALSE(tuning->Config.Original()) << "one tap only asks";
    tocar("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?");
    EXPECT_TRUE(tuning->Config.Original());
    EXPECT_EQ(painel->TextoDoAviso(), "O carro voltou ao original.");
}

// Boxes that would not fit the trunk are offered disabled; a test plays and removing the sound stops it.
TEST_F(CarPagesTest, OSomSoOfereceOQueCabeEORemoverParaOTeste) {
    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    ASSERT_TRUE(catalogo);
    painel->Ir(Pagina::Som);
    frame();
    EXPECT_FALSE(habilitado("TESTAR")) << "nothing to test yet";
    int recusadas = 0, oferecidas = 0;
    for (const CatalogoDaVadarez::Caixa& caixa : catalogo->Caixas) {
        // The label must match the screen's letter for letter: the name, five spaces and the
        // litres rounded, so 45.6 reads "46 L". A box that does not fit has a suffix after that.
        const std::string rotulo = caixa.Nome + "     " + std::to_string(int(std::round(caixa.Litros))) + " L";
        if (botao(rotulo + "  (não cabe)")) {
            EXPECT_FALSE(habilitado(rotulo + "  (não cabe)"));
            recusadas++;
        } else if (habilitado(rotulo)) {
            oferecidas++;
        }
    }
    EXPECT_GT(recusadas, 0) << "the hatchback's trunk takes no wall of speakers";
    ASSERT_GT(oferecidas, 0);

    const std::string primeira =
        catalogo->Caixas[0].Nome + "     " + std::to_string(int(std::round(catalogo->Caixas[0].Litros))) + " L";
    tocar(primeira);
    // The config holds the box's index in the catalogue, so 0 is the first box and not an empty
    // choice.
    EXPECT_EQ(tuning->Config.Som.Caixa, 0);
    tocar("TESTAR");
    EXPECT_TRUE(tuning->Config.Som.Ligado);
    ASSERT_TRUE(botao("PARAR O TESTE"));
    tocar("REMOVER O SOM");
    EXPECT_FALSE(tuning->Config.Som.TemAlgo());
    EXPECT_FALSE(tuning->Config.Som.Ligado);
    // The mounted sound may be gone after the removal; if it is still there, the player itself
    // must be off, not just the config.
    if (const Ref<MontagemDoSom> som = tuning->Som(); som && som->Som()) {
        EXPECT_FALSE(som->Som()->Ligado());
    }
    // Checked apart from the next line, which would also pass if the button had vanished.
    EXPECT_TRUE(botao("TESTAR"));
    EXPECT_FALSE(habilitado("TESTAR"));
}

// The car's look leaves in a file and comes back on the same car; the bike's kind of file is refused by its reader.
TEST_F(CarPagesTest, OArquivoDoCarroVaiEVolta) {
    const std::string caminho = exportarOCarroAlto();
    frame(30);
    // Back to stock first, so the height found after the import can only have come from the file.
    tocar("RESTAURAR TUDO");
    tocar("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?");
    ASSERT_TRUE(tuning->Config.Original());

    tocar("IMPORTAR");
    ASSERT_TRUE(FilePicker::answer(caminho));
    // Waits for the picker's prompt to go, whatever replaces it, so a refusal shows its own text
    // in the next check instead of a timeout.
    ASSERT_TRUE(runUntil([&] { return !painel->TextoDoAviso().starts_with("Escolha"); }, 5));
    EXPECT_EQ(painel->TextoDoAviso(), "Customização aplicada no carro. Toque em SALVAR para manter.");
    EXPECT_FLOAT_EQ(tuning->Config.Altura, 0.06f);

    const std::string moto = Files::join(ArquivosDoAparelho::PastaTemporaria(), "Moto customizada.nq2moto");
    ASSERT_TRUE(Files::writeBytes(moto, std::vector<std::uint8_t>{'N', 'Q', '2', 'M', 1, 0, 0, 0}));
    frame(30);
    tocar("IMPORTAR");
    ASSERT_TRUE(FilePicker::answer(moto));
    ASSERT_TRUE(runUntil([&] { return painel->TextoDoAviso().starts_with("Esse arquivo não serve: "); }, 5))
        << painel->TextoDoAviso();
    // Still the 6 cm of the first import: the refused file neither changed nor reset the car.
    EXPECT_FLOAT_EQ(tuning->Config.Altura, 0.06f) << "nothing changes";
}

// The car's file taken in again after a save changes nothing, and the note says so instead of asking for SALVAR.
TEST_F(CarPagesTest, OArquivoIgualAoSalvoNaoPedeSalvar) {
    const std::string caminho = exportarOCarroAlto();
    // The file was written before this save, but nothing changed in between, so both hold the same
    // look.
    painel->SalvarComAnuncio();
    ASSERT_TRUE(runUntil([&] { return !painel->Pendente(); }, 5));
    frame(30);

    tocar("IMPORTAR");
    ASSERT_TRUE(FilePicker::answer(caminho));
    ASSERT_TRUE(runUntil([&] { return !painel->TextoDoAviso().starts_with("Escolha"); }, 5));
    EXPECT_EQ(painel->TextoDoAviso(), "Customização aplicada: é igual à que está salva, nada para gravar.");
    // With nothing pending on the start page, the exit is the footer's one button.
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SAIR DA VADAREZ"}));
}

} // namespace
