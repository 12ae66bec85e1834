#pragma once

#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/workshop/share/FormatoDoArquivo.h"

namespace KelsaPersonagem {

/// An outfit share file in memory: the record and its pictures, by image id.
struct PacoteDePersonagem {
    CustomizacaoDoPersonagem Dados;
    KelsaVadarez::ImagensDoPacote Imagens;
    std::int64_t Tamanho = 0;
    /// The pieces whose texture the reader set aside, broken or missing.
    std::vector<std::string> TexturasDeFora;
};

/// Outfit share files (".nq2personagem"), one kind of the share-file family: the outfit record and the imported
/// picture of each piece it names.
class ArquivoDePersonagem {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::string_view Extensao = ".nq2personagem";
    static constexpr std::string_view PrefixoDaTextura = "imp:textura_";
    static constexpr std::string_view k_Assinatura = "NQ2P";
    static constexpr std::uint8_t k_Formato = KelsaVadarez::FormatoDoArquivo::k_Formato;
    static constexpr std::uint8_t k_TextoComprimido = KelsaVadarez::FormatoDoArquivo::k_TextoComprimido;
    static constexpr std::int64_t k_MaximoDoArquivo = KelsaVadarez::FormatoDoArquivo::k_MaximoDoArquivo;
    static constexpr std::int32_t k_MaximoDoTexto = 262'144;
    static constexpr int k_MaximoDeImagens = 17;
    static constexpr std::int32_t k_MaximoDaImagem = KelsaVadarez::FormatoDoArquivo::k_MaximoDaImagem;
    static constexpr int k_LadoMaximo = KelsaVadarez::FormatoDoArquivo::k_LadoMaximo;
    /// What the pictures of one file may weigh together, leaving room for the record.
    static constexpr std::int64_t k_MaximoDasImagens = 49'283'072;
    static const KelsaVadarez::FormatoDoArquivo::Tipo k_Tipo;

    /// Letters, digits, '-' and spaces of the name, then " personagem.nq2personagem".
    static std::string NomeDoArquivo(std::optional<std::string_view> nome);
    /// None for no outfit or an original one, also once the pictures that cannot be read are left out.
    static std::optional<PacoteDePersonagem> Montar(const CustomizacaoDoPersonagem* roupa);
    static bool Gravar(PacoteDePersonagem& pacote, const std::string& caminho, std::string& erro);
    /// Checks run in a fixed order; the first that fails gives the player's sentence in `erro`.
    static std::optional<PacoteDePersonagem> Ler(const std::string& caminho, std::string& erro);
    /// The same checks on a file already in memory.
    static std::optional<PacoteDePersonagem> Ler(std::span<const std::uint8_t> bytes, std::string& erro);
    /// Stores the package's pictures in the outfit folder and gives the record that names them. None when the file
    /// brought pictures and not one of them could be stored, so that the edit on the screen stays. A piece whose
    /// texture did not open keeps the one it has in `atual`; `deFora` counts them, the reader's too.
    static std::optional<CustomizacaoDoPersonagem> Guardar(const PacoteDePersonagem* pacote, std::string& erro,
                                                           const CustomizacaoDoPersonagem* atual = nullptr,
                                                           int* deFora = nullptr);
    /// Cleans the record and drops every texture whose picture the file lacks.
    static void Limpar(PacoteDePersonagem& pacote);

    static std::uint32_t Soma(std::span<const std::uint8_t> dados, std::size_t n);
    static std::optional<Bytes> Comprimir(std::span<const std::uint8_t> bytes);
    static std::optional<Bytes> Descomprimir(std::span<const std::uint8_t> dados, std::int32_t tamanho);

private:
    /// Reads the record of a file through `ler`, then cleans the package.
    static std::optional<PacoteDePersonagem>
    LerCom(std::string& erro, const std::function<std::optional<KelsaVadarez::FormatoDoArquivo::Lido>(
                                  const KelsaVadarez::FormatoDoArquivo::LerRegistro&)>& ler);
};

} // namespace KelsaPersonagem
