#include "game/bike/engine/granular/PacoteDeRonco.h"

#include "game/bike/engine/granular/synth/AnaliseDosGraos.h"
#include "game/bike/engine/granular/synth/CanalDaVevir.h"

namespace KelsaBikeIntegration {

const std::shared_ptr<const BancoGranular>& PacoteDeRonco::Banco() {
    if (m_Preparo) {
        // Taken first: a recipe that threw is not asked again, as when it ran here.
        const engine::Task preparo = std::exchange(m_Preparo, {});
        preparo.wait();
        m_Banco = std::move(*m_Preparado);
    }
    if (m_Receita) m_Banco = std::exchange(m_Receita, nullptr)();
    return m_Banco;
}

void PacoteDeRonco::Preparar() {
    if (!m_Receita) return;
    m_Preparado = std::make_shared<std::shared_ptr<const BancoGranular>>();
    m_Preparo = engine::Jobs::run([receita = std::exchange(m_Receita, nullptr), banco = m_Preparado] {
        *banco = receita();
        // The grains are measured here too, which the engine's creation would otherwise do on the main thread.
        if (!*banco || !(*banco)->Valido()) return;
        for (const CanalGranular& canal : (*banco)->Canais) {
            AnaliseDosGraos::Obter((*banco)->Pcm, canal, (*banco)->TaxaDaFonte);
            CanalDaVevir::Ganhos(**banco, canal);
        }
    });
}

} // namespace KelsaBikeIntegration
