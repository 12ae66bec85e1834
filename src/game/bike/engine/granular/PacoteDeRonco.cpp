#include "game/bike/engine/granular/PacoteDeRonco.h"

#include "game/bike/engine/granular/synth/AnaliseDosGraos.h"
#include "game/bike/engine/granular/synth/CanalDaVevir.h"

namespace KelsaBikeIntegration {

std::shared_ptr<const BancoGranular> PacoteDeRonco::Banco() {
    if (m_Preparo) {
        const engine::Task preparo = std::exchange(m_Preparo, {});
        const auto preparado = std::exchange(m_Preparado, {});
        try {
            preparo.wait();
        } catch (...) {
            // A recipe that threw is not asked again, as when it ran here.
            m_Receita = nullptr;
            throw;
        }
        return Guardar(std::move(*preparado));
    }
    if (m_Banco) return m_Banco;
    if (std::shared_ptr<const BancoGranular> tocado = m_Tocado.lock()) return tocado;
    if (!m_Receita) return nullptr;
    std::shared_ptr<const BancoGranular> feito;
    try {
        feito = m_Receita();
    } catch (...) {
        m_Receita = nullptr;
        throw;
    }
    return Guardar(std::move(feito));
}

std::shared_ptr<const BancoGranular> PacoteDeRonco::Guardar(std::shared_ptr<const BancoGranular> banco) {
    // A recipe that made nothing would make nothing again.
    if (!banco) m_Receita = nullptr;
    if (m_DevolverSemUso && m_Receita)
        m_Tocado = banco;
    else
        m_Banco = banco;
    return banco;
}

void PacoteDeRonco::Preparar() {
    if (!m_Receita || m_Preparo || Feito()) return;
    m_Preparado = std::make_shared<std::shared_ptr<const BancoGranular>>();
    m_Preparo = engine::Jobs::run([receita = m_Receita, banco = m_Preparado] {
        *banco = receita();
        // The grains are measured here too, which the engine's creation would otherwise do on the main thread.
        if (!*banco || !(*banco)->Valido()) return;
        for (const CanalGranular& canal : (*banco)->Canais) {
            AnaliseDosGraos::Obter((*banco)->Pcm, canal, (*banco)->TaxaDaFonte);
            CanalDaVevir::Ganhos(**banco, canal);
        }
    });
}

void PacoteDeRonco::DevolverSemUso() {
    if (std::exchange(m_DevolverSemUso, true) || !m_Receita || !m_Banco) return;
    m_Tocado = std::exchange(m_Banco, nullptr);
}

} // namespace KelsaBikeIntegration
