#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// Where a job's vehicle appears.
class VagaDeVeiculoDeTrabalho : public Behaviour {
public:
    std::string Emprego;
    std::string Modelo; ///< A template under `VeiculosDeTrabalho::PastaNoResources`.

    /// Of several, the one enabled last.
    static Ref<VagaDeVeiculoDeTrabalho> De(std::string_view emprego);

    // As it was placed, wherever it has gone since.
    Vec3 Posicao() const { return m_TemPose ? m_Posicao : transform()->position(); }
    Quat Rotacao() const { return m_TemPose ? m_Rotacao : transform()->rotation(); }

    void onCreate();
    void onEnable();
    void onDisable();

private:
    bool m_TemPose = false;
    Vec3 m_Posicao;
    Quat m_Rotacao;
};

} // namespace KelsaTrabalhos
