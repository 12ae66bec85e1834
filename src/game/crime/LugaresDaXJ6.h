#pragma once

#include "engine/Prelude.h"

#include <string>
#include <vector>

namespace KelsaXJ6 {

/// The stolen-bike mission's places in town and the black market's prices: the resource "XJ6/Locais".
struct LugaresDaXJ6 : Resource {
    static constexpr std::string_view Caminho = "XJ6/Locais";

    /// A parking spot for the bike to steal, where the scene has no markers of its own.
    struct Vaga {
        /// The spot's ground point.
        Vec3 Posicao;
        /// Degrees about the vertical.
        float Rumo = 0;
        std::string Bairro;
    };

    struct LocalDeCaixa {
        std::string Id;
        Vec3 Posicao;
        /// Euler angles, degrees.
        Vec3 Rotacao;
        Vec3 Escala{1, 1, 1};
    };

    /// The black-market seller.
    Vec3 Vendedor;
    /// The chop shop: its point, also the bench's centre.
    Vec3 Desmanche;
    float RumoDoVendedor = 0;
    /// The heading a bike put on the bench is given.
    float RumoDoDesmanche = 0;
    std::vector<Vaga> Vagas;
    std::vector<LocalDeCaixa> Caixas;
    int32_t PrecoDaMicha = 80000;
    int32_t ValorDasPecas = 600000;
    int32_t PrecoDaBomba = 40000;
    /// In the order the choice reads them.
    std::vector<std::string> MotosRoubaveis{"Roubada_XRE", "Roubada_R1250", "Roubada_Tiger"};
    /// 0: the bike's own value.
    int32_t PrecoDaXJ6 = 0;

    int32_t PrecoMicha() const { return PrecoDaMicha; }
    int32_t PrecoBomba() const { return PrecoDaBomba; }
    int32_t PrecoXJ6() const { return PrecoDaXJ6; }
};

} // namespace KelsaXJ6
