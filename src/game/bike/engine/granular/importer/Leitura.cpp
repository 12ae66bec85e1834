/*
 * Bounds-checked reads from a span of bytes: each wider integer is put together from two narrower
 * ones, so the range test in Fatia covers them all.
 */
#include "game/bike/engine/granular/importer/Leitura.h"

#include "engine/core/Text.h"

#include <algorithm>

namespace KelsaBikeIntegration::ImportadorZozV {

void Cota::Gastar(int64_t quanto) {
    if (quanto > m_Resta) throw std::length_error(fmt::format("limite de {} excedido", m_Nome));
    m_Resta -= quanto;
}

Bytes Fatia(Bytes b, int64_t p, int64_t tamanho) {
    // Comparing with the bytes left after p avoids the sum p + tamanho, which could overflow. Four
    // bytes at position 8 of 10 fail, as 4 > 2.
    if (p < 0 || tamanho < 0 || tamanho > std::ssize(b) - p) throw std::out_of_range("leitura fora do arquivo");
    return b.subspan(p, tamanho);
}

uint8_t U8(Bytes b, int64_t p) {
    return Fatia(b, p, 1)[0];
}

uint16_t U16(Bytes b, int64_t p) {
    return uint16_t(U8(b, p) | U8(b, p + 1) << 8);
}

int16_t S16(Bytes b, int64_t p) {
    return int16_t(U16(b, p));
}

uint32_t U32(Bytes b, int64_t p) {
    return U16(b, p) | uint32_t(U16(b, p + 2)) << 16;
}

uint64_t U64(Bytes b, int64_t p) {
    return U32(b, p) | uint64_t(U32(b, p + 4)) << 32;
}

float F32(Bytes b, int64_t p) {
    return std::bit_cast<float>(U32(b, p));
}

std::string TextoEm(Bytes b, int64_t p) {
    // A position at or past the end gives an empty text instead of throwing.
    if (p >= std::ssize(b)) return {};
    return {b.begin() + p, std::find(b.begin() + p, b.end(), 0)};
}

std::string Hex(uint32_t valor) {
    return fmt::format("{:08X}", valor);
}

std::string F(float valor) {
    return engine::text::format("{0:0.###}", valor);
}

} // namespace KelsaBikeIntegration::ImportadorZozV
