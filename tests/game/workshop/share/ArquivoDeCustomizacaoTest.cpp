/*
 * Follows a motorcycle's look through its file. Montar collects the changed parts, the stickers,
 * the module tuning and the pictures they use; Gravar and Ler carry them through the disk. On
 * arrival the order matters: ImagensUsadas names the pictures needed, the caller stores them,
 * TrocarImagens puts the store's ids in the records, and only then is the result turned into a
 * configuration for AplicarImportado. Other tests fill a package past its picture count and size,
 * and check what Limpar and TrocarImagens keep, repair or drop.
 */
#include "game/workshop/share/ArquivoDeCustomizacao.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

#include <cmath>

namespace KelsaVadarez {
namespace {

using Bytes = std::vector<std::uint8_t>;
using M = ArquivoDeCustomizacao;

constexpr float k_NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float k_Inf = std::numeric_limits<float>::infinity();

std::shared_ptr<AdesivoDaMoto> Adesivo(std::string imagem) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = std::move(imagem);
    return adesivo;
}

class Pacote : public GameTest {
protected:
    // Moto clones a vehicle into the scene, so each test needs a running city before its first
    // line.
    Pacote() { startInEmptyCity(); }

    static Ref<PecasDaMoto> Moto(std::string_view id) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/" + std::string(id)).get());
        // The clone lives through two frames before its component is fetched, so its first updates
        // are over when a test starts to change it.
        frame(2);
        return moto->get<PecasDaMoto>();
    }

    /// A picture of the store, as the import leaves it.
    static std::string Importada(int semente, bool clara = false) {
        // The factor 37 is odd, so seeds from 0 to 255 all give different reds, and so different
        // pictures: seed 1 gives 37 and seed 2 gives 74.
        Image imagem(24, 16, Color32(semente * 37 % 256, 90, 200));
        // One clear pixel is enough to make this a picture with transparency.
        if (clara) imagem.at(0, 0).a = 0;
        std::string erro;
        const std::optional<std::string> id = ImagensDaVadarez::GuardarBytes(*imagem.encodePng(), erro, "", false);
        EXPECT_TRUE(id) << erro;
        return id.value_or("");
    }

    /// Bytes put straight into the store's folder under an imported id, of any size.
    static std::string Guardada(std::string_view nome, size_t tamanho) {
        // This skips the import and its checks, since the bytes are no picture. That suits the
        // tests of limits, where only the number and size of the files count.
        EXPECT_TRUE(Files::writeBytes(Files::join(ImagensDaVadarez::Pasta(), nome), Bytes(tamanho, 7)));
        return "imp:" + std::string(nome);
    }
};

TEST_F(Pacote, ABikesLookTravelsWithItsPicturesAndComesBackOnAnotherOfTheSameModel) {
    const Ref<PecasDaMoto> moto = Moto("MT07");
    const std::string transparente = Importada(1, true);
    const std::string doAdesivo = Importada(2);
    // Estado returns the bike's own record by reference, so the lines below change the bike
    // itself.
    PinturaDaPeca& tanque = moto->Estado(*moto->Peca("tanque"));
    tanque.Pintar = true;
    tanque.Cor = Color(0.1f, 0.3f, 0.9f);
    tanque.Imagem = transparente;
    tanque.Molde = true;
    moto->Config().Adesivos = {Adesivo(doAdesivo), Adesivo("cat:TexturasDaMoto/raio"), Adesivo("")};
    moto->Salvar();

    std::optional<PacoteDeCustomizacao> pacote = M::Montar(moto, "Tormenta 700", std::nullopt);
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Dados.Moto, "MT07");
    EXPECT_EQ(pacote->Dados.NomeDaMoto, "Tormenta 700");
    EXPECT_EQ(pacote->Dados.Data.size(), 10u);
    ASSERT_EQ(pacote->Dados.Pecas.size(), 1u) << "factory parts stay out";
    EXPECT_EQ(pacote->Dados.Adesivos.size(), 2u) << "the invalid sticker stays out";
    // The tank's picture and the imported sticker's. The catalogue sticker is kept in the records
    // but brings no bytes.
    EXPECT_EQ(pacote->Imagens.Quantas(), 2);
    EXPECT_EQ(pacote->Dados.PecasPintadas(), 1);
    EXPECT_EQ(pacote->Dados.PecasTrocadas(), 0);

    const std::string caminho = Files::join(Files::dataFolder(), M::NomeDoArquivo(pacote->Dados.NomeDaMoto));
    EXPECT_EQ(Files::nameOf(caminho), "Tormenta 700 customizada.nq2moto");
    std::string erro;
    ASSERT_TRUE(M::Gravar(*pacote, caminho, erro)) << erro;
    // Gravar also fills in the package's Tamanho, which is why the package is not const here.
    EXPECT_EQ(pacote->Tamanho, *Files::size(caminho));

    // Another player: none of those pictures in his store.
    for (const std::string& arquivo : Files::list(ImagensDaVadarez::Pasta())) ASSERT_TRUE(Files::remove(arquivo));
    moto->Restaurar(true);
    std::optional<PacoteDeCustomizacao> lido = M::Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    // The first flag asks for the parts' pictures and the second for the stickers'. The
    // catalogue's raio is in neither list, as it has no bytes in the file to store.
    EXPECT_EQ(M::ImagensUsadas(*lido, true, false), std::vector<std::string>{transparente});
    EXPECT_EQ(M::ImagensUsadas(*lido, true, true), (std::vector<std::string>{transparente, doAdesivo}));
    std::map<std::string, std::string> guardadas;
    for (const std::string& id : M::ImagensUsadas(*lido, true, true))
        guardadas[id] = *ImagensDaVadarez::GuardarBytes(*lido->Imagens.Achar(id), erro, "", true);
    EXPECT_EQ(guardadas[transparente], transparente) << "the same bytes give the same id";
    // This has to come after the storing and before ComoConfiguracao: a picture missing from the
    // map is taken off its users, and the configuration is made from the records as they then
    // stand.
    M::TrocarImagens(lido->Dados, guardadas);
    const ConfiguracaoDaMoto importada = lido->Dados.ComoConfiguracao();

    const Ref<PecasDaMoto> outra = Moto("MT07");
    outra->AplicarImportado(&importada, true, true, true);
    // Achar gives a pointer, null when the part has no record, so it is checked before the fields
    // are read.
    const PinturaDaPeca* pintada = outra->Config().Achar("tanque");
    ASSERT_TRUE(pintada);
    EXPECT_TRUE(pintada->Pintar);
    EXPECT_EQ(pintada->Imagem, transparente);
    EXPECT_TRUE(Files::exists(ImagensDaVadarez::CaminhoDaImportada(transparente)));
    EXPECT_EQ(outra->Config().Adesivos.size(), 2u);
}

TEST_F(Pacote, AStockBikeExportsNothingAndModuleTuningAloneIsEnough) {
    const Ref<PecasDaMoto> moto = Moto("XRE");
    // With no changed part, no sticker and no tuning there is nothing to send, and a missing bike
    // is answered in the same way.
    EXPECT_FALSE(M::Montar(moto, "", std::nullopt));
    EXPECT_FALSE(M::Montar(nullptr, "", std::nullopt));
    const std::optional<PacoteDeCustomizacao> pacote = M::Montar(moto, "", R"({"Mapa":2})");
    ASSERT_TRUE(pacote);
    EXPECT_TRUE(pacote->Dados.Pecas.empty());
    EXPECT_TRUE(pacote->Dados.TemZevova());
    // With no display name given, the model's id takes its place.
    EXPECT_EQ(pacote->Dados.NomeDaMoto, "XRE");
}

TEST_F(Pacote, PicturesPastTheFilesLimitsLeaveTheirLaterUsers) {
    const Ref<PecasDaMoto> moto = Moto("XRE");
    ConfiguracaoDaMoto& config = moto->Config();
    for (int i = 0; i < 40; ++i) {
        // The configuration makes a record for whatever id it is asked for, so the test can have
        // more parts than the bike does.
        PinturaDaPeca& peca = config.Peca("peca" + std::to_string(i));
        peca.Imagem = Guardada(fmt::format("{:02}.png", i), 64);
        peca.Molde = true;
    }
    // With the 40 parts this makes 70 pictures against a limit of 64. Parts are served first, so
    // the stickers get the 24 places left, files 40 to 63.
    for (int i = 40; i < 70; ++i) config.Adesivos.push_back(Adesivo(Guardada(fmt::format("{:02}.png", i), 64)));
    const std::optional<PacoteDeCustomizacao> pacote = M::Montar(moto, "", std::nullopt);
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Imagens.Quantas(), 64);
    EXPECT_EQ(pacote->Dados.Pecas.size(), 40u);
    EXPECT_EQ(pacote->Dados.Pecas.back()->Imagem, "imp:39.png");
    ASSERT_EQ(pacote->Dados.Adesivos.size(), 24u) << "the last six stickers had no room";
    EXPECT_EQ(pacote->Dados.Adesivos.back()->Imagem, "imp:63.png");
}

TEST_F(Pacote, PicturesThatWouldTakeTheFilePast48MiBStayOutAndTheFileStillReads) {
    const Ref<PecasDaMoto> moto = Moto("XRE");
    for (int i = 0; i < 5; ++i) {
        PinturaDaPeca& peca = moto->Config().Peca("peca" + std::to_string(i));
        // Each picture is exactly as large as one may be, so none is refused for its own size; the
        // fourth and fifth stay out because the first three have used up the room.
        peca.Imagem = Guardada(fmt::format("grande{}.png", i), FormatoDoArquivo::k_MaximoDaImagem);
        peca.Molde = true;
    }
    PinturaDaPeca& grandeDemais = moto->Config().Peca("peca5");
    // One byte over the limit for a single picture, so this one is refused whatever room is left.
    grandeDemais.Imagem = Guardada("maior.png", FormatoDoArquivo::k_MaximoDaImagem + 1);
    std::optional<PacoteDeCustomizacao> pacote = M::Montar(moto, "", std::nullopt);
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->Imagens.Quantas(), 3);
    // The part's record stays in the file. Only the picture goes, and Molde with it, since it has
    // no meaning without one.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(pacote->Dados.Pecas[static_cast<size_t>(i)]->Imagem, "") << i;
        EXPECT_FALSE(pacote->Dados.Pecas[static_cast<size_t>(i)]->Molde) << i;
    }
    EXPECT_FALSE(M::Embutir(*pacote, "imp:grande4.png"));
    // A picture already in the package takes no new room, so asking again succeeds even when the
    // package is full.
    EXPECT_TRUE(M::Embutir(*pacote, "imp:grande0.png")) << "one already held";

    const std::string caminho = Files::join(Files::dataFolder(), "XRE customizada.nq2moto");
    std::string erro;
    ASSERT_TRUE(M::Gravar(*pacote, caminho, erro)) << erro;
    // The records take room besides the pictures, so the finished file is measured too: the reader
    // refuses anything over this size.
    EXPECT_LE(*Files::size(caminho), FormatoDoArquivo::k_MaximoDoArquivo);
    EXPECT_TRUE(M::Ler(caminho, erro)) << erro;
}

TEST_F(Pacote, CleaningARecordMakesEveryNumberFiniteAndInRange) {
    CustomizacaoDaMoto dados;
    // One character too long. Limpar drops the whole text, since a piece of it would no longer be
    // the same tuning.
    dados.Zevova = std::string(M::k_MaximoDoZevova + 1, 'z');
    struct Caso {
        float entra, recolhida, dobra, giro, cor;
    };
    // Values that are not finite take the default, while huge finite ones are clamped: minus
    // infinity gives colour 1 and turn 0, but -1e30 gives colour 0 and turn -180. In the same way
    // 45 folds to 1 in the 0 to 1 field and stays 45 in the two angles.
    const Caso casos[] = {{k_NaN, 0, 0, 0, 1},    {k_Inf, 0, 0, 0, 1},     {-k_Inf, 0, 0, 0, 1},
                          {1e30f, 1, 90, 180, 1}, {-1e30f, 0, 0, -180, 0}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                          {45, 1, 45, 45, 1},     {-200, 0, 0, -180, 0}};
    for (const Caso& caso : casos) {
        auto peca = std::make_shared<PinturaDaPeca>();
        peca->Id = "antena";
        peca->Recolhida = peca->Dobra = peca->Giro = caso.entra;
        peca->Cor = Color(caso.entra, caso.entra, caso.entra, 0.2f);
        // Converting NaN or a float too big for an int is undefined in C++, so the input is
        // bounded first. The bounds of -9 and 9 still lie outside the valid 0 to 3, which leaves
        // Limpar something to correct.
        peca->Acabamento = static_cast<int>(std::isfinite(caso.entra) ? std::clamp(caso.entra, -9.0f, 9.0f) : 0);
        dados.Pecas.push_back(peca);
    }
    dados.Pecas.push_back(nullptr);
    dados.Pecas.push_back(std::make_shared<PinturaDaPeca>());
    M::Limpar(dados);
    EXPECT_EQ(dados.Zevova, "");
    // All eight share the id antena and all eight remain, in their order: Limpar does not merge
    // records of the same part, and the loop below relies on that to match them by index.
    ASSERT_EQ(dados.Pecas.size(), std::size(casos)) << "missing records and records without an id go";
    for (size_t i = 0; i < std::size(casos); ++i) {
        const PinturaDaPeca& peca = *dados.Pecas[i];
        const Caso& caso = casos[i];
        EXPECT_EQ(peca.Recolhida, caso.recolhida) << caso.entra;
        EXPECT_EQ(peca.Dobra, caso.dobra) << caso.entra;
        EXPECT_EQ(peca.Giro, caso.giro) << caso.entra;
        EXPECT_EQ(peca.Cor, Color(caso.cor, caso.cor, caso.cor, 1)) << caso.entra;
        EXPECT_GE(peca.Acabamento, 0);
        EXPECT_LE(peca.Acabamento, 3);
    }

    CustomizacaoDaMoto cheio;
    for (int i = 0; i < 80; ++i) {
        cheio.Pecas.push_back(std::make_shared<PinturaDaPeca>());
        cheio.Pecas.back()->Id = "p" + std::to_string(i);
    }
    for (int i = 0; i < 25; ++i) cheio.Adesivos.push_back(Adesivo("cat:TexturasDaMoto/raio"));
    cheio.Adesivos[0]->Tamanho = 9;
    // The sticker without a picture is put in front of the oversized one. It has to go without
    // moving anything else, so the oversized sticker ends up first again.
    cheio.Adesivos.insert(cheio.Adesivos.begin(), Adesivo(""));
    M::Limpar(cheio);
    EXPECT_EQ(cheio.Pecas.size(), 64u);
    EXPECT_EQ(cheio.Adesivos.size(), 20u);
    EXPECT_EQ(cheio.Adesivos[0]->Tamanho, AdesivoDaMoto::k_Maior);
}

TEST_F(Pacote, StoredIdsReplaceTheFilesAndWhatDidNotStoreGoes) {
    CustomizacaoDaMoto dados;
    // Adds a part with everything switched on, so the checks below can tell what is taken from it
    // from what is left.
    const auto peca = [&](std::string id, std::string imagem) {
        auto p = std::make_shared<PinturaDaPeca>();
        p->Id = std::move(id);
        p->Imagem = std::move(imagem);
        p->Molde = true;
        p->Pintar = true;
        dados.Pecas.push_back(p);
    };
    peca("tanque", "imp:a.png");
    peca("paralama", "imp:b.png");
    peca("banco", "cat:TexturasDaMoto/chamas");
    peca("carenagem", "cat:TexturasDaMoto/nao-existe");
    dados.Adesivos = {Adesivo("imp:a.png"), Adesivo("imp:b.png"), Adesivo("cat:TexturasDaMoto/raio")};
    // Only a.png was stored, so b.png has no entry in the map. Catalogue names are not looked up
    // there: chamas stays as it is, and nao-existe goes because the catalogue lacks it.
    const M::DeFora deFora = M::TrocarImagens(dados, {{"imp:a.png", "imp:adesivo__1234.png"}});
    // The two are b.png, lost by a part and by a sticker, and the missing catalogue picture.
    EXPECT_EQ(deFora.Imagens, 2) << "a picture that two users lose counts once";
    EXPECT_EQ(deFora.Pecas, (std::vector<std::string>{"paralama", "carenagem"}));
    // The picture and the Molde flag expected for each part, in the order they were added.
    const std::vector<std::pair<std::string, bool>> esperado = {
        {"imp:adesivo__1234.png", true}, {"", false}, {"cat:TexturasDaMoto/chamas", true}, {"", false}};
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(dados.Pecas[i]->Imagem, esperado[i].first) << i;
        EXPECT_EQ(dados.Pecas[i]->Molde, esperado[i].second) << i;
        EXPECT_TRUE(dados.Pecas[i]->Pintar) << "colour and finish stay";
    }
    // A part outlives its picture, but a sticker is nothing without one, so the sticker that used
    // b.png is removed.
    ASSERT_EQ(dados.Adesivos.size(), 2u);
    EXPECT_EQ(dados.Adesivos[0]->Imagem, "imp:adesivo__1234.png");
    EXPECT_EQ(dados.Adesivos[1]->Imagem, "cat:TexturasDaMoto/raio");
}

} // namespace
} // namespace KelsaVadarez
