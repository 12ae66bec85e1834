#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace KelsaBikeIntegration {

/// A value that one thread writes and another may glance at: always whole, but in no order with any other.
template <class T> class Publicado {
public:
    Publicado(T valor = T()) : m_Valor(valor) {}

    operator T() const { return m_Valor.load(std::memory_order_relaxed); }
    void operator=(T valor) { m_Valor.store(valor, std::memory_order_relaxed); }

private:
    std::atomic<T> m_Valor;
};

/// How a synthesiser describes itself after each render. A reader may get values of two different renders.
struct EstadoDoMotor {
    Publicado<float> GiroSom;
    Publicado<float> RelogioHz; ///< Engine cycles a second.
    Publicado<float> Carga;
    Publicado<float> PesoLenta, PesoAcel, PesoDesacel;
    Publicado<float> MisturaDeLacosAcel, MisturaDeLacosDesacel;
    Publicado<float> TaxaHzPorSegundo;
    Publicado<bool> Cortado;
    Publicado<bool> Ligado;
    Publicado<float> Envelope;
    Publicado<bool> Partindo;
    Publicado<int64_t> Ciclos;

    // By PapelDoCanal.
    std::array<Publicado<int>, 6> GraoAtual;
    std::array<Publicado<float>, 6> Razao;
    std::array<Publicado<float>, 6> PesoDoCanal;

    Publicado<float> PicoMotor, PicoEscape;
    Publicado<float> PicoAntesDoClipeMotor, PicoAntesDoClipeEscape;
    Publicado<int> PipocosTocados;
    Publicado<bool> Tremendo;
    Publicado<float> FatorDeTom{1.0f};
};

} // namespace KelsaBikeIntegration
