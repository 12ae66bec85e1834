#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Jobs.h"

#include <memory>

namespace KelsaBikeIntegration {

struct BancoGranular;

/// A grain bank as a resource. One given as a recipe is made when a vehicle first asks for it, so naming a pack in a
/// template costs nothing.
class PacoteDeRonco : public engine::Resource {
public:
    using Receita = std::function<std::shared_ptr<const BancoGranular>()>;

    explicit PacoteDeRonco(std::shared_ptr<const BancoGranular> banco = {}) : m_Banco(std::move(banco)) {}
    explicit PacoteDeRonco(Receita receita) : m_Receita(std::move(receita)) {}

    /// Main thread only. Waits for a bank that is being made ahead, and makes one that is neither made nor being
    /// made. Hold what it gives for as long as it is played.
    std::shared_ptr<const BancoGranular> Banco();
    /// Starts making the bank on a worker, so that the vehicle that first plays it need not wait. Main thread only.
    void Preparar();
    /// Its bank is neither made nor being made: it holds no samples yet.
    bool PorFazer() const { return m_Receita && !m_Preparo && !Feito(); }
    /// `Banco` would not wait: the bank is made, or was made ahead and is finished.
    bool Pronto() const { return m_Preparo ? m_Preparo.isDone() : Feito() || !m_Receita; }
    /// From now on its bank lives only while something that `Banco` gave it to holds it, and is made again for the
    /// next one: a car's few MB, which a parked car never plays. A pack given as a bank keeps it.
    void DevolverSemUso();

private:
    bool Feito() const { return m_Banco || !m_Tocado.expired(); }
    std::shared_ptr<const BancoGranular> Guardar(std::shared_ptr<const BancoGranular> banco);

    std::shared_ptr<const BancoGranular> m_Banco;
    std::weak_ptr<const BancoGranular> m_Tocado; ///< Once it gives its bank back.
    Receita m_Receita;                           ///< Kept to make the bank again; dropped once it fails.
    bool m_DevolverSemUso = false;
    engine::Task m_Preparo;
    std::shared_ptr<std::shared_ptr<const BancoGranular>> m_Preparado;
};

} // namespace KelsaBikeIntegration
