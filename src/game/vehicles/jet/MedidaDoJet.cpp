/*
 * Adds up CPU ticks and allocated bytes per area between a start and an end call, until zeroed.
 * Each area keeps a single start, so pairs of one area must not nest, while different areas may
 * overlap and then each count the shared work.
 */
#include "game/vehicles/jet/MedidaDoJet.h"

#include "engine/core/CpuMeter.h"

namespace KelsaJet {

Static<MedidaDoJet::Contas> MedidaDoJet::s_Ticks, MedidaDoJet::s_Bytes, MedidaDoJet::s_Comeco,
    MedidaDoJet::s_ComecoBytes;

// The clock is read last here and first in `Terminar`, which keeps the byte readings out of the
// measured time.
void MedidaDoJet::Comecar(int area) {
    if (!Valida(area)) return;
    (*s_ComecoBytes)[size_t(area)] = int64_t(CpuMeter::allocatedBytes());
    (*s_Comeco)[size_t(area)] = CpuMeter::ticks();
}

void MedidaDoJet::Terminar(int area) {
    if (!Valida(area)) return;
    const auto i = size_t(area);
    (*s_Ticks)[i] += CpuMeter::ticks() - (*s_Comeco)[i];
    (*s_Bytes)[i] += int64_t(CpuMeter::allocatedBytes()) - (*s_ComecoBytes)[i];
}

double MedidaDoJet::Ms(int area) {
    return Valida(area) ? double((*s_Ticks)[size_t(area)]) * 1000 / double(CpuMeter::frequency()) : 0;
}

int64_t MedidaDoJet::Bytes(int area) {
    return Valida(area) ? (*s_Bytes)[size_t(area)] : 0;
}

void MedidaDoJet::Zerar() {
    for (Static<Contas>* contas : {&s_Ticks, &s_Bytes, &s_Comeco, &s_ComecoBytes}) (**contas).fill(0);
}

} // namespace KelsaJet
