#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The trick in which the rider stands on tiptoe on the seat, hands on the grips. Each bike keeps its own body record
/// and memory.
class PoseDePeNoBanco {
public:
    /// Linear trick weights: the crouch ends, then the body lands on the seat.
    static constexpr float FimDoAgacho = 0.18f;
    static constexpr float Pouso = 0.75f;

    struct Corpo {
        bool Pronto = false;
        Ref<Transform> Modelo;
        Ref<Transform> Quadril;
    };

    struct Memoria {
        bool Valida = false;
        float Pernas = 0, Tronco = 0, Esticada = 0, Calcanhar = 0;
        bool Pousou = false;
        float TempoDoPouso = 0;
        std::array<float, 2> Raspar{};
        std::array<bool, 2> TemChao{};
        std::array<Vec3, 2> PontoDoChao{};
        std::array<Vec3, 2> NormalDoChao{Vec3::up(), Vec3::up()};
        std::array<Vec3, 2> PontoDoPe{};
        std::array<float, 2> Descida{};
        std::array<bool, 2> Raspando{};
        int LadoQueRaspa = 0;

        /// 0 or 1 for the foot on the road, else -1.
        int LadoRaspando() const { return Raspando[0] ? 0 : Raspando[1] ? 1 : -1; }
        void ZerarRaspada() {
            Raspar = {};
            TemChao = {};
            Descida = {};
            Raspando = {};
            LadoQueRaspa = 0;
        }
    };
};

} // namespace KelsaBikeIntegration
