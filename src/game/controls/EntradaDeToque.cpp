/*
 * Lays touch state over that of ActionInput: a touch axis above the silence threshold replaces the
 * device's value, and a button counts if either source reports it.
 */
#include "game/controls/EntradaDeToque.h"

namespace KelsaControles {

void EntradaDeToque::PorBotao(const std::string& nome, bool apertado) {
    Estado& estado = m_Botoes[nome];
    // A control may repeat its state every frame; only a change stamps the frame number, so a held
    // button counts as pressed in just the frame it went down.
    if (apertado == estado.Agora) return;
    estado.Agora = apertado;
    (apertado ? estado.Desceu : estado.Subiu) = Time::frameCount();
}

EntradaDeToque::Estado EntradaDeToque::EstadoDe(std::string_view nome) const {
    const auto achado = m_Botoes.find(nome);
    return achado == m_Botoes.end() ? Estado() : achado->second;
}

float EntradaDeToque::rawAxis(std::string_view nome) const {
    const auto eixo = m_Eixos.find(nome);
    return eixo != m_Eixos.end() && math::abs(eixo->second) > k_Silencio ? eixo->second : ActionInput::rawAxis(nome);
}

bool EntradaDeToque::held(std::string_view nome) const {
    return EstadoDe(nome).Agora || ActionInput::held(nome);
}

bool EntradaDeToque::pressed(std::string_view nome) const {
    return EstadoDe(nome).Desceu == Time::frameCount() || ActionInput::pressed(nome);
}

bool EntradaDeToque::released(std::string_view nome) const {
    return EstadoDe(nome).Subiu == Time::frameCount() || ActionInput::released(nome);
}

} // namespace KelsaControles
