#pragma once

#include "game/jobs/dispatch/TarifaDaEntrega.h"

#include <array>
#include <string_view>

namespace KelsaEconomia {

/// What the jobs pay. Amounts are in reais.
class TabelaDeGanhos {
public:
    // Ride-hailing.
    static constexpr float UberBase = 310;
    static constexpr float UberPorKm = 195;
    static constexpr float UberMinimo = 465;
    static constexpr float UberMaximo = 2900;
    static constexpr float UberVelocidadeMedia = 30; ///< km/h.
    /// By the trip's stars, 0 to 5.
    static constexpr std::array<float, 6> UberFatorDasEstrelas = {0, 0.30f, 0.45f, 0.65f, 0.85f, 1};
    static constexpr float UberBonusPorCincoEstrelas = 0.06f; ///< A fraction, for each five-star trip in a row.
    static constexpr int UberSequenciaMaxima = 10;

    static constexpr float EncomendasPorParada = 72;
    static constexpr float CarretoPorComodo = 165;

    static constexpr float EletricistaPorChamado = 310;
    static constexpr float EletricistaPorKm = 13;
    static constexpr float EletricistaMinimo = 260;
    static constexpr float EletricistaMaximo = 830;

    static constexpr float FrutasBase = 260;
    static constexpr float FrutasPorCaixa = 62;
    static constexpr float FrutasBonusPorCaixaExtra = 41;
    static constexpr float FrutasPorKm = 25;
    static constexpr float FrutasMinimo = 520;
    static constexpr float FrutasMaximo = 2600;

    static constexpr float LenhadorBase = 415;
    static constexpr float LenhadorPorLenha = 105;

    static constexpr float LavaRapidoMoto = 550;
    static constexpr float LavaRapidoCarro = 800;
    static constexpr float LavaRapidoCaixinhaMaxima = 0.25f; ///< The largest tip, as a fraction.
    static constexpr float LavaRapidoRapidoMoto = 150;
    static constexpr float LavaRapidoRapidoCarro = 210;

    // The most that one service pays for.
    static constexpr int TetoDeParadas = 12;
    static constexpr int TetoDeComodos = 5;
    static constexpr int TetoDeChamados = 4;
    static constexpr int TetoDeArvores = 8;

    static constexpr KelsaDelivery::TarifaDaEntrega Entrega() {
        return {.Base = 160, .PorKm = 82, .Minimo = 230, .Maximo = 930, .VelocidadeMedia = 32};
    }
    static constexpr KelsaDelivery::TarifaDaEntrega Encomendas() {
        return {.Base = 310, .PorKm = 16, .Minimo = 620, .Maximo = 2480, .VelocidadeMedia = 28};
    }
    static constexpr KelsaDelivery::TarifaDaEntrega Carreto() {
        return {.Base = 415, .PorKm = 46, .Minimo = 720, .Maximo = 2600, .VelocidadeMedia = 26};
    }

    /// The most, in centavos, that one service of this source may pay. An unknown source has no ceiling.
    static int TetoPorServico(std::string_view fonte);
};

} // namespace KelsaEconomia
