#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace KelsaSomAutomotivo {

/// Decodes songs on a worker and answers on the main thread, from a hidden object kept across scenes.
class CarregadorDeMusicas : public Behaviour {
public:
    static constexpr const char* NomeDoObjeto = "Spotfile (carregador de musicas)";

    /// Told the clip, or null and the error.
    using Fim = std::function<void(Asset<SoundClip> clipe, std::string erro)>;

    /// Runs `abrir` on a worker; `fim` runs on the main thread once it is done.
    static void Rodar(std::function<Asset<SoundClip>()> abrir, Fim fim);
    /// Calls `depois` on the main thread once `pronto` answers true, asking once a frame.
    static void Esperar(std::function<bool()> pronto, std::function<void()> depois);
    static void Zerar();

    void onUpdate();
    void onDestroy();

private:
    struct Carga {
        Task Tarefa;
        std::shared_ptr<Asset<SoundClip>> Clipe;
        std::shared_ptr<std::string> Erro;
        Fim Resposta;
    };
    struct Espera {
        std::function<bool()> Pronto;
        std::function<void()> Depois;
    };
    static Ref<CarregadorDeMusicas> Instancia();

    Transient<std::vector<Carga>> m_Cargas;
    Transient<std::vector<Espera>> m_Esperas;
};

} // namespace KelsaSomAutomotivo
