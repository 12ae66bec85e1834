#pragma once

namespace KelsaBikeIntegration {

/// A second-order section in transposed direct form II, designed in double precision. A new one changes nothing.
class FiltroBiquad {
public:
    void PrateleiraGrave(double taxa, double hz, double ganhoDb) { Prateleira(taxa, hz, ganhoDb, 1); }
    void PrateleiraAguda(double taxa, double hz, double ganhoDb) { Prateleira(taxa, hz, ganhoDb, -1); }
    void PassaBaixa(double taxa, double hz, double q);
    void Pico(double taxa, double hz, double q, double ganhoDb);
    void Definir(double b0, double b1, double b2, double a0, double a1, double a2);
    static double Limitar(double hz, double taxa);

    float Processar(float x) {
        const float y = m_B0 * x + m_Z1;
        m_Z1 = m_Z2 + m_B1 * x - m_A1 * y;
        m_Z2 = m_B2 * x - m_A2 * y;
        return y;
    }
    void Zerar() { m_Z1 = m_Z2 = 0; }
    /// Ends a tail before it sinks into denormal numbers, which are very slow.
    void Limpar();

private:
    void Prateleira(double taxa, double hz, double ganhoDb, double lado);

    float m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    float m_Z1 = 0, m_Z2 = 0;
};

} // namespace KelsaBikeIntegration
