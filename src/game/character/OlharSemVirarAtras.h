#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class CharacterIk;
class CharacterMotor;
} // namespace onfoot

namespace KelsaPersonagem {

/// Limits where the walking player's head turns, and smooths its swing from one shoulder to the other.
class OlharSemVirarAtras : public Behaviour {
public:
    static constexpr float GuinadaMaxima = 60;
    static constexpr float ArfagemMaxima = 45;
    static constexpr float SuavidadeDaInversao = 0.25f; ///< Seconds.

    static void NoBoot();
    static void CriarSozinho();

    /// Degrees right of the body's facing.
    float Guinada() const { return m_GuinadaEntregue; }

    void onCreate();
    void onUpdate();
    void onDestroy() { Soltar(); }

private:
    void Resolver();
    void Esquecer();
    void Soltar();
    void PesosDeFabrica();
    void Olhar();
    float GuinadaDesejada(Vec3 frente, Vec3 horizontal, Vec3 cima);
    void Entregar(float desejada);

    float m_Proxima = 0;
    Ref<SceneObject> m_JogadorVisto;
    Ref<Transform> m_Cabeca;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::CharacterIk> m_IK;
    std::vector<Ref<onfoot::CharacterIk>> m_Todos;
    Transient<std::vector<Ref<onfoot::CharacterIk>>> m_Busca;
    bool m_AlvoLigado = false;

    float m_UltimoLado = 1;
    bool m_TemEntregue = false;
    float m_GuinadaEntregue = 0;
    bool m_EmInversao = false;
    float m_VelInversao = 0;
    float m_TempoDaInversao = 0;
};

} // namespace KelsaPersonagem
