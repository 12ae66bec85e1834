#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace KelsaSomAutomotivo {

/// The music that the player has brought in.
class BibliotecaDeMusicas {
public:
    struct Faixa {
        std::string Nome;
        std::string Arquivo;
        std::string Url;
        Asset<SoundClip> Clipe; ///< Null until loaded.
        bool Carregando = false;
        std::string Erro;

        bool EhLink() const { return !Url.empty(); }
    };

    /// Told the error, which is empty on success.
    using Resposta = Callback<const std::string&>;

    static constexpr const char* FormatosAceitos = "MP3, WAV, OGG";
    static inline Static<Event<>> AoMudar;

    static std::vector<std::shared_ptr<Faixa>> Faixas();
    /// Those that are loaded. Starts loading the others.
    static std::vector<std::shared_ptr<Faixa>> Prontas();
    static void Carregar(std::shared_ptr<Faixa> faixa, Resposta resposta);
    static void Importar(const std::string& caminho, const std::string& nome, Resposta resposta);
    static void AdicionarLink(const std::string& link, Resposta resposta);
    static void Remover(std::shared_ptr<Faixa> faixa);
};

} // namespace KelsaSomAutomotivo
