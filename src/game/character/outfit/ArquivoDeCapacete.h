#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"
#include "game/workshop/share/FormatoDoArquivo.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <optional>

namespace KelsaPersonagem {

/// What a helmet share file says: the model, its paint and its stickers in layer order.
struct CustomizacaoDoCapacete {
    int32_t Versao = 1;
    std::string Capacete;
    std::string NomeDoCapacete;
    std::string Data; ///< "yyyy-MM-dd", local time.
    std::string Pintura;
    KelsaVadarez::ListaDeAdesivos Adesivos;

    /// The file's text, keys in this order.
    std::string Texto() const;
};

/// A helmet share file in memory: the record and the pictures it needs, the paint under "pintura".
struct PacoteDeCapacete {
    CustomizacaoDoCapacete Dados;
    KelsaVadarez::ImagensDoPacote Imagens;
    std::int64_t Tamanho = 0;
    /// What the reader set aside for a picture that was broken or missing: the paint, and stickers.
    bool PinturaDeFora = false;
    int AdesivosDeFora = 0;
};

/// Helmet share files (".nq2capacete"): written whole beside the target and renamed over it, and read back with
/// every check a picked file from anyone must pass.
class ArquivoDeCapacete {
public:
    static constexpr std::string_view Extensao = ".nq2capacete";
    static constexpr std::string_view ChaveDaPintura = "pintura";
    static constexpr std::string_view k_Assinatura = "NQ2C";
    static constexpr std::uint8_t k_Formato = 1;
    static constexpr std::uint8_t k_TextoComprimido = 1;
    static constexpr std::int64_t k_MaximoDoArquivo = 50'331'648;
    static constexpr std::int32_t k_MaximoDoTexto = 1'048'576;
    static constexpr int k_MaximoDeImagens = 24;
    static constexpr std::int32_t k_MaximoDaImagem = 12'582'912;
    static constexpr int k_LadoMaximo = 4096;
    static const KelsaVadarez::FormatoDoArquivo::Tipo k_Tipo;

    /// None without a model.
    static std::optional<PacoteDeCapacete> Montar(const ModeloDeCapacete* modelo, std::string_view pintura,
                                                  const KelsaVadarez::ListaDeAdesivos& adesivos);
    static std::string NomeDoArquivo(std::string_view nome);
    /// Fails, writing nothing, with the reader's own sentence when readers would refuse the file.
    static bool Gravar(PacoteDeCapacete& pacote, const std::string& caminho, std::string& erro);
    /// None with the sentence that says why.
    static std::optional<PacoteDeCapacete> Ler(const std::string& caminho, std::string& erro);
    /// At most 24 pictures, the paint counting, each at most 12 MiB.
    static bool Embutir(PacoteDeCapacete& pacote, std::string_view id);
    static std::optional<std::vector<std::uint8_t>> Comprimir(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Descomprimir(std::span<const std::uint8_t> bytes,
                                                                 std::int32_t tamanho);
    static bool Lados(std::span<const std::uint8_t> bytes, int& largura, int& altura);
    static void Limpar(PacoteDeCapacete& pacote);
    static std::uint32_t Soma(std::span<const std::uint8_t> bytes, std::size_t n);

    /// The refusal of a file whose model this game lacks.
    static std::string NaoExisteAqui(const PacoteDeCapacete& pacote);
    /// The paint a file gives the model: its picture stored as a new paint (or the one worn, when it is that), else
    /// the model's own. A picture that does not open leaves the player's own paint, `guardada`, and sets `deFora`.
    static std::string PinturaDoPacote(const PacoteDeCapacete& pacote, const ModeloDeCapacete& modelo,
                                       std::string_view guardada, bool* deFora = nullptr);
    /// The file's stickers, in its order, whose pictures could be stored, with their new ids: at most 12. `deFora`
    /// counts those whose picture did not open, the reader's too.
    static KelsaVadarez::ListaDeAdesivos AdesivosDoPacote(const PacoteDeCapacete& pacote, int* deFora = nullptr);
    /// What an import left out, for the player: "A PINTURA, QUE NÃO ABRIU", "2 ADESIVOS, QUE NÃO ABRIRAM"..., or
    /// empty when nothing was.
    static std::string SemOQue(bool pintura, int adesivos);
    /// Reads a picked file and makes it the owner's helmet, as the helmet tab's import and its main button do: the
    /// model chosen, the paint and pictures stored with their services, the stickers stored. A refusal gives its
    /// sentence and changes nothing; so does a file that would change nothing. `deFora` says what stayed out.
    static bool Importar(const std::string& caminho, DonoDoCapacete dono, std::string& erro,
                         std::string* deFora = nullptr);
};

} // namespace KelsaPersonagem
