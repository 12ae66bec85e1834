#pragma once

#include "engine/Prelude.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace KelsaVadarez {

/// A share file's pictures: image id to the file's bytes, in the order they were added, which is the order they are
/// written in.
class ImagensDoPacote {
public:
    using Bytes = std::vector<std::uint8_t>;

    bool Tem(std::string_view id) const;
    const Bytes* Achar(std::string_view id) const;
    /// A later picture of one id replaces the earlier one in its place.
    void Por(std::string id, Bytes bytes);
    bool Tirar(std::string_view id);
    int Quantas() const { return static_cast<int>(m_Itens.size()); }
    /// Bytes of all the pictures.
    std::int64_t Peso() const;

    auto begin() const { return m_Itens.begin(); }
    auto end() const { return m_Itens.end(); }

private:
    std::vector<std::pair<std::string, Bytes>> m_Itens;
};

/// The one layout of every customisation share file (bike, car, outfit, helmet): a magic, the format, a flag, the
/// JSON record (deflated when that helps the stored copy), the pictures the record uses, and an FNV-1a checksum
/// over all of it. Each kind has its own magic, limits and texts.
class FormatoDoArquivo {
public:
    static constexpr std::uint8_t k_Formato = 1;
    static constexpr std::uint8_t k_TextoComprimido = 1;
    static constexpr std::int64_t k_MaximoDoArquivo = 50'331'648;
    static constexpr std::int32_t k_MaximoDaImagem = 12'582'912;
    static constexpr int k_LadoMaximo = 4096;
    static constexpr std::int64_t k_MenorArquivo = 18;

    /// What sets one kind apart.
    struct Tipo {
        std::string_view Assinatura; ///< Four ASCII letters.
        std::int32_t MaximoDoTexto = 0;
        int MaximoDeImagens = 0;
        bool CriaAPasta = false;
        bool AvisaSemCompressao = false;
        std::string_view NaoEDoTipo; ///< "não é um arquivo de customização"
        std::string_view SemVeiculo; ///< "o arquivo não diz de que moto ele é"
        std::string_view NaoGravou;  ///< log: "[Vadarez] nao gravou a customizacao em '"
        std::string_view NaoAbriu;   ///< log: "[Vadarez] a customizacao '"
        /// Log of a body that breaks while read, when the kind words it apart from a file that does not open.
        std::string_view QuebrouAoLer;
        /// Which pictures a read keeps; none keeps the imported ones ("imp:").
        bool (*Guarda)(std::string_view id) = nullptr;
    };

    /// What a read gives before the kind reads its record.
    struct Lido {
        std::string Texto;
        ImagensDoPacote Imagens;
        std::int64_t Tamanho = 0;
    };

    /// The record's text must say which vehicle it is for; the kind reads it and tells.
    using LerRegistro = std::function<bool(std::string_view texto)>;

    /// The file's bytes, checksum included; none when they would exceed what readers open.
    static std::optional<std::vector<std::uint8_t>> Montar(const Tipo& tipo, std::string_view texto,
                                                           const ImagensDoPacote& imagens, std::string& erro);
    /// Writes through `caminho` + ".tmp" and a rename over the target, so a killed game leaves the old or the new.
    static bool Gravar(const Tipo& tipo, std::string_view texto, const ImagensDoPacote& imagens,
                       const std::string& caminho, std::int64_t& tamanho, std::string& erro);
    /// Checks run in a fixed order; the first that fails gives its text in `erro`.
    static std::optional<Lido> Ler(const Tipo& tipo, const std::string& caminho, const LerRegistro& registro,
                                   std::string& erro);
    /// A picked share file's bytes, read as a file from anywhere must be: an ordinary file, measured first, and read
    /// no further than a reader would open. None with the text that says why, the system's reason logged.
    static std::optional<std::vector<std::uint8_t>> LerEscolhido(const std::string& caminho, std::string& erro);
    /// Whether a picked file was refused for its size alone: that is the file not serving, as its reader says of it,
    /// where the other refusals are the device's.
    static bool GrandeDemais(std::string_view erro);
    /// The notice for a picked file that never came in: `erro` as LerEscolhido or the device gave it.
    static std::string AvisoDoEscolhido(const std::string& erro);
    /// The notice for a file its reader refused: "Esse arquivo não serve: " and the reason, in the player's words.
    static std::string AvisoDoRecusado(std::string_view erro);
    /// The same checks on a whole file already in memory; `onde` names it in the log.
    static std::optional<Lido> Ler(const Tipo& tipo, std::span<const std::uint8_t> tudo, const LerRegistro& registro,
                                   std::string& erro, std::string_view onde);
    /// Adds a stored picture's bytes for a share file, unless the kind's count, 12 MiB or the file's 48 MiB would be
    /// passed: later users then go without. `texto` is the size of the record as it stands.
    static bool Embutir(ImagensDoPacote& imagens, std::string_view id, int maximo, std::size_t texto);
    /// Whether a picture of `tamanho` bytes still fits a file that holds `texto` bytes of record and these pictures.
    static bool Cabe(std::size_t texto, const ImagensDoPacote& imagens, std::string_view id, std::size_t tamanho);

    static std::optional<std::vector<std::uint8_t>> Comprimir(std::span<const std::uint8_t> bytes, bool avisar);
    static std::optional<std::vector<std::uint8_t>> Descomprimir(std::span<const std::uint8_t> bytes,
                                                                 std::int32_t tamanho, bool avisar);
    static std::uint32_t Soma(std::span<const std::uint8_t> bytes, std::size_t n);
    /// The pixel size from a PNG or JPEG header.
    static bool Lados(std::span<const std::uint8_t> bytes, int& largura, int& altura);
    static bool EhImportada(std::string_view id);
    /// 1 for a value that is not finite.
    static float Valor(float v);
    static float Finito(float v, float min, float max, float padrao);
    /// Letters, digits, '-' and spaces, at most 40, trimmed; `padrao` when nothing is left.
    static std::string NomeLimpo(std::string_view nome, std::string_view padrao);
};

} // namespace KelsaVadarez
