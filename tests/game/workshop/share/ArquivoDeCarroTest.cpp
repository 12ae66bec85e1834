/*
 * Follows a car's look out to a file and back: Montar packs the configuration with its sticker
 * pictures, Gravar writes the package, Ler reads it, and Guardar puts the pictures in this
 * player's store and returns a configuration that uses them. Limpar is also called directly, to
 * pin the range of each number and the limits on stickers. The tests work on the real picture
 * store in the test's data folders, so a picture has to be imported there before it can be
 * exported. Emptying that store between Gravar and Ler stands for another player's device.
 */
#include "game/workshop/share/ArquivoDeCarro.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "support/GameTest.h"

namespace KelsaVadarez {
namespace {

using C = ArquivoDeCarro;

// NaN compares false with everything, so a plain clamp can let it through; infinity would clamp to
// a limit. The tests expect neither: both have to end at the field's default.
constexpr float k_NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float k_Inf = std::numeric_limits<float>::infinity();

std::shared_ptr<AdesivoDaMoto> Adesivo(std::string imagem, float tamanho = 0.5f) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = std::move(imagem);
    adesivo->Tamanho = tamanho;
    return adesivo;
}

class Carro : public GameTest {
protected:
    // The seed is the red of a plain picture, so different seeds give different bytes. If the
    // store refuses the picture, the test is marked as failed and the id comes back empty.
    static std::string Importada(int semente) {
        std::string erro;
        const auto id = ImagensDaVadarez::GuardarBytes(*Image(20, 20, Color32(semente, 0, 0)).encodePng(), erro,
                                                       ImagensDaVadarez::SecaoAdesivo, false);
        EXPECT_TRUE(id) << erro;
        return id.value_or("");
    }
};

TEST_F(Carro, ACarsLookTravelsWithItsStickerPicturesAndIsStoredAgainOnArrival) {
    // An id loses the spaces around it and the suffix that a cloned object's name carries, so a
    // car in the scene and its template give the same id.
    EXPECT_EQ(C::IdDoCarro("  sabre(Clone) "), "sabre");
    EXPECT_EQ(C::IdDoCarro("vizoduvo"), "vizoduvo");
    EXPECT_EQ(C::IdDoCarro(""), "");

    ConfiguracaoDoCarro config;
    EXPECT_FALSE(C::Montar("vizoduvo", "", &config)) << "a stock car exports nothing";
    EXPECT_FALSE(C::Montar("vizoduvo", "", nullptr));
    const std::string nossa = Importada(200);
    config.Pintar = true;
    config.Cor = Color(0.1f, 0.2f, 0.9f);
    config.Altura = -0.05f;
    // Of these five, the imported picture and the catalogue's raio can travel. The other three
    // name a catalogue entry that is not there, a file the store lacks, and nothing at all.
    config.Adesivos = {Adesivo(nossa), Adesivo("cat:TexturasDaMoto/raio"), Adesivo("cat:TexturasDaMoto/sumiu"),
                       Adesivo("imp:nao-existe.png"), Adesivo("")};
    std::optional<PacoteDeCarro> pacote = C::Montar("vizoduvo(Clone)", "Vizoduvo", &config);
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Dados.Carro, "vizoduvo");
    ASSERT_EQ(pacote->Dados.Config.Adesivos.size(), 2u) << "only stickers whose pictures can travel";
    // Two stickers but one picture: a catalogue picture travels by name, and only the imported one
    // needs its bytes in the file.
    EXPECT_EQ(pacote->Imagens.Quantas(), 1);
    EXPECT_EQ(config.Adesivos.size(), 5u) << "the car's own record is left alone";

    // Into a folder that does not exist yet: a car file makes it.
    const std::string caminho = Files::join(Files::join(Files::dataFolder(), "novos"), C::NomeDoArquivo("Vizoduvo"));
    EXPECT_EQ(Files::nameOf(caminho), "Vizoduvo carro.nq2carro");
    std::string erro;
    ASSERT_TRUE(C::Gravar(*pacote, caminho, erro)) << erro;

    // With the store emptied, the picture can only come back through Guardar; otherwise the last
    // check would pass on the file left by the import.
    for (const std::string& arquivo : Files::list(ImagensDaVadarez::Pasta())) ASSERT_TRUE(Files::remove(arquivo));
    const std::optional<PacoteDeCarro> lido = C::Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    EXPECT_EQ(lido->Dados.Config.Altura, -0.05f);
    const ConfiguracaoDoCarro guardada = C::Guardar(*lido, erro);
    EXPECT_EQ(erro, "");
    ASSERT_EQ(guardada.Adesivos.size(), 2u);
    EXPECT_EQ(guardada.Adesivos[0]->Imagem, nossa) << "stored again under the same name";
    EXPECT_TRUE(Files::exists(ImagensDaVadarez::CaminhoDaImportada(nossa)));
}

// A picture that does not open, whether the reader sets it aside or the store refuses it, costs its stickers and
// is counted, so that the import can say what it left out.
TEST_F(Carro, StickerPicturesThatDoNotOpenAreCountedAsLeftOut) {
    // Built by hand because Montar packs from the store, and the broken pictures were never
    // stored.
    PacoteDeCarro pacote;
    pacote.Dados.Carro = "vizoduvo";
    const std::string boa = Importada(90);
    // A PNG's signature and size, and nothing a decoder can read after them.
    std::vector<std::uint8_t> falsa = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
    // Padded to 400 bytes, the length of the picture without a header below, so size does not tell
    // the two apart.
    falsa.resize(400, 0x5A);
    // Two stickers share falsa.png, which shows whether losses are counted by sticker or by
    // picture.
    pacote.Dados.Config.Adesivos = {Adesivo(boa), Adesivo("imp:falsa.png"), Adesivo("imp:falsa.png", 0.2f),
                                    Adesivo("imp:sem-cabecalho.png")};
    pacote.Imagens.Por(boa, *ImagensDaVadarez::BytesParaExportar(boa));
    pacote.Imagens.Por("imp:falsa.png", falsa);
    pacote.Imagens.Por("imp:sem-cabecalho.png", std::vector<std::uint8_t>(400, 0x5A));
    const std::string caminho = Files::join(Files::dataFolder(), C::NomeDoArquivo("Vizoduvo"));
    std::string erro;
    ASSERT_TRUE(C::Gravar(pacote, caminho, erro)) << erro;

    const std::optional<PacoteDeCarro> lido = C::Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    // Only the picture without a header is caught here. The one with a believable header passes
    // the reader and fails later, when Guardar tries to store it.
    EXPECT_EQ(lido->ImagensDeFora, std::vector<std::string>{"imp:sem-cabecalho.png"});
    int deFora = 0;
    const ConfiguracaoDoCarro guardada = C::Guardar(*lido, erro, &deFora);
    // Three stickers are lost, yet the count is 2, since it goes by picture.
    EXPECT_EQ(deFora, 2) << "one picture set aside by the reader, one refused by the store";
    ASSERT_EQ(guardada.Adesivos.size(), 1u);
    EXPECT_EQ(guardada.Adesivos[0]->Imagem, boa);
}

TEST_F(Carro, CleaningAReadCarMakesEveryNumberFiniteAndInRange) {
    // One input goes into all the numeric fields, and the other members are what each field must
    // hold after Limpar.
    struct Caso {
        float entra, cambagem, altura, diametro, largura, cor;
    };
    // A value that is not finite becomes the default, not the nearest limit: infinity gives camber
    // 0 and diameter 1, while 50 is clamped to 12 and 1.36. At the low end, 0.05 is a valid camber
    // and height but is raised to 0.8 for the diameter and 0.7 for the width.
    const Caso casos[] = {
        {k_NaN, 0, 0, 1, 1, 1},          {k_Inf, 0, 0, 1, 1, 1}, {50, 12, 0.15f, 1.36f, 1.6f, 1},
        {-50, -3, -0.1f, 0.8f, 0.7f, 0}, {1, 1, 0.15f, 1, 1, 1}, {0.05f, 0.05f, 0.05f, 0.8f, 0.7f, 0.05f},
    };
    for (const Caso& caso : casos) {
        PacoteDeCarro pacote;
        pacote.Dados.Carro = " journey(Clone)";
        ConfiguracaoDoCarro& c = pacote.Dados.Config;
        c.CambagemFrente = c.CambagemTras = c.Altura = c.Rodas.Diametro = c.Rodas.Largura = caso.entra;
        // The alpha of 0.3 has to come back as 1, whatever happens to the other channels.
        c.Cor = Color(caso.entra, caso.entra, caso.entra, 0.3f);
        c.Acabamento = 7;
        C::Limpar(pacote);
        EXPECT_EQ(pacote.Dados.Carro, "journey");
        EXPECT_EQ(c.CambagemFrente, caso.cambagem) << caso.entra;
        EXPECT_EQ(c.CambagemTras, caso.cambagem) << caso.entra;
        EXPECT_EQ(c.Altura, caso.altura) << caso.entra;
        EXPECT_EQ(c.Rodas.Diametro, caso.diametro) << caso.entra;
        EXPECT_EQ(c.Rodas.Largura, caso.largura) << caso.entra;
        EXPECT_EQ(c.Cor, Color(caso.cor, caso.cor, caso.cor, 1)) << caso.entra;
        EXPECT_EQ(c.Acabamento, 3);
    }

    // Stickers: only those whose picture came with the file or is in the catalogue, at most 32, at most 3.2 m.
    PacoteDeCarro pacote;
    pacote.Dados.Carro = "sabre";
    // Three bytes are no picture, and the sticker still stays: Limpar asks only whether the file
    // brought something under that id.
    pacote.Imagens.Por("imp:veio.png", {1, 2, 3});
    // A reference into the package, so what Limpar removes is seen through it.
    ListaDeAdesivos& adesivos = pacote.Dados.Config.Adesivos;
    adesivos = {nullptr, Adesivo("imp:nao-veio.png"), Adesivo("cat:TexturasDaMoto/sumiu"), Adesivo("imp:veio.png", 9)};
    // That makes 44 entries. The null one and the two without a picture go, leaving 41, and the
    // limit cuts them to 32 with the imported one still first.
    for (int i = 0; i < 40; ++i) adesivos.push_back(Adesivo("cat:TexturasDaMoto/estrela"));
    C::Limpar(pacote);
    ASSERT_EQ(adesivos.size(), 32u);
    EXPECT_EQ(adesivos[0]->Imagem, "imp:veio.png");
    EXPECT_EQ(adesivos[0]->Tamanho, AdesivoDaMoto::k_MaiorNoCarro);
}

} // namespace
} // namespace KelsaVadarez
