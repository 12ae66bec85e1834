#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaBlitz {
class MoldesDaBlitz;
class PolicialDaBlitz;
} // namespace KelsaBlitz

namespace KelsaGuincho {

class CameraDaApreensao;
class PilotoDoGuincho;

/// The officer's rehearsal: on a yard of its own, an officer walks to a parked bike, mounts it, sits, gets off, walks
/// to a parked car, gets in and drives it out, filmed by the cinematic camera. It shows the pieces the impound and
/// the car wash share; only the driver's `officers` loads it.
class EnsaioDosPoliciais : public Behaviour {
public:
    enum class Passo {
        Inicio,
        Gestos,
        IndoAMoto,
        Montando,
        NaMoto,
        Descendo,
        IndoAoCarro,
        Entrando,
        NoCarro,
        Dirigindo,
        Fim
    };

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> Moto;
    Ref<KelsaCarIntegration::VektDriveSource> Carro;
    Ref<SceneObject> Jogador;

    EnsaioDosPoliciais();
    EnsaioDosPoliciais(const EnsaioDosPoliciais&) = delete;
    ~EnsaioDosPoliciais() override;

    void onUpdate();
    void onDestroy();

    Passo Atual() const { return m_Passo; }
    static const char* Nome(Passo passo);
    Ref<KelsaBlitz::PolicialDaBlitz> Policial() const { return m_Policial; }

private:
    void Ir(Passo passo);
    void Comecar();
    void IrAMoto();
    void IrAoCarro();
    void Filmar();

    Passo m_Passo = Passo::Inicio;
    float m_Desde = 0;
    std::unique_ptr<KelsaBlitz::MoldesDaBlitz> m_Moldes;
    Ref<KelsaBlitz::PolicialDaBlitz> m_Policial;
    Ref<PilotoDoGuincho> m_Piloto;
    Ref<CameraDaApreensao> m_Camera;
};

} // namespace KelsaGuincho
