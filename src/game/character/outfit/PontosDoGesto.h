#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/Capacete.h"

namespace KelsaPersonagem {

class PecasDoCapacete;

/// Where the fingertip touches a hinged part of the helmet, and how the hand comes to it.
struct PontoDoGesto {
    /// In helmet space, in metres.
    Vec3 Contato;
    /// The hand touches the shell beside the part, not the part.
    bool NaCasca = false;
    /// The share of the part's travel during which the hand follows it.
    float Alcance = 1;
    Vec3 AproxAbrir;
    Vec3 DedosAbrir;
    Vec3 AproxFechar;
    Vec3 DedosFechar;
};

/// The gesture points of each helmet model's visor, chin bar and goggles: hand-tuned for three models, derived from the
/// part's closed box for the rest.
class PontosDoGesto {
public:
    static constexpr Vec3 k_ViseiraAproxAbrir{-0.840589f, -0.230161f, 0.490343f};
    static constexpr Vec3 k_ViseiraDedosAbrir{0.975171f, 0.200035f, 0.095017f};
    static constexpr Vec3 k_ViseiraAproxFechar{-0.620124f, 0.740148f, -0.260052f};
    static constexpr Vec3 k_ViseiraDedosFechar{0.799960f, -0.239988f, 0.549972f};
    static constexpr Vec3 k_QueixeiraAproxAbrir{-0.300120f, 0.940376f, 0.160064f};
    static constexpr Vec3 k_QueixeiraDedosAbrir{0.716093f, -0.510780f, 0.475726f};
    static constexpr Vec3 k_QueixeiraAproxFechar = k_QueixeiraAproxAbrir;
    static constexpr Vec3 k_QueixeiraDedosFechar = k_QueixeiraDedosAbrir;
    static constexpr Vec3 AproxNaCasca{-0.840032f, 0.090003f, 0.535020f};
    static constexpr Vec3 DedosNaCasca{0.963156f, 0.268043f, 0.022004f};

    static PontoDoGesto De(const PecasDoCapacete* pecas, Capacete::Parte parte);
    /// The point derived from the part's closed box, for any model.
    static Vec3 Reserva(const PecasDoCapacete* pecas, Capacete::Parte parte, bool& naCasca);
    /// Whether closing first presses a side latch, and where, in helmet space.
    static bool TravaLateral(const PecasDoCapacete* pecas, Capacete::Parte parte, Vec3& ponto);
    /// The palm normal of a hand coming from `aprox` with its fingers along `dedos`.
    static Vec3 Palma(Vec3 aprox, Vec3 dedos);
};

} // namespace KelsaPersonagem
