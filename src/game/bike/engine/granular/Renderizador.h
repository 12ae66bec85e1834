#pragma once

#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace KelsaBikeIntegration {

class MotorGranular;

/// Runs a synthesiser on the audio thread, as far ahead as the audio clock asks. Its two voices are called separately
/// for the same block: the first makes the frames of both buses, and the second only reads them.
class Renderizador {
public:
    explicit Renderizador(std::shared_ptr<MotorGranular> motor);

    /// While false every block is silent and nothing is synthesised.
    std::atomic<bool> Ativo = false;
    /// The listener is far away: fade out, then stop synthesising.
    std::atomic<bool> Calar = false;

    /// Audio thread. Multiplies every channel of the interleaved block by the bus's samples.
    void Ler(int barramento, std::span<float> bloco, int canais, double relogio);

    /// Fades from the one that is playing.
    void TrocarMotor(std::shared_ptr<MotorGranular> motor);
    void MudarTaxa(int taxa);
    void Reiniciar();
    void Soltar();
    void ZerarAnel();
    /// What was thrown on the audio thread, which has been silent since.
    std::exception_ptr Erro() const;

private:
    static constexpr int k_Bloco = 1024;
    using Pedaco = std::array<std::array<float, k_Bloco>, 2>; ///< By bus.

    void Alocar(int64_t capacidade);
    void Recomecar();
    void LargarAnterior();
    /// Makes sure that the window is in the rings, and gives its position; none when it has been overwritten.
    std::optional<int64_t> Alcancar(int quadros, double relogio);
    void Produzir(int64_t quadros);
    void Sintetizar(int quadros);
    void Cruzar(int quadros);

    mutable std::mutex m_Trava;
    std::shared_ptr<MotorGranular> m_Motor;
    std::shared_ptr<MotorGranular> m_Anterior; ///< Kept after its fade: the audio thread must not free it.
    std::array<std::vector<float>, 2> m_Aneis; ///< By bus.
    int64_t m_Capacidade = 0;                  ///< A power of two.
    int64_t m_Escrito = 0;
    std::optional<int64_t> m_OrigemDsp; ///< The audio clock's frame at position 0.
    int m_TaxaDeSaida;
    int m_TrocaRestante = 0, m_TrocaTotal = 0;
    Pedaco m_Tmp{}, m_Ant{};
    float m_GanhoLonge = 1;
    bool m_Falhou = false;
    std::atomic<bool> m_TemErro = false;
    std::exception_ptr m_Erro;
};

} // namespace KelsaBikeIntegration
