/*
 * Takes a helmet file through its whole life: Montar gathers model, paint, stickers and pictures
 * into a package, Gravar writes it, Ler checks and reads it, and Importar makes it the rider's
 * stored choice. Good files come from the real writer; damaged ones come from a struct that lays
 * the same bytes out by hand, so one field can be wrong while the rest holds. Refusals are told
 * apart by their sentence, which also fixes the order of the reader's checks. The import tests
 * share settings and stores between steps, so they set the rider's state before each import and
 * compare it afterwards.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/ArquivoDeCapacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace {

using namespace KelsaPersonagem;
using KelsaVadarez::AdesivoDaMoto;
using KelsaVadarez::ImagensDaVadarez;
using KelsaVadarez::ListaDeAdesivos;
using A = ArquivoDeCapacete;
using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<AdesivoDaMoto> Adesivo(std::string imagem, float tamanho = 0.2f) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = std::move(imagem);
    adesivo->Tamanho = tamanho;
    return adesivo;
}

// Another tom gives other bytes at the same size, which keeps pictures apart wherever they are
// compared by content.
Bytes Png(int largura, int altura, uint8_t tom = 90) {
    return *Image(largura, altura, Color32(tom, 40, 200)).encodePng();
}

// Lowest byte first: 24 goes out as 18 00 00 00 in hex, and a -1 cast to unsigned as four FF
// bytes.
void PorInteiro(Bytes& saida, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) saida.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// A file laid out by hand, so that each field can be wrong on its own; the checksum is right unless spoilt later.
struct Bruto {
    // Four characters, so that the text begins at byte 14: magic 4, format 1, flags 1 and two
    // lengths of 4 each. The tests that change a byte by its position count on this.
    std::string magia{"NQ2C"};
    std::uint8_t formato = 1;
    // Bit 0 says that the text is deflated. The text here is written plain, so setting that bit
    // makes a file that cannot be unpacked.
    std::uint8_t sinais = 0;
    std::string texto = R"({"Versao":1,"Capacete":"integral","Pintura":"","Adesivos":[]})";
    // Left empty, each length is the text's true size, the two being equal for plain text. A value
    // set here is written as it is, even when it is false.
    std::optional<std::int32_t> guardado, plano;
    std::vector<std::pair<std::string, Bytes>> imagens;
    // The number of pictures the file claims; left empty, it is the number really written.
    std::optional<std::int32_t> quantas;

    // After the head and the text come the picture count, then for each picture a one-byte id
    // length, the id, a four-byte size and the bytes. An id must therefore stay within 255 bytes.
    // The checksum goes last and covers everything before it.
    Bytes Montar() const {
        Bytes saida(magia.begin(), magia.end());
        saida.push_back(formato);
        saida.push_back(sinais);
        PorInteiro(saida, static_cast<std::uint32_t>(guardado.value_or(static_cast<std::int32_t>(texto.size()))));
        PorInteiro(saida, static_cast<std::uint32_t>(plano.value_or(static_cast<std::int32_t>(texto.size()))));
        saida.insert(saida.end(), texto.begin(), texto.end());
        PorInteiro(saida, static_cast<std::uint32_t>(quantas.value_or(static_cast<std::int32_t>(imagens.size()))));
        for (const auto& [id, bytes] : imagens) {
            saida.push_back(static_cast<std::uint8_t>(id.size()));
            saida.insert(saida.end(), id.begin(), id.end());
            PorInteiro(saida, static_cast<std::uint32_t>(bytes.size()));
            saida.insert(saida.end(), bytes.begin(), bytes.end());
        }
        PorInteiro(saida, A::Soma(saida, saida.size()));
        return saida;
    }
};

// Puts a right checksum on bytes changed after they were laid out, so that a later check has to
// refuse them. The last four bytes are taken as the old checksum, so there must be at least four.
void Resomar(Bytes& bytes) {
    bytes.resize(bytes.size() - 4);
    PorInteiro(bytes, A::Soma(bytes, bytes.size()));
}

class ArquivoDeCapaceteTest : public GameTest {
protected:
    static std::string Importada(uint8_t tom) {
        std::string erro;
        const auto id = ImagensDaVadarez::GuardarBytes(Png(24, 24, tom), erro, ImagensDaVadarez::SecaoCapacete, false);
        EXPECT_TRUE(id) << erro;
        return id.value_or("");
    }
    static std::string Caminho(std::string_view nome) { return Files::join(Files::dataFolder(), nome); }
    // Calls without a name write over the same file, so a test has to finish with one such file
    // before asking for the next.
    static std::string Gravado(const Bytes& bytes, std::string_view nome = "bruto.nq2capacete") {
        const std::string caminho = Caminho(nome);
        EXPECT_TRUE(Files::writeBytes(caminho, bytes));
        return caminho;
    }
    // Not a model of the catalogue: only id and name are set, and building, writing and reading a
    // package ask for no more.
    static ModeloDeCapacete Modelo() {
        ModeloDeCapacete modelo;
        modelo.Id = "integral";
        modelo.Nome = "Integral Vadarez";
        return modelo;
    }
};

TEST_F(ArquivoDeCapaceteTest, AHelmetTravelsWithItsStickerPicturesOnceEachInHelmetForm) {
    EXPECT_FALSE(A::Montar(nullptr, "", {}));
    const std::string nossa = Importada(10), outra = Importada(200);
    auto grande = Adesivo(nossa, 0.9f);
    grande->Peca = "tanque";
    // Six go in. The picture that is not in the store and the empty id cost their stickers, which
    // leaves four; two of those share one picture and the catalogue one brings none, so two
    // pictures travel. On reading the catalogue sticker drops out as well, leaving three.
    const ListaDeAdesivos adesivos{grande,         Adesivo(nossa),
                                   Adesivo(outra), Adesivo("imp:sumiu.png"),
                                   Adesivo(""),    Adesivo("cat:TexturasDaMoto/raio")};
    const ModeloDeCapacete modelo = Modelo();
    std::optional<PacoteDeCapacete> pacote = A::Montar(&modelo, "orig:1", adesivos);
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Dados.NomeDoCapacete, "Integral Vadarez");
    EXPECT_EQ(pacote->Dados.Data.size(), 10u);
    EXPECT_EQ(pacote->Imagens.Quantas(), 2) << "one picture however many stickers use it";
    ASSERT_EQ(pacote->Dados.Adesivos.size(), 4u) << "a picture that cannot travel costs its sticker";
    EXPECT_EQ(adesivos[0]->Tamanho, 0.9f) << "the caller's records are left alone";

    const std::string caminho = Caminho(A::NomeDoArquivo(pacote->Dados.NomeDoCapacete));
    std::string erro;
    ASSERT_TRUE(A::Gravar(*pacote, caminho, erro)) << erro;
    // The write records the file's size in the package, and nothing named .tmp may stay beside the
    // finished file.
    EXPECT_EQ(pacote->Tamanho, *Files::size(caminho));
    EXPECT_FALSE(Files::exists(caminho + ".tmp"));

    const std::optional<PacoteDeCapacete> lido = A::Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    EXPECT_EQ(erro, "");
    EXPECT_EQ(lido->Dados.Capacete, "integral");
    EXPECT_EQ(lido->Dados.Pintura, "orig:1");
    ASSERT_EQ(lido->Dados.Adesivos.size(), 3u) << "a catalogue picture does not come with the file";
    EXPECT_EQ(lido->Dados.Adesivos[0]->Tamanho, AdesivosDoCapacete::k_Maior);
    EXPECT_EQ(lido->Dados.Adesivos[0]->Peca, "");
    EXPECT_EQ(lido->Dados.Adesivos[0]->Onde, 1);
    // The picture has to arrive byte for byte as the store hands it out for export, not encoded
    // again.
    EXPECT_EQ(*lido->Imagens.Achar(nossa), *ImagensDaVadarez::BytesParaExportar(nossa));
}

TEST_F(ArquivoDeCapaceteTest, TheFileNameKeepsLettersDigitsHyphensAndInnerBlanks) {
    // Accented letters count as letters, and a name with nothing left becomes "Capacete". The cut
    // to 40 comes before the trim: three blanks and 40 letters are cut to three blanks and 37
    // letters, and the blanks then go, leaving 37.
    const std::vector<std::pair<std::string, std::string>> casos{
        {"Integral X-1 (2026)!", "Integral X-1 2026"},
        {"  Capacetão  ", "Capacetão"},
        {"?!.,", "Capacete"},
        {"", "Capacete"},
        {std::string(50, 'a'), std::string(40, 'a')},
        {"   " + std::string(40, 'b'), std::string(37, 'b')},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(A::NomeDoArquivo(nome), esperado + " capacete.nq2capacete");
}

/// Every refusal gives the reader's own sentence, in the order the checks run, and no package.
TEST_F(ArquivoDeCapaceteTest, ABadFileIsRefusedWithTheReadersSentence) {
    // The untouched layout has to read well first; without that, a refusal further down could come
    // from the layout itself and not from the field that was changed.
    const std::string valido = Gravado(Bruto{}.Montar(), "valido.nq2capacete");
    std::string erro;
    ASSERT_TRUE(A::Ler(valido, erro)) << erro;
    const Bytes bom = *Files::readBytes(valido);

    struct Caso {
        std::string nome;
        std::function<Bytes()> bytes;
        std::string frase;
    };
    // Turns a change to one field into a function that builds the file when its case runs. The
    // inner lambda copies the change, since the parameter is gone by the time it is called.
    const auto com = [&](auto mudar) {
        return [=] {
            Bruto bruto;
            mudar(bruto);
            return bruto.Montar();
        };
    };
    // Every case built by com carries a right checksum, so it gets past that check and is refused
    // for its own field. The cut file loses its last seven bytes, so the four now at its end are
    // no longer the sum.
    const std::vector<Caso> casos{
        {"17 bytes", [] { return Bytes(17, 'N'); }, "não é um arquivo de capacete"},
        {"another magic", com([](Bruto& b) { b.magia = "NQ2P"; }), "não é um arquivo de capacete"},
        {"cut short", [&] { return Bytes(bom.begin(), bom.end() - 7); }, "o arquivo chegou incompleto ou estragado"},
        {"one body byte changed",
         [&] {
             Bytes b = bom;
             // Byte 20 is the seventh of the text, the first "a" of "Versao", which becomes "A".
             // The text is still good JSON, so it is the checksum that has to catch this.
             b[20] ^= 0x20;
             return b;
         },
         "o arquivo chegou incompleto ou estragado"},
        {"newer", com([](Bruto& b) { b.formato = 2; }), "o arquivo é de uma versão mais nova do jogo: atualize o jogo"},
        {"plain length 1", com([](Bruto& b) { b.plano = 1; }), "o arquivo está estragado"},
        {"stored length past the end", com([](Bruto& b) { b.guardado = 5000; }), "o arquivo está estragado"},
        {"not deflated", com([](Bruto& b) { b.sinais = 1; }), "o arquivo está estragado"},
        {"not JSON", com([](Bruto& b) { b.texto = "{capacete"; }), "o arquivo está estragado"},
        {"of no helmet", com([](Bruto& b) { b.texto = R"({"Versao":1,"Capacete":""})"; }),
         "o arquivo não diz de que capacete ele é"},
        {"25 images", com([](Bruto& b) { b.quantas = 25; }), "o arquivo está estragado"},
        {"a negative count", com([](Bruto& b) { b.quantas = -1; }), "o arquivo está estragado"},
        {"an empty image", com([](Bruto& b) {
             b.imagens = {{"imp:a.png", {}}};
         }),
         "uma imagem do arquivo está estragada"},
        {"an image past the end",
         [] {
             Bruto b;
             b.imagens = {{"imp:a.png", Png(4, 4)}};
             Bytes bytes = b.Montar();
             // Takes the last ten bytes of the picture and leaves the checksum in place. The
             // stated size now runs past the end, and with the sum made right again only the
             // bounds check can tell.
             bytes.erase(bytes.end() - 14, bytes.end() - 4);
             Resomar(bytes);
             return bytes;
         },
         "o arquivo está estragado"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Emptied so that a sentence left by the case before cannot pass for this one's.
        erro.clear();
        EXPECT_FALSE(A::Ler(Gravado(caso.bytes()), erro));
        EXPECT_EQ(erro, caso.frase);
    }
    takeLog(LogLevel::Warning);

    EXPECT_FALSE(A::Ler(Caminho("nenhum.nq2capacete"), erro));
    EXPECT_EQ(erro, "o arquivo não existe");
    // The size is judged before a byte is read: the largest file passes it and fails on its checksum.
    Bytes enorme = bom;
    enorme.resize(A::k_MaximoDoArquivo);
    EXPECT_FALSE(A::Ler(Gravado(enorme), erro));
    EXPECT_EQ(erro, "o arquivo chegou incompleto ou estragado");
    // One byte more and the sentence changes: the size is now over the limit, and the checksum,
    // wrong in both files, is no longer reached.
    enorme.push_back(0);
    EXPECT_FALSE(A::Ler(Gravado(enorme), erro));
    EXPECT_EQ(erro, "o arquivo é grande demais");

    // Read as it would be: version 0 as 1, and only the text flag counts.
    for (const auto& [formato, sinais] : {std::pair<uint8_t, uint8_t>{0, 0}, {1, 2}}) {
        Bruto b;
        b.formato = formato;
        b.sinais = sinais;
        EXPECT_TRUE(A::Ler(Gravado(b.Montar()), erro)) << erro;
    }
}

TEST_F(ArquivoDeCapaceteTest, PicturesThatCannotBeUsedAreDroppedWithTheirStickers) {
    Bruto b;
    std::string adesivos;
    // Thirteen for one good picture, one more than a helmet takes. Each ends in a comma because
    // two more records follow in the list.
    for (int i = 0; i < 13; ++i) adesivos += R"({"Imagem":"imp:a.png","Tamanho":0.1},)";
    b.texto = R"({"Capacete":"integral","Pintura":"arq:minha.png","Adesivos":[)" + adesivos +
              R"({"Imagem":"outra","Tamanho":0.1},{"Imagem":"imp:larga.png","Tamanho":0.1}]})";
    // The first can be used, the second has an id that is not of an imported picture, and the
    // third is 4097 wide, so one picture is left of three.
    b.imagens = {{"imp:a.png", Png(8, 8)}, {"outra", Png(8, 8)}, {"imp:larga.png", Png(4097, 1)}};
    std::string erro;
    const std::optional<PacoteDeCapacete> lido = A::Ler(Gravado(b.Montar()), erro);
    ASSERT_TRUE(lido) << erro;
    EXPECT_EQ(lido->Imagens.Quantas(), 1);
    EXPECT_EQ(lido->Dados.Adesivos.size(), 12u);
    EXPECT_EQ(lido->Dados.Pintura, "") << "an imported paint without its picture";
    EXPECT_TRUE(lido->PinturaDeFora);
    EXPECT_EQ(lido->AdesivosDeFora, 2) << "the one not imported and the one too wide; not those past twelve";

    // The paint's picture goes under an id of its own, not under the name in the text. Once it is
    // there, the same paint value is kept.
    b.imagens.push_back({"pintura", Png(16, 16)});
    const std::optional<PacoteDeCapacete> comPintura = A::Ler(Gravado(b.Montar()), erro);
    EXPECT_EQ(comPintura->Dados.Pintura, "arq:minha.png");
    EXPECT_FALSE(comPintura->PinturaDeFora);
}

/// The paint counts among the 24 pictures: beside it and 23 others, a 24th sticker picture stays out.
TEST_F(ArquivoDeCapaceteTest, TwentyFourPicturesAtMostThePaintCounting) {
    PacoteDeCapacete pacote;
    pacote.Imagens.Por(std::string(A::ChaveDaPintura), Png(8, 8));
    std::vector<std::string> ids;
    // The tones run from 0 to 207 in steps of 9, within a byte, so no two of the 24 pictures are
    // the same.
    for (int i = 0; i < 24; ++i) ids.push_back(Importada(static_cast<uint8_t>(i * 9)));
    for (int i = 0; i < 23; ++i) EXPECT_TRUE(A::Embutir(pacote, ids[i])) << i;
    // An id already in the package is a success that adds nothing, even when the package is full;
    // only a new one is turned away.
    EXPECT_TRUE(A::Embutir(pacote, ids[0])) << "already in";
    EXPECT_FALSE(A::Embutir(pacote, ids[23]));
    EXPECT_EQ(pacote.Imagens.Quantas(), 24);
}

/// Past 48 MiB every reader would refuse the file, so the write fails first with the reader's own words and leaves
/// the file that was there whole.
TEST_F(ArquivoDeCapaceteTest, AnExportTooLargeForReadersIsNotWritten) {
    const std::string caminho = Caminho("grande capacete.nq2capacete");
    PacoteDeCapacete pequeno;
    pequeno.Dados.Capacete = "integral";
    std::string erro;
    ASSERT_TRUE(A::Gravar(pequeno, caminho, erro)) << erro;
    const Bytes antes = *Files::readBytes(caminho);

    PacoteDeCapacete pacote;
    pacote.Dados.Capacete = "integral";
    // Five pictures of the largest size allowed for one add up to more than a file may hold,
    // although each would pass alone.
    for (int i = 0; i < 5; ++i) pacote.Imagens.Por("imp:" + std::to_string(i) + ".png", Bytes(A::k_MaximoDaImagem, 1));
    EXPECT_FALSE(A::Gravar(pacote, caminho, erro));
    EXPECT_EQ(erro, "o arquivo é grande demais");
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Capacete] nao gravou o arquivo"), 1);
    EXPECT_EQ(*Files::readBytes(caminho), antes);
    EXPECT_FALSE(Files::exists(caminho + ".tmp"));
}

/// A file's paint that is no paint of the model comes in as the model's own, as it reads, and is never stored.
TEST_F(ArquivoDeCapaceteTest, AFilesJunkPaintComesInAsTheModelsOwn) {
    using Dono = DonoDoCapacete;
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo);
    // A second texture is needed for orig:1 to name a paint the model has. The other values must
    // end as an empty paint, even orig:01, which is the same number written another way.
    const auto pintado =
        std::ranges::find_if(catalogo->Capacetes, [](const auto& m) { return m.Texturas.size() >= 2; });
    ASSERT_NE(pintado, catalogo->Capacetes.end()) << "a model with a built-in paint";
    // A different helmet, chosen again before each import. If the rider already wore this model
    // with its own paint, a file with that same paint would be refused for changing nothing.
    const ModeloDeCapacete& outro =
        pintado == catalogo->Capacetes.begin() ? catalogo->Capacetes.back() : catalogo->Capacetes.front();
    for (const auto& [pintura, guardada] :
         {std::pair{"orig:-1", ""}, {"orig:0", ""}, {"orig:01", ""}, {"lixo", ""}, {"orig:1", "orig:1"}}) {
        SCOPED_TRACE(pintura);
        CatalogoDeCapacetes::Escolher(Dono::Piloto, outro.Id);
        CatalogoDeCapacetes::EscolherPintura(Dono::Piloto, pintado->Id, "");
        Bruto bruto;
        bruto.texto =
            fmt::format(R"({{"Versao":1,"Capacete":"{}","Pintura":"{}","Adesivos":[]}})", pintado->Id, pintura);
        std::string erro;
        ASSERT_TRUE(A::Importar(Gravado(bruto.Montar()), Dono::Piloto, erro)) << erro;
        EXPECT_EQ(CatalogoDeCapacetes::EscolhidoDe(Dono::Piloto), &*pintado);
        EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, pintado->Id), guardada);
    }
}

/// A file whose paint picture is broken, or set aside by the reader, leaves the rider's own paint: what he did not
/// get changes nothing, and the import says what stayed out; the stickers that did open still come in.
TEST_F(ArquivoDeCapaceteTest, APaintPictureThatDoesNotOpenLeavesTheRidersOwnAndIsSaid) {
    using Dono = DonoDoCapacete;
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo && !catalogo->Capacetes.empty());
    const ModeloDeCapacete& modelo = catalogo->Capacetes.front();
    std::string erro;
    const std::optional<std::string> minha = PinturasDoCapacete::GuardarBytes(modelo.Id, Png(64, 32, 70), erro);
    ASSERT_TRUE(minha) << erro;
    // A PNG's signature and size, and nothing a decoder can read after them.
    Bytes quebrada = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                      'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    // The start is enough for a reader that looks at signature and size, 64 by 32, so this picture
    // passes it and fails only when the store decodes it. The 400 plain bytes in the second case
    // lack the signature and are set aside on reading.
    quebrada.resize(400, 0x5A);
    // The sentence must join what the reader dropped and what the store refused, and agree in
    // number: the paint alone takes the singular, the paint and one sticker the plural.
    const struct Caso {
        Bytes pintura;
        std::string_view deFora;
    } casos[] = {{quebrada, "A PINTURA, QUE NÃO ABRIU"}, {Bytes(400, 0x5A), "A PINTURA E 1 ADESIVO, QUE NÃO ABRIRAM"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.deFora);
        // The rider starts each case on the same model, with his own paint and no stickers, so the
        // stickers are the one thing the import can change.
        CatalogoDeCapacetes::Escolher(Dono::Piloto, modelo.Id);
        CatalogoDeCapacetes::EscolherPintura(Dono::Piloto, modelo.Id, *minha);
        AdesivosDoCapacete::Gravar(Dono::Piloto, modelo.Id, {});
        Bruto bruto;
        bruto.texto = fmt::format(R"({{"Versao":1,"Capacete":"{}","Pintura":"arq:do-amigo.png","Adesivos":[)"
                                  R"({{"Imagem":"imp:a.png","Tamanho":0.1}},{{"Imagem":"imp:b.png","Tamanho":0.1}}]}})",
                                  modelo.Id);
        bruto.imagens = {{"pintura", caso.pintura}, {"imp:a.png", Png(8, 8)}};
        // The second case's sticker picture only the store finds broken.
        bruto.imagens.push_back({"imp:b.png", caso.pintura == quebrada ? Png(8, 8, 30) : quebrada});
        std::string deFora;
        ASSERT_TRUE(A::Importar(Gravado(bruto.Montar()), Dono::Piloto, erro, &deFora)) << erro;
        EXPECT_EQ(deFora, caso.deFora);
        EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), *minha);
        EXPECT_EQ(AdesivosDoCapacete::Ler(Dono::Piloto, modelo.Id).size(), caso.pintura == quebrada ? 2u : 1u);
    }

    // With nothing else in it, the file changes nothing and says so.
    Bruto so;
    so.texto = fmt::format(R"({{"Versao":1,"Capacete":"{}","Pintura":"arq:do-amigo.png","Adesivos":[]}})", modelo.Id);
    so.imagens = {{"pintura", quebrada}};
    // Takes off the sticker the last case brought in. With the file's list empty as well, the same
    // helmet and a paint that does not open, nothing is left to change.
    AdesivosDoCapacete::Gravar(Dono::Piloto, modelo.Id, {});
    EXPECT_FALSE(A::Importar(Gravado(so.Montar()), Dono::Piloto, erro));
    EXPECT_EQ(erro, "o arquivo não muda nada no capacete");
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), *minha);
}

/// An import makes the file's helmet the rider's; every refusal, and a file that would change nothing, leaves his
/// model, paint and stickers as they were.
TEST_F(ArquivoDeCapaceteTest, AnImportTakesTheHelmetOrChangesNothing) {
    using Dono = DonoDoCapacete;
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo && catalogo->Capacetes.size() >= 2);
    const ModeloDeCapacete& modelo = catalogo->Capacetes[1];
    std::string erro;
    const std::optional<std::string> pintura = PinturasDoCapacete::GuardarBytes(modelo.Id, Png(64, 32, 30), erro);
    ASSERT_TRUE(pintura) << erro;
    const ListaDeAdesivos adesivos{Adesivo(Importada(60)), Adesivo(Importada(61), 0.1f)};
    // The paint and the two stickers each bring a picture of their own, three in all.
    std::optional<PacoteDeCapacete> pacote = A::Montar(&modelo, *pintura, adesivos);
    ASSERT_TRUE(pacote);
    ASSERT_EQ(pacote->Imagens.Quantas(), 3);
    const std::string caminho = Caminho(A::NomeDoArquivo(modelo.Nome));
    ASSERT_TRUE(A::Gravar(*pacote, caminho, erro)) << erro;
    const Bytes bom = *Files::readBytes(caminho);

    // Starts from another helmet, so the import has a change of model to make and not only paint
    // and stickers.
    CatalogoDeCapacetes::Escolher(Dono::Piloto, catalogo->Capacetes[0].Id);
    ASSERT_TRUE(A::Importar(caminho, Dono::Piloto, erro)) << erro;
    EXPECT_EQ(CatalogoDeCapacetes::EscolhidoDe(Dono::Piloto), &modelo);
    // The import may store the paint under an id other than the exported one, so the bytes are
    // compared and not the name.
    const std::string usada = CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id);
    EXPECT_TRUE(PinturasDoCapacete::EhImportada(usada));
    EXPECT_EQ(*PinturasDoCapacete::BytesDaPintura(modelo.Id, usada), *pacote->Imagens.Achar(A::ChaveDaPintura));
    EXPECT_EQ(AdesivosDoCapacete::Ler(Dono::Piloto, modelo.Id).size(), 2u);

    // Joins the chosen model with the paint and the raw sticker text of every model in the
    // catalogue, so one comparison also catches a write made for a helmet the file does not name.
    const auto guardado = [&] {
        std::string tudo = Settings::getString(CatalogoDeCapacetes::k_Escolhido);
        for (const ModeloDeCapacete& m : catalogo->Capacetes)
            tudo += "|" + CatalogoDeCapacetes::PinturaDe(Dono::Piloto, m.Id) + "|" +
                    Settings::getString(AdesivosDoCapacete::Chave(Dono::Piloto, m.Id));
        return tudo;
    };
    const std::string antes = guardado();
    const size_t pinturas = PinturasDoCapacete::Lista(&modelo).size();
    Bruto outro;
    // The sentence for a helmet the catalogue lacks uses the name carried in the file, since there
    // is no model here to take one from.
    outro.texto = R"({"Capacete":"sumido","NomeDoCapacete":"Sumido GT","Adesivos":[]})";
    Bruto novo;
    novo.formato = 2;
    // The good file comes first: it has just been imported, so taking it again would change
    // nothing and has to be refused as such.
    const std::vector<std::pair<Bytes, std::string>> casos{
        {bom, "o arquivo não muda nada no capacete"},
        {Bytes(bom.begin(), bom.begin() + static_cast<std::ptrdiff_t>(bom.size() / 2)),
         "o arquivo chegou incompleto ou estragado"},
        {[&] {
             Bytes b = bom;
             // Byte 30 lies in the stored text, past the 14 bytes of the head, so magic and format
             // stay right and the checksum is what refuses it.
             b[30] ^= 1;
             return b;
         }(),
         "o arquivo chegou incompleto ou estragado"},
        {[&] {
             Bytes b = bom;
             b.resize(A::k_MaximoDoArquivo + 1);
             return b;
         }(),
         "o arquivo é grande demais"},
        {novo.Montar(), "o arquivo é de uma versão mais nova do jogo: atualize o jogo"},
        {outro.Montar(), "ESTE ARQUIVO É DO CAPACETE Sumido GT, QUE NÃO EXISTE AQUI"},
        {Png(8, 8), "não é um arquivo de capacete"},
    };
    // The cases run on one shared state with no reset, which holds because each refusal leaves it
    // untouched. The count of paints is checked as well, since a picture stored before the refusal
    // would not show in the settings.
    for (const auto& [bytes, frase] : casos) {
        SCOPED_TRACE(frase);
        EXPECT_FALSE(A::Importar(Gravado(bytes), Dono::Piloto, erro));
        EXPECT_EQ(erro, frase);
        EXPECT_EQ(guardado(), antes);
        EXPECT_EQ(PinturasDoCapacete::Lista(&modelo).size(), pinturas) << "no paint stored twice";
    }
}

} // namespace
