#pragma once

#include "engine/Prelude.h"

namespace KelsaEletricista {

class CarroDoEletricista;
class EmpresaDeEnergia;
class PosteDeEnergia;

/// One pole whose power is down.
struct ChamadoDeEnergia {
    int Id = 0;
    Ref<PosteDeEnergia> Poste;
    std::string Endereco; ///< As it was when the shift was built.
    int m_Centavos = 0;
    int Erros = 0; ///< Made in the power panel.
    bool Feito = false;

    int Centavos() const { return m_Centavos; }
    void SetCentavos(int centavos) { m_Centavos = centavos; }
    bool Valido() const;
    std::string Pagamento() const;
    /// Each error costs 15 %, down to half.
    int CentavosComDesconto() const;
};

/// A trip of the company car from the company to a few poles and back.
struct TurnoDeEnergia {
    int Id = 0;
    Ref<EmpresaDeEnergia> Empresa;
    Ref<CarroDoEletricista> Carro;
    std::vector<ChamadoDeEnergia> Chamados; ///< In visiting order.
    int Indice = 0;
    float Metros = 0; ///< Back to the company included.
    int Minutos = 0;

    int Total() const { return int(Chamados.size()); }
    int Feitos() const;
    const ChamadoDeEnergia* Atual() const;
    ChamadoDeEnergia* Atual();
    std::string Progresso() const;
    float TotalKm() const { return Metros / 1000; }
    /// Before panel errors, done or not.
    int CentavosTotais() const;
    std::string Pagamento() const;
    bool Valido() const;
    /// One numbered line a call.
    std::string Enderecos() const;
    /// Marks the current call done and moves on; false when no call follows.
    bool Marcar();
};

} // namespace KelsaEletricista
