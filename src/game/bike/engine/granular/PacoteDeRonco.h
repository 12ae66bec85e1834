#pragma once

#include "engine/core/Asset.h"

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

    /// Main thread only.
    const std::shared_ptr<const BancoGranular>& Banco() {
        if (m_Receita) m_Banco = std::exchange(m_Receita, nullptr)();
        return m_Banco;
    }

private:
    std::shared_ptr<const BancoGranular> m_Banco;
    Receita m_Receita;
};

} // namespace KelsaBikeIntegration
