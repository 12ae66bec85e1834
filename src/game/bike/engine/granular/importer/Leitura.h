#pragma once

#include <bit>
#include <cstdint>
#include <fmt/core.h>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace KelsaBikeIntegration::ImportadorZozV {

/// The pack cannot be used. The message is meant for its author.
class DadosInvalidos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Valores> [[noreturn]] void Falhar(fmt::format_string<Valores...> frase, Valores&&... valores) {
    throw DadosInvalidos(fmt::format(frase, std::forward<Valores>(valores)...));
}

/// Adds a line to the import's report.
template <class... Valores> void Anotar(std::string& log, fmt::format_string<Valores...> frase, Valores&&... valores) {
    fmt::format_to(std::back_inserter(log), frase, std::forward<Valores>(valores)...);
    log += '\n';
}

using Bytes = std::span<const uint8_t>;

/// A file found in a pack.
struct Arquivo {
    std::string Caminho;
    std::vector<uint8_t> Dados;
};

/// How much of something one import may still use. A few hostile bytes can ask for any amount of memory or time.
class Cota {
public:
    Cota(int64_t total, const char* nome) : m_Resta(total), m_Nome(nome) {}

    /// Throws when there is not that much left.
    void Gastar(int64_t quanto);

private:
    int64_t m_Resta;
    const char* m_Nome;
};

// Every read is little-endian, and throws std::out_of_range outside the bytes.
Bytes Fatia(Bytes b, int64_t p, int64_t tamanho);
uint8_t U8(Bytes b, int64_t p);
uint16_t U16(Bytes b, int64_t p);
int16_t S16(Bytes b, int64_t p);
uint32_t U32(Bytes b, int64_t p);
uint64_t U64(Bytes b, int64_t p);
float F32(Bytes b, int64_t p);
/// Up to the first zero or the end.
std::string TextoEm(Bytes b, int64_t p);

std::string Hex(uint32_t valor);
std::string F(float valor);

} // namespace KelsaBikeIntegration::ImportadorZozV
