/*
 * Checks how workshop files are saved and read back: the byte layout, the order of the reader's
 * checks, the size limits and the cleaning of names. Bytes reach F::Ler in two ways: F::Gravar
 * writes a record with its pictures, or Partes lays a file out by hand and the fixture puts it on
 * disk. Reads through the fixture use k_Moto for the limits and messages and Registro to judge the
 * record. The messages are compared word for word, because which one comes back shows which check
 * stopped the reader.
 */
#include "game/workshop/share/FormatoDoArquivo.h"
#include "engine/core/Deflate.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>

namespace KelsaVadarez {
namespace {

using Bytes = std::vector<std::uint8_t>;
using F = FormatoDoArquivo;

// The limits are inclusive: a text of 2'097'152 bytes and 64 pictures are read, one more of either
// is refused. NaoGravou and NaoAbriu begin the log lines, and the tests search the log for those
// same texts, so a change here has to be made there too.
constexpr F::Tipo k_Moto{
    .Assinatura = "NQ2M",
    .MaximoDoTexto = 2'097'152,
    .MaximoDeImagens = 64,
    .CriaAPasta = false,
    .AvisaSemCompressao = true,
    .NaoEDoTipo = "não é um arquivo de customização",
    .SemVeiculo = "o arquivo não diz de que moto ele é",
    .NaoGravou = "[Vadarez] nao gravou a customizacao em '",
    .NaoAbriu = "[Vadarez] a customizacao '",
};

constexpr std::string_view k_Registro = R"({"Versao":1,"Moto":"MT07","Pecas":[]})";

// Builds the start of a PNG, enough for the reader to learn the sides of the picture; no image
// data follows.
Bytes Cabecalho(std::uint32_t largura, std::uint32_t altura) {
    Bytes b{137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // High byte first, as PNG stores its numbers, while the file's own numbers go low byte first.
    // A width of 4097 becomes 0, 0, 16, 1.
    for (const std::uint32_t v : {largura, altura})
        for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    b.resize(40, 0);
    return b;
}

/// A file put together field by field, so that each field can be wrong on its own.
struct Partes {
    std::string Assinatura = "NQ2M";
    std::uint8_t Formato = 1;
    bool Comprimir = false;
    std::string Texto = std::string(k_Registro);
    // Left empty, these take the true lengths of the stored and the plain text. A value replaces
    // the number written and leaves the text bytes alone, which is how a length that does not
    // match is made.
    std::optional<std::int32_t> Guardado, Plano;
    std::optional<std::int32_t> Quantas;
    struct Img {
        std::string Id;
        Bytes Conteudo;
        // The size to declare instead of the real one. 900 over a content of 40 bytes points past
        // the end of the file.
        std::optional<std::int32_t> Tamanho;
    };
    std::vector<Img> Imagens{{"imp:a.png", Cabecalho(8, 8)}};
    // Extra bytes between the last picture and the checksum. The sum covers them, and the reader
    // accepts the file with them.
    Bytes Sobra;

    // The defaults give 14 bytes before the text, 37 of text, 4 for the count, 54 for the picture
    // (1 + 9 + 4 + 40) and 4 of checksum, 113 in total.
    Bytes Montar() const {
        Bytes b(Assinatura.begin(), Assinatura.end());
        // Low byte first. Going through an unsigned 64-bit value keeps the bits of a negative
        // number, so -5 is written as FB FF FF FF.
        const auto i32 = [&](std::int64_t v) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        };
        const Bytes plano(Texto.begin(), Texto.end());
        const Bytes texto = Comprimir ? *Deflate::compress(plano) : plano;
        b.push_back(Formato);
        b.push_back(Comprimir ? 1 : 0);
        i32(Guardado.value_or(static_cast<std::int32_t>(texto.size())));
        i32(Plano.value_or(static_cast<std::int32_t>(plano.size())));
        b.insert(b.end(), texto.begin(), texto.end());
        i32(Quantas.value_or(static_cast<std::int32_t>(Imagens.size())));
        for (const Img& img : Imagens) {
            b.push_back(static_cast<std::uint8_t>(img.Id.size()));
            b.insert(b.end(), img.Id.begin(), img.Id.end());
            i32(img.Tamanho.value_or(static_cast<std::int32_t>(img.Conteudo.size())));
            b.insert(b.end(), img.Conteudo.begin(), img.Conteudo.end());
        }
        b.insert(b.end(), Sobra.begin(), Sobra.end());
        // The sum is taken last, over the bytes as written, wrong fields included. If it did not
        // match, the reader would stop there and the field under test would not be looked at.
        const std::uint32_t soma = F::Soma(b, b.size());
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(soma >> (8 * i)));
        return b;
    }
};

class Formato : public EngineTest {
protected:
    std::string Caminho(std::string_view nome) { return Files::join(Files::dataFolder(), nome); }

    // Uses one fixed file name, so each call overwrites the file of the one before.
    std::optional<F::Lido> Ler(const Bytes& bytes, std::string& erro) {
        const std::string caminho = Caminho("lido.nq2moto");
        EXPECT_TRUE(Files::writeBytes(caminho, bytes));
        return Ler(caminho, erro);
    }

    static std::optional<F::Lido> Ler(const std::string& caminho, std::string& erro) {
        return F::Ler(k_Moto, caminho, Registro, erro);
    }

    // Judges the record for F::Ler. False means that no bike is named and gives the SemVeiculo
    // text; a throw, as for text that is not JSON, gives the damaged-file text and a warning in
    // the log.
    static bool Registro(std::string_view texto) {
        const Result<Json> valor = Json::parse(texto);
        if (!valor) throw std::runtime_error(valor.error());
        return !(*valor)["Moto"].asString().empty();
    }
};

TEST_F(Formato, AWrittenFileReadsBackWithItsRecordPicturesAndSize) {
    ImagensDoPacote imagens;
    const Bytes jpeg = *Image(37, 21, Color32(1, 2, 3)).encodeJpeg(80);
    // b goes in before a, so a container that sorted its ids would fail the order check below.
    imagens.Por("imp:b.jpg", jpeg);
    imagens.Por("imp:a.png", Cabecalho(4, 4));
    std::string texto = R"({"Versao":1,"Moto":"MT07","Pecas":[)";
    // 200 entries of 30 characters make a record of 6039 bytes that deflates well, so the whole
    // file, pictures included, is shorter than the text alone. The empty object added after the
    // loop takes up the last comma.
    for (int i = 0; i < 200; ++i) texto += R"({"Id":"tanque","Pintar":true},)";
    texto += R"({}]})";

    std::int64_t tamanho = 0;
    // Starts with an old message to show that a successful save clears it.
    std::string erro = "velho";
    const std::string caminho = Caminho("MT07 customizada.nq2moto");
    ASSERT_TRUE(F::Gravar(k_Moto, texto, imagens, caminho, tamanho, erro)) << erro;
    EXPECT_EQ(erro, "");
    const Bytes escrito = *Files::readBytes(caminho);
    EXPECT_EQ(tamanho, static_cast<std::int64_t>(escrito.size()));
    EXPECT_EQ(std::string(escrito.begin(), escrito.begin() + 4), "NQ2M");
    EXPECT_EQ(escrito[4], 1);
    EXPECT_EQ(escrito[5], 1) << "the record is deflated";
    EXPECT_LT(escrito.size(), texto.size());

    const std::optional<F::Lido> lido = Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    EXPECT_EQ(lido->Texto, texto);
    EXPECT_EQ(lido->Tamanho, tamanho);
    ASSERT_EQ(lido->Imagens.Quantas(), 2);
    EXPECT_EQ(lido->Imagens.begin()->first, "imp:b.jpg") << "pictures keep the order they were added in";
    EXPECT_EQ(*lido->Imagens.Achar("imp:b.jpg"), jpeg);
    int largura = 0, altura = 0;
    EXPECT_TRUE(F::Lados(jpeg, largura, altura));
    EXPECT_EQ(largura, 37);
    EXPECT_EQ(altura, 21);
}

TEST_F(Formato, TheReaderRunsItsChecksInOrderAndGivesTheFirstFailuresText) {
    const std::string naoE = "não é um arquivo de customização";
    const std::string estragado = "o arquivo está estragado";
    const std::string incompleto = "o arquivo chegou incompleto ou estragado";
    const std::string imagem = "uma imagem do arquivo está estragada";
    struct Caso {
        const char* nome;
        Partes partes;
        std::string erro; ///< Empty: accepted.
    };
    const auto com = [](auto mudar) {
        Partes p;
        mudar(p);
        return p;
    };
    // For a compressed text the plain length must be exact: 36 or 38 is refused for a record of 37
    // bytes. Uncompressed, 100 passes, but the upper limit still holds. A picture size outside 1
    // byte to 12 MiB has its own message; a size within that range that runs past the end gets the
    // general one.
    std::vector<Caso> casos = {
        {"as written", Partes{}, ""},
        {"format 0", com([](Partes& p) { p.Formato = 0; }), ""},
        {"format 2", com([](Partes& p) { p.Formato = 2; }),
         "o arquivo é de uma versão mais nova do jogo: atualize o jogo"},
        {"another kind", com([](Partes& p) { p.Assinatura = "NQ2R"; }), naoE},
        {"compressed", com([](Partes& p) { p.Comprimir = true; }), ""},
        {"inflates one byte short", com([](Partes& p) {
             p.Comprimir = true;
             p.Plano = static_cast<std::int32_t>(k_Registro.size() + 1);
         }),
         estragado},
        {"inflates one byte long", com([](Partes& p) {
             p.Comprimir = true;
             p.Plano = static_cast<std::int32_t>(k_Registro.size() - 1);
         }),
         estragado},
        {"plain length differs, not compressed", com([](Partes& p) { p.Plano = 100; }), ""},
        {"stored length 1", com([](Partes& p) { p.Guardado = 1; }), estragado},
        {"stored length 0", com([](Partes& p) { p.Guardado = 0; }), estragado},
        {"stored length negative", com([](Partes& p) { p.Guardado = -5; }), estragado},
        {"plain length over the limit", com([](Partes& p) { p.Plano = k_Moto.MaximoDoTexto + 1; }), estragado},
        {"plain length at the limit", com([](Partes& p) { p.Plano = k_Moto.MaximoDoTexto; }), ""},
        {"stored text runs past the end", com([](Partes& p) { p.Guardado = 5000; }), estragado},
        {"no bike named", com([](Partes& p) { p.Texto = R"({"Versao":1,"Pecas":[]})"; }),
         "o arquivo não diz de que moto ele é"},
        {"not JSON", com([](Partes& p) { p.Texto = "{Moto: MT07"; }), estragado},
        {"65 pictures", com([](Partes& p) { p.Quantas = 65; }), estragado},
        {"negative count", com([](Partes& p) { p.Quantas = -1; }), estragado},
        {"picture of 0 bytes", com([](Partes& p) { p.Imagens[0].Tamanho = 0; }), imagem},
        {"picture over 12 MiB", com([](Partes& p) { p.Imagens[0].Tamanho = F::k_MaximoDaImagem + 1; }), imagem},
        {"picture cut short", com([](Partes& p) { p.Imagens[0].Tamanho = 900; }), estragado},
        {"count says more than there is", com([](Partes& p) { p.Quantas = 2; }), estragado},
        {"bytes after the pictures", com([](Partes& p) {
             p.Sobra = {1, 2, 3};
         }),
         ""},
    };
    Partes sessenta;
    sessenta.Imagens.clear();
    for (int i = 0; i < 64; ++i) sessenta.Imagens.push_back({"imp:" + std::to_string(i) + ".png", Cabecalho(2, 2)});
    casos.push_back({"64 pictures", sessenta, ""});
    Partes longo;
    const std::string inicio = R"({"Moto":"MT07","Zevova":")";
    // The opening, the filler and the two closing characters add up to exactly MaximoDoTexto.
    longo.Texto = inicio + std::string(k_Moto.MaximoDoTexto - inicio.size() - 2, 'z') + R"("})";
    longo.Imagens.clear();
    casos.push_back({"a record of exactly the limit", longo, ""});

    for (const Caso& caso : casos) {
        std::string erro;
        const std::optional<F::Lido> lido = Ler(caso.partes.Montar(), erro);
        EXPECT_EQ(erro, caso.erro) << caso.nome;
        EXPECT_EQ(lido.has_value(), caso.erro.empty()) << caso.nome;
    }
    // Only the unexpected failures leave a line: the JSON that does not parse and the field past the end.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Vadarez] a customizacao '"), 2);

    // The checksum comes before everything but the size and the magic.
    Bytes mudado = Partes{}.Montar();
    mudado.back() ^= 1;
    Bytes meio = Partes{}.Montar();
    // Format 9 alone would give the newer-version message. Here the byte was changed after the sum
    // was taken, and the mismatch is found first.
    meio[4] = 9;
    // The smallest layout is 18 bytes, 14 of header and 4 of checksum. 17 are turned away at once,
    // while 18 with the right signature get as far as the sum.
    const Bytes curto(17, 'N');
    Bytes dezoito{'N', 'Q', '2', 'M'};
    dezoito.resize(18, 0);
    for (const auto& [bytes, erro] : std::vector<std::pair<Bytes, std::string>>{
             {mudado, incompleto}, {meio, incompleto}, {curto, naoE}, {dezoito, incompleto}}) {
        std::string lido;
        EXPECT_FALSE(Ler(bytes, lido));
        EXPECT_EQ(lido, erro);
    }
    std::string erro;
    EXPECT_FALSE(Ler(Caminho("nenhum.nq2moto"), erro));
    EXPECT_EQ(erro, "o arquivo não existe");
}

TEST_F(Formato, TheSizeLimitIsInclusiveAndLooksAtNothingElse) {
    for (const auto& [tamanho, erro] :
         {std::pair<std::int64_t, std::string_view>{F::k_MaximoDoArquivo + 1, "o arquivo é grande demais"},
          {F::k_MaximoDoArquivo, "o arquivo chegou incompleto ou estragado"}}) {
        const std::string caminho = Caminho("grande.nq2moto");
        {
            std::ofstream arquivo(caminho, std::ios::binary);
            arquivo << "NQ2M";
        }
        // The file is stretched with zeros, so nothing of this size has to be built in memory. At
        // the limit the reader goes on and stops at the checksum; one byte more and it stops at
        // the size.
        std::filesystem::resize_file(caminho, static_cast<std::uintmax_t>(tamanho));
        std::string lido;
        EXPECT_FALSE(Ler(caminho, lido));
        EXPECT_EQ(lido, erro);
    }
}

TEST_F(Formato, OnlyImportedPicturesOfAReadableSizeWithinTheSideLimitAreKept) {
    Partes partes;
    // A JPEG whose scan marker comes before its frame header. The sides, 10 by 10, stand after the
    // scan marker, and the picture is dropped.
    Bytes sosAntes{0xFF, 0xD8, 0xFF, 0xDA, 0, 8, 0, 0, 0, 0, 0, 0, 0xFF, 0xC0, 0, 17, 8, 0, 10, 0, 10};
    sosAntes.resize(40, 0);
    const Bytes jpeg = *Image(3, 5, Color32(9, 9, 9)).encodeJpeg(80);
    // Unfit pictures are left out one by one while the file itself is accepted. A side of 4096 is
    // the last one allowed, and an id that begins with cat: is dropped although its bytes are
    // good.
    partes.Imagens = {{"imp:grande.png", Cabecalho(4096, 4096)},
                      {"imp:larga.png", Cabecalho(4097, 10)},
                      {"imp:zero.png", Cabecalho(0, 10)},
                      {"cat:TexturasDaMoto/chamas", Cabecalho(8, 8)},
                      {"imp:sos.jpg", sosAntes},
                      {"imp:foto.jpg", jpeg},
                      {"imp:grande.png", Cabecalho(16, 16)}};
    std::string erro;
    const std::optional<F::Lido> lido = Ler(partes.Montar(), erro);
    ASSERT_TRUE(lido) << erro;
    std::vector<std::string> ids;
    for (const auto& [id, bytes] : lido->Imagens) ids.push_back(id);
    // The second imp:grande.png arrives last but takes over the place of the first, so it still
    // stands ahead of imp:foto.jpg.
    EXPECT_EQ(ids, (std::vector<std::string>{"imp:grande.png", "imp:foto.jpg"}));
    EXPECT_EQ(*lido->Imagens.Achar("imp:grande.png"), Cabecalho(16, 16)) << "a later picture of one id replaces it";
}

TEST_F(Formato, AFileThatReadersWouldRefuseIsNeverWrittenAndAFailedWriteKeepsTheOldFile) {
    const std::string caminho = Caminho("MT07 customizada.nq2moto");
    std::int64_t tamanho = 0;
    std::string erro;
    ASSERT_TRUE(F::Gravar(k_Moto, k_Registro, {}, caminho, tamanho, erro));
    const Bytes antigo = *Files::readBytes(caminho);

    // Four pictures of 12 MiB go past 48 MiB with the rest of the file.
    ImagensDoPacote pesadas;
    for (int i = 0; i < 4; ++i) pesadas.Por("imp:" + std::to_string(i) + ".png", Bytes(F::k_MaximoDaImagem, 1));
    EXPECT_FALSE(F::Gravar(k_Moto, k_Registro, pesadas, caminho, tamanho, erro));
    EXPECT_EQ(erro, "o arquivo é grande demais");
    EXPECT_EQ(*Files::readBytes(caminho), antigo);
    pesadas.Tirar("imp:3.png");
    // The three pictures left take 36 MiB. Another 1000 bytes fit, but a further 12 MiB would make
    // 48 MiB before the record and the headers are counted.
    EXPECT_TRUE(F::Cabe(k_Registro.size(), pesadas, "imp:3.png", 1000));
    EXPECT_FALSE(F::Cabe(k_Registro.size(), pesadas, "imp:3.png", F::k_MaximoDaImagem));

    ImagensDoPacote muitas;
    for (int i = 0; i < 65; ++i) muitas.Por("imp:" + std::to_string(i) + ".png", Cabecalho(2, 2));
    EXPECT_FALSE(F::Gravar(k_Moto, k_Registro, muitas, caminho, tamanho, erro));
    EXPECT_FALSE(F::Gravar(k_Moto, "{", {}, caminho, tamanho, erro)) << "a record of one byte";

    // The new file is built beside the old one; when that fails, the old one stays whole.
    ASSERT_TRUE(Files::createFolder(caminho + ".tmp"));
    // With a file inside, the folder is not empty, so a plain delete cannot clear it out of the
    // way of the temporary file.
    ASSERT_TRUE(Files::writeBytes(Files::join(caminho + ".tmp", "x"), Bytes{1}));
    EXPECT_FALSE(F::Gravar(k_Moto, R"({"Moto":"XRE"})", {}, caminho, tamanho, erro));
    EXPECT_NE(erro, "");
    EXPECT_EQ(*Files::readBytes(caminho), antigo);
    ASSERT_TRUE(Files::removeFolder(caminho + ".tmp"));

    ASSERT_TRUE(F::Gravar(k_Moto, R"({"Moto":"XRE"})", {}, caminho, tamanho, erro));
    const std::optional<F::Lido> lido = Ler(caminho, erro);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Texto, R"({"Moto":"XRE"})");
    EXPECT_FALSE(Files::exists(caminho + ".tmp"));

    // A bike file needs its folder; a car file makes it.
    const std::string semPasta = Files::join(Caminho("nova/pasta"), "x.nq2moto");
    // This save has to come before the one with CriaAPasta, which makes the folder and would let
    // this one through.
    EXPECT_FALSE(F::Gravar(k_Moto, k_Registro, {}, semPasta, tamanho, erro));
    EXPECT_EQ(erro, "a pasta não existe");
    F::Tipo carro = k_Moto;
    carro.CriaAPasta = true;
    EXPECT_TRUE(F::Gravar(carro, k_Registro, {}, semPasta, tamanho, erro)) << erro;
    EXPECT_GE(takeLog(LogLevel::Warning, "[Vadarez] nao gravou a customizacao em '"), 4);
}

TEST_F(Formato, NamesKeepLettersDigitsDashesAndSpacesUpToForty) {
    struct Caso {
        std::string_view nome, limpo;
    };
    // Dots and slashes go, so a/../b cannot act as a path. 43 letters are cut to 40, and a name
    // with nothing left gives the fallback Moto. In the last case the cut falls inside the run of
    // spaces, so the ends have to be trimmed after cutting.
    for (const Caso caso : {Caso{"Minha MT-07!!", "Minha MT-07"}, Caso{"!@#$%", "Moto"}, Caso{"", "Moto"},
                            Caso{"  Ténéré  ", "Ténéré"}, Caso{"a/../b", "ab"},
                            Caso{std::string_view("ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJXYZ"),
                                 "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"},
                            Caso{"  Moto do Zé                                        fim", "Moto do Zé"}})
        EXPECT_EQ(F::NomeLimpo(caso.nome, "Moto"), caso.limpo) << caso.nome;
    EXPECT_EQ(F::Valor(std::numeric_limits<float>::quiet_NaN()), 1);
    // A value that is not finite gives the last argument; a finite one is clamped, so 7 in the
    // range 0 to 1 becomes 1.
    EXPECT_EQ(F::Finito(std::numeric_limits<float>::infinity(), 0, 1, 0.5f), 0.5f);
    EXPECT_EQ(F::Finito(7, 0, 1, 0.5f), 1);
}

} // namespace
} // namespace KelsaVadarez
