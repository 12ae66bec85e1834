/*
 * Checks the lent vehicles every half second and destroys those whose return was asked for, once
 * nobody uses them. Garantir creates the single object that runs the check. Each check first lets
 * VeiculosDeTrabalho drop its idle templates, then removes at most one vehicle.
 */
#include "game/jobs/services/ZeladorDosVeiculosDeTrabalho.h"

#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/LogDeRotina.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace KelsaTrabalhos {
namespace {

constexpr float k_Intervalo = 0.5f;
constexpr float k_Longe = 35;
constexpr float k_TempoMaximo = 90;

Static<Ref<ZeladorDosVeiculosDeTrabalho>> s_Instancia;

/// A hitched trailer is let go here, so that the vehicle is free at the next check.
bool EmUso(const VeiculoDeTrabalho& veiculo, Ref<Transform> jogador) {
    // A player parented under the vehicle counts as using it, even when nobody drives.
    if (veiculo.Dirigido() || (jogador && jogador->isChildOf(veiculo.transform()))) return true;
    const auto carretinha = veiculo.getInChildren<KelsaJet::CarretinhaDoJet>(Inactive::Include);
    if (!carretinha || !carretinha->Engatada()) return false;
    carretinha->Soltar();
    return true;
}

// A normal return waits for the job to lose the lock and for the player to get off. If it was
// asked for at 100 with the player 20 away, the vehicle goes once the player is more than 35 away,
// or after 190 at the latest if still unused. With no player it goes at once.
bool PodeSair(const VeiculoDeTrabalho& veiculo) {
    if (!veiculo.SaidaPedida) return false;
    if (!veiculo.SairAoDescer && Trabalhos::Dono() == veiculo.Emprego) return false;
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    if (EmUso(veiculo, jogador)) {
        if (veiculo.SairAoDescer) veiculo.MandarOMotoristaSair();
        return false;
    }
    return veiculo.SairAoDescer || !jogador ||
           distance(jogador->position(), veiculo.transform()->position()) > k_Longe ||
           Time::now() - veiculo.SaidaPedidaEm > k_TempoMaximo;
}

} // namespace

void ZeladorDosVeiculosDeTrabalho::Garantir() {
    if (s_Instancia) return;
    s_Instancia = SceneObject::create("Veiculos de trabalho (zelador)")->add<ZeladorDosVeiculosDeTrabalho>();
}

void ZeladorDosVeiculosDeTrabalho::onUpdate() {
    if (Time::now() < m_Proxima) return;
    m_Proxima = Time::now() + k_Intervalo;
    VeiculosDeTrabalho::SoltarModelosSemUso();
    for (const Ref<VeiculoDeTrabalho>& veiculo : VeiculosDeTrabalho::Todos()) {
        if (!PodeSair(*veiculo)) continue;
        LogDeRotina::Info("[VeiculosDeTrabalho] " + veiculo->name() + " saiu da cena (trabalho de " + veiculo->Emprego +
                          " terminou).");
        // Stops after one vehicle; any others wait for the next check.
        return destroy(veiculo->object());
    }
}

} // namespace KelsaTrabalhos
