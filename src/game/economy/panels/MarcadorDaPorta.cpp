/*
 * Decides whether a door may offer something now, and keeps one marker lit over a door. The last
 * lit position is remembered, so Acender and Apagar can be called on every update.
 */
#include "game/economy/panels/MarcadorDaPorta.h"

#include "game/boot/Pausa.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/workshop/Vadarez.h"

namespace KelsaEconomia {

bool PodeAtenderNaPorta() {
    return !KelsaControles::Pausa::Pausado() && !KelsaVadarez::Vadarez::Aberta() &&
           !ZavivuvAzuv::Captura::Prendendo() && KelsaVeiculos::GaragemDoJogador::JogadorAPe();
}

void MarcadorDaPorta::Montar(SceneEntity& dono) {
    m_Marcadores = dono.add<KelsaTrabalhos::MarcadoresDoTrabalho>();
}

void MarcadorDaPorta::Acender(Vec3 porta) {
    constexpr float k_MesmoLugar = 2;
    // A door within 2 of the lit one counts as the same, so its marker is not rebuilt.
    if (!m_Marcadores || (m_UltimoMarcador && distance(*m_UltimoMarcador, porta) < k_MesmoLugar)) return;
    m_UltimoMarcador = porta;
    m_Marcadores->Comecar();
    m_Marcadores->Acao(porta);
    m_Marcadores->Terminar();
}

void MarcadorDaPorta::Apagar() {
    // Clears the markers only if one was lit from here.
    if (m_Marcadores && m_UltimoMarcador) m_Marcadores->Limpar();
    m_UltimoMarcador.reset();
}

} // namespace KelsaEconomia
