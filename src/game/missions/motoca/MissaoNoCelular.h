#pragma once

#include "game/missions/MissaoDoCelular.h"

namespace KelsaMissaoMotoca {

/// The story mission as the phone's missions app lists it.
class MissaoNoCelular final : public KelsaMissoes::MissaoDoCelular {
public:
    /// Before the first scene loads, after every start-up hook has cleared its state.
    static void Registrar();

    std::string Id() const override;
    std::string Nome() const override;
    std::string Descricao() const override;
    std::string Recompensa() const override;
    KelsaMissoes::EstadoDaMissao Estado() const override;
    std::optional<std::string> Agora() const override;
    std::optional<std::string> PorQueNaoInicia() const override;
    int32_t VezesConcluida() const override;
    void Iniciar() override;
};

} // namespace KelsaMissaoMotoca
