#pragma once

#include "engine/Prelude.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"

#include <optional>
#include <utility>
#include <vector>

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaLavaRapido {

class SujeiraDoVeiculo;

/// The dirt that the player's own bikes gather as they are ridden, faster on dirt ground; kept per bike across runs
/// of the game, and shown through each bike's dirt model.
class SujeiraDasMotosDoJogador : public Behaviour {
public:
    using VeiculoDaGaragem = KelsaVeiculos::VeiculoDaGaragem;

    static constexpr float PorSegundoNoAsfalto = 1.0f / 21600;
    static constexpr float PorSegundoNaTerra = 1.0f / 2700;
    static constexpr float Aparece = 0.02f;
    static constexpr std::string_view k_Chave = "KelsaLavaRapido.SujeiraDaMoto.";
    static constexpr float k_Passo = 0.5f;
    static constexpr float k_PertoParaLimpar = 3.0f;
    static constexpr float k_SalvarACada = 30;

    struct Estado {
        float Nivel = 0;
        float Gravado = 0;
        float Mostrado = -1;
        bool NaTerra = false;
    };

    /// The garage vehicle that the car wash is washing now; the wash owns its dirt meanwhile.
    static inline Static<Ref<VeiculoDaGaragem>> EmLavagem;
    static inline Static<std::string> UltimoChao;

    static void Criar();
    static Ref<SujeiraDasMotosDoJogador> Instancia();
    static void Zerar();

    static float NivelDe(const Ref<VeiculoDaGaragem>& v);
    static float NivelGravado(std::string_view id);
    static float NaMoto(float n);
    static float DaMoto(float m);
    static Ref<SujeiraDoVeiculo> Camada(const Ref<VeiculoDaGaragem>& v);
    static void Lavada(const Ref<VeiculoDaGaragem>& v, float restante);
    static void Andar(const Ref<VeiculoDaGaragem>& v, float segundos, bool terra);
    static bool PodeLimpar(const Ref<VeiculoDaGaragem>& v);
    static Ref<VeiculoDaGaragem> OferecendoLimpar();
    static void LimparJa(const Ref<VeiculoDaGaragem>& v);
    /// Sets the level as riding would have brought it there, and shows it at once.
    static void Definir(const Ref<VeiculoDaGaragem>& v, float nivel);

    void PedirLimpeza();
    void PedirLimpezaDe(Ref<VeiculoDaGaragem> v);
    Estado& EstadoDe(const Ref<VeiculoDaGaragem>& v);
    Ref<VeiculoDaGaragem> AcharLimpavel();
    void Salvar();
    bool EsperandoAnuncio() const { return m_EsperandoAnuncio; }

    void onCreate();
    void onUpdate();
    void onPause(bool pausado);
    void onQuit();
    void onDestroy();

private:
    void Crescer();
    void Apagar();
    void Atualizar(const Ref<VeiculoDaGaragem>& v, Estado& e);
    void AnuncioAcabou(bool ganhou);
    void AnuncioIndisponivel();
    bool AindaQuer() const;

    /// Room for the garage's bikes and those that come into town, so that a new one is added without allocating;
    /// a state is held by reference only within one pass.
    static constexpr int k_MotosGuardadas = 32;
    Transient<std::vector<std::pair<Ref<VeiculoDaGaragem>, Estado>>> m_Estados;
    float m_Proxima = 0;
    float m_ProximoSalvar = 0;
    bool m_Salvar = false;
    Transient<std::optional<KelsaDelivery::EstadoDoJogador>> m_Quem;
    Ref<VeiculoDaGaragem> m_Limpavel;
    Ref<VeiculoDaGaragem> m_Pedida;
    bool m_EsperandoAnuncio = false;
};

} // namespace KelsaLavaRapido
