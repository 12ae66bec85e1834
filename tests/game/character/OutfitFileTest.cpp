/*
 * Checks how an outfit leaves the game as one file with its pictures and comes back in. A::Montar
 * packs an outfit, A::Gravar writes it, A::Ler turns bytes into a package or an error sentence,
 * and A::Guardar stores the pictures and yields an outfit. The refusal tests build files byte by
 * byte through the Arquivo helper, whose checksum is computed last, so a wrong field meets its own
 * check and not the checksum's. Tests that go through disk share one path in the data folder.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "game/character/wardrobe/ArquivoDePersonagem.h"

namespace KelsaPersonagem {
namespace {

using A = ArquivoDePersonagem;
using Bytes = std::vector<std::uint8_t>;
using KelsaVadarez::FormatoDoArquivo;
using KelsaVadarez::ImagensDoPacote;

Bytes Png(int largura, int altura, int semente = 9) {
    return *Image(largura, altura, Color32(semente, 40, 90)).encodePng();
}

/// A file of the family, laid out by hand, so that each field can be made wrong.
struct Arquivo {
    // The text and the image below belong together: the piece "camiseta" here is matched by the
    // image id "imp:textura_camiseta". Changing one alone leaves a texture without its picture.
    std::string Texto =
        R"({"Versao":1,"Moldes":2,"Personagem":"base","Texturas":[{"Peca":"camiseta","Arquivo":"textura_0123456789abcdef.png"}]})";
    std::vector<std::pair<std::string, Bytes>> Imagens{{"imp:textura_camiseta", Png(8, 8)}};
    std::uint8_t Formato = 1;
    bool Comprimido = true;
    std::int32_t AMais = 0; ///< Added to the original length announced.
    std::optional<std::int32_t> Quantas;

    // Layout: four magic bytes, format, compression flag, stored length, original length, the
    // text, the image count, then for each image a one-byte id length, the id, a four-byte size
    // and its bytes. The checksum of everything before it closes the file. Lengths, count and
    // checksum take four bytes, low byte first.
    Bytes Montar() const {
        Bytes saida{'N', 'Q', '2', 'P', Formato, std::uint8_t(Comprimido ? 1 : 0)};
        const auto inteiro = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) saida.push_back(std::uint8_t(v >> (8 * i)));
        };
        const Bytes plano(Texto.begin(), Texto.end());
        const Bytes guardado = Comprimido ? *A::Comprimir(plano) : plano;
        inteiro(std::uint32_t(guardado.size()));
        inteiro(std::uint32_t(plano.size() + AMais));
        saida.insert(saida.end(), guardado.begin(), guardado.end());
        inteiro(std::uint32_t(Quantas.value_or(std::int32_t(Imagens.size()))));
        for (const auto& [id, bytes] : Imagens) {
            saida.push_back(std::uint8_t(id.size()));
            saida.insert(saida.end(), id.begin(), id.end());
            inteiro(std::uint32_t(bytes.size()));
            saida.insert(saida.end(), bytes.begin(), bytes.end());
        }
        // The sum is taken before inteiro appends anything, so it covers the bytes up to here and
        // not itself.
        inteiro(A::Soma(saida, saida.size()));
        return saida;
    }
};

class OutfitFile : public GameTest {
protected:
    static std::string Caminho() { return Files::join(Files::dataFolder(), "Minha roupa personagem.nq2personagem"); }
    // Goes through a real file and returns the error text, empty on success. The package, when
    // asked for, is overwritten on failure too, so none from an earlier read stays behind.
    static std::string Ler(const Bytes& bytes, std::optional<PacoteDePersonagem>* pacote = nullptr) {
        EXPECT_TRUE(Files::writeBytes(Caminho(), bytes));
        std::string erro;
        std::optional<PacoteDePersonagem> lido = A::Ler(Caminho(), erro);
        if (pacote) *pacote = std::move(lido);
        return erro;
    }
    static std::string Guardada(int semente) {
        std::string erro;
        const std::optional<std::string> nome = CustomizacaoDoPersonagem::GuardarTextura(Png(16, 16, semente), erro);
        EXPECT_TRUE(nome) << erro;
        return nome.value_or("");
    }
};

TEST_F(OutfitFile, AnOutfitTravelsWithItsPicturesAndIsStoredOnArrival) {
    EXPECT_EQ(A::NomeDoArquivo("Minha roupa"), "Minha roupa personagem.nq2personagem");
    EXPECT_EQ(A::NomeDoArquivo(std::nullopt), "Personagem personagem.nq2personagem");
    EXPECT_EQ(A::NomeDoArquivo("  ?!  "), "Roupa personagem.nq2personagem");

    CustomizacaoDoPersonagem roupa;
    EXPECT_FALSE(A::Montar(&roupa)) << "an original outfit exports nothing";
    roupa.DefinirTextura("jaqueta", Guardada(1));
    roupa.DefinirTextura("tenis", "textura_00000000000000ff.png"); // named, but never stored
    std::optional<PacoteDePersonagem> pacote = A::Montar(&roupa);
    ASSERT_TRUE(pacote);
    // Of the two textures named, the one with no stored file is left out of both the images and
    // the data, so the package names no picture it lacks.
    EXPECT_EQ(pacote->Imagens.Quantas(), 1);
    EXPECT_EQ(pacote->Dados.Texturas->size(), 1u);
    std::string erro;
    ASSERT_TRUE(A::Gravar(*pacote, Caminho(), erro)) << erro;
    EXPECT_EQ(pacote->Tamanho, *Files::size(Caminho()));

    // On a fresh profile the picture comes back under the same content name.
    CustomizacaoDoPersonagem::ApagarImagensSemUso(nullptr);
    // The clean-up with no outfit in use has just deleted the picture, so the file found at the
    // end of this part must have been written by Guardar.
    std::optional<PacoteDePersonagem> lido = A::Ler(Caminho(), erro);
    ASSERT_TRUE(lido) << erro;
    const std::optional<CustomizacaoDoPersonagem> chegou = A::Guardar(&*lido, erro);
    ASSERT_TRUE(chegou) << erro;
    EXPECT_EQ(chegou->Textura("jaqueta"), roupa.Textura("jaqueta"));
    EXPECT_TRUE(Files::exists(*CustomizacaoDoPersonagem::CaminhoDaTextura(chegou->Textura("jaqueta"))));

    // Deleting the only picture leaves nothing to export.
    CustomizacaoDoPersonagem::ApagarImagensSemUso(nullptr);
    EXPECT_FALSE(A::Montar(&roupa));
}

TEST_F(OutfitFile, EachWrongFieldIsRefusedWithItsOwnSentence) {
    // Builds the default file with one change made before assembly, so the checksum already agrees
    // with the change.
    const auto com = [](auto mudar) {
        Arquivo a;
        mudar(a);
        return a.Montar();
    };
    // Four bytes of magic, the format, the flag and two zero lengths make 14; the checksum brings
    // it to 18, with no image count at all. Soma is given 14 each time, so the checksum bytes
    // already appended do not enter it.
    Bytes dezoito{'N', 'Q', '2', 'P', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) dezoito.push_back(std::uint8_t(A::Soma(dezoito, 14) >> (8 * i)));
    Bytes outraFamilia = Arquivo().Montar();
    // Changed after assembly, so the checksum is stale as well; the answer about the kind of file
    // shows that the magic is judged first.
    outraFamilia[3] = 'M';
    Bytes mexido = Arquivo().Montar();
    mexido[mexido.size() / 2] ^= 0x40;
    struct Caso {
        const char* nome;
        Bytes bytes;
        std::string_view erro;
    };
    const Caso casos[] = {
        {"17 bytes", Bytes(17, 'N'), "não é um arquivo de personagem"},
        {"18 bytes, no text", dezoito, "o arquivo está estragado"},
        {"a bike's magic", outraFamilia, "não é um arquivo de personagem"},
        {"one byte changed", mexido, "o arquivo chegou incompleto ou estragado"},
        {"format 2", com([](Arquivo& a) { a.Formato = 2; }),
         "o arquivo é de uma versão mais nova do jogo: atualize o jogo"},
        {"inflates one short", com([](Arquivo& a) { a.AMais = 1; }), "o arquivo está estragado"},
        {"inflates one long", com([](Arquivo& a) { a.AMais = -1; }), "o arquivo está estragado"},
        {"not JSON", com([](Arquivo& a) { a.Texto = "{[no"; }), "o arquivo está estragado"},
        {"another character", com([](Arquivo& a) {
             a.Texto =
                 R"({"Personagem":"drake","Texturas":[{"Peca":"camiseta","Arquivo":"textura_0123456789abcdef.png"}]})";
         }),
         "esse personagem não existe neste jogo"},
        {"18 images", com([](Arquivo& a) { a.Quantas = 18; }), "o arquivo está estragado"},
        {"-1 images", com([](Arquivo& a) { a.Quantas = -1; }), "o arquivo está estragado"},
        {"an empty image", com([](Arquivo& a) { a.Imagens[0].second.clear(); }),
         "uma imagem do arquivo está estragada"},
        {"no change", com([](Arquivo& a) { a.Texto = R"({"Versao":1,"Moldes":2})"; }),
         "o arquivo não traz nenhuma mudança"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Ler(caso.bytes), caso.erro) << caso.nome;
        std::string naMemoria;
        A::Ler(std::span<const std::uint8_t>(caso.bytes), naMemoria);
        EXPECT_EQ(naMemoria, caso.erro) << caso.nome << ", read in memory";
    }
    // A body that breaks while read says so in the outfit's own words, once a read.
    takeLog(LogLevel::Warning);
    // The checksum is right and the count is small, so the read gets as far as looking for a
    // second image that is not there.
    EXPECT_EQ(Ler(com([](Arquivo& a) { a.Quantas = 2; })), "o arquivo está estragado");
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Roupa] arquivo de personagem nao abriu: "), 1);
    std::string semBytes;
    EXPECT_FALSE(A::Ler(std::span<const std::uint8_t>(), semBytes));
    EXPECT_EQ(semBytes, "não é um arquivo de personagem");

    std::optional<PacoteDePersonagem> pacote;
    EXPECT_EQ(Ler(com([](Arquivo& a) { a.Comprimido = false; }), &pacote), "") << "plain text reads too";
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Dados.Textura("camiseta"), "textura_0123456789abcdef.png");
    // An empty character is read as "base", unlike an unknown one, which is refused.
    EXPECT_EQ(
        Ler(com([](Arquivo& a) {
                a.Texto =
                    R"({"Personagem":"","Moldes":2,"Texturas":[{"Peca":"camiseta","Arquivo":"textura_0123456789abcdef.png"}]})";
            }),
            &pacote),
        "");
    EXPECT_EQ(pacote->Dados.Personagem, "base");

    // Over 48 MiB nothing is read at all.
    Bytes grande = Arquivo().Montar();
    // One byte over the limit. The added zeros also spoil the checksum, yet the size is what gets
    // reported.
    grande.resize(A::k_MaximoDoArquivo + 1);
    EXPECT_EQ(Ler(grande), "o arquivo é grande demais");
}

TEST_F(OutfitFile, PicturesOfNoPieceOrTooWideAreDroppedWithTheirTextures) {
    for (auto imagem : {std::pair{std::string("imp:pintura"), Png(8, 8)},
                        std::pair{std::string("imp:textura_camiseta"), Png(5000, 4)}}) {
        Arquivo a;
        a.Imagens = {imagem};
        std::optional<PacoteDePersonagem> pacote;
        // The outfit was a change before the picture was found missing, so the file still counts.
        EXPECT_EQ(Ler(a.Montar(), &pacote), "") << imagem.first;
        ASSERT_TRUE(pacote);
        EXPECT_EQ(pacote->Imagens.Quantas(), 0);
        // Dropping the picture also drops the texture entry that named it, and that was the
        // outfit's sole change, so it counts as original.
        EXPECT_TRUE(pacote->Dados.Original());
        std::string erro;
        const std::optional<CustomizacaoDoPersonagem> guardada = A::Guardar(&*pacote, erro);
        ASSERT_TRUE(guardada) << "entries without pictures still come in";
        EXPECT_TRUE(guardada->Original());
    }
}

TEST_F(OutfitFile, AFileWhosePicturesCannotBeStoredKeepsTheEdit) {
    Arquivo a;
    Bytes estragada = Png(8, 8);
    // A PNG's signature takes 8 bytes and its IHDR chunk 25, so 40 bytes keep width and height but
    // not the whole picture. Ler accepts it, and the failure comes when Guardar tries to store it.
    estragada.resize(40); // its header still tells its size
    a.Imagens = {{"imp:textura_camiseta", estragada}};
    std::optional<PacoteDePersonagem> pacote;
    ASSERT_EQ(Ler(a.Montar(), &pacote), "");
    std::string erro;
    EXPECT_FALSE(A::Guardar(&*pacote, erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(A::Guardar(nullptr, erro));
    EXPECT_EQ(erro, "arquivo vazio");
}

} // namespace
} // namespace KelsaPersonagem
