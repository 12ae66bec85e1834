/*
 * Follows an outfit record from JSON text through cleaning, picture import, saving and reloading
 * to the material overrides that draw it. Pictures are files in Roupa::Pasta() and the record
 * holds only their names, so much of the checking is about keeping the two in step. Salva gives
 * the current record or null for the original look, and restartGame makes the next call depend on
 * what is on disk. Drawing goes through TexturaDoPersonagem, which lays the pictures over shared
 * materials per renderer slot.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

using namespace KelsaPersonagem;
using Roupa = CustomizacaoDoPersonagem;

// A flat colour is enough, because the import checks look at format and size, not at what the
// picture shows.
std::vector<uint8_t> Png(int largura, int altura, Color32 cor = Color32(200, 40, 40, 255)) {
    return *Image(largura, altura, cor).encodePng();
}

// Builds a name from "textura_", sixteen copies of one digit and an extension. Lower-case hex
// digits make it valid; Nome('E') and Nome('F') are used where a refused name is wanted.
std::string Nome(char digito, std::string_view extensao = ".png") {
    return "textura_" + std::string(16, digito) + std::string(extensao);
}

// Puts a file into the folder directly, past GuardarTextura, so that a test can choose its name
// and contents. The ASSERT ends only this helper, not the test that called it.
void Escrever(const std::string& nome, std::span<const uint8_t> bytes) {
    (void)Files::createFolder(Roupa::Pasta());
    ASSERT_TRUE(Files::writeBytes(Files::join(Roupa::Pasta(), nome), bytes));
}

class CustomizacaoDoPersonagemTest : public GameTest {};

// DeJson takes a record as it stands, and the invalid parts go only when Limpar is called, which
// is why values are checked both before and after it.
TEST_F(CustomizacaoDoPersonagemTest, CleaningKeepsOneValidPictureAPieceAndEmptiesTheRest) {
    // Written before the moulds: the pictures go.
    std::optional<Roupa> antiga =
        Roupa::DeJson(R"({"Versao":1,"Texturas":[{"Peca":"camiseta","Arquivo":")" + Nome('a') + R"("}]})");
    ASSERT_TRUE(antiga);
    // A record without the Moldes field reads as 0. Limpar treats that as older than 2, drops the
    // pictures, valid names included, and sets the field to 2.
    EXPECT_EQ(antiga->Moldes, 0);
    antiga->Limpar();
    EXPECT_EQ(antiga->Moldes, 2);
    EXPECT_TRUE(antiga->Texturas->empty());

    // Mixes valid and invalid entries: camiseta comes twice with good names, tenis once, asa is no
    // known piece, the name for calca is too short and the one for pele is upper case. Two of the
    // six survive.
    std::optional<Roupa> c = Roupa::DeJson(
        R"({"Moldes":2,"Personagem":"drake","Cores":["FF0000"],"Pintura":"imp:x","Estampas":[{"Imagem":"a"}],)"
        R"("Texturas":[{"Peca":"camiseta","Arquivo":")" +
        Nome('a') + R"("},{"Peca":"tenis","Arquivo":")" + Nome('b') + R"("},{"Peca":"camiseta","Arquivo":")" +
        Nome('c', ".jpg") + R"("},{"Peca":"asa","Arquivo":")" + Nome('d') +
        R"("},{"Peca":"calca","Arquivo":"textura_abc.png"},{"Peca":"pele","Arquivo":")" + Nome('E') + R"("}]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Textura("asa"), Nome('d')) << "read as it was";
    c->Limpar();
    EXPECT_EQ(c->Personagem, "base");
    EXPECT_EQ(c->Pintura, "");
    // The list arrives with one colour and leaves with six empty ones, so later code can count on
    // its length.
    EXPECT_EQ(*c->Cores, std::vector<std::string>(6));
    EXPECT_TRUE(c->Estampas->empty());
    ASSERT_EQ(c->Texturas->size(), 2u) << "unknown pieces, short and upper-case names are dropped";
    EXPECT_EQ((*c->Texturas)[0].Peca, "camiseta");
    EXPECT_EQ((*c->Texturas)[0].Arquivo, Nome('c', ".jpg")) << "the later valid entry wins";
    EXPECT_EQ((*c->Texturas)[1].Peca, "tenis");

    // A default record already owns its lists, so they can be written into straight away.
    Roupa soCor;
    (*soCor.Cores)[0] = "00FF00";
    soCor.Pintura = "imp:y";
    soCor.Estampas->push_back({});
    EXPECT_FALSE(soCor.Original());
    soCor.Limpar();
    EXPECT_TRUE(soCor.Original()) << "only pictures survive cleaning";

    // The accepted form is "textura_", sixteen lower-case hex digits, then .png or .jpg. The
    // fourth name has only fifteen digits.
    for (const auto& [nome, valido] :
         std::vector<std::pair<std::string, bool>>{{Nome('0'), true},
                                                   {Nome('f', ".jpg"), true},
                                                   {Nome('F'), false},
                                                   {"textura_0123456789abcde.png", false},
                                                   {Nome('a', ".gif"), false},
                                                   {"pintura_" + std::string(16, 'a') + ".png", false}})
        EXPECT_EQ(Roupa::NomeDeTexturaValido(nome), valido) << nome;

    Roupa d;
    d.DefinirTextura("tenis", Nome('1'));
    d.DefinirTextura("mochila", Nome('2'));
    d.DefinirTextura("pele", Nome('3'));
    // The order of the calls was tenis, mochila, pele, yet pele comes first: an entry goes to its
    // piece's place in the table, not to the end.
    EXPECT_EQ((*d.Texturas)[0].Peca, "pele") << "kept in table order";
    // An empty name removes the piece, and an unknown piece is ignored: three entries less
    // mochila, with asa refused, leave two.
    d.DefinirTextura("mochila", "");
    d.DefinirTextura("asa", Nome('4'));
    EXPECT_EQ(d.Texturas->size(), 2u);
    EXPECT_EQ(d.Textura("mochila"), "");

    Color cor;
    (*d.Cores)[2] = "FF0000";
    EXPECT_TRUE(d.Cor(2, cor));
    EXPECT_EQ(cor, Color(1, 0, 0, 1));
    // Valid indices run from 0 to 5. Outside them the call returns false and also resets the
    // output to white, so the red from the call above does not linger.
    EXPECT_FALSE(d.Cor(6, cor));
    EXPECT_FALSE(d.Cor(-1, cor));
    EXPECT_EQ(cor, Color::white());
}

TEST_F(CustomizacaoDoPersonagemTest, PrintsAreNormalisedIntoTheirRanges) {
    // Each row holds raw values, then expected ones. The turn wraps into -180 up to but not
    // including 180: 190 - 360 = -170, and 540 - 720 = -180. Size is held between 0.05 and 1.2,
    // and U between -0.25 and 1.25.
    const struct {
        float giro, tamanho, u;
        float giroFeito, tamanhoFeito, uFeito;
    } casos[] = {{190, 3, 2, -170, 1.2f, 1.25f},
                 {540, 0.01f, -1, -180, 0.05f, -0.25f},
                 {-190, NAN, NAN, 170, 0.45f, 0.5f},
                 {INFINITY, 0.3f, 0.7f, 0, 0.3f, 0.7f}};
    for (const auto& caso : casos) {
        EstampaNoCorpo e{.Giro = caso.giro};
        e.Tamanho = caso.tamanho;
        e.U = caso.u;
        // NaN and infinity need replacements of their own, since comparisons with NaN are false
        // and an infinite turn cannot be wrapped: size becomes 0.45, U 0.5 and the turn 0.
        e.Ajeitar();
        EXPECT_FLOAT_EQ(e.Giro, caso.giroFeito) << caso.giro;
        EXPECT_FLOAT_EQ(e.Tamanho, caso.tamanhoFeito) << caso.tamanho;
        EXPECT_FLOAT_EQ(e.U, caso.uFeito) << caso.u;
    }
    // The picture name is the same in both, so the island name alone decides.
    EXPECT_FALSE((EstampaNoCorpo{.Imagem = "a", .Ilha = "asa"}.Valida()));
    EXPECT_TRUE((EstampaNoCorpo{.Imagem = "a", .Ilha = "tenis_D_dentro"}.Valida()));
}

// The refusals run first because the check that nothing was written can only be made before the
// first successful import.
TEST_F(CustomizacaoDoPersonagemTest, ImportedPicturesAreCheckedReducedAndStoredWhole) {
    std::string erro;
    // Fifteen bytes count as an empty picture whatever they hold, while the 18-byte GIF below gets
    // past that check and is refused for its format.
    EXPECT_FALSE(Roupa::GuardarTextura(std::vector<uint8_t>(15, 0x89), erro));
    EXPECT_EQ(erro, "imagem vazia");
    const std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(Roupa::GuardarTextura(gif, erro));
    EXPECT_EQ(erro, "a imagem precisa ser PNG ou JPG");

    // A PNG that is cut short is refused before anything is written.
    std::vector<uint8_t> partida = Png(64, 64);
    // Half a file still begins with the PNG signature, so it passes the format check and fails
    // only when it is decoded.
    partida.resize(partida.size() / 2);
    EXPECT_FALSE(Roupa::GuardarTextura(partida, erro));
    EXPECT_EQ(erro, "a imagem não abriu");
    // Holds when the folder does not exist as well as when it exists and is empty.
    EXPECT_FALSE(Files::folderExists(Roupa::Pasta()) && !Files::list(Roupa::Pasta()).empty());

    // The longer side is brought down to 2048 and the proportions stay: 4096 x 1024 is halved to
    // 2048 x 512.
    const std::optional<std::string> larga = Roupa::GuardarTextura(Png(4096, 1024), erro);
    ASSERT_TRUE(larga) << erro;
    ASSERT_TRUE(Roupa::CaminhoDaTextura(*larga));
    const Result<Image> lida = Image::load(*Roupa::CaminhoDaTextura(*larga));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->width(), 2048);
    EXPECT_EQ(lida->height(), 512);

    const Result<std::vector<uint8_t>> jpeg = Image(3000, 3000, Color32(20, 90, 200, 255)).encodeJpeg();
    ASSERT_TRUE(jpeg);
    const std::optional<std::string> quadrada = Roupa::GuardarTextura(*jpeg, erro);
    // A reduced JPEG stays a JPEG, and the extension of the stored name follows the format.
    ASSERT_TRUE(quadrada && quadrada->ends_with(".jpg")) << erro;
    const Result<Image> jpegLido = Image::load(*Roupa::CaminhoDaTextura(*quadrada));
    ASSERT_TRUE(jpegLido);
    EXPECT_EQ(jpegLido->width(), 2048);
    EXPECT_EQ(jpegLido->height(), 2048);

    // Exactly at the limit of 2048, so there is nothing to reduce and the bytes must be stored
    // without encoding them again.
    const std::vector<uint8_t> estreita = Png(2048, 100);
    const std::optional<std::string> primeira = Roupa::GuardarTextura(estreita, erro);
    ASSERT_TRUE(primeira);
    EXPECT_EQ(*Files::readBytes(*Roupa::CaminhoDaTextura(*primeira)), estreita) << "stored as it came";
    // Importing the same bytes again gives the same name, so repeated imports do not pile up
    // files.
    EXPECT_EQ(Roupa::GuardarTextura(estreita, erro), primeira) << "one file for one picture";
    for (const std::string& caminho : Files::list(Roupa::Pasta()))
        EXPECT_FALSE(caminho.ends_with(".tmp")) << "written through a temporary file, renamed over the target";
}

TEST_F(CustomizacaoDoPersonagemTest, TheSavedOutfitIsWrittenReadBackAndCleanedOnce) {
    EXPECT_EQ(Roupa::Salva(), nullptr);
    std::string erro;
    const std::optional<std::string> imagem = Roupa::GuardarTextura(Png(64, 64), erro);
    // Another size makes another picture, so this one gets a file of its own, which no record will
    // name.
    const std::optional<std::string> solta = Roupa::GuardarTextura(Png(32, 32), erro);
    Escrever("pintura_velha.png", Png(8, 8));
    Roupa c;
    c.DefinirTextura("jaqueta", *imagem);
    // Saving also tidies the folder: files the record does not name are removed, here solta and
    // pintura_velha.png, while the jacket's picture stays.
    ASSERT_TRUE(Roupa::Gravar(&c, erro)) << erro;
    EXPECT_EQ(Roupa::Salva()->Textura("jaqueta"), *imagem);
    // The test never set Data on the record, so saving has to fill it in.
    EXPECT_FALSE(Roupa::Salva()->Data.empty());
    EXPECT_FALSE(Files::exists(*Roupa::CaminhoDaTextura(*solta))) << "a picture no record names is let go";
    EXPECT_FALSE(Files::exists(Files::join(Roupa::Pasta(), "pintura_velha.png")));
    EXPECT_TRUE(Files::exists(*Roupa::CaminhoDaTextura(*imagem)));
    ASSERT_TRUE(Roupa::Gravar(&c, erro)) << "written again over the old file";
    // The text starts with the UTF-8 byte order mark, directly followed by the JSON.
    EXPECT_TRUE(Files::readText(Roupa::Caminho())->starts_with("\xEF\xBB\xBF{"));
    EXPECT_FALSE(Files::exists(Roupa::Caminho() + ".tmp")) << "renamed over the target";
    // Kept for comparison after the restart: the signature must depend on the record's content,
    // not on which object holds it.
    const uint32_t assinatura = Roupa::Assinatura(Roupa::Salva());
    EXPECT_NE(assinatura, 0u);

    restartGame();
    ASSERT_TRUE(Roupa::Salva());
    EXPECT_EQ(Roupa::Salva()->Textura("jaqueta"), *imagem);
    EXPECT_EQ(Roupa::Assinatura(Roupa::Salva()), assinatura);

    // A file with nothing but colours is original once cleaned: reading it deletes it.
    ASSERT_TRUE(Files::writeText(Roupa::Caminho(), "\xEF\xBB\xBF{\"Moldes\":2,\"Cores\":[\"FF0000\"]}"));
    restartGame();
    EXPECT_EQ(Roupa::Salva(), nullptr);
    EXPECT_FALSE(Files::exists(Roupa::Caminho()));

    ASSERT_TRUE(Roupa::Gravar(&c, erro));
    // Saving null deletes the record's file, and with no record left to name it, the picture goes
    // too.
    ASSERT_TRUE(Roupa::Gravar(nullptr, erro));
    EXPECT_FALSE(Files::exists(Roupa::Caminho())) << "back to the original look, the file goes";
    EXPECT_FALSE(Files::exists(*Roupa::CaminhoDaTextura(*imagem)));
}

// A damaged file must not be treated like an empty one: Salva gives null for both, but here
// nothing may be deleted, or the pictures would be lost along with a record that might still be
// recovered.
TEST_F(CustomizacaoDoPersonagemTest, AnUnreadableFileGivesTheOriginalOutfitAndKeepsFileAndPictures) {
    const std::string imagem = Nome('7');
    Escrever(imagem, Png(16, 16));
    // The JSON breaks off inside a key, as after an interrupted write.
    ASSERT_TRUE(Files::writeText(Roupa::Caminho(), "{\"Texturas\":[{\"Peca\":\"jaqueta\",\"Arq"));
    EXPECT_EQ(Roupa::Salva(), nullptr);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Roupa] nao li a customizacao do personagem"), 1);
    // Null alone could also mean that nothing was ever saved; this flag tells the two apart.
    EXPECT_TRUE(Roupa::LeituraFalhou());
    EXPECT_TRUE(Files::exists(Roupa::Caminho()));
    EXPECT_TRUE(Files::exists(Files::join(Roupa::Pasta(), imagem)));
}

/// A picture of the saved outfit that is gone, or no plain file, or does not open, costs the outfit nothing else: the
/// record keeps it (it may come back) and the rest of its pictures, the piece is drawn without it, a line says so,
/// and the player is told the first time.
TEST_F(CustomizacaoDoPersonagemTest, APictureThatIsGoneIsDrawnWithoutAndTheOutfitKept) {
    using KelsaUI::AvisoDeGravacao;
    const std::string perdida = Nome('1'), fica = Nome('2');
    const std::string caminho = Files::join(Roupa::Pasta(), perdida);
    // Each case spoils the jacket's picture in one way and gives part of the log line expected for
    // it. Opening a pipe for reading can block and /dev/zero never ends, so those cases also need
    // the kind of file to be checked before its contents are read.
    const struct Caso {
        const char* nome;
        std::function<void()> estragar;
        bool sozinha; ///< the outfit's only picture
        const char* aviso;
    } casos[] = {
        {"gone", [&] { Files::remove(caminho); }, false, "nao esta na pasta como arquivo comum"},
        {"gone, the only picture", [&] { Files::remove(caminho); }, true, "nao esta na pasta como arquivo comum"},
        {"a folder", [&] { Files::remove(caminho), Files::createFolder(caminho); }, false, "como arquivo comum"},
        {"a pipe", [&] { Files::remove(caminho), ::mkfifo(caminho.c_str(), 0600); }, true, "como arquivo comum"},
        {"a link to a device", [&] { Files::remove(caminho), std::filesystem::create_symlink("/dev/zero", caminho); },
         false, "como arquivo comum"},
        {"rubbish", [&] { Files::writeText(caminho, "#!garbage"); }, false, "esta danificada"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Pictures and settings of the previous case are cleared, so each case counts as the first
        // time for the player.
        std::filesystem::remove_all(Roupa::Pasta());
        Settings::removeAll();
        Escrever(perdida, Png(16, 16));
        // Written in every case. When the jacket is the only picture, no record names this file
        // and Gravar removes it, which is why its existence is later expected to equal !sozinha.
        Escrever(fica, Png(16, 16, Color32(20, 200, 20, 255)));
        Roupa c;
        c.DefinirTextura("jaqueta", perdida);
        if (!caso.sozinha) c.DefinirTextura("pele", fica);
        std::string erro;
        ASSERT_TRUE(Roupa::Gravar(&c, erro)) << erro;
        Settings::save();
        // Spoiled only after saving, so the record names a picture that was in order when it was
        // written.
        caso.estragar();

        // The record, the drawing and the log line must be the same on both starts; only the
        // notice to the player differs.
        for (int vez = 0; vez < 2; ++vez) {
            restartGame();
            startInEmptyCity();
            const Roupa* salva = Roupa::Salva();
            ASSERT_TRUE(salva);
            EXPECT_EQ(salva->Textura("jaqueta"), perdida) << "kept, in case it comes back";
            EXPECT_EQ(salva->Textura("pele"), caso.sozinha ? "" : fica);
            EXPECT_TRUE(Files::exists(Roupa::Caminho()));
            EXPECT_EQ(Files::exists(Files::join(Roupa::Pasta(), fica)), !caso.sozinha);

            const Ref<SkinnedMeshRenderer> corpo = SceneObject::create("model")->add<SkinnedMeshRenderer>();
            corpo->setMesh(Mesh::create("m"));
            // Slot 0 carries the jacket's material and slot 1 the skin's, so the override index
            // below tells which picture was laid.
            corpo->setMaterials({MateriaisDoPersonagem::Material(MateriaisDoPersonagem::Jaqueta),
                                 MateriaisDoPersonagem::Material(MateriaisDoPersonagem::Pele)});
            TexturaDoPersonagem::VestirComRoupa(corpo, salva);
            EXPECT_FALSE(corpo->overrides(0).has("_BaseMap")) << "drawn without it";
            EXPECT_EQ(corpo->overrides(1).has("_BaseMap"), !caso.sozinha);
            EXPECT_EQ(takeLog(LogLevel::Warning, caso.aviso), 1);
            frame(2);
            // Told once: the next start only logs it.
            EXPECT_EQ(AvisoDeGravacao::Danos(), vez == 0 ? std::vector<std::string>{AvisoDeGravacao::k_ImagemDaRoupa}
                                                         : std::vector<std::string>{});
        }
    }
}

TEST_F(CustomizacaoDoPersonagemTest, OverridesLayThePicturesOverTheSharedMaterialsAlone) {
    startInEmptyCity();
    const Ref<SceneObject> modelo = SceneObject::create("Modelo");
    SceneObject::create("model", modelo)->add<SkinnedMeshRenderer>(); // no mesh: never the body
    const Ref<SkinnedMeshRenderer> primeiro = SceneObject::create("Corpo", modelo)->add<SkinnedMeshRenderer>();
    const Ref<SkinnedMeshRenderer> model = SceneObject::create("model", modelo)->add<SkinnedMeshRenderer>();
    for (const auto& r : {primeiro, model}) r->setMesh(Mesh::create("m"));
    EXPECT_EQ(TexturaDoPersonagem::RendererDoBase(modelo), model) << "\"model\" wins, if it has a mesh";
    // With that object gone, the choice falls to the other renderer that has a mesh, and the
    // "model" without one is still passed over.
    destroyNow(model->object().get());
    EXPECT_EQ(TexturaDoPersonagem::RendererDoBase(modelo), primeiro);

    std::string erro;
    Roupa c;
    // ETC2 works in blocks of 4 x 4 pixels: 1024 divides evenly, 1023 does not, and that decides
    // the formats checked further down.
    c.DefinirTextura("jaqueta", *Roupa::GuardarTextura(Png(1024, 1024), erro));
    c.DefinirTextura("pele", *Roupa::GuardarTextura(Png(1023, 1024), erro));
    const Asset<Material> alheio = Material::lit("Outro", Color::white());
    // The middle slot holds a material that is no part of the outfit and gets a value of its own,
    // to show that dressing and undressing leave it alone.
    primeiro->setMaterials({MateriaisDoPersonagem::Material(MateriaisDoPersonagem::Jaqueta), alheio,
                            MateriaisDoPersonagem::Material(MateriaisDoPersonagem::Pele)});
    primeiro->editOverrides(1).setFloat("_Brilho", 1);
    // Lays a picture over the whole renderer first, so that dressing has something to clear.
    TexturaDoPersonagem::Aplicar(primeiro, Texture::white());
    TexturaDoPersonagem::VestirComRoupa(primeiro, &c);
    EXPECT_TRUE(primeiro->overrides().empty()) << "the whole-renderer picture goes";
    EXPECT_EQ(primeiro->overrides(0).texture("_BaseMap"), TexturaDoPersonagem::Importada(c.Textura("jaqueta")));
    // The same texture is set under both property names.
    EXPECT_EQ(primeiro->overrides(0).texture("_MainTex"), primeiro->overrides(0).texture("_BaseMap"));
    EXPECT_TRUE(primeiro->overrides(2).has("_BaseMap"));
    EXPECT_FALSE(primeiro->overrides(1).has("_BaseMap"));

    // A null outfit undresses the renderer: the slots that carried pictures end up with no
    // overrides.
    TexturaDoPersonagem::VestirComRoupa(primeiro, nullptr);
    EXPECT_TRUE(primeiro->overrides(0).empty());
    EXPECT_TRUE(primeiro->overrides(2).empty());
    EXPECT_TRUE(primeiro->overrides(1).has("_Brilho")) << "other materials' values stay";

    EXPECT_EQ(TexturaDoPersonagem::Importada(c.Textura("jaqueta"))->format(), TextureFormat::Etc2Rgb);
    EXPECT_EQ(TexturaDoPersonagem::Importada(c.Textura("pele"))->format(), TextureFormat::Rgba)
        << "a side that is no multiple of 4 stays as it is";
    // Seen across the street a shirt's picture must not sparkle: both forms keep their levels.
    EXPECT_TRUE(TexturaDoPersonagem::Importada(c.Textura("jaqueta"))->options().mipmaps);
    EXPECT_TRUE(TexturaDoPersonagem::Importada(c.Textura("pele"))->options().mipmaps);

    // Two records that share a file keep its texture.
    const Asset<Texture> jaqueta = TexturaDoPersonagem::Importada(c.Textura("jaqueta"));
    Roupa outra;
    // The jacket's file is used here for a different piece, so what keeps the texture is the file
    // name, not the piece. Getting the same asset back shows that it was not made anew.
    outra.DefinirTextura("camiseta", c.Textura("jaqueta"));
    TexturaDoPersonagem::SoltarImportadas(nullptr, &outra);
    EXPECT_EQ(TexturaDoPersonagem::Importada(c.Textura("jaqueta")), jaqueta);
    EXPECT_EQ(TexturaDoPersonagem::Importada(Nome('9')), nullptr) << "a file that is not there";

    // Without a record the material's own picture is offered; with one, the imported picture takes
    // its place.
    EXPECT_EQ(TexturaDoPersonagem::TexturaParaBaixar(nullptr, "jaqueta"),
              MateriaisDoPersonagem::Material(MateriaisDoPersonagem::Jaqueta)->baseMap());
    EXPECT_EQ(TexturaDoPersonagem::TexturaParaBaixar(&c, "jaqueta"), jaqueta);
}

} // namespace
