#pragma once

#include "engine/Prelude.h"

namespace KelsaSom {

/// Describes one aircraft of the scene and how it flies. Each Vec2 is a range to draw from.
struct Aeronave {
    /// A local axis of a model. Automatic is up for a nose, and the thinnest side of a rotor.
    enum class Eixo { X, Y, Z, Automatico };

    struct Helice {
        std::string Nome = "Helice Principal";
        float Giro = 1200; ///< Degrees a second.
        Eixo EixoDoGiro = Eixo::Automatico;
    };

    struct Luz {
        Vec3 Posicao;
        Color Cor = Color::red();
        float Tamanho = 0.7f;
        float Frequencia = 0; ///< Flashes a second; 0 is steady.
        float Acesa = 1;      ///< The lit share of each period.
        float Fase = 0;
    };

    std::string Nome = "Aviao1";
    Eixo EixoDoBico = Eixo::Y;
    bool InverterAFrente = false;
    std::string ChaveDoSom = "amb.aviao";
    Vec2 Tom{0.82f, 0.95f};
    Vec2 Espera{60, 150}; ///< Seconds between passes.
    float PrimeiraEspera = 25;
    Vec2 Velocidade{85, 130};
    Vec2 Altura{150, 260}; ///< Above the player.
    Vec2 DistanciaLateral{120, 450};
    float MeiaRota = 1100;
    float AlcanceCheio = 140; ///< Metres within which it is at its loudest.
    float AlcanceMaximo = 1200;
    std::vector<Helice> Helices;
    std::vector<Luz> Luzes;

    /// The plane and the helicopter.
    static std::vector<Aeronave> Padrao();
};

} // namespace KelsaSom
