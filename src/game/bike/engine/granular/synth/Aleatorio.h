#pragma once

#include <cstdint>

namespace KelsaBikeIntegration {

/// A 32-bit xorshift. Each synthesiser has its own, so the same seed and commands give the same samples.
class Aleatorio {
public:
    explicit Aleatorio(uint32_t semente) { Semear(semente); }

    void Semear(uint32_t semente) { m_Estado = semente != 0 ? semente : 0x9E3779B9u; }
    uint32_t Proximo() {
        m_Estado ^= m_Estado << 13;
        m_Estado ^= m_Estado >> 17;
        m_Estado ^= m_Estado << 5;
        return m_Estado;
    }
    /// In [0, 1).
    float Unitario() { return float(Proximo() >> 8) / float(1 << 24); }
    /// In [-1, 1).
    float Simetrico() { return 2 * Unitario() - 1; }
    /// In [0, n). With no choice to make, nothing is drawn.
    int Ate(int n) { return n < 2 ? 0 : int((Proximo() >> 1) % uint32_t(n)); }
    /// Both ends included.
    int Entre(int menor, int maior) { return menor + Ate(maior - menor + 1); }

private:
    uint32_t m_Estado;
};

} // namespace KelsaBikeIntegration
