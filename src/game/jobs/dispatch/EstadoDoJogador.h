#pragma once

#include "engine/Prelude.h"

class Vekt_SceneManager;

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaDelivery {

/// Where the player is, and whether he is on foot. What it lacks it looks for every two seconds.
class EstadoDoJogador {
public:
    explicit EstadoDoJogador(Ref<Transform> jogador = nullptr,
                             Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto = nullptr);

    Ref<Transform> Jogador();
    bool Existe() { return bool(Jogador()); }
    /// Zero without a player.
    Vec3 Posicao();
    /// Ignores height. Infinite without a player.
    float DistanciaAte(Vec3 ponto);
    bool APe();

private:
    void Procurar(bool agora);

    Ref<Transform> m_Jogador;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    Ref<Vekt_SceneManager> m_Gerente;
    float m_ProximaProcura = 0;
};

} // namespace KelsaDelivery
