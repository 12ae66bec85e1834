#include "game/bike/engine/granular/VozDoRonco.h"

#include "engine/audio/SampleFilter.h"
#include "engine/audio/SoundSource.h"
#include "game/bike/engine/granular/Renderizador.h"

namespace KelsaBikeIntegration {

/// The part that the audio thread sees, and which may outlive the component.
class VozDoRonco::Filtro : public SampleFilter {
public:
    Filtro(std::shared_ptr<Renderizador> renderizador, int bus)
        : barramento(bus), m_Renderizador(std::move(renderizador)) {}

    const int barramento;
    std::atomic<int64_t> chamadas = 0;
    std::atomic<int> blocosZerados = 0;

    void process(std::span<float> bloco, int canais, double relogio) override {
        constexpr int k_MaiorContagem = 1'000'000;
        ++chamadas;
        blocosZerados = Zerado(bloco, canais) ? std::min(blocosZerados + 1, k_MaiorContagem) : 0;
        if (m_Renderizador)
            m_Renderizador->Ler(barramento, bloco, canais, relogio);
        else
            std::ranges::fill(bloco, 0.0f);
    }

private:
    static bool Zerado(std::span<const float> bloco, int canais) {
        if (canais < 1 || std::ssize(bloco) < canais) return false;
        return std::ranges::count(bloco.first(canais), 0.0f) + std::ranges::count(bloco.last(canais), 0.0f) ==
               2 * canais;
    }

    const std::shared_ptr<Renderizador> m_Renderizador;
};

void VozDoRonco::Configurar(std::shared_ptr<Renderizador> renderizador, int barramento) {
    const auto filtro = std::make_shared<Filtro>(std::move(renderizador), barramento);
    m_Filtro = filtro;
    getOrAdd<SoundSource>()->setFilter(filtro);
}

int64_t VozDoRonco::Chamadas() const {
    return m_Filtro ? m_Filtro->chamadas.load() : 0;
}

bool VozDoRonco::EntradaZerada() const {
    constexpr int k_BlocosTolerados = 7;
    return m_Filtro && m_Filtro->blocosZerados > k_BlocosTolerados;
}

int VozDoRonco::Barramento() const {
    return m_Filtro ? m_Filtro->barramento : 0;
}

void VozDoRonco::onDisable() {
    if (const Ref<SoundSource> fonte = get<SoundSource>()) fonte->stop();
}

} // namespace KelsaBikeIntegration
