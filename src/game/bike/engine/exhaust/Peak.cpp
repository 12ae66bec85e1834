// Keeps the straight pipe's boosted bass under the output's ceiling. All bikes share its group, so one of them owns
// the parameters at a time, and the others post what they need.

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"
#include "game/bike/engine/Comum.h"
#include "game/bike/engine/EscapamentosDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

/// At even steps from no revs to the limit.
using Tabela = std::array<float, 39>;
// clang-format off
/// dBFS of the full recipe, heard from its near distance at `k_VolumeDaTabela`.
constexpr Tabela k_PicoCheio{
    -8.3f, -8.3f, -8.3f, -8.3f, -8.3f, -6.2f, -3.6f, -3.3f, -3.0f, -3.0f, -1.8f, -0.3f, -0.3f,
    -0.3f, -1.6f, -0.9f, -0.9f, -0.3f, -0.3f, -0.3f,  1.5f,  1.8f,  1.8f,  2.5f,  3.2f,  4.8f,
     6.7f,  6.9f,  6.9f,  6.9f,  6.5f,  5.9f,  5.7f,  5.7f,  5.6f,  5.9f,  5.9f,  5.9f,  5.8f};
/// The dB that taking back the bass and body boost removes.
constexpr Tabela k_FolgaDoGrave{
     3.5f,  3.5f,  3.5f,  3.5f,  3.5f,  3.5f,  3.6f,  4.4f,  4.4f,  4.9f,  5.3f,  5.3f,  3.9f,
     3.9f,  3.9f,  3.8f,  2.7f,  2.7f,  2.7f,  3.3f,  3.2f,  3.1f,  3.1f,  3.1f,  3.3f,  3.6f,
     3.6f,  3.8f,  3.8f,  3.8f,  3.8f,  3.9f,  4.1f,  3.1f,  3.1f,  3.1f,  3.6f,  4.2f,  4.3f};
// clang-format on
constexpr float k_VolumeDaTabela = 0.8f;
constexpr float k_Mudo = 0.001f;
constexpr float k_NivelMudo = -60;
/// dB by which a bike's need must exceed the owner's to take over.
constexpr float k_MargemDoDono = 1;
constexpr float k_MenorPassoDoGanho = 0.005f;
constexpr float k_MenorPassoDoVolume = 0.05f;
constexpr float k_IntervaloDaBusca = 1;

struct Pedido {
    float alvo = 0;
    float folga = math::kMaxFloat;

    // Keeps the largest reduction and the smallest bass margin, so that what is written serves the
    // neediest bike: {3, 3.1} with {5, 4} gives {5, 3.1}.
    Pedido Com(Pedido outro) const { return {math::max(alvo, outro.alvo), math::min(folga, outro.folga)}; }
};

/// Two frames of requests, because the bikes run in no fixed order.
class Mural {
public:
    void Pedir(Pedido pedido) {
        // The first request of a frame turns the page. The requests before it are kept only if
        // they are exactly one frame old.
        if (Idade() != 0) {
            m_Antes = Idade() == 1 ? m_Agora : Pedido{};
            m_Agora = {};
            m_Quadro = Time::frameCount();
        }
        if (pedido.alvo > 0) m_Agora = m_Agora.Com(pedido);
    }
    // Before anyone has posted this frame, `m_Agora` still holds the last frame's requests.
    // Anything older counts for nothing, so a bike that stops asking is forgotten.
    Pedido PedidoDasOutras() const { return Idade() == 0 ? m_Agora.Com(m_Antes) : Idade() == 1 ? m_Agora : Pedido{}; }

private:
    int Idade() const { return Time::frameCount() - m_Quadro; }

    Pedido m_Agora, m_Antes;
    int m_Quadro = -1;
};

Static<Mural> s_Mural;
Static<Ref<EscapamentosDaMoto>> s_Dono;
Static<float> s_AlvoDoDono;
Static<int> s_QuadroDoDono{-1};

// At full revs `lugar` is 38, but `antes` stops at 37 so that the entry after it exists; the share
// is then 1 and gives the last entry. Half revs give entry 19.
float NaTabela(const Tabela& tabela, float giro) {
    const float lugar = math::clamp01(giro) * (tabela.size() - 1);
    const int antes = math::min(math::toInt(lugar), int(tabela.size()) - 2);
    return math::lerp(tabela[antes], tabela[antes + 1], lugar - antes);
}

/// The clip engine squares its master volume.
float Nivel(float volumeGeral, float volumeMestre) {
    if (volumeGeral <= k_Mudo || volumeMestre <= k_Mudo) return k_NivelMudo;
    // 0 dB at a general volume of 0.8 and a master of 1. Halving the master takes off about 12 dB,
    // halving the general volume about 6.
    return 20 * std::log10(volumeGeral / k_VolumeDaTabela) + 40 * std::log10(volumeMestre);
}

// Inside the near distance nothing is taken off; at twice that distance, about 6 dB. At full revs,
// level 0, twice the near distance and a ceiling of -1, it asks for 5.8 - 6 + 1, some 0.8 dB.
float ReducaoAlvo(float giro, float distancia, float distanciaMinima, float nivel, float teto) {
    const bool longe = distanciaMinima > 0.01f && distancia > distanciaMinima;
    const float pelaDistancia = longe ? 20 * std::log10(distancia / distanciaMinima) : 0;
    return math::max(0, NaTabela(k_PicoCheio, giro) + nivel - pelaDistancia - teto);
}

} // namespace

void EscapamentosDaMoto::CompensarPico() {
    if (!usarCompensacaoDePicoLegada || !m_SomDireto || m_Pico.semExpostos || !fnx || !mixerDoCanoDireto) return;
    if (!fnx->isActiveAndEnabled()) return Soltar();
    const Ref<SoundListener> ouvinte = Ouvinte();
    if (!ouvinte) return;

    const float distancia = distance(ouvinte->transform()->position(), fnx->transform()->position());
    const float giro = fnx->maxRPMLimit > 1 ? fnx->rpmRatio() : 0;
    const float nivel = Nivel(Audio::volume(), fnx->masterVolume);
    const Pedido meu{ReducaoAlvo(giro, distancia, fnx->minDistance, nivel, tetoDoPico), NaTabela(k_FolgaDoGrave, giro)};
    if (!Dono(meu.alvo)) return s_Mural.Pedir(meu);

    const Pedido todos = meu.Com(s_Mural.PedidoDasOutras());
    const float volta = Time::unscaledDelta() * math::max(velocidadeDaVolta, 0.01f);
    // It rises at once, so that a peak need not wait for it, and falls by at most
    // `velocidadeDaVolta` dB a second, in time that ignores the game's time scale.
    m_Pico.reducao = math::max(todos.alvo, m_Pico.reducao - volta);
    Dividir(todos.folga);
}

Ref<SoundListener> EscapamentosDaMoto::Ouvinte() {
    if (EmUso(fnx->audioListener)) return fnx->audioListener;
    Ref<SoundListener>& reserva = m_Pico.ouvinteDeReserva;
    if (!EmUso(reserva) && Time::unscaledNow() >= m_Pico.proximaBusca) {
        m_Pico.proximaBusca = Time::unscaledNow() + k_IntervaloDaBusca;
        const Ref<Camera> camera = Camera::main();
        reserva = camera ? camera->get<SoundListener>() : nullptr;
    }
    return EmUso(reserva) ? reserva : nullptr;
}

bool EscapamentosDaMoto::Dono(float alvo) {
    const Ref<EscapamentosDaMoto> anterior = *s_Dono;
    const bool deOutra = anterior && anterior.get() != this;
    if (!anterior || deOutra || m_Pico.mixer != mixerDoCanoDireto) {
        // The bikes run in no fixed order, so an owner that last ran in the previous frame still
        // counts as alive. Against an owner's 3 dB, a need of 4 is refused and 4.1 takes over.
        const bool donoVivo = deOutra && Time::frameCount() - s_QuadroDoDono <= 1;
        if (donoVivo && alvo <= s_AlvoDoDono + k_MargemDoDono) return false;
        // The level must not jump at the hand-over.
        if (donoVivo) m_Pico.reducao = math::max(m_Pico.reducao, anterior->m_Pico.reducao);
        if (deOutra) anterior->m_Pico.reducao = 0;
        *s_Dono = this;
        // Ownership is taken before the recipe is read, because on failure LerReceita gives it
        // back through Soltar, which clears the owner only when it is this bike.
        if (!LerReceita()) return false;
    }
    s_AlvoDoDono = alvo;
    s_QuadroDoDono = Time::frameCount();
    return true;
}

bool EscapamentosDaMoto::LerReceita() {
    m_Pico.mixer = mixerDoCanoDireto;
    // Cleared first, so that an owner's earlier writes are not read back as the full recipe.
    Limpar();
    const std::optional<float> grave = m_Pico.mixer->parameter(k_ExpostoGrave);
    const std::optional<float> corpo = m_Pico.mixer->parameter(k_ExpostoCorpo);
    const std::optional<float> volume = m_Pico.mixer->parameter(k_ExpostoVolume);
    if (grave && corpo && volume) {
        m_Pico.cheia = {*grave, *corpo, *volume};
        return true;
    }
    m_Pico.semExpostos = true;
    Soltar();
    Log::warning(
        "[Escapamento] {}: o mixer '{}' nao expoe CanoDiretoGrave/CanoDiretoCorpo/CanoDiretoVolume (receita antiga): sem o ajuste do pico na primeira pessoa. Rode o instalador da Vevir de novo.",
        name(), m_Pico.mixer->name());
    return false;
}

/// The boost goes first, and only then the volume.
void EscapamentosDaMoto::Dividir(float folga) {
    const float reducao = m_Pico.reducao;
    if (reducao <= 0) {
        if (m_Pico.escrita) Limpar();
    } else if (folga > 0.01f && folga > reducao) {
        // With 4 dB to be had from the bass and 1 needed, 0.75 of the boost stays.
        Escrever(1 - reducao / folga, 0);
    } else {
        // With 4 dB to be had and 6 needed, all the boost goes and the volume drops by the other
        // 2.
        Escrever(0, reducao - math::max(folga, 0));
    }
}

void EscapamentosDaMoto::Escrever(float parteDoGrave, float atenuacao) {
    const bool primeira = !m_Pico.escrita;
    Receita& escrita = primeira ? m_Pico.escrita.emplace() : *m_Pico.escrita;
    const auto escrever = [&](const char* parametro, float& escrito, float valor, float menorPasso) {
        // Compares with the last value written, not the last one asked for, so slow changes add up
        // until they are worth a write. The first write skips the test.
        if (!primeira && math::abs(valor - escrito) < menorPasso) return;
        escrito = valor;
        m_Pico.mixer->setParameter(parametro, valor);
    };
    const Receita& cheia = m_Pico.cheia;
    // A gain of 1 is no boost: a recipe of 2 at a share of 0.75 gives 1.75.
    escrever(k_ExpostoGrave, escrita.grave, math::lerp(1, cheia.grave, parteDoGrave), k_MenorPassoDoGanho);
    escrever(k_ExpostoCorpo, escrita.corpo, math::lerp(1, cheia.corpo, parteDoGrave), k_MenorPassoDoGanho);
    escrever(k_ExpostoVolume, escrita.volume, cheia.volume - atenuacao, k_MenorPassoDoVolume);
}

void EscapamentosDaMoto::Limpar() {
    // Makes the next Escrever write all three parameters, whatever their values.
    m_Pico.escrita.reset();
    if (!m_Pico.mixer) return;
    for (const char* parametro : {k_ExpostoGrave, k_ExpostoCorpo, k_ExpostoVolume})
        m_Pico.mixer->clearParameter(parametro);
}

void EscapamentosDaMoto::Soltar() {
    m_Pico.reducao = 0;
    // The parameters are shared, so a bike that is not the owner must leave them alone.
    if ((*s_Dono).get() != this) return;
    *s_Dono = nullptr;
    Limpar();
}

} // namespace KelsaBikeIntegration
