#pragma once

#include "engine/Prelude.h"

#include "framework/onfoot/DriveSource.h"

class Vekt_CarController;

namespace onfoot {
class ApproachPoint;
}

namespace KelsaCarIntegration {

/// Lets the player get into the car on its object, drive it and get out.
class VektDriveSource : public Behaviour, public onfoot::DriveSource {
public:
    bool Dirigindo() const { return m_Dirigindo; }
    bool m_Dirigindo = false; ///< A driver sits in it and drives.

    Ref<Transform> vehicle() override;
    Ref<Transform> DriverLocation() override;
    std::vector<Ref<Collider>> Colliders() override;
    int AnimatorID() override;
    void EnterVehicle(Ref<onfoot::DriveAbility> ability) override;
    void EnteredVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitVehicle(Ref<onfoot::DriveAbility> ability) override;
    void ExitedVehicle(Ref<onfoot::DriveAbility> ability) override;
    /// The door to walk to; null, with the reason, when there is none.
    Ref<onfoot::ApproachPoint> PontoDeEntradaPara(Ref<SceneObject> personagem, std::string& motivo);
    void PrepararAproximacao(Ref<SceneObject> personagem);
    void AproximacaoAbandonada();
    /// What to add to this frame's movement, which would end at `raiz`; nothing unless the entry is armed.
    std::optional<Vec3> ServoDaEntrada(Vec3 raiz, Vec3 movimentoDoClipe);
    /// Degrees to add to this frame's turn.
    std::optional<float> GiroDaEntrada();
    std::optional<Vec3> ServoDaSaida(Vec3 raiz);
    bool SaidaArmada() const;
    bool ParadoParaSair() const;
    Ref<onfoot::ApproachPoint> EscolherLadoDeSaida(Ref<SceneObject> personagem);
    bool SaindoPeloPassageiro() const;
    bool PrecisaDaTravessia(Ref<SceneObject> personagem);
    void ComecarTravessiaDeSaida();
    /// Starts the driver's exit, if there is one.
    void PedirSair();
    Ref<Vekt_CarController> Carro() const;
    float ParadoHa() const;
    void CimaDoMundoNoPiloto();
    void RecolherColisoresAgora();
};

} // namespace KelsaCarIntegration
