/*
 * Makes a synthesiser's two buses into rings, placed by the audio clock, and multiplies the
 * caller's blocks by them. `Ler` turns the clock into a window, `Alcancar` has `Produzir` make
 * what the rings still lack, and `Sintetizar` renders it piece by piece, with the fades for a
 * swapped synthesiser and a distant listener. One lock guards all of this against the calls that
 * swap, restart or release the synthesiser.
 */
#include "game/bike/engine/granular/Renderizador.h"

#include "game/bike/engine/granular/MotorGranular.h"

#include <bit>
#include <stdexcept>

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

constexpr int k_CapacidadeInicial = 8192;
constexpr int k_BlocosNoAnel = 4;
constexpr int k_TrocaMs = 120;
constexpr int k_TaxaPadrao = 48000;

} // namespace

Renderizador::Renderizador(std::shared_ptr<MotorGranular> motor)
    : m_Motor(std::move(motor)), m_TaxaDeSaida(m_Motor->TaxaDeSaida()) {
    Alocar(k_CapacidadeInicial);
}

// The capacity is rounded up to a power of two so that a mask can wrap positions: 12000 becomes
// 16384. The old frames are lost, so the origin is dropped with them.
void Renderizador::Alocar(int64_t capacidade) {
    m_Capacidade = int64_t(std::bit_ceil(uint64_t(capacidade)));
    for (std::vector<float>& anel : m_Aneis) anel.assign(m_Capacidade, 0);
    Recomecar();
}

void Renderizador::Recomecar() {
    m_Escrito = 0;
    m_OrigemDsp.reset();
}

void Renderizador::LargarAnterior() {
    m_Anterior.reset();
    m_TrocaRestante = 0;
    Recomecar();
}

void Renderizador::Ler(int barramento, std::span<float> bloco, int canais, double relogio) {
    const int quadros = canais < 1 ? 0 : int(bloco.size()) / canais;
    const std::scoped_lock trava(m_Trava);
    std::optional<int64_t> inicio;
    try {
        if (m_Motor && !m_Falhou && quadros >= 1 && Ativo) inicio = Alcancar(quadros, relogio);
    } catch (...) {
        // Nothing may escape into the audio callback. The failure stays until `TrocarMotor` brings
        // another synthesiser, and until then `Ler` gives silence.
        m_Falhou = true;
        m_Erro = std::current_exception();
        m_TemErro = true;
    }
    if (!inicio) {
        std::ranges::fill(bloco, 0.0f);
        return;
    }
    // Through plain pointers: a checked index for every sample cost more than the product.
    const float* anel = m_Aneis[barramento != 0].data();
    const int64_t mascara = m_Capacidade - 1;
    float* amostras = bloco.data();
    for (int quadro = 0; quadro < quadros; ++quadro) {
        const float ganho = anel[(*inicio + quadro) & mascara];
        for (int canal = 0; canal < canais; ++canal) amostras[quadro * canais + canal] *= ganho;
    }
}

std::optional<int64_t> Renderizador::Alcancar(int quadros, double relogio) {
    if (m_Capacidade < int64_t(k_BlocosNoAnel) * quadros) Alocar(int64_t(k_BlocosNoAnel) * quadros);
    // With 8192 places and 10000 frames written, a block of 1024 at position 9000 makes only 24
    // more. At 12000 it makes 3024, the skipped ones included. At 20000, past 10000 + 8192, the
    // count starts again from here.
    const int64_t agora = math::toInt64(std::nearbyint(m_TaxaDeSaida * relogio));
    // After a jump of the clock the gap is not worth making.
    if (!m_OrigemDsp || agora < *m_OrigemDsp ||
        double(agora) - double(*m_OrigemDsp) > double(m_Escrito + m_Capacidade)) {
        m_Escrito = 0;
        m_OrigemDsp = agora;
    }
    const int64_t inicio = agora - *m_OrigemDsp;
    // Position 1000 would be below 10000 - 8192 = 1808, so its first frames have been overwritten.
    if (inicio < m_Escrito - m_Capacidade) return {};
    // For the second voice at the same clock this comes to 0 or less, and nothing is made twice.
    Produzir(inicio + quadros - m_Escrito);
    return inicio;
}

void Renderizador::Produzir(int64_t quadros) {
    for (; quadros > 0; quadros -= k_Bloco) {
        // The scratch buffers hold k_Bloco frames, so 3024 are made as 1024, 1024 and 976.
        const int n = int(std::min<int64_t>(quadros, k_Bloco));
        Sintetizar(n);
        for (const int bus : {0, 1}) {
            float* anel = m_Aneis[bus].data();
            const float* feito = m_Tmp[bus].data();
            for (int i = 0; i < n; ++i) anel[(m_Escrito + i) & (m_Capacidade - 1)] = feito[i];
        }
        m_Escrito += n;
    }
}

void Renderizador::Sintetizar(int quadros) {
    const float alvo = Calar ? 0 : 1;
    // The piece in which `Calar` goes up is still rendered, to carry the fade. From the next one
    // on the synthesiser stands still, and later resumes from where it was.
    if (alvo == 0 && m_GanhoLonge <= 0) {
        for (auto& bus : m_Tmp) std::fill_n(bus.begin(), quadros, 0.0f);
        return;
    }
    m_Motor->Renderizar(std::span(m_Tmp[0]).first(quadros), m_Tmp[1]);
    if (m_Anterior && m_TrocaRestante >= 1) Cruzar(quadros);
    // A bank with absurd levels overflows, and one such sample would ring in the mixer's filters for ever.
    for (const auto& bus : m_Tmp)
        if (!std::all_of(bus.begin(), bus.begin() + quadros, [](float amostra) { return std::isfinite(amostra); }))
            throw std::range_error("amostras que nao sao numeros");

    const float antes = std::exchange(m_GanhoLonge, alvo);
    if (antes == alvo) return;
    for (auto& bus : m_Tmp)
        for (int i = 0; i < quadros; ++i) bus[i] *= math::lerp(antes, alvo, float(i + 1) / float(quadros));
}

void Renderizador::Cruzar(int quadros) {
    m_Anterior->Renderizar(std::span(m_Ant[0]).first(quadros), m_Ant[1]);
    for (int i = 0; i < quadros; ++i, --m_TrocaRestante) {
        // Goes from 0 towards 1 as the remainder runs down: with 2880 of 5760 frames left it is
        // 0.5. Both synthesisers run meanwhile.
        const float andado = 1 - float(m_TrocaRestante) / float(m_TrocaTotal);
        for (const int bus : {0, 1}) m_Tmp[bus][i] = math::smoothLerp(m_Ant[bus][i], m_Tmp[bus][i], andado);
    }
}

void Renderizador::TrocarMotor(std::shared_ptr<MotorGranular> motor) {
    const std::scoped_lock trava(m_Trava);
    // Without a playing, working synthesiser there is nothing to fade from, and the new one starts
    // at full level.
    m_Anterior = !m_Falhou && Ativo ? m_Motor : nullptr;
    m_Motor = std::move(motor);
    // 120 ms at 48000 are 5760 frames. At least 1 keeps `Cruzar` from dividing by zero.
    m_TrocaRestante = m_TrocaTotal = std::max(1, m_TaxaDeSaida * k_TrocaMs / 1000);
    m_Falhou = false;
    Recomecar();
}

// The earlier synthesiser is dropped, not converted, since its fade was counted in frames of the
// old rate.
void Renderizador::MudarTaxa(int taxa) {
    const std::scoped_lock trava(m_Trava);
    if (m_Motor && !m_Falhou) m_Motor->MudarTaxaDeSaida(taxa);
    m_TaxaDeSaida = taxa < 1 ? k_TaxaPadrao : taxa;
    LargarAnterior();
}

void Renderizador::Reiniciar() {
    const std::scoped_lock trava(m_Trava);
    if (m_Motor && !m_Falhou) m_Motor->Reiniciar();
    LargarAnterior();
}

void Renderizador::Soltar() {
    const std::scoped_lock trava(m_Trava);
    m_Motor.reset();
    m_Anterior.reset();
}

void Renderizador::ZerarAnel() {
    const std::scoped_lock trava(m_Trava);
    Recomecar();
    // Set straight to its goal, so that the next sound begins without a fade.
    m_GanhoLonge = Calar ? 0 : 1;
}

std::exception_ptr Renderizador::Erro() const {
    // Asked every frame, so it must not wait for the audio thread while all is well.
    if (!m_TemErro) return nullptr;
    const std::scoped_lock trava(m_Trava);
    return m_Erro;
}

} // namespace KelsaBikeIntegration
