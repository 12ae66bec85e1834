#pragma once

#include "engine/Prelude.h"
#include "game/people/CorridaDeMoto.h"

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaUber {

/// Runs the ride-hailing job.
class GerenteDoUberMoto : public Behaviour {
public:
    /// A passenger is getting on or off, so the bike must stand still.
    static bool TravaAMoto();
    /// A passenger is on the parked bike or in the way; it tells the player to wait.
    static bool BloqueiaMontar(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// A passenger must get off first, and is asked to.
    static bool SeguraADescida(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    /// Someone rides pillion on that bike: the partner, or a passenger being carried or dropped off.
    static bool GarupaOcupada(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);

    static inline Static<Ref<GerenteDoUberMoto>> s_Instancia;

    EstadoDaCorrida m_Estado = EstadoDaCorrida::Offline;
    std::shared_ptr<CorridaDeMoto> m_Corrida; ///< Null outside offers and rides.
    Event<EstadoDaCorrida> AoMudarEstado;
    /// A complaint, and the stars that it costs.
    Event<const std::string&, float> AoReportar;

    /// The player holds the motorcycle licence.
    static bool Habilitado();
    /// While the job is still to come its app says so, rather than that the town lacks it.
    static bool AindaPorVir();
    bool Online() const { return m_Estado != EstadoDaCorrida::Offline; }
    bool PodeFicarOnline(std::string& recusa) const;
    std::string Instrucao() const;
    float DuracaoDaOferta() const;
    float SegundosDaOferta() const;
    // Empty again a few seconds later.
    std::string UltimaRecusa() const;
    std::string UltimoReporte() const;
    float UltimaRecusaEm() const;

    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void CancelarPeloMotorista();
    /// His vehicle was impounded at a road block: a ride under way is cancelled.
    static void AvisarApreensao();
};

} // namespace KelsaUber
