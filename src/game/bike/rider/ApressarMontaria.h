#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaBikeIntegration {

class BikeDrive;

/// Watches every walk to a bike's flank or a car's door. One that dawdles at the point, or runs late, is finished by
/// putting the character there, or is called off when the point no longer serves.
class ApressarMontaria : public Behaviour {
public:
    /// A walk is given this many seconds and one more for each metre, up to `prazoMaximo`.
    float tempoMaximo = 1.5f;
    float prazoMaximo = 5;
    /// He is put on the point after `tempoPerto` seconds within this many metres of it.
    float pertoDoPonto = 0.35f;
    float tempoPerto = 0.4f;
    float distanciaMaximaDoTeleporte = 1.5f;

    /// Starts, or restarts, the watch over that ability's walk.
    static void Registrar(Ref<BikeDrive> drive);
    static void NoBoot();
    static void CriarSozinho();

    void onUpdate();

private:
    struct Caminhada {
        Ref<BikeDrive> Drive;
        Ref<KelsaCarIntegration::VektDriveSource> Carro;
        float Inicio = 0;
        std::optional<float> PertoDesde;
        std::optional<float> DistanciaInicial;
    };

    /// False once the walk is over.
    bool Acompanhar(Caminhada& caminhada) const;
    void Concluir(Caminhada caminhada, bool porTempo, float distancia) const;
    /// Empty when he may be put on the point.
    std::string DestinoInvalido(const Caminhada& caminhada, bool porTempo, float distancia) const;
    static void Abandonar(const Caminhada& caminhada);

    static Static<std::vector<Caminhada>> s_Caminhadas;
};

} // namespace KelsaBikeIntegration
