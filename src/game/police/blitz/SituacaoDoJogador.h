#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaBlitz {

/// The player at one instant: on foot, on a bike or in a car, where, heading where and how fast. A copy: nothing in it
/// follows him after it was taken.
struct SituacaoDoJogador {
    bool TemJogador = false;
    bool APe = true;
    bool Moto = false;
    /// His character's root, also on a vehicle.
    Vec3 Posicao;
    /// Flat and of unit length; the course over ground of a vehicle that moves.
    Vec3 Frente;
    /// The vehicle's full speed, climbs included; 0 on foot.
    float Kmh = 0;
    Ref<RigidBody> Corpo;
    Ref<SceneObject> Personagem;

    bool Carro() const { return !APe && !Moto; }
    /// Spliced into the road block's log lines and texts.
    std::string_view NomeDoVeiculo() const { return APe ? "a pé" : Moto ? "moto" : "carro"; }
};

/// Takes the snapshot from the live scene; it never fails, and never changes the scene.
class VeiculoDoJogador {
public:
    /// The first ridden bike in the order they were enabled wins; then the first driven car.
    static SituacaoDoJogador Ler();
    /// A vehicle faster than 1.5 m/s over the ground sets the heading from its course.
    static void Rumo(SituacaoDoJogador& situacao, Vec3 velocidade);
};

} // namespace KelsaBlitz
