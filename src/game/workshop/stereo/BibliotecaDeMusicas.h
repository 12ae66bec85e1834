#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace KelsaSomAutomotivo {

/// The music that the player has brought in: songs copied into the game's folder, and links to audio files.
class BibliotecaDeMusicas {
public:
    struct Faixa {
        std::string Nome;
        std::string Arquivo; ///< A plain file name inside `Pasta`; empty for a link.
        std::string Url;
        Asset<SoundClip> Clipe; ///< Null until loaded.
        /// The decoded copy in the cache that streams in its place, for a song whose own file does not; empty for none.
        std::string Decodificada;
        bool Carregando = false;
        std::string Erro;

        bool EhLink() const { return !Url.empty(); }
    };

    /// Told the error, which is empty on success.
    using Resposta = Callback<const std::string&>;

    static constexpr const char* FormatosAceitos = "MP3, WAV, OGG";
    /// A song copied in or fetched from a link may be no larger.
    static constexpr std::uintmax_t k_MaiorArquivo = 200u << 20;
    static constexpr const char* k_LongaDemais = "música longa demais para tocar aqui";
    static inline Static<Event<>> AoMudar;

    static std::string Pasta();
    static std::string CaminhoDaLista();

    static const std::vector<std::shared_ptr<Faixa>>& Faixas();
    /// The clips of the loaded tracks, in library order, in one list reused for every answer. Starts loading the
    /// others once.
    static const std::vector<Asset<SoundClip>>& Prontas();
    static void Carregar(std::shared_ptr<Faixa> faixa, Resposta resposta);
    static void Importar(const std::string& caminho, const std::string& nome, Resposta resposta);
    static void AdicionarLink(const std::string& link, Resposta resposta);
    static void Remover(std::shared_ptr<Faixa> faixa);
    static void Reiniciar();
};

} // namespace KelsaSomAutomotivo
