#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"

namespace KelsaTrabalhos {

/// Ranks what the player could do where he stands, and puts the best two on the action banner.
class AcaoNoLugar : public Behaviour {
public:
    static constexpr int kOrder = 32100; // After everything that offers, the HUD included.

    // Priorities; higher wins.
    static constexpr int Montar = 10;
    static constexpr int Lugar = 20;
    static constexpr int Garagem = 25;
    static constexpr int Veiculo = 30;
    static constexpr int Resgate = 40;
    /// From here up an offer replaces a message that a job put on the banner.
    static constexpr int PassaPorCimaDoEmprego = 50;

    /// To be called every frame while the offer stands; an owner has one offer.
    static void Oferecer(SceneEntity* dono, int prioridade, std::string_view mensagem, std::string_view rotulo,
                         Callback<> acao, Asset<Sprite> icone = nullptr);
    /// Whether this owner's offer is the one on the main button.
    static bool EDaTela(SceneEntity* dono);

    void onCreate();
    void onLateUpdate();

private:
    struct Oferta {
        Ref<SceneEntity> Dono;
        int Prioridade = 0;
        std::string Mensagem;
        std::string Rotulo;
        Callback<> Acao;
        Asset<Sprite> Icone;
        int Quadro = 0; ///< In which it was last renewed.
    };

    void Ordenar();
    void Mostrar();
    const std::string& TextoDoSegundo(const Oferta& segunda);
    void Esquecer();

    std::vector<Oferta> m_Ofertas;
    std::vector<const Oferta*> m_Validas;
    Ref<SceneEntity> m_DonoNaTela;
    std::string m_MensagemNaTela;
    std::string m_RotuloDoSegundo;
    std::string m_MensagemDoSegundo;
    std::string m_TextoDoSegundo;
};

} // namespace KelsaTrabalhos
