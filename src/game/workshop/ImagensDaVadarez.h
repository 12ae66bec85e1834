#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace engine {
class Image;
class Texture;
} // namespace engine

namespace KelsaVadarez {

/// One picture the player may choose: from the game's catalogue or imported from the device.
struct ImagemDaVadarez {
    std::string Id;
    std::string Nome;
    bool Molde = false;
    bool Importada = false;
};

/// The pictures that ship with the game, by bike.
class IndiceDeImagensDaMoto : public Resource {
public:
    static constexpr std::string_view NoResources = "TexturasDaMoto/Indice";

    struct Entrada {
        std::string Nome;
        std::string Caminho; ///< A texture under the game's resources.
        std::string Moto;    ///< Empty: for every bike.
        bool Molde = false;  ///< Covers the part's whole texture layout.

        void fields(JsonFields& field);
    };
    std::vector<Entrada> Imagens;
};

/// The workshop's pictures: the catalogue and the ones the player imported, stored by content so that one picture
/// imported twice is one file. Ids are "cat:" + a resource path or "imp:" + a stored file name; bikes, cars, helmets
/// and police skins save those ids and share one texture per id. Main thread only.
class ImagensDaVadarez {
public:
    static constexpr int k_Lado = 2048;
    static constexpr int k_Miniatura = 160;
    static constexpr std::string_view k_DoCatalogo = "cat:";
    static constexpr std::string_view k_Importada = "imp:";
    static constexpr std::string_view SecaoPintura = "pintura";
    static constexpr std::string_view SecaoAdesivo = "adesivo";
    static constexpr std::string_view SecaoViatura = "viatura";
    static constexpr std::string_view SecaoCapacete = "capacete";
    static constexpr std::string_view k_SeparadorDaSecao = "__";
    static constexpr int k_LadoDoAdesivo = 1024;
    static constexpr std::string_view k_DeAdesivo = "adesivo|";
    static constexpr std::string_view k_SufixoDoAdesivo = ".adesivo.";
    /// Pictures beyond these are refused before they are decoded.
    static constexpr int k_LadoDoArquivo = 16384;
    static constexpr std::int64_t k_PixelsDoArquivo = 100'000'000;
    /// A chosen picture file is read no further: past it, it could hardly hold a picture of the sides above.
    static constexpr std::int64_t k_BytesDoArquivo = 268'435'456;

    using Bytes = std::vector<std::uint8_t>;
    using AoCarregar = std::function<void(Asset<Texture>)>;
    using AoImportar = std::function<void(std::string id, std::string erro)>;

    // The folder and the catalogue.

    /// 1024 on devices that report under 4500 MB, else 2048.
    static int LadoMaximo();
    static std::string Pasta();
    static bool PodeImportar();
    static Asset<IndiceDeImagensDaMoto> Indice();
    static bool EhImportada(std::string_view id);
    static bool ExisteNoCatalogo(std::string_view id);

    // Listing.

    /// The catalogue's pictures for one bike, then the imported ones, newest first, as "Sua imagem N".
    static std::vector<ImagemDaVadarez> Lista(std::string_view moto, bool comMoldes,
                                              std::optional<std::string_view> secao);
    /// The stored pictures' file names, newest first.
    static std::vector<std::string> Importadas();
    static std::string SecaoDoArquivo(std::string_view nome);
    static bool DaSecao(std::string_view nome, std::string_view secao);
    /// Empty unless the id is imported; only the id's last path element counts.
    static std::string CaminhoDaImportada(std::string_view id);
    static std::string ArquivoDoAdesivo(std::string_view caminho);

    // Importing.

    /// Asks the device's picture picker for one and stores it. Answers on the main thread: an id, or none and why
    /// (an empty reason when the player cancelled).
    static void Importar(AoImportar fim, std::string_view secao);
    /// A chosen picture file's bytes: only an ordinary file, measured before it is read. None with the text that says
    /// why, the system's reason logged.
    static std::optional<Bytes> LerEscolhida(const std::string& caminho, std::string& erro);
    /// Why picture bytes that did not decode are refused, from the decoder's `falha`: too large to decode, a PNG or
    /// JPG that is damaged, or a file of another kind.
    static std::string NaoAbriu(std::span<const std::uint8_t> bytes, std::string_view falha);
    /// Stores a picture file: checked, decoded, turned upright, reduced, named by its content. None with `erro`.
    static std::optional<std::string> Guardar(const std::string& caminho, std::string& erro, std::string_view secao);
    /// Stores a picture that came inside a share file.
    static std::optional<std::string> GuardarBytes(std::span<const std::uint8_t> bytes, std::string& erro,
                                                   std::string_view secao, bool pronta);
    /// Stores small, upright picture bytes as they are, once they decode; none sends them down the full import.
    static std::optional<std::string> GuardarPronta(std::span<const std::uint8_t> bytes, std::string_view secao);
    static void ApagarTemporaria(const std::string& caminho);
    /// Writes through `caminho` + ".tmp", so a killed game leaves the old file or the new one.
    static Status Gravar(const std::string& caminho, std::span<const std::uint8_t> bytes);

    // Loading.

    /// Hands the texture of an id, or none, to `fim`: at once when cached, else after its load. Loads of one id
    /// join into one.
    static void Carregar(std::string_view id, AoCarregar fim);
    /// The same for a sticker: imported pictures load their 1024 px copy.
    static void CarregarAdesivo(std::string_view id, AoCarregar fim);
    /// The cached sticker texture, without loading.
    static Asset<Texture> AdesivoPronto(std::string_view id);
    static Asset<Texture> Miniatura(std::string_view id);
    /// A sticker texture of at most 1024 px, writing the reduced copy to `copia` when it is missing there.
    static Asset<Texture> TexturaDeAdesivo(const Image& bruta, std::string_view nome, const std::string& copia);
    /// Drops the cached textures that no vehicle's look names and nothing else holds: helmets, police skins and
    /// screens keep theirs by holding them.
    static void Liberar();
    /// One `Liberar` next frame, however often it is asked for.
    static void LiberarDepois();
    /// The imported pictures' textures cached now, paint and sticker copies alike.
    static int ImportadasCarregadas();
    static bool Apagar(std::string_view id);
    /// What a share file carries of an imported picture: its sticker copy when it has one.
    static std::optional<Bytes> BytesParaExportar(std::string_view id);

    // The steps, for the tests.

    /// The FNV-1a 64 of the bytes as 16 hex digits.
    static std::string Resumo(std::span<const std::uint8_t> bytes);
    /// 1 to 8; 1 when the bytes carry no readable orientation.
    static int OrientacaoDoExif(std::span<const std::uint8_t> bytes);
    static Image Orientar(const Image& imagem, int orientacao);
    /// The same picture when its longer side is at most `lado`.
    static Image Reduzir(const Image& imagem, int lado);
    static bool TemTransparencia(const Image& imagem);
    static void PreencherTransparente(Image& imagem);
    static void AchatarNoBranco(Image& imagem);
    /// The refusal of a picture too large to decode, or none.
    static std::optional<std::string> GrandeDemais(std::span<const std::uint8_t> bytes);

    static void NoBoot();
    /// At the start: clears what a failed import or a kill left in the store, a thumbnail or a sticker's copy whose
    /// picture never came. Nothing lists them, and they would take room for good.
    static void LimparSobras();
};

} // namespace KelsaVadarez
