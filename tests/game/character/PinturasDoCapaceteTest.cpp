/*
 * Checks the paints a helmet can wear: the ids of those the model brings, and pictures imported
 * from files. Helpers write pictures into the cache folder, the tests hand them over by path, as
 * bytes or through the file picker, and then read back the id, the stored files and the texture.
 * Everything is filed under the model Id "Teste", which ComTexturas gives its models as well, so
 * an import made by Id turns up in that model's list. Refused imports are judged by their message
 * and by what they leave on disk.
 */
#include "support/GameTest.h"

#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

namespace {

using namespace KelsaPersonagem;
using Dono = CatalogoDeCapacetes::Dono;

// Uses EXPECT because a failed ASSERT returns without a value, which a function that returns a
// string cannot do.
std::string Gravar(const std::string& nome, std::span<const uint8_t> bytes) {
    const std::string caminho = Files::cachePath(nome);
    EXPECT_TRUE(Files::writeBytes(caminho, bytes));
    return caminho;
}

std::string Png(const std::string& nome, int largura, int altura) {
    return Gravar(nome, *Image(largura, altura, Color32(200, 30, 30, 255)).encodePng());
}

// A file that does not load gives 0 x 0, so the comparison fails with a readable size and an empty
// result is not dereferenced.
Vec2i Lados(const std::string& caminho) {
    const Result<Image> imagem = Image::load(caminho);
    return imagem ? Vec2i{imagem->width(), imagem->height()} : Vec2i{};
}

ModeloDeCapacete ComTexturas(int n) {
    ModeloDeCapacete modelo;
    modelo.Id = "Teste";
    // Each texture is an asset of its own, so comparing with Texturas[i] shows which index an id
    // led to.
    for (int i = 0; i < n; ++i) modelo.Texturas.push_back(Texture::create(2, 2));
    return modelo;
}

using PinturasDoCapaceteTest = GameTest;

TEST_F(PinturasDoCapaceteTest, IdsNameTheModelsOwnPaints) {
    EXPECT_EQ(PinturasDoCapacete::Lista(nullptr), std::vector<std::string>{});
    for (const int n : {0, 1}) {
        // The first texture gets no numbered id, so a model with one texture lists the same as a
        // model with none, and numbering starts at orig:1.
        const ModeloDeCapacete poucas = ComTexturas(n);
        EXPECT_EQ(PinturasDoCapacete::Lista(&poucas), std::vector<std::string>{""});
    }
    const ModeloDeCapacete modelo = ComTexturas(3);
    EXPECT_EQ(PinturasDoCapacete::Lista(&modelo), (std::vector<std::string>{"", "orig:1", "orig:2"}));
    for (const auto& [id, indice] : {std::pair{"orig:2", 2},
                                     {"orig:0", 0},
                                     {"orig:-3", 0},
                                     {"orig:dois", 0},
                                     {"orig:", 0},
                                     {"arq:orig:2", 0},
                                     {"", 0}})
        EXPECT_EQ(PinturasDoCapacete::IndiceDoJogo(id), indice) << id;
    EXPECT_EQ(PinturasDoCapacete::DoJogo(0), "");
    EXPECT_EQ(PinturasDoCapacete::DoJogo(2), "orig:2");
    // Only the ids the list itself names are built-in paints: the rest reads as the model's own, and is not one.
    for (const auto& [id, existe] : {std::pair{"orig:2", true},
                                     {"", true},
                                     {"orig:3", false},
                                     {"orig:-1", false},
                                     {"orig:0", false},
                                     {"orig:01", false},
                                     {"orig:+1", false},
                                     {"orig:1 ", false},
                                     {"lixo", false}})
        EXPECT_EQ(PinturasDoCapacete::Existe(&modelo, id), existe) << id;
    EXPECT_FALSE(PinturasDoCapacete::Existe(nullptr, ""));
    // A number that cannot be read falls back to the first texture, while a readable one past the
    // end gives none.
    EXPECT_EQ(PinturasDoCapacete::Textura(modelo, "orig:letras"), modelo.Texturas[0]);
    EXPECT_FALSE(PinturasDoCapacete::Textura(modelo, "orig:3"));
}

TEST_F(PinturasDoCapaceteTest, ImportedPaintsAreReducedToTheirLimitsWithThumbnails) {
    struct Caso {
        Vec2i lados, pintura, miniatura;
        TextureFormat formato;
    };
    // A paint of whole blocks is held compressed with its levels; one of other sides as its pixels.
    for (const Caso caso : {Caso{{4000, 1000}, {2048, 512}, {128, 32}, TextureFormat::Etc2Rgb},
                            {{100, 50}, {100, 50}, {100, 50}, TextureFormat::Rgba}}) {
        // 4000 x 1000 shrinks by 0.512 to 2048 x 512, and its thumbnail to 128 x 32. 100 x 50 is
        // within both limits and is not enlarged; 50 is not a multiple of 4, so it does not divide
        // into ETC2's 4 x 4 blocks and stays RGBA.
        std::string erro;
        const std::optional<std::string> id =
            PinturasDoCapacete::Guardar("Teste", Png("entrada.png", caso.lados.x, caso.lados.y), erro);
        ASSERT_TRUE(id) << erro;
        EXPECT_TRUE(id->starts_with("arq:pintura_"));
        const std::string arquivo = PinturasDoCapacete::Arquivo("Teste", *id);
        EXPECT_EQ(Lados(arquivo), caso.pintura);
        EXPECT_EQ(Lados(arquivo + ".mini.png"), caso.miniatura);
        const Asset<Texture> textura = PinturasDoCapacete::Textura(ComTexturas(2), *id);
        ASSERT_TRUE(textura);
        EXPECT_EQ(textura->format(), caso.formato);
        EXPECT_EQ(Vec2i(textura->width(), textura->height()), caso.pintura);
        EXPECT_TRUE(textura->options().mipmaps) << "seen from afar it takes its smaller levels";
    }
    // Two imports within one millisecond, and a thumbnail in capitals that is no paint.
    EXPECT_TRUE(Files::writeBytes(Files::join(PinturasDoCapacete::Pasta("Teste"), "x.MINI.PNG"), {}));
    // Four entries are the model's two and the two imports. x.MINI.PNG must not become a fifth, so
    // the thumbnail ending has to be recognised whatever its case.
    const ModeloDeCapacete modelo = ComTexturas(2);
    const std::vector<std::string> lista = PinturasDoCapacete::Lista(&modelo);
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_NE(lista[2], lista[3]);
    EXPECT_TRUE(PinturasDoCapacete::Textura(modelo, lista[3]));
    EXPECT_TRUE(PinturasDoCapacete::Miniatura(modelo, lista[3]));
}

TEST_F(PinturasDoCapaceteTest, PicturesThatAreNoPaintAreRefusedAndLeaveNoFile) {
    const std::vector<uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    const std::string texto = "isto nao e uma imagem";
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, high byte first: 0x4E20
    // is 20000, over the 16384 allowed. Bytes 20 to 22 are already 0 in a picture 2 pixels high.
    std::vector<uint8_t> enorme = *Image(2, 2).encodePng();
    // The header claims 20000 x 10: refused before anything is decoded.
    enorme[16] = 0, enorme[17] = 0, enorme[18] = 0x4E, enorme[19] = 0x20, enorme[23] = 10;
    struct Caso {
        std::vector<uint8_t> bytes;
        std::string erro;
    };
    // A PNG or a JPEG that does not decode is damaged, not of another kind.
    std::vector<uint8_t> png = *Image(8, 8).encodePng();
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk, so kind and size can still
    // be read; the filler after them is no valid chunk, and decoding fails there.
    png.resize(33);
    png.resize(200, 0x5a);
    // Opens like a JFIF file, enough to be taken for a JPEG, and then turns to filler.
    const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 7, 7, 7, 7, 7};
    for (const Caso& caso : {Caso{gif, "Só dá para usar imagem PNG ou JPG."},
                             {{texto.begin(), texto.end()}, "Só dá para usar imagem PNG ou JPG."},
                             {png, "A imagem está estragada."},
                             {jpeg, "A imagem está estragada."},
                             {enorme, "Imagem grande demais: use uma de até 16384 pixels."},
                             {{1, 2, 3, 4, 5, 6, 7}, "imagem vazia"}}) {
        std::string erro;
        EXPECT_FALSE(PinturasDoCapacete::GuardarBytes("Teste", caso.bytes, erro));
        EXPECT_EQ(erro, caso.erro);
    }
    // A refusal must leave nothing in either place: no paint in the model's folder and no
    // temporary copy in the cache.
    EXPECT_TRUE(Files::list(PinturasDoCapacete::Pasta("Teste")).empty());
    for (const std::string& arquivo : Files::list(Files::cacheFolder()))
        EXPECT_FALSE(Files::nameOf(arquivo).starts_with("importar_")) << arquivo;
}

TEST_F(PinturasDoCapaceteTest, DeletingAWornPaintClearsBothOwnersChoices) {
    std::string erro;
    const std::string id = *PinturasDoCapacete::Guardar("Teste", Png("p.png", 8, 8), erro);
    const ModeloDeCapacete modelo = ComTexturas(1);
    CatalogoDeCapacetes::EscolherPintura(Dono::Piloto, "Teste", id);
    CatalogoDeCapacetes::EscolherPintura(Dono::Parceiro, "Teste", id);
    EXPECT_EQ(PinturasDoCapacete::PinturaEmUso(Dono::Parceiro, modelo), id);
    ASSERT_TRUE(PinturasDoCapacete::BytesDaPintura("Teste", id));
    int avisos = 0;
    // Added after both choices, so it counts only what Apagar sets off: one notice for each owner
    // whose choice is cleared. The refused deletion of a built-in paint adds none.
    CatalogoDeCapacetes::AoMudar.add([&] { ++avisos; });
    EXPECT_FALSE(PinturasDoCapacete::Apagar("Teste", "orig:1"));
    EXPECT_TRUE(PinturasDoCapacete::Apagar("Teste", id));
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, "Teste"), "");
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Parceiro, "Teste"), "");
    EXPECT_FALSE(PinturasDoCapacete::BytesDaPintura("Teste", id));
    EXPECT_TRUE(Files::list(PinturasDoCapacete::Pasta("Teste")).empty());

    // A paint whose file went away is no longer worn.
    CatalogoDeCapacetes::EscolherPintura("Teste", "arq:sumiu.png");
    EXPECT_EQ(PinturasDoCapacete::PinturaEmUso(Dono::Piloto, modelo), "");
}

TEST_F(PinturasDoCapaceteTest, APickedPictureBecomesAPaintAndItsCopyGoes) {
    struct Resposta {
        std::optional<std::string> pintura;
        // The dash marks an answer that never came. Success and cancelling both leave the error
        // empty, so an empty default would hide a callback that was not called.
        std::string erro = "-";
    };
    const auto importar = [&](const std::optional<std::string>& arquivo) {
        // The callback writes to this local by reference, so the answer has to arrive before the
        // lambda returns; the two frames after the pick give it time.
        Resposta resposta;
        PinturasDoCapacete::Importar("Teste", [&](std::optional<std::string> pintura, std::string erro, bool) {
            resposta = {std::move(pintura), std::move(erro)};
        });
        frame();
        if (arquivo)
            EXPECT_TRUE(FilePicker::answer(*arquivo));
        else
            FilePicker::cancel();
        frame(2);
        return resposta;
    };
    const Resposta png = importar(Png("quadrada.png", 64, 64));
    ASSERT_TRUE(png.pintura) << png.erro;
    EXPECT_EQ(png.erro, "");
    EXPECT_TRUE(Files::exists(PinturasDoCapacete::Arquivo("Teste", *png.pintura)));
    const std::string texto = "GIF89a nao e uma imagem";
    const Resposta gif = importar(Gravar("animada.gif", std::vector<uint8_t>(texto.begin(), texto.end())));
    EXPECT_FALSE(gif.pintura);
    EXPECT_EQ(gif.erro, "Só dá para usar imagem PNG ou JPG.");
    // Cancelling is not a failure: there is no paint, but no message to show either.
    const Resposta nada = importar(std::nullopt);
    EXPECT_FALSE(nada.pintura);
    EXPECT_EQ(nada.erro, "");
    EXPECT_EQ(Files::list(PinturasDoCapacete::Pasta("Teste")).size(), 2u) << "one paint and its thumbnail";
    for (const std::string& arquivo : Files::list(Files::cacheFolder()))
        EXPECT_FALSE(Files::nameOf(arquivo).starts_with("importar_")) << arquivo;
}

TEST_F(PinturasDoCapaceteTest, OnlyAPickersOwnCopyIsEverDeleted) {
    const std::vector<uint8_t> um{1};
    // Deletion needs both the importar_ prefix and the cache folder. This one has both, minha.png
    // lacks the prefix, and the third has the right name in another folder.
    const std::string copia = Gravar("importar_abc.png", um);
    const std::string outra = Gravar("minha.png", um);
    const std::string fora = Files::dataPath("importar_abc.png");
    ASSERT_TRUE(Files::writeBytes(fora, um));
    for (const std::string& caminho : {copia, outra, fora}) PinturasDoCapacete::ApagarTemporaria(caminho);
    EXPECT_FALSE(Files::exists(copia));
    EXPECT_TRUE(Files::exists(outra));
    EXPECT_TRUE(Files::exists(fora));
}

} // namespace
