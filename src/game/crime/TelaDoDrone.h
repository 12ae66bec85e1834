#pragma once

#include "engine/Prelude.h"

#include <string_view>
#include <vector>

namespace engine {
class Camera;
}

namespace KelsaDrone {

/// The drone's picture: its on-screen display, the lost-signal static and the landing and camera buttons. One is
/// made at the first flight and reused.
class TelaDoDrone : public Behaviour {
public:
    Callback<> AoPousar;
    Callback<> AoTrocarCamera;

    static Ref<TelaDoDrone> Criar();
    void Mostrar(bool sim);
    void Pousando(bool sim);
    void Avisar(std::string_view texto, float segundos);
    void SinalPerdido(bool sim);
    void Atualizar(const std::vector<Vec3>* chaves, const std::vector<bool>* pegas, const Ref<Camera>& cam,
                   float tempoDeVoo, float altura, float distancia, float kmh, float sinal, float rumo, Vec3 posicao);
};

} // namespace KelsaDrone
