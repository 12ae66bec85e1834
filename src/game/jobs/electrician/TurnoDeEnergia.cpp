/*
 * Does the sums and the progress of an electrician's shift, a list of calls walked by Indice.
 * Atual gives the call at Indice, Marcar completes it and steps on, and the totals and texts are
 * worked out from the list each time they are asked for.
 */
#include "game/jobs/electrician/TurnoDeEnergia.h"

#include "game/economy/Carteira.h"
#include "game/jobs/electrician/CarroDoEletricista.h"
#include "game/jobs/electrician/EmpresaDeEnergia.h"
#include "game/jobs/electrician/PosteDeEnergia.h"

namespace KelsaEletricista {
namespace {

template <class T> bool Ativo(const Ref<T>& parte) {
    // A null reference and a disabled object both count as absent.
    return parte && parte->isActiveAndEnabled();
}

} // namespace

bool ChamadoDeEnergia::Valido() const {
    return Ativo(Poste);
}

std::string ChamadoDeEnergia::Pagamento() const {
    return KelsaEconomia::Carteira::Formatar(m_Centavos);
}

int ChamadoDeEnergia::CentavosComDesconto() const {
    // Two errors give a factor of 0.7, so 10000 becomes 7000; four would give 0.4 and are held at
    // 0.5. A negative count is treated as no errors.
    const float fator = std::max(1.0f - 0.15f * float(std::max(Erros, 0)), 0.5f);
    return math::roundToInt(float(m_Centavos) * fator);
}

int TurnoDeEnergia::Feitos() const {
    return int(std::ranges::count_if(Chamados, &ChamadoDeEnergia::Feito));
}

const ChamadoDeEnergia* TurnoDeEnergia::Atual() const {
    return Indice >= 0 && Indice < Total() ? &Chamados[size_t(Indice)] : nullptr;
}

ChamadoDeEnergia* TurnoDeEnergia::Atual() {
    return Indice >= 0 && Indice < Total() ? &Chamados[size_t(Indice)] : nullptr;
}

std::string TurnoDeEnergia::Progresso() const {
    return std::to_string(Feitos()) + " de " + std::to_string(Total());
}

int TurnoDeEnergia::CentavosTotais() const {
    int soma = 0;
    for (const ChamadoDeEnergia& chamado : Chamados) soma += chamado.Centavos();
    return soma;
}

std::string TurnoDeEnergia::Pagamento() const {
    return KelsaEconomia::Carteira::Formatar(CentavosTotais());
}

bool TurnoDeEnergia::Valido() const {
    // A shift without calls is not valid, which all_of alone would let through.
    if (!Ativo(Empresa) || !Ativo(Carro) || Chamados.empty()) return false;
    return std::ranges::all_of(Chamados, &ChamadoDeEnergia::Valido);
}

std::string TurnoDeEnergia::Enderecos() const {
    std::string linhas;
    for (size_t i = 0; i < Chamados.size(); ++i) {
        if (!Chamados[i].Poste) continue;
        if (!linhas.empty()) linhas += '\n';
        // The number is the place in the list, so a skipped call leaves a gap: 1, then 3.
        linhas += std::to_string(i + 1) + ". " + Chamados[i].Endereco;
    }
    return linhas;
}

bool TurnoDeEnergia::Marcar() {
    if (ChamadoDeEnergia* atual = Atual()) atual->Feito = true;
    // Moves on even when there was no current call. On the last of three calls Indice becomes 3,
    // Atual gives null and the result is false.
    ++Indice;
    return Atual() != nullptr;
}

} // namespace KelsaEletricista
