/*
 * Drives the helmet tab through its own calls and compares what it shows with what
 * CatalogoDeCapacetes has stored for the rider and the partner. Ver and VerPintura change only the
 * view, while AoUsar writes the viewed helmet and paint for the current owner. The main button's
 * text tells those states apart, so the tests read it around each step. Every test opens the tab
 * with Abrir first, and notices are timed by running the game clock.
 */
#include "support/GameTest.h"

#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/Idioma.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <filesystem>

namespace KelsaMenu {
namespace {

using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::ModeloDeCapacete;
using KelsaPersonagem::PecasDoCapacete;
using KelsaPersonagem::PinturasDoCapacete;
using Dono = CatalogoDeCapacetes::Dono;
using Parte = CatalogoDeCapacetes::Parte;

class HelmetTabTest : public GameTest {
protected:
    HelmetTabTest() {
        const Ref<UiRect> aba = ui::node(ui::overlay("Tela"), "Aba Capacetes");
        m_Aba = SceneObject::create("Personagens")->add<AbaDeCapacetes>();
        m_Aba->Configurar(aba, nullptr);
    }
    /// A listed model other than the rider's, with more than one paint.
    static const ModeloDeCapacete& outro() {
        // More than one paint is required because the first test takes entry 1 of the list. The
        // rider's own model is skipped so that choosing this one always changes what is stored.
        for (const ModeloDeCapacete& modelo : CatalogoDeCapacetes::Carregar()->Capacetes)
            if (modelo.Molde && modelo.Id != CatalogoDeCapacetes::Escolhido()->Id &&
                PinturasDoCapacete::Lista(&modelo).size() > 1)
                return modelo;
        // Reached when no listed model meets all three conditions. A reference has no null to
        // return, and GoogleTest reports the exception as a failure of the running test.
        throw std::runtime_error("the catalogue has a single helmet");
    }
    // An owner without a helmet gives an empty string. The id is returned as a copy, so a value
    // taken before AoUsar can still be compared afterwards.
    static std::string modeloDe(Dono dono) {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::EscolhidoDe(dono);
        return modelo ? modelo->Id : "";
    }

    Ref<AbaDeCapacetes> m_Aba;
};

TEST_F(HelmetTabTest, NothingIsStoredUntilTheMainButtonAndItSaysWhatItDoes) {
    m_Aba->Abrir();
    const std::string piloto = modeloDe(Dono::Piloto);
    EXPECT_EQ(m_Aba->Vendo(), piloto);
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "EM USO");

    const ModeloDeCapacete& modelo = outro();
    const std::string pintura = PinturasDoCapacete::Lista(&modelo)[1];
    m_Aba->Ver(modelo.Id);
    m_Aba->VerPintura(pintura);
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "USAR CAPACETE");
    EXPECT_EQ(m_Aba->Previa()->Capacete()->Modelo().Id, modelo.Id);
    EXPECT_EQ(modeloDe(Dono::Piloto), piloto) << "looking stores nothing";

    m_Aba->AoUsar();
    EXPECT_EQ(modeloDe(Dono::Piloto), modelo.Id);
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), pintura);
    EXPECT_EQ(m_Aba->TextoDoAviso(), modelo.Nome + " SELECIONADO");
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "EM USO");

    // The helmet is now the stored one and only the paint differs, so the button offers to apply
    // instead of to use.
    m_Aba->VerPintura("");
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "APLICAR");
    // This second separates the two notices. After the next 2.3 seconds the first would be 3.3
    // seconds old but the second only 2.3; it is gone at 2.5, so a timer left over from the first
    // would have cleared it too early.
    run(1);
    m_Aba->AoUsar();
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), "");
    EXPECT_EQ(m_Aba->TextoDoAviso(), "APLICADO");
    run(2.3);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "APLICADO") << "a newer notice counts from its own start";
    run(0.2);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "");

    // A paint looked at and left behind is gone on return.
    m_Aba->VerPintura(pintura);
    // Going to another helmet and back drops the unsaved paint, and the view returns to the stored
    // one, which AoUsar last set to the empty id.
    m_Aba->Ver(piloto);
    m_Aba->Ver(modelo.Id);
    EXPECT_EQ(m_Aba->PinturaVista(), "");
}

TEST_F(HelmetTabTest, ThePartnerKeepsHisOwnHelmetAndStartsOnTheRiders) {
    // Clears the partner's choice first, so that the tab has to fall back on the rider's model.
    CatalogoDeCapacetes::Escolher(Dono::Parceiro, "");
    m_Aba->Abrir();
    m_Aba->EscolherDono(Dono::Parceiro);
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto));
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "USAR CAPACETE") << "the partner wears none yet";
    // The rider does wear this model, so a false here shows that EmUso answers for the selected
    // owner and not for either of them.
    EXPECT_FALSE(m_Aba->EmUso(m_Aba->Vendo()));

    const ModeloDeCapacete& modelo = outro();
    m_Aba->Ver(modelo.Id);
    m_Aba->AoUsar();
    EXPECT_EQ(modeloDe(Dono::Parceiro), modelo.Id);
    EXPECT_NE(modeloDe(Dono::Piloto), modelo.Id);
    m_Aba->EscolherDono(Dono::Piloto);
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto));
    m_Aba->Fechar();
    m_Aba->Abrir();
    EXPECT_EQ(m_Aba->DonoAtual(), Dono::Piloto) << "the owner is kept between openings";
}

TEST_F(HelmetTabTest, ThePaintStripAndThePartsFollowTheHelmetAndClosingLetsGo) {
    m_Aba->Abrir();
    const ModeloDeCapacete& modelo = outro();
    m_Aba->Ver(modelo.Id);
    const std::vector<std::string> pinturas = PinturasDoCapacete::Lista(&modelo);
    EXPECT_EQ(m_Aba->Pinturas(), pinturas);
    // The width grows by 120 for each paint on top of a fixed 474: two paints give 714.
    EXPECT_FLOAT_EQ(m_Aba->LarguraDasPinturas(), 474 + 120 * float(pinturas.size()));

    frame();
    const Ref<PecasDoCapacete> capacete = m_Aba->Previa()->Capacete();
    for (const Parte parte : {Parte::Viseira, Parte::Queixeira, Parte::Oculos}) {
        // A model need not have all three parts, and one it lacks has no open state to check.
        if (!capacete->Tem(parte)) continue;
        EXPECT_FALSE(capacete->Aberta(parte));
        m_Aba->AoTocarNaPeca(parte);
        // The part is given a second to open before its state is read.
        run(1);
        EXPECT_TRUE(capacete->Aberta(parte));
    }
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), "");

    m_Aba->Fechar();
    // The preview is looked for one frame after closing. The Ref held above must then read as
    // empty, since holding it does not keep the helmet alive.
    frame();
    EXPECT_FALSE(m_Aba->Aberta());
    EXPECT_TRUE(Find::all<PreviaDeCapacete>().empty());
    EXPECT_FALSE(capacete);
    m_Aba->Abrir();
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto)) << "it opens again on what is stored";
}

// A damaged picture was told that only PNG or JPG will do, one past the bytes a picture may take was told the pixel
// limit, and the same picture picked again became a second paint each time.
TEST_F(HelmetTabTest, APictureAsAPaintSaysWhatIsWrongWithItAndTheSameOneAgainIsThePaintHeHas) {
    m_Aba->Abrir();
    const std::string id = m_Aba->Vendo();
    const auto gravar = [](const std::string& nome, std::span<const uint8_t> bytes) {
        const std::string caminho = Files::cachePath(nome);
        EXPECT_TRUE(Files::writeBytes(caminho, bytes));
        return caminho;
    };
    const std::vector<uint8_t> png = *Image(64, 32, Color32(20, 160, 90, 255)).encodePng();
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte header chunk. The file
    // therefore still looks like a PNG with a valid size, and only the filler after it, up to 400
    // bytes, cannot be decoded.
    std::vector<uint8_t> estragada(png.begin(), png.begin() + 33);
    estragada.resize(400, 0x5a);
    const std::string grande = gravar("grande.png", {});
    // Growing an empty file on disk to one byte past the limit avoids building that many bytes in
    // memory.
    std::filesystem::resize_file(grande, KelsaVadarez::ImagensDaVadarez::k_BytesDoArquivo + 1);
    // AoImportar has to come before the answer, which replies to the picker it opened. Half a
    // second lets the import finish while its notice, which lasts over two seconds, is still up.
    const auto importar = [&](const std::string& caminho) {
        m_Aba->AoImportar();
        EXPECT_TRUE(FilePicker::answer(caminho)) << caminho;
        run(0.5);
        return m_Aba->TextoDoAviso();
    };
    struct Caso {
        std::string arquivo, aviso, english;
    };
    for (const Caso& caso :
         {Caso{gravar("estragada.png", estragada), "A IMAGEM ESTÁ ESTRAGADA.", "THE PICTURE IS DAMAGED."},
          Caso{grande, "ARQUIVO GRANDE DEMAIS: USE UMA IMAGEM DE ATÉ 256 MB.",
               "FILE TOO LARGE: USE A PICTURE OF UP TO 256 MB."}}) {
        EXPECT_EQ(importar(caso.arquivo), caso.aviso);
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
        EXPECT_EQ(KelsaIdioma::Idioma::T(m_Aba->TextoDoAviso()), caso.english);
        // The language is shared state, so it goes back to Portuguese before the next case runs.
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
    }
    const size_t antes = m_Aba->Pinturas().size();
    EXPECT_EQ(antes, PinturasDoCapacete::Lista(m_Aba->ModeloVisto()).size()) << "nothing was stored";

    EXPECT_EQ(importar(gravar("boa.png", png)), "PINTURA IMPORTADA: TOQUE EM APLICAR");
    const std::string nova = m_Aba->PinturaVista();
    EXPECT_EQ(m_Aba->Pinturas().size(), antes + 1);
    // Looks away from the new paint, so that finding it in view after the next import proves the
    // import selected it.
    m_Aba->VerPintura("");
    // Picked again, under another name: the paint he has is shown, and none is added.
    EXPECT_EQ(importar(gravar("de novo.png", png)), "ESSA PINTURA JÁ ESTÁ NA LISTA: TOQUE EM APLICAR");
    EXPECT_EQ(m_Aba->PinturaVista(), nova);
    EXPECT_EQ(m_Aba->Pinturas().size(), antes + 1);
    EXPECT_EQ(PinturasDoCapacete::Lista(m_Aba->ModeloVisto()).size(), antes + 1);
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Espanhol);
    EXPECT_EQ(KelsaIdioma::Idioma::T(m_Aba->TextoDoAviso()), "ESA PINTURA YA ESTÁ EN LA LISTA: TOCA APLICAR");
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
    // Once the paint is stored on the helmet, importing the same picture gives a third notice and
    // leaves nothing to apply.
    m_Aba->AoUsar();
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, id), nova);
    EXPECT_EQ(importar(gravar("outra vez.png", png)), "ESSA PINTURA JÁ ESTÁ NO CAPACETE");
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "EM USO");
}

} // namespace
} // namespace KelsaMenu
