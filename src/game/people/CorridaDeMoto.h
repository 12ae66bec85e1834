#pragma once

#include "engine/Prelude.h"

namespace KelsaUber {

enum class EstadoDaCorrida {
    Offline,
    Procurando,
    Oferta,
    IndoBuscar,
    Embarcando,
    EmViagem,
    Desembarcando,
    Concluida,
    Cancelada,
    Encerrada,
};

/// The rules of those states.
class Estados {
public:
    static bool EmCorrida(EstadoDaCorrida estado) { return estado >= EstadoDaCorrida::IndoBuscar && !Final(estado); }
    static bool Final(EstadoDaCorrida estado) { return estado >= EstadoDaCorrida::Concluida; }
};

/// A passenger's complaint.
struct Reporte {
    std::string Texto;
    float Peso = 0; ///< The stars that it costs.
    float Quando = 0;
};

/// One ride, from its offer to its rating.
struct CorridaDeMoto {
    std::string Passageiro;
    float NotaDoPassageiro = 0;
    std::string EnderecoDeEmbarque;
    std::string EnderecoDeDestino;
    float MetrosAteEmbarque = 0; ///< When it was offered.
    float MetrosDaViagem = 0;    ///< In a straight line.
    int Minutos = 0;
    float FatorDaNota = 1;
    std::vector<Reporte> Reportes;
    int EstrelasFinais = -1;
    int CentavosPagos = 0;
    float BonusAplicado = 0;
    std::string Motivo; ///< Why it ended without pay.

    Vec3 Embarque() const;
    int EstrelasAgora() const;
    /// In centavos.
    int Valor(int estrelas, float bonus) const;
    int CentavosComCincoEstrelas() const;
};

} // namespace KelsaUber
