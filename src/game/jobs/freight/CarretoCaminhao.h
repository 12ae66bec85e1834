#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaCarreto {

/// The company truck, with the furniture that shows while it carries a move.
class CarretoCaminhao : public Behaviour {
public:
    /// What the furniture object may be called, when `m_Carga` is unset.
    static const std::array<const char*, 7> k_NomesDaCarga;

    std::string m_Nome = "Caminhão";
    Ref<SceneObject> m_Carga;
    float m_VelocidadeParado = 4; ///< km/h, at or below which it counts as stopped.
    Ref<KelsaCarIntegration::VektDriveSource> m_Fonte;

    /// The enabled ones, at most four.
    static const std::vector<Ref<CarretoCaminhao>>& Todos();

    std::string Nome() const { return m_Nome.empty() ? name() : m_Nome; }
    Vec3 Posicao() const { return transform()->position(); }
    bool SendoDirigido() const;
    bool Parado() const;
    /// Ignores height.
    float DistanciaAte(Vec3 ponto) const { return distance(Posicao().xz(), ponto.xz()); }

    Ref<SceneObject> Carga();
    bool TemCarga() { return bool(Carga()); }
    bool Carregado();
    void Carregado(bool mostrar);

    void onCreate();
    void onEnable();
    void onDisable();

private:
    bool m_Avisou = false;
};

} // namespace KelsaCarreto
