#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class ManetesDaMoto;

/// One service for every active bike: gives each the rider's hands on the handlebar when its model carries none, and
/// tips the rider's left foot on the gear lever while he shifts.
class EmbreagemEFreioDoPiloto : public Behaviour {
public:
    /// After the tricks, with the tip-over; before the ignition key.
    static constexpr int kOrder = 15200;
    /// Degrees that the left foot turns at a full gear-change signal.
    static constexpr float k_CursoDoCambio = 13;

    struct Estado {
        Ref<Animator> Animador;
        Ref<Transform> PeEsquerdo;
        Ref<ManetesDaMoto> Manetes;
        bool Garantiu = false;
    };

    static void NoBoot();
    /// At load and on every entry to the city.
    static void CriarSozinho();
    static Ref<EmbreagemEFreioDoPiloto> Instancia();

    void onLateUpdate();
    void onDestroy();

private:
    void Atualizar(Ref<LqmBikeDriveSource> moto);
    static Vec3 Lateral(const LqmBikeDriveSource& moto);

    Transient<std::unordered_map<Ref<LqmBikeDriveSource>, Estado>> m_Estados;
    Transient<std::vector<Ref<LqmBikeDriveSource>>> m_Motos;
    Transient<std::vector<Ref<LqmBikeDriveSource>>> m_Mortas;
};

} // namespace KelsaBikeIntegration
