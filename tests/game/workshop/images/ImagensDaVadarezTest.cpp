/*
 * Exercises the picture store of the workshop from raw bytes to drawn texture. Pictures enter
 * through Guardar, GuardarBytes or the file picker, become files in one folder plus an "imp:" id
 * made from section and content, and come back through Lista, Carregar and CarregarAdesivo. The
 * helpers build PNG and JPEG bytes by hand, so that headers, EXIF tags and damage can be
 * controlled to the byte. Uncached loads answer on a later frame, so a test must run frames before
 * it looks at the result. The simulated device's memory decides how large a picture may stay.
 */
#include "game/workshop/ImagensDaVadarez.h"
#include "content/screens/SettingsScreen.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/TelasTest.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "support/GameTest.h"
#include "support/SmallDisk.h"

#include <zlib.h>

#include <filesystem>

namespace KelsaVadarez {
namespace {

using Bytes = std::vector<std::uint8_t>;
using I = ImagensDaVadarez;

// These three texts are compared for equality, so a change of wording in the store has to be made
// here as well.
constexpr std::string_view k_SoPngOuJpg = "Só dá para usar imagem PNG ou JPG.";
constexpr std::string_view k_Grande = "Imagem grande demais: use uma de até 16384 pixels.";
constexpr std::string_view k_Estragada = "A imagem está estragada.";

Bytes Png(const Image& imagem) {
    return *imagem.encodePng();
}

/// A PNG that stops after its header: enough for anything that only measures it.
Bytes CabecalhoPng(std::uint32_t largura, std::uint32_t altura) {
    // The fixed eight-byte PNG signature; the chunks follow it.
    Bytes b{137, 80, 78, 71, 13, 10, 26, 10};
    const auto u32 = [&](std::uint32_t v) {
        // PNG numbers are big-endian, so the highest byte goes first: 64 becomes 0, 0, 0, 64.
        for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // A chunk is length, type, data and checksum. The length counts the data alone, which is why
    // it is taken from dados and not from what has been written.
    const auto bloco = [&](std::string_view tipo, const Bytes& dados) {
        u32(static_cast<std::uint32_t>(dados.size()));
        // Marked after the length and before the type, because the CRC covers type and data but
        // not the length.
        const size_t inicio = b.size();
        b.insert(b.end(), tipo.begin(), tipo.end());
        b.insert(b.end(), dados.begin(), dados.end());
        u32(static_cast<std::uint32_t>(crc32(0, b.data() + inicio, static_cast<uInt>(b.size() - inicio))));
    };
    Bytes ihdr;
    for (const std::uint32_t v : {largura, altura})
        for (int i = 3; i >= 0; --i) ihdr.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    // Completes the 13 bytes of IHDR after width and height: 8 bits per channel, colour type 6
    // (RGBA), then the standard compression and filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    bloco("IHDR", ihdr);
    // The data chunk holds no pixels, so the size can be read but decoding must fail. The whole
    // file is 8 + 25 + 12 + 12 = 57 bytes.
    bloco("IDAT", {});
    bloco("IEND", {});
    return b;
}

/// A JPEG with an EXIF block carrying the orientation, in either byte order.
Bytes JpegComOrientacao(const Image& imagem, int orientacao, bool intel = true) {
    Bytes jpeg = *imagem.encodeJpeg(95);
    // The TIFF header in the chosen byte order: order mark, the number 42, the offset 8 of the
    // first directory, and that directory's count of one entry.
    Bytes tiff = intel ? Bytes{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0} : Bytes{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1};
    const std::uint8_t v = static_cast<std::uint8_t>(orientacao);
    // The single 12-byte entry: tag 0x0112, type 3 (16 bits), count 1, then a four-byte value
    // field. A 16-bit value sits at the start of that field, so v is its first byte in Intel order
    // and its second in Motorola order.
    const Bytes entrada =
        intel ? Bytes{0x12, 0x01, 3, 0, 1, 0, 0, 0, v, 0, 0, 0} : Bytes{0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, v, 0, 0};
    tiff.insert(tiff.end(), entrada.begin(), entrada.end());
    // A next-directory offset of zero ends the chain.
    tiff.insert(tiff.end(), {0, 0, 0, 0});
    Bytes app1{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    // A JPEG segment's length includes its own two bytes but not the FF E1 marker. Here app1 has
    // 10 + 10 + 12 + 4 = 36 bytes, so the length is 34, stored high byte first.
    const size_t tamanho = app1.size() - 2;
    app1[2] = static_cast<std::uint8_t>(tamanho >> 8);
    app1[3] = static_cast<std::uint8_t>(tamanho);
    // Goes in straight after the two-byte start marker, ahead of the segments the encoder wrote.
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

// Fixture that feeds the store from files and looks at its folder directly, so the tests can check
// what is on disk and not only what the store reports.
class Imagens : public GameTest {
protected:
    // A failed write is recorded here but does not stop the test; the caller still gets the path.
    std::string Arquivo(std::string_view nome, const Bytes& bytes) {
        const std::string caminho = Files::join(*Files::createTemporaryFolder(), nome);
        EXPECT_TRUE(Files::writeBytes(caminho, bytes));
        return caminho;
    }

    // The name "foto.bin" gives no hint of the format, so an import that succeeds through here was
    // recognised by its bytes.
    std::optional<std::string> Guardar(const Bytes& bytes, std::string& erro, std::string_view secao = "") {
        return I::Guardar(Arquivo("foto.bin", bytes), erro, secao);
    }

    // Counts thumbnails and sticker copies too: one small imported picture shows up as two names.
    static std::vector<std::string> NaPasta() {
        std::vector<std::string> nomes;
        for (const std::string& caminho : Files::list(I::Pasta())) nomes.push_back(Files::nameOf(caminho));
        return nomes;
    }

    // Sets the file's write time back by the given seconds, so order by age can be tested without
    // waiting.
    static void Idade(const std::string& nome, int segundosAtras) {
        std::filesystem::last_write_time(Files::join(I::Pasta(), nome), std::filesystem::file_time_type::clock::now() -
                                                                            std::chrono::seconds(segundosAtras));
    }
};

TEST_F(Imagens, OnePictureImportedTwiceIsOneFileWithItsThumbnailListedAsYourPictureOne) {
    Image imagem(40, 30, Color32(200, 30, 30));
    for (int x = 0; x < 40; ++x) imagem.at(x, 0) = Color32(0, 0, 0, 0); // a clear row: stored as PNG
    std::string erro;
    const std::optional<std::string> id = Guardar(Png(imagem), erro, "Adesivo");
    ASSERT_TRUE(id) << erro;
    // The section was passed as "Adesivo" and must appear in lower case in the id.
    EXPECT_TRUE(id->starts_with("imp:adesivo__")) << *id;
    EXPECT_TRUE(id->ends_with(".png")) << *id;
    const std::string caminho = I::CaminhoDaImportada(*id);
    ASSERT_TRUE(Files::exists(caminho));
    ASSERT_TRUE(Files::exists(caminho + ".mini.jpg"));
    // The picture and its thumbnail. At 40 x 30 it needs no separate sticker copy, which would
    // have made three.
    EXPECT_EQ(NaPasta().size(), 2u);

    // The second import rewrites nothing, not even a thumbnail gone missing.
    ASSERT_TRUE(Files::remove(caminho + ".mini.jpg"));
    // The section differs from the first call only in its capital, and the bytes are the same, so
    // the id must be the same too.
    EXPECT_EQ(Guardar(Png(imagem), erro, "adesivo"), id);
    EXPECT_FALSE(Files::exists(caminho + ".mini.jpg"));

    const std::vector<ImagemDaVadarez> lista = I::Lista("MT07", false, I::SecaoAdesivo);
    ASSERT_FALSE(lista.empty());
    // Catalogue pictures fill the front of the list and the single import closes it, which is why
    // back() is examined next.
    EXPECT_EQ(std::ranges::count_if(lista, &ImagemDaVadarez::Importada), 1);
    EXPECT_EQ(lista.back().Id, *id);
    EXPECT_EQ(lista.back().Nome, "Sua imagem 1");
    // The import belongs to the sticker section, so the list of another section must end in a
    // catalogue picture.
    EXPECT_FALSE(I::Lista("", false, I::SecaoViatura).back().Importada);
}

TEST_F(Imagens, TheEncodingFollowsTheSourceAndItsClearPixels) {
    // The two pictures sit on either side of the threshold: alpha 250 everywhere gives a JPEG,
    // while a single pixel at 249 is enough to keep the PNG.
    Image opaca(8, 8, Color32(10, 120, 200, 250));
    Image clara = opaca;
    clara.at(3, 3).a = 249;
    std::string erro;
    EXPECT_TRUE(Guardar(Png(opaca), erro)->ends_with(".jpg")) << "alpha 250 counts as opaque";
    EXPECT_TRUE(Guardar(Png(clara), erro)->ends_with(".png"));
    EXPECT_TRUE(Guardar(*clara.encodeJpeg(90), erro)->ends_with(".jpg")) << "a JPEG is never tested for alpha";
    // The smallest possible picture, with no opaque pixel to take a colour from, must still be
    // stored.
    const Image ponto(1, 1, Color32(0, 0, 0, 0));
    EXPECT_TRUE(Guardar(Png(ponto), erro)->ends_with(".png"));
}

TEST_F(Imagens, PicturesThatCannotBeUsedAreRefusedWithTheirOwnTextAndStoreNothing) {
    struct Caso {
        const char* nome;
        Bytes bytes;
        std::string_view erro;
    };
    const std::string texto = "isto é um texto, não uma imagem";
    // Each size case breaks a different limit. 16385 is one past the longest side allowed; 10001 x
    // 10000 has both sides within it but 100,010,000 pixels; 9000 x 8000 has 72,000,000 and gets
    // as far as the decoder.
    const Caso casos[] = {
        {"text", Bytes(texto.begin(), texto.end()), k_SoPngOuJpg},
        {"damaged PNG",
         [] {
             // 40 bytes keep the signature (8), the whole IHDR chunk (25) and 7 of the 12 bytes of
             // the IDAT chunk, so the size reads well and only decoding can notice the damage.
             Bytes b = CabecalhoPng(64, 64);
             b.resize(40);
             return b;
         }(),
         k_Estragada},
        {"16385 x 1", CabecalhoPng(16385, 1), k_Grande},
        {"10001 x 10000", CabecalhoPng(10001, 10000), k_Grande},
        // Within the header check, beyond what the decoder allocates: the decoder's refusal says the same.
        {"9000 x 8000", CabecalhoPng(9000, 8000), k_Grande},
    };
    for (const Caso& caso : casos) {
        // Declared anew for each case, so a refusal that sets no text cannot pass with the text of
        // the case before.
        std::string erro;
        EXPECT_FALSE(Guardar(caso.bytes, erro)) << caso.nome;
        EXPECT_EQ(erro, caso.erro) << caso.nome;
    }
    EXPECT_TRUE(NaPasta().empty());
}

TEST_F(Imagens, ALargeUprightPhotoIsReducedWithASmallerStickerCopyAndThumbnail) {
    // A landscape picture that the camera tagged to be turned clockwise.
    Image foto(1600, 1200, Color32(30, 160, 60));
    std::string erro;
    // The memory is read when a picture is imported, so it has to be set before Guardar. With this
    // much the 1600-pixel side is kept whole.
    SimulatedDevice::current().facts.memoryMb = 8000;
    const std::optional<std::string> id = Guardar(JpegComOrientacao(foto, 6), erro, "pintura");
    ASSERT_TRUE(id) << erro;
    const std::string caminho = I::CaminhoDaImportada(*id);
    const Result<Image> guardada = Image::load(caminho);
    ASSERT_TRUE(guardada);
    // Orientation 6 is a quarter turn, so the 1600 x 1200 pixels are stored as 1200 x 1600 and a
    // reader needs no tag to show them upright.
    EXPECT_EQ(guardada->width(), 1200);
    EXPECT_EQ(guardada->height(), 1600);
    const Result<Image> copia = Image::load(I::ArquivoDoAdesivo(caminho));
    ASSERT_TRUE(copia);
    // The sticker copy has a longest side of 1024: 1200 x 1024 / 1600 = 768.
    EXPECT_EQ(copia->width(), 768);
    EXPECT_EQ(copia->height(), 1024);
    const Result<Image> mini = Image::load(caminho + ".mini.jpg");
    ASSERT_TRUE(mini);
    // The thumbnail has a longest side of 160: 1200 x 160 / 1600 = 120.
    EXPECT_EQ(mini->width(), 120);
    EXPECT_EQ(mini->height(), 160);
    EXPECT_EQ(I::ArquivoDoAdesivo(caminho), caminho + ".adesivo.jpg");
    // A share file carries the sticker copy.
    EXPECT_EQ(I::BytesParaExportar(*id), *Files::readBytes(I::ArquivoDoAdesivo(caminho)));

    // A sticker copy gone missing is written again by the next sticker load, which draws at 1024.
    ASSERT_TRUE(Files::remove(I::ArquivoDoAdesivo(caminho)));
    Asset<Texture> adesivo;
    I::CarregarAdesivo(*id, [&](Asset<Texture> t) { adesivo = t; });
    ASSERT_TRUE(runUntil([&] { return adesivo != nullptr; }, 3));
    // The texture has the height of the copy and not the 1600 of the stored picture, even though
    // the copy was missing when the load began.
    EXPECT_EQ(adesivo->height(), 1024);
    EXPECT_TRUE(Files::exists(I::ArquivoDoAdesivo(caminho)));

    // Small memory: 1024 at most, and no copy is needed.
    SimulatedDevice::current().facts.memoryMb = 3000;
    EXPECT_EQ(I::LadoMaximo(), 1024);
    const std::optional<std::string> pequena = Guardar(*Image(2000, 500, Color32(1, 2, 3)).encodeJpeg(90), erro);
    ASSERT_TRUE(pequena);
    // 2000 x 500 is brought down to 1024 on its long side. That already is the sticker size, so a
    // second file would gain nothing.
    EXPECT_EQ(Image::load(I::CaminhoDaImportada(*pequena))->width(), 1024);
    EXPECT_FALSE(Files::exists(I::ArquivoDoAdesivo(I::CaminhoDaImportada(*pequena))));
    // A reading of 0 is not treated as small memory: the limit is 2048, not 1024.
    SimulatedDevice::current().facts.memoryMb = 0;
    EXPECT_EQ(I::LadoMaximo(), 2048);
}

TEST_F(Imagens, ANearlyFullDiskLeavesNoThumbnailAndAKilledWriteNothingAfterTheNextStart) {
    // Noise compresses badly, which makes the JPEG far larger than its thumbnail. The divisors
    // 251, 253 and 255 keep every channel within a byte.
    Image ruido(900, 900);
    for (int y = 0; y < ruido.height(); ++y)
        for (int x = 0; x < ruido.width(); ++x)
            ruido.at(x, y) = Color32((x * 37 + y * 11) % 251, (x * y) % 253, (x + y * 7) % 255);
    const Bytes foto = *ruido.encodeJpeg(95);
    // The folder must exist before the small disk is set up on it.
    ASSERT_TRUE(Files::createFolder(I::Pasta()));
    {
        SmallDisk disco(I::Pasta(), 2 << 20);
        // GTEST_SKIP returns from the whole test, so where no disk can be mounted the leftovers
        // part below does not run either.
        if (!disco.ready()) GTEST_SKIP() << "no disk of its own can be mounted here";
        // Room for the thumbnail, not for the picture.
        disco.fill(64 << 10);
        std::string erro;
        EXPECT_FALSE(I::GuardarBytes(foto, erro, "pintura", false));
        // The store hands back the error of the file layer; FalhaDeArquivo turns it into the
        // sentence the player reads.
        EXPECT_EQ(KelsaIdioma::FalhaDeArquivo(erro), "Não há espaço livre no aparelho.") << erro;
        disco.empty();
        EXPECT_TRUE(NaPasta().empty()) << "no thumbnail of nothing";
    }

    // What a killed write and an old failure left, beside a whole picture of its own.
    std::string erro;
    const std::optional<std::string> inteira = Guardar(*Image(64, 64, Color32(9, 9, 9)).encodeJpeg(90), erro);
    ASSERT_TRUE(inteira);
    // Taken after the import and before the leftovers are planted, so it names exactly the files
    // that must survive.
    const std::vector<std::string> antes = NaPasta();
    // A half-written temporary file, then a thumbnail and a sticker copy whose picture,
    // pintura__def.jpg, is not there.
    for (const char* sobra : {"pintura__abc.jpg.tmp", "pintura__def.jpg.mini.jpg", "pintura__def.jpg.adesivo.jpg"})
        ASSERT_TRUE(Files::writeText(Files::join(I::Pasta(), sobra), "x"));
    // Starting the game sweeps the folder. Equality with antes checks both directions: the three
    // leftovers went, and the whole picture kept its thumbnail.
    startInEmptyCity();
    EXPECT_EQ(NaPasta(), antes);
    EXPECT_TRUE(I::Miniatura(*inteira));
}

TEST_F(Imagens, TheExifOrientationIsReadSafelyAndTurnsThePixels) {
    const Image foto(16, 8, Color32(90, 90, 90));
    struct Caso {
        Bytes bytes;
        int orientacao;
    };
    Bytes cortada = JpegComOrientacao(foto, 6);
    // The cut falls right before the orientation value: 2 bytes of start marker, 10 of segment
    // header, 10 of TIFF header and the first 8 of the entry. The reader has seen the tag and must
    // still not run past the end.
    cortada.resize(30);
    // Only 1 to 8 are orientations. 0, 9, a cut block, no block, a PNG and a bare three-byte start
    // all have to read as 1, which means upright. The second case is the one in Motorola byte
    // order.
    const Caso casos[] = {{JpegComOrientacao(foto, 6), 6},
                          {JpegComOrientacao(foto, 8, false), 8},
                          {JpegComOrientacao(foto, 9), 1},
                          {JpegComOrientacao(foto, 0), 1},
                          {cortada, 1},
                          {*foto.encodeJpeg(90), 1},
                          {Png(foto), 1},
                          {Bytes{0xFF, 0xD8, 0xFF}, 1}};
    for (const Caso& caso : casos) EXPECT_EQ(I::OrientacaoDoExif(caso.bytes), caso.orientacao);

    // Corners, counted as the tag counts them: from the top left.
    Image quadro(3, 2);
    // Image rows are counted from the bottom, the tag's from the top, so y is flipped: in this
    // picture of height 2, top row 0 is image row 1.
    const auto deCima = [](Image& i, int x, int y) -> Color32& { return i.at(x, i.height() - 1 - y); };
    deCima(quadro, 0, 0) = Color32(1, 0, 0);
    deCima(quadro, 2, 0) = Color32(2, 0, 0);
    deCima(quadro, 0, 1) = Color32(3, 0, 0);
    deCima(quadro, 2, 1) = Color32(4, 0, 0);
    // Corners are known by their red value: 1 top left, 2 top right, 3 bottom left, 4 bottom
    // right. The two top corners of the result suffice, since each of the eight orientations gives
    // a different pair.
    struct Giro {
        int orientacao;
        int cantoSuperiorEsquerdo, cantoSuperiorDireito;
    };
    // For example, 6 turns the picture clockwise: the bottom left corner (3) comes to the top left
    // and the old top left (1) to the top right.
    for (const Giro giro : {Giro{1, 1, 2}, Giro{2, 2, 1}, Giro{3, 4, 3}, Giro{4, 3, 4}, Giro{5, 1, 3}, Giro{6, 3, 1},
                            Giro{7, 4, 2}, Giro{8, 2, 4}}) {
        Image virada = I::Orientar(quadro, giro.orientacao);
        // Orientations 5 to 8 swap the sides, so 3 x 2 becomes 2 x 3.
        EXPECT_EQ(virada.width(), giro.orientacao >= 5 ? 2 : 3) << giro.orientacao;
        EXPECT_EQ(deCima(virada, 0, 0).r, giro.cantoSuperiorEsquerdo) << giro.orientacao;
        EXPECT_EQ(deCima(virada, virada.width() - 1, 0).r, giro.cantoSuperiorDireito) << giro.orientacao;
    }
}

TEST_F(Imagens, ReducingHalvesThenMeetsTheSideAndClearPixelsTakeTheirNeighboursColour) {
    struct Caso {
        int w, h, lado, largura, altura;
    };
    // 400 x 300 reaches 100 x 75 by two exact halvings. 300 would fall below 160 when halved, so
    // it is scaled directly and 200 x 160 / 300 = 106.7 rounds to 107. 1025 x 10 loses one column
    // and must keep its 10 rows. 64 x 64 is already below 160 and is never enlarged.
    for (const Caso c : {Caso{400, 300, 100, 100, 75}, Caso{300, 200, 160, 160, 107}, Caso{1025, 10, 1024, 1024, 10},
                         Caso{64, 64, 160, 64, 64}}) {
        const Image r = I::Reduzir(Image(c.w, c.h), c.lado);
        EXPECT_EQ(r.width(), c.largura) << c.w << "x" << c.h;
        EXPECT_EQ(r.height(), c.altura) << c.w << "x" << c.h;
    }

    // One opaque corner has to colour all sixteen pixels, even (3, 3) at the far end. Black left
    // under clear pixels would darken the edges as soon as neighbours are averaged.
    Image borda(4, 4, Color32(0, 0, 0, 0));
    borda.at(0, 0) = Color32(200, 40, 0, 255);
    I::PreencherTransparente(borda);
    for (const Color32 c : borda.pixels()) {
        EXPECT_EQ(c.r, 200);
        EXPECT_EQ(c.g, 40);
    }
    EXPECT_EQ(borda.at(3, 3).a, 0) << "alpha is left as it was";

    // Colours are blended over white while alpha stays. A clear pixel turns fully white; black at
    // alpha 128 becomes 255 - 128 = 127; an opaque one does not change.
    Image meia(1, 3);
    meia.at(0, 0) = Color32(0, 0, 0, 0);
    meia.at(0, 1) = Color32(0, 0, 0, 128);
    meia.at(0, 2) = Color32(10, 20, 30, 255);
    I::AchatarNoBranco(meia);
    EXPECT_EQ(meia.at(0, 0), Color32(255, 255, 255, 0));
    EXPECT_EQ(meia.at(0, 1), Color32(127, 127, 127, 128));
    EXPECT_EQ(meia.at(0, 2), Color32(10, 20, 30, 255));
}

TEST_F(Imagens, SharedPicturesAreDecodedBeforeTheyGetAnId) {
    const Image imagem(32, 32, Color32(0, 0, 255));
    const Bytes png = Png(imagem);
    std::string erro;
    // Small and upright: stored byte for byte, with its thumbnail.
    const std::optional<std::string> id = I::GuardarBytes(png, erro, "adesivo", true);
    ASSERT_TRUE(id) << erro;
    EXPECT_EQ(*Files::readBytes(I::CaminhoDaImportada(*id)), png);
    EXPECT_TRUE(Files::exists(I::CaminhoDaImportada(*id) + ".mini.jpg"));
    // The name is section, two underscores, digest of the stored bytes and extension. Because the
    // content gives the name, equal bytes always meet the same file.
    EXPECT_EQ(*id, "imp:adesivo__" + I::Resumo(png) + ".png");

    // A header that reads over bytes that do not decode is refused, and nothing is stored under any id.
    Bytes estragada = png;
    // The signature and the IHDR chunk end at byte 33, so the size still reads; everything from
    // byte 40 on is overwritten.
    std::fill(estragada.begin() + 40, estragada.end(), std::uint8_t(7));
    EXPECT_FALSE(I::GuardarBytes(estragada, erro, "adesivo", true));
    EXPECT_EQ(erro, k_Estragada);
    EXPECT_FALSE(I::GuardarBytes(Bytes{1, 2, 3}, erro, "adesivo", true));
    EXPECT_EQ(erro, "imagem vazia");
    // Still just the picture and the thumbnail of the first call; the two refusals added nothing.
    EXPECT_EQ(NaPasta().size(), 2u);
    // Working files named importar_ must be gone from the cache folder after a success and after a
    // refusal alike.
    for (const std::string& nome : Files::list(Files::cacheFolder()))
        EXPECT_FALSE(Files::nameOf(nome).starts_with("importar_")) << nome;
}

TEST_F(Imagens, EveryCataloguePictureLoads) {
    const Asset<IndiceDeImagensDaMoto> indice = I::Indice();
    ASSERT_TRUE(indice);
    ASSERT_FALSE(indice->Imagens.empty());
    for (const IndiceDeImagensDaMoto::Entrada& entrada : indice->Imagens) {
        // Fresh for each entry, so the texture of the previous one cannot end the wait. A picture
        // that fails to load answers null, the wait runs out, and the message names its path.
        Asset<Texture> textura;
        I::Carregar("cat:" + entrada.Caminho, [&](Asset<Texture> t) { textura = t; });
        ASSERT_TRUE(runUntil([&] { return textura != nullptr; }, 2)) << entrada.Caminho;
        EXPECT_GE(textura->width(), 256) << entrada.Caminho;
    }
}

TEST_F(Imagens, ListsCatalogueFirstThenEachSectionsImportsNewestFirst) {
    // Puts a five-entry index in place of the real one: for every bike, for MT07 written in small
    // letters, for another bike, a mould, and one without a path, which must never be listed.
    Resources::define<IndiceDeImagensDaMoto>(std::string(IndiceDeImagensDaMoto::NoResources), [] {
        auto indice = makeAsset<IndiceDeImagensDaMoto>();
        indice->Imagens = {{"Chamas", "TexturasDaMoto/chamas", "", false},
                           {"Faixa da MT", "TexturasDaMoto/faixa", "mt07", false},
                           {"Da XRE", "TexturasDaMoto/xre", "XRE", false},
                           {"Molde da MT", "TexturasDaMoto/molde", "MT07", true},
                           {"Sem caminho", "", "", false}};
        return indice;
    });
    ASSERT_TRUE(Files::createFolder(I::Pasta()));
    const Bytes lixo(16, 1);
    int idade = 100;
    for (const char* nome : {"adesivo__a.png", "b.jpg", "ADESIVO__c.jpg", "viatura__d.png", "__e.png", "b.jpg.mini.jpg",
                             "b.jpg.adesivo.jpg", "f.png.tmp", "g.gif"}) {
        ASSERT_TRUE(Files::writeBytes(Files::join(I::Pasta(), nome), lixo));
        // The age drops before each use, from 90 seconds for the first file to 10 for the last, so
        // the files are named from oldest to newest.
        Idade(nome, idade -= 10);
    }
    const auto ids = [](const std::vector<ImagemDaVadarez>& lista) {
        std::vector<std::string> feitos;
        for (const ImagemDaVadarez& i : lista) feitos.push_back(i.Id + "=" + i.Nome);
        return feitos;
    };
    // Numbers count from the oldest while the list runs from the newest, so an import keeps its
    // name when others follow. Files without a section, b.jpg and __e.png, count as stickers.
    // Thumbnails, sticker copies, .tmp and .gif files are passed over.
    EXPECT_EQ(ids(I::Lista("MT07", false, I::SecaoAdesivo)),
              (std::vector<std::string>{"cat:TexturasDaMoto/chamas=Chamas", "cat:TexturasDaMoto/faixa=Faixa da MT",
                                        "imp:__e.png=Sua imagem 4", "imp:ADESIVO__c.jpg=Sua imagem 3",
                                        "imp:b.jpg=Sua imagem 2", "imp:adesivo__a.png=Sua imagem 1"}));
    // Without a bike only the pictures meant for every bike remain, and each section numbers its
    // own imports from 1.
    EXPECT_EQ(ids(I::Lista("", false, I::SecaoViatura)),
              (std::vector<std::string>{"cat:TexturasDaMoto/chamas=Chamas", "imp:viatura__d.png=Sua imagem 1"}));
    EXPECT_EQ(I::Lista("mt07", true, I::SecaoCapacete).size(), 3u) << "moulds only when asked for";
    // No section means the imports of every section: one catalogue picture plus a, b, c, d and e.
    EXPECT_EQ(I::Lista("", false, std::nullopt).size(), 6u);
    // Found without naming its bike: this asks only whether the path is in the index.
    EXPECT_TRUE(I::ExisteNoCatalogo("cat:TexturasDaMoto/xre"));
    EXPECT_FALSE(I::ExisteNoCatalogo("cat:TexturasDaMoto/outra"));
    EXPECT_FALSE(I::ExisteNoCatalogo("imp:b.jpg"));

    // Only the last part of the path is used, so an id always leads into the store's own folder.
    // With no usable name, or without the "imp:" prefix, the answer is empty.
    EXPECT_EQ(I::CaminhoDaImportada("imp:../../fora/b.jpg"), Files::join(I::Pasta(), "b.jpg"));
    EXPECT_EQ(I::CaminhoDaImportada("imp:.."), "");
    EXPECT_EQ(I::CaminhoDaImportada("cat:b.jpg"), "");
}

TEST_F(Imagens, LoadsOfOneIdJoinAndTheCacheKeepsWhatAnyoneStillHolds) {
    std::string erro;
    const std::optional<std::string> id = Guardar(*Image(64, 64, Color32(9, 9, 9)).encodeJpeg(90), erro);
    ASSERT_TRUE(id);
    std::vector<std::pair<int, Texture*>> respostas;
    // Three requests before any frame has run must share one load and be answered in the order
    // they were made.
    for (int i = 0; i < 3; ++i)
        I::Carregar(*id, [&respostas, i](Asset<Texture> t) { respostas.emplace_back(i, t ? t.get() : nullptr); });
    // A load without a callback is allowed; it only fills the cache.
    I::Carregar(*id, {});
    EXPECT_TRUE(respostas.empty()) << "a load answers on a later frame";
    ASSERT_TRUE(runUntil([&] { return respostas.size() == 3; }, 2));
    ASSERT_NE(respostas[0].second, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(respostas[i].first, i);
        EXPECT_EQ(respostas[i].second, respostas[0].second);
    }
    Asset<Texture> carregada;
    I::Carregar(*id, [&](Asset<Texture> t) { carregada = t; });
    // Checked without running a frame: a cached texture is handed over before Carregar returns.
    ASSERT_TRUE(carregada);
    EXPECT_EQ(carregada->width(), 64);
    ASSERT_FALSE(carregada->image().empty()) << "pixels stay until the chip has them";
    // JPEG does not keep colours exactly, hence the margin of 2.
    EXPECT_NEAR(carregada->image().at(5, 5).r, 9, 2);
    // From here the test keeps bare addresses only, as it does in respostas. An Asset still held
    // would keep the texture alive through Liberar below.
    Texture* emCache = carregada.get();
    carregada = nullptr;
    EXPECT_EQ(emCache, respostas[0].second) << "a cached texture answers at once";
    emCache = nullptr;

    // A helmet holds the sticker of the second picture: releasing keeps it, and drops what no one holds.
    const std::optional<std::string> outra = Guardar(*Image(64, 64, Color32(99, 9, 9)).encodeJpeg(90), erro);
    Asset<Texture> doCapacete;
    I::CarregarAdesivo(*outra, [&](Asset<Texture> t) { doCapacete = t; });
    ASSERT_TRUE(runUntil([&] { return doCapacete != nullptr; }, 2));
    EXPECT_EQ(doCapacete->name(), "Adesivo: " + Files::nameOf(I::CaminhoDaImportada(*outra)));
    I::Liberar();
    EXPECT_EQ(I::AdesivoPronto(*outra), doCapacete);
    bool carregou = false;
    I::Carregar(*id, [&](Asset<Texture>) { carregou = true; });
    // A cached texture would have set carregou already, so false shows that the cache had let it
    // go.
    EXPECT_FALSE(carregou) << "the first picture was released and loads again";
    ASSERT_TRUE(runUntil([&] { return carregou; }, 2));

    // A picture that went missing answers nothing to every caller, and the next request tries again.
    ASSERT_TRUE(I::Apagar(*id));
    EXPECT_FALSE(Files::exists(I::CaminhoDaImportada(*id)));
    int nada = 0;
    // An empty answer adds 1 and a texture 100, so exactly 2 means that both callers were answered
    // with nothing.
    I::Carregar(*id, [&](Asset<Texture> t) { nada += t ? 100 : 1; });
    I::Carregar(*id, [&](Asset<Texture> t) { nada += t ? 100 : 1; });
    ASSERT_TRUE(runUntil([&] { return nada == 2; }, 2));
    // One warning for two requests: they shared a single attempt.
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao existe mais"), 1);
    EXPECT_TRUE(I::Apagar(*id)) << "deleting what is already gone succeeds";
}

TEST_F(Imagens, ThePickerImportsACopyAndLeavesThePlayersFileAlone) {
    const std::string original = Arquivo("foto.png", Png(Image(20, 20, Color32(0, 200, 0))));
    // Text under a .png name, to show that the extension does not decide.
    const std::string texto = Arquivo("notas.png", Bytes{'o', 'l', 'a', '!', '!', '!', '!', '!', '!'});
    struct Resposta {
        std::string id, erro;
    };
    std::vector<Resposta> respostas;
    const auto importar = [&] {
        I::Importar([&](std::string id, std::string erro) { respostas.push_back({id, erro}); }, "pintura");
    };

    importar();
    ASSERT_TRUE(FilePicker::open());
    EXPECT_EQ(FilePicker::open()->kind, FilePicker::Kind::Picture);
    ASSERT_TRUE(FilePicker::answer(original));
    importar();
    ASSERT_TRUE(FilePicker::answer(texto));
    importar();
    ASSERT_TRUE(FilePicker::cancel());
    // No frame runs between the answers and this check: the callback is called inside answer and
    // cancel.
    ASSERT_EQ(respostas.size(), 3u);
    EXPECT_TRUE(respostas[0].id.starts_with("imp:pintura__")) << respostas[0].erro;
    EXPECT_EQ(respostas[1].id, "");
    EXPECT_EQ(respostas[1].erro, k_SoPngOuJpg);
    // Giving up the choice answers with id and error both empty, which lets the caller tell it
    // from a failure, where the error has text.
    EXPECT_EQ(respostas[2].id, "");
    EXPECT_EQ(respostas[2].erro, "");
    EXPECT_TRUE(Files::exists(original));
    EXPECT_TRUE(Files::exists(texto));
    for (const std::string& nome : Files::list(Files::cacheFolder()))
        EXPECT_FALSE(Files::nameOf(nome).starts_with("importar_")) << nome;
}

/// The store's routines run on an object kept across scenes, which a trip to the menu must not leave idle.
class ImagensNoMenu : public TelasTest {
protected:
    // Waits for the transition to finish before returning, so the caller starts in a settled
    // scene. The ASSERT leaves only this helper, not the test that called it.
    static void Jogar() {
        click("Fechar Beta");
        click("Jogar");
        ASSERT_TRUE(runUntil([] { return !KelsaUI::TelaEmTransicao::Ativa(); }, 3));
    }

    // Uses EXPECT because ASSERT cannot return from a function with a result; a failed import
    // gives an empty id.
    static std::string Guardada(Color32 cor) {
        std::string erro;
        const std::optional<std::string> id =
            I::GuardarBytes(*Image(32, 32, cor).encodeJpeg(90), erro, I::SecaoAdesivo, false);
        EXPECT_TRUE(id) << erro;
        return id.value_or("");
    }

    // Passes no callback and polls AdesivoPronto instead, so the test ends up holding no texture
    // and a later release is free to drop it.
    static bool Carregou(const std::string& id) {
        I::CarregarAdesivo(id, {});
        return runUntil([&] { return I::AdesivoPronto(id) != nullptr; }, 2);
    }
};

TEST_F(ImagensNoMenu, AfterATripToTheMenuPicturesStillLoadAndUnusedOnesAreStillReleased) {
    // The city is replaced by a scene with just the settings screen, so the trip can be made
    // without building the real one.
    Scenes::define(KelsaBoot::k_CenaDaCidade, SceneRecipe::Build([] { content::addSettingsScreen(nullptr); }));
    startInMenu();
    Jogar();
    const std::string daCidade = Guardada(Color32(200, 0, 0));
    ASSERT_TRUE(Carregou(daCidade)) << "the store's runner is made in the city";

    ASSERT_TRUE(KelsaUI::VoltarAoMenu::Voltar());
    ASSERT_TRUE(runUntil([] { return !KelsaUI::VoltarAoMenu::Voltando(); }, 3));
    ASSERT_EQ(Scenes::active().name(), KelsaBoot::k_CenaDoMenu);
    I::LiberarDepois();
    // LiberarDepois does its work on later frames, so time must pass before the result is checked.
    run(0.1);
    EXPECT_FALSE(I::AdesivoPronto(daCidade)) << "what nobody holds is released at the menu too";
    const std::string doMenu = Guardada(Color32(0, 200, 0));
    EXPECT_TRUE(Carregou(doMenu)) << "the menu's helmet screen loads its stickers";

    // Back in the city, the next release still comes.
    Jogar();
    I::LiberarDepois();
    run(0.1);
    EXPECT_FALSE(I::AdesivoPronto(doMenu));
}

} // namespace
} // namespace KelsaVadarez
