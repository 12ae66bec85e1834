/*
 * Appends each kind of event to arrays sized once at construction, so that recording allocates
 * nothing. The counts, not the sizes of the vectors, tell how many entries are valid, and the
 * parallel arrays of one kind share one count.
 */
#include "game/bike/engine/granular/RegistroDoMotor.h"

#include <algorithm>

namespace KelsaBikeIntegration {

// A capacity of 100 gives 100 places for splices, cycles and choices, 100 / 4 + 16 = 41 for cuts
// and 100 / 8 + 16 = 28 for pops. Anything below 16 counts as 16.
RegistroDoMotor::RegistroDoMotor(int capacidade) {
    constexpr int k_Minimo = 16;
    const int n = std::max(k_Minimo, capacidade);
    Emendas.resize(n);
    EmendaCanal.resize(n);
    Ciclos.resize(n);
    CorteLigou.resize(n / 4 + k_Minimo);
    Cortes.resize(n / 4 + k_Minimo);
    Pipocos.resize(n / 8 + k_Minimo);
    EscolhaAmostra.resize(n);
    EscolhaCanal.resize(n);
    EscolhaLeitor.resize(n);
    EscolhaGrao.resize(n);
}

void RegistroDoMotor::Emenda(int64_t amostra, int canal) {
    if (QuantasEmendas >= std::ssize(Emendas)) return;
    Emendas[QuantasEmendas] = amostra;
    EmendaCanal[QuantasEmendas++] = uint8_t(canal);
}

void RegistroDoMotor::Ciclo(int64_t amostra) {
    if (QuantosCiclos < std::ssize(Ciclos)) Ciclos[QuantosCiclos++] = amostra;
}

void RegistroDoMotor::Corte(int64_t amostra, bool ligou) {
    if (QuantosCortes >= std::ssize(Cortes)) return;
    Cortes[QuantosCortes] = amostra;
    CorteLigou[QuantosCortes++] = ligou;
}

void RegistroDoMotor::Pipoco(int64_t amostra) {
    if (QuantosPipocos < std::ssize(Pipocos)) Pipocos[QuantosPipocos++] = amostra;
}

void RegistroDoMotor::Escolha(int64_t amostra, int canal, int leitor, int grao) {
    if (QuantasEscolhas >= std::ssize(EscolhaAmostra)) return;
    EscolhaAmostra[QuantasEscolhas] = amostra;
    EscolhaCanal[QuantasEscolhas] = uint8_t(canal);
    EscolhaLeitor[QuantasEscolhas] = uint8_t(leitor);
    EscolhaGrao[QuantasEscolhas++] = int16_t(grao);
}

// Only the counts go back to 0; the old entries stay in place until they are overwritten.
void RegistroDoMotor::Limpar() {
    QuantasEmendas = QuantosCiclos = QuantosCortes = QuantosPipocos = QuantasEscolhas = 0;
}

} // namespace KelsaBikeIntegration
