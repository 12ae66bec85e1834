/*
 * Drives the wardrobe screen through its public calls, as the taps, file pickers and buttons
 * would, and checks the notices, the edited outfit and the files left on disk. Opening loads the
 * saved outfit as an edit; imports and piece choices change that edit, and leaving or saving
 * decides what stays. Taps are ignored for a short time after opening, so most tests wait before
 * acting. The chosen pieces, the feature switch and the language are shared state outside the
 * screen, and tests that change the switch or the language put them back.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/wardrobe/ArquivoDePersonagem.h"
#include "game/menu/showcase/PreviaDePersonagem.h"

namespace KelsaPersonagem {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The seed goes only into the red channel; two seeds give two different pictures, which the store
// then keeps as separate files.
Bytes Png(int largura, int altura, int semente = 9) {
    return *Image(largura, altura, Color32(semente, 120, 30)).encodePng();
}

class WardrobeScreen : public GameTest {
protected:
    // Returns while the tap lock is still running; use abrirEEsperar when the test is going to
    // tap.
    static Ref<TelaDoGuardaRoupa> abrir() {
        TelaDoGuardaRoupa::Abrir();
        frame();
        return TelaDoGuardaRoupa::Instancia();
    }
    /// Past the tap lock that follows opening.
    static Ref<TelaDoGuardaRoupa> abrirEEsperar() {
        const Ref<TelaDoGuardaRoupa> tela = abrir();
        // 0.4 s outlasts the 0.35 s lock.
        run(0.4);
        return tela;
    }
    // Calls that keep the default name overwrite the same file, so one image must be imported
    // before the next is made.
    static std::string imagem(const Bytes& bytes, std::string nome = "pintada.png") {
        const std::string caminho = Files::join(Files::dataFolder(), nome);
        EXPECT_TRUE(Files::writeBytes(caminho, bytes));
        return caminho;
    }
    static std::vector<std::string> texturasNaPasta() {
        std::vector<std::string> nomes;
        // The folder may not exist before anything is stored, and that counts as having no
        // pictures.
        if (!Files::folderExists(CustomizacaoDoPersonagem::Pasta())) return nomes;
        for (const std::string& arquivo : Files::list(CustomizacaoDoPersonagem::Pasta()))
            if (Files::nameOf(arquivo).starts_with("textura_")) nomes.push_back(Files::nameOf(arquivo));
        return nomes;
    }
    // A model counts as dressed when at least one material slot of its base renderer carries
    // overrides; a model without that renderer counts as undressed.
    static bool vestido(const Ref<SceneObject>& modelo) {
        const Ref<SkinnedMeshRenderer> corpo = TexturaDoPersonagem::RendererDoBase(modelo);
        if (!corpo) return false;
        for (int slot = 0; slot < int(corpo->materials().size()); ++slot)
            if (!corpo->overrides(slot).empty()) return true;
        return false;
    }
};

TEST_F(WardrobeScreen, TapsWaitForTheLockAndLeavingAChangeAsksTwice) {
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_FALSE(TelaDoGuardaRoupa::Instancia());
    EXPECT_EQ(TelaDoGuardaRoupa::UltimoAviso(), "");
    int fechou = 0;
    // Counts the closings, to show that a refused exit does not raise the event.
    TelaDoGuardaRoupa::Fechou.add(this, [&] { ++fechou; });

    const Ref<TelaDoGuardaRoupa> tela = abrir();
    ASSERT_TRUE(tela && TelaDoGuardaRoupa::Aberta());
    TelaDoGuardaRoupa::Abrir();
    EXPECT_EQ(TelaDoGuardaRoupa::Instancia(), tela) << "one screen, opened once";
    tela->Sair();
    EXPECT_TRUE(TelaDoGuardaRoupa::Aberta()) << "a tap inside 0.35 s does nothing";
    run(0.4);

    tela->VestirEmCima(PecaDeCima::Jaqueta);
    EXPECT_TRUE(tela->Mudou());
    // The choice takes effect at once, before any save, so leaving without saving has to put the
    // old piece back.
    EXPECT_EQ(PecasDeCima::Escolhida(), PecaDeCima::Jaqueta);
    tela->Sair();
    EXPECT_TRUE(TelaDoGuardaRoupa::Aberta());
    EXPECT_EQ(tela->TextoDoAviso(), "Você mudou a roupa e não salvou. Toque de novo em SAIR para descartar.");
    // The confirmation lasts 3 s. After 3.2 s the next tap counts as a first one and only warns;
    // the tap right after it leaves.
    run(3.2);
    tela->Sair();
    EXPECT_TRUE(TelaDoGuardaRoupa::Aberta()) << "after 3 s it warns again";
    tela->Sair();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_EQ(fechou, 1);
    EXPECT_EQ(PecasDeCima::Escolhida(), PecaDeCima::Camiseta) << "the piece goes back, never stored";

    // Unchanged, it leaves at once.
    abrirEEsperar()->Sair();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_EQ(fechou, 2);
}

TEST_F(WardrobeScreen, AnUnchangedSaveNeedsNoAdvertAndAChangedOneWaitsForIt) {
    // The dash shows whether the listener ran at all, since an empty notice is a possible value.
    std::string ouvido = "-";
    // The notice has to be read inside the event: by the time the call returns it is empty again,
    // as checked below.
    TelaDoGuardaRoupa::Fechou.add(this, [&] { ouvido = TelaDoGuardaRoupa::UltimoAviso(); });
    abrirEEsperar()->Salvar();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta()) << "written at once";
    EXPECT_EQ(ouvido, "ROUPA ORIGINAL DE VOLTA");
    EXPECT_EQ(TelaDoGuardaRoupa::UltimoAviso(), "");
    // The original outfit is stored as no file at all.
    EXPECT_FALSE(Files::exists(CustomizacaoDoPersonagem::Caminho()));

    CustomizacaoDoPersonagem antiga;
    std::string erro;
    // The picture goes into the store before the outfit is written, because the outfit refers to
    // it by the name the store returns.
    antiga.DefinirTextura("camiseta", *CustomizacaoDoPersonagem::GuardarTextura(Png(8, 8), erro));
    ASSERT_TRUE(CustomizacaoDoPersonagem::Gravar(&antiga, erro)) << erro;
    const Ref<TelaDoGuardaRoupa> tela = abrirEEsperar();
    // The screen opens with the saved outfit as its edit.
    EXPECT_EQ(tela->Editando().Textura("camiseta"), antiga.Textura("camiseta"));
    tela->IrPara(TelaDoGuardaRoupa::Aba::Arquivo);
    tela->Restaurar();
    ASSERT_TRUE(Find::byName("Restaurar"));
    EXPECT_EQ(Find::byName("Restaurar")->getInChildren<Label>()->text(), "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?")
        << "the first tap only asks";
    // Asking for confirmation must not touch the edit yet.
    EXPECT_FALSE(tela->Editando().Original());
    tela->Restaurar();
    EXPECT_EQ(tela->TextoDoAviso(), "Tudo original. Toque em SALVAR para manter.");
    EXPECT_TRUE(tela->Editando().Original());
    // The edit is now original while the saved outfit has a T-shirt picture, so this save is a
    // change.
    tela->Salvar();
    EXPECT_TRUE(tela->EsperandoAnuncio()) << "a changed outfit is paid for with an advert";
    EXPECT_TRUE(TelaDoGuardaRoupa::Aberta());
    // Saving the original outfit would have left no file, so the old one still being there shows
    // that nothing was written yet.
    EXPECT_TRUE(Files::exists(CustomizacaoDoPersonagem::Caminho())) << "nothing is stored before it";
}

TEST_F(WardrobeScreen, ImportedImagesOnlyTheirPieceAndUnsavedOnesGoOnLeaving) {
    const Ref<TelaDoGuardaRoupa> tela = abrirEEsperar();
    // The jacket's own picture is twice as wide as tall: one painted over it comes back in that shape.
    tela->ReceberImagem("jaqueta", imagem(Png(64, 32)), "");
    EXPECT_EQ(tela->TextoDoAviso(), "Textura aplicada. Toque em SALVAR para manter.");
    // Another name and seed, so this is a second picture and not the first one stored again.
    tela->ReceberImagem("tenis", imagem(Png(16, 16, 3), "outra.png"), "");
    EXPECT_EQ(tela->TextoDoAviso(), "Textura aplicada. Toque em SALVAR para manter.");
    EXPECT_FALSE(tela->Editando().Textura("jaqueta").empty());
    EXPECT_TRUE(tela->Editando().Textura("camiseta").empty());
    // Imported pictures go into the folder straight away, before any save; that is why leaving has
    // to clean them up.
    EXPECT_EQ(texturasNaPasta().size(), 2u);

    run(0.4);
    tela->IrPara(TelaDoGuardaRoupa::Aba::Texturas);
    // The button that restores a piece exists only while that piece has a picture of its own.
    EXPECT_TRUE(Find::byName("Original jaqueta"));
    EXPECT_FALSE(Find::byName("Original camiseta"));
    tela->TirarTextura("jaqueta");
    // No frame runs in between: the tab must be updated by the removal itself.
    EXPECT_FALSE(Find::byName("Original jaqueta"));

    // The file is named .png but starts like a GIF, so the refusal comes from the contents and not
    // from the extension.
    tela->ReceberImagem("camiseta", imagem(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "");
    EXPECT_EQ(tela->TextoDoAviso(), "Essa imagem não serve: a imagem precisa ser PNG ou JPG.");

    // An image of another shape than its piece's is still taken, with a warning that says which shape stretches.
    struct Caso {
        const char* peca;
        int largura, altura;
        std::string_view aviso;
    };
    // Trousers want a square and get 2:1; the T-shirt wants 512×256, which is 2:1, and gets a
    // square; the skin takes a 1:2 picture without a warning.
    for (const Caso& caso :
         {Caso{"calca", 64, 32, "A textura entrou, mas a imagem não é quadrada: a da peça é quadrada."},
          Caso{"camiseta", 32, 32, "A textura entrou, mas a imagem não tem o formato da peça: a da peça tem 512×256."},
          Caso{"pele", 32, 64, "Textura aplicada. Toque em SALVAR para manter."}}) {
        tela->ReceberImagem(caso.peca, imagem(Png(caso.largura, caso.altura, 40)), "");
        EXPECT_EQ(tela->TextoDoAviso(), caso.aviso) << caso.peca;
        EXPECT_FALSE(tela->Editando().Textura(caso.peca).empty()) << caso.peca;
    }

    run(0.4);
    // The first call only warns about the unsaved change and the second one leaves.
    tela->Sair();
    tela->Sair();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_TRUE(texturasNaPasta().empty()) << "what was imported and not saved is deleted";
}

TEST_F(WardrobeScreen, AnUnreadableSavedOutfitKeepsItsImagesWhenTheScreenCloses) {
    std::string erro;
    // Stored, but named by no outfit that can be read, so an ordinary clean-up would take it for
    // unused.
    const std::string guardada = *CustomizacaoDoPersonagem::GuardarTextura(Png(8, 8), erro);
    ASSERT_TRUE(Files::writeText(CustomizacaoDoPersonagem::Caminho(), "{ not json"));
    // Drops the outfit held in memory, so the screen has to read the broken file.
    CustomizacaoDoPersonagem::Zerar();

    abrirEEsperar()->Sair();
    EXPECT_FALSE(TelaDoGuardaRoupa::Aberta());
    EXPECT_TRUE(Files::exists(CustomizacaoDoPersonagem::Caminho()));
    // With the saved outfit unreadable there is no telling which pictures it uses, so closing must
    // delete none of them.
    EXPECT_EQ(texturasNaPasta(), std::vector<std::string>{guardada});
}

TEST_F(WardrobeScreen, AFileComesInAsTheEditAndABadOneSaysWhy) {
    CustomizacaoDoPersonagem enviada;
    std::string erro;
    enviada.DefinirTextura("bermuda", *CustomizacaoDoPersonagem::GuardarTextura(Png(8, 8, 77), erro));
    // The package carries the pictures along with the outfit, so it can be opened where those
    // pictures are not stored.
    std::optional<PacoteDePersonagem> pacote = ArquivoDePersonagem::Montar(&enviada);
    ASSERT_TRUE(pacote);
    const std::string caminho = Files::join(Files::dataFolder(), "de um amigo.nq2personagem");
    ASSERT_TRUE(ArquivoDePersonagem::Gravar(*pacote, caminho, erro)) << erro;
    // With no outfit to protect, every stored picture goes. The import below can then get the
    // shorts picture only from the file.
    CustomizacaoDoPersonagem::ApagarImagensSemUso(nullptr);

    const Ref<TelaDoGuardaRoupa> tela = abrirEEsperar();
    tela->ReceberArquivo(imagem(Bytes(10, 'x'), "curto.nq2personagem"), "");
    EXPECT_EQ(tela->TextoDoAviso(), "Esse arquivo não serve: não é um arquivo de personagem.");
    // No path together with a message is how a failed file choice arrives; the message is shown
    // after the notice's own words.
    tela->ReceberArquivo(std::nullopt, "sem permissão");
    EXPECT_EQ(tela->TextoDoAviso(), "Não deu para abrir o arquivo: sem permissão");
    tela->ReceberArquivo(caminho, "");
    EXPECT_EQ(tela->TextoDoAviso(), "Roupa importada. Toque em SALVAR para vestir.");
    // The names match because the same picture gets the same name when it is stored again.
    EXPECT_EQ(tela->Editando().Textura("bermuda"), enviada.Textura("bermuda"));
    EXPECT_EQ(PecasDeBaixo::Escolhida(), PecaDeBaixo::Calca) << "an import leaves the pieces alone";

    // A file whose pictures cannot be stored keeps what is on the screen.
    PacoteDePersonagem estragado = *pacote;
    Bytes curta = Png(8, 8);
    // A PNG's signature and header chunk take 33 bytes, so at 40 the file still looks like a PNG
    // and gives its size, but its pixels are cut off.
    curta.resize(40);
    estragado.Imagens.Por("imp:textura_bermuda", curta);
    const std::string ruim = Files::join(Files::dataFolder(), "estragado.nq2personagem");
    ASSERT_TRUE(ArquivoDePersonagem::Gravar(estragado, ruim, erro)) << erro;
    tela->ReceberArquivo(ruim, "");
    EXPECT_EQ(tela->TextoDoAviso(), "Esse arquivo não entrou: a imagem não abriu.");
    // The refused file must leave the earlier import in the edit.
    EXPECT_EQ(tela->Editando().Textura("bermuda"), enviada.Textura("bermuda"));
    // Told whole in the player's language, as is a picture of another kind.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    // The notice is kept in Portuguese and translated afterwards, so the translation has to handle
    // a sentence put together from a fixed start and a varying reason.
    EXPECT_EQ(KelsaIdioma::Idioma::T(tela->TextoDoAviso()), "That file did not go in: the picture would not open.");
    EXPECT_EQ(KelsaIdioma::Idioma::T("Esse arquivo não entrou: a imagem precisa ser PNG ou JPG."),
              "That file did not go in: the picture must be a PNG or a JPG.");
    // The language is shared, and the notices checked below are expected in Portuguese.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);

    // One texture that opens and one that does not, the reader's or the store's: the piece whose texture stayed out
    // keeps the one on the screen, and the note says it.
    for (const Bytes& quebrada : {curta, Bytes(40, 'x')}) {
        PacoteDePersonagem meio = *pacote;
        meio.Dados.DefinirTextura("camiseta", *CustomizacaoDoPersonagem::GuardarTextura(Png(8, 8, 12), erro));
        // The outfit names the texture and the package carries its bytes under a key made from the
        // piece, so both have to be set.
        meio.Imagens.Por("imp:textura_camiseta", Png(8, 8, 12));
        meio.Imagens.Por("imp:textura_bermuda", quebrada);
        const std::string metade = Files::join(Files::dataFolder(), "metade.nq2personagem");
        ASSERT_TRUE(ArquivoDePersonagem::Gravar(meio, metade, erro)) << erro;
        tela->ReceberArquivo(metade, "");
        EXPECT_EQ(tela->TextoDoAviso(),
                  "Roupa importada sem 1 textura, que não abriu: a peça ficou com a sua. Toque em SALVAR para vestir.");
        // The shorts keep the picture of the earlier import, while the T-shirt takes the new one.
        EXPECT_EQ(tela->Editando().Textura("bermuda"), enviada.Textura("bermuda"));
        EXPECT_FALSE(tela->Editando().Textura("camiseta").empty());
    }
}

TEST_F(WardrobeScreen, TheShowcaseWearsTheSavedOutfitOnlyWhileTheWardrobeIsOnAndClosed) {
    CustomizacaoDoPersonagem salva;
    std::string erro;
    salva.DefinirTextura("camiseta", *CustomizacaoDoPersonagem::GuardarTextura(Png(8, 8, 5), erro));
    ASSERT_TRUE(CustomizacaoDoPersonagem::Gravar(&salva, erro)) << erro;

    const Ref<RawPicture> alvo = ui::node(ui::overlay("Tela"), "Imagem")->add<RawPicture>();
    alvo->uiRect()->stretch();
    const Ref<KelsaMenu::PreviaDePersonagem> previa = KelsaMenu::PreviaDePersonagem::Criar(alvo, Color::white());
    // Loads the base again on each call, so the outfit is decided anew under the conditions of
    // that moment.
    const auto mostrar = [&] { previa->Mostrar(Resources::loadTemplate("Personagens/base"), nullptr); };
    mostrar();
    EXPECT_TRUE(vestido(previa->Modelo()));

    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = false;
    mostrar();
    // The component that dresses the pieces is still there; only the saved pictures are left off.
    EXPECT_TRUE(previa->Modelo()->get<VestirAsPecas>());
    EXPECT_FALSE(vestido(previa->Modelo())) << "without the wardrobe the saved outfit is not worn";
    *KelsaBoot::ProximaAtualizacao::GuardaRoupa = true;

    // There is no need to wait out the tap lock: the screen being open is enough to hold back the
    // saved outfit.
    abrir();
    mostrar();
    EXPECT_TRUE(previa->Modelo()->get<VestirAsPecas>());
    EXPECT_FALSE(vestido(previa->Modelo())) << "the open wardrobe dresses its own showcase";
}

} // namespace
} // namespace KelsaPersonagem
