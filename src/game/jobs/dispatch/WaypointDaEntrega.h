#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace KelsaDelivery {

/// A place that the player is sent to: a floating marker in the world, and an indicator on the screen.
class WaypointDaEntrega : public Behaviour {
public:
    enum class Marca {
        Acao = 0,     ///< On the ground.
        Indicacao = 1 ///< Over the target.
    };

    static Ref<WaypointDaEntrega> Criar(Vec3 ponto, Color cor, std::string_view nome);
    /// With a target it follows that, and `ponto` is not used.
    static Ref<WaypointDaEntrega> Criar(Vec3 ponto, Ref<Transform> alvo, Marca marca, Color cor, std::string_view nome);
    /// Null is ignored.
    static void Destruir(Ref<WaypointDaEntrega> waypoint);

    void Mover(Vec3 ponto, Color cor) { Mover(ponto, nullptr, Marca::Acao, cor); }
    void Mover(Vec3 ponto, Ref<Transform> alvo, Marca marca, Color cor);

    void onUpdate();

private:
    void Desenhar();

    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    Marca m_Marca = Marca::Acao;
    Ref<Transform> m_Alvo;
    bool m_Desenhado = false;
    Marca m_MarcaDesenhada = Marca::Acao;
    Ref<Transform> m_AlvoDesenhado;
    Vec3 m_PontoDesenhado;
};

} // namespace KelsaDelivery
