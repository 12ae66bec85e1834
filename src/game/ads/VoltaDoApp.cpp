#include "engine/platform/PhoneServices.h"
#include "game/ads/AberturaDoApp.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/boot/memory/VigiaDeMemoria.h"

namespace KelsaAnuncios {
namespace {

constexpr const char* k_ClasseDaVolta = "com.kelsa.anuncios.VoltaDoApp";
/// The game must have had the focus for this many seconds and frames, within k_PrazoDaVolta seconds of the return.
constexpr float k_EsperaDaVolta = 1;
constexpr int k_QuadrosDaVolta = 10;
constexpr float k_PrazoDaVolta = 8;
constexpr float k_SemAberturaAposAviso = 30;

int ContarVoltas() {
    return Device::current().phoneServices().callApp(k_ClasseDaVolta, "voltas").asInt();
}

} // namespace

void InicioDosAnuncios::LigarVoltaDoAndroid() {
    try {
        // Only Android has the counter, so elsewhere its absence is nothing to warn about.
        if (Device::current().facts.kind == PlatformKind::Android) {
            Device::current().phoneServices().callApp(k_ClasseDaVolta, "ligar");
            m_VoltasVistas = ContarVoltas();
            m_VoltaDoApp = true;
        }
    } catch (const std::exception& falha) {
        Log::warning("[Anuncios] VoltaDoApp indisponivel, usando o aviso do SDK: {}", falha.what());
    }
    if (!m_VoltaDoApp) ad_service::appStateChanged().add(this, &InicioDosAnuncios::AoMudarEstado);
}

void InicioDosAnuncios::ConferirVoltaDoAndroid() {
    if (!m_VoltaDoApp) return;
    try {
        const int voltas = ContarVoltas();
        if (std::exchange(m_VoltasVistas, voltas) != voltas) AoMudarEstado(true);
    } catch (const PlatformError&) {
        // This look notices no return; the next one may.
    }
}

bool InicioDosAnuncios::AlgoNaFrente() const {
    return Anuncios::Ocupado() || FormularioAberto();
}

void InicioDosAnuncios::AoMudarEstado(bool emPrimeiroPlano) {
    if (!emPrimeiroPlano) return;
    NoProximoQuadro([this, elegivel = !AlgoNaFrente()] {
        if (Anuncios::VoltaDeEscolha() || !elegivel) return;
        m_VoltaPendente = true;
        m_VoltaDesde = Agora();
        m_QuadroDaVolta = Time::frameCount();
    });
}

void InicioDosAnuncios::onPause(bool pausado) {
    if (pausado) {
        Anuncios::OAppPausou();
        return CancelarVolta("o jogo foi para o fundo de novo");
    }
    MarcarRetomada();
    AoRetomar();
}

void InicioDosAnuncios::onFocus(bool comFoco) {
    m_SemFoco = !comFoco;
    if (!comFoco) return;
    MarcarRetomada();
    AoRetomar();
}

void InicioDosAnuncios::MarcarRetomada() {
    m_EstavelDesde = Agora();
    m_QuadroEstavel = Time::frameCount();
    ConferirVoltaDoAndroid();
}

void InicioDosAnuncios::AoRetomar() {
    Anuncios::OAppVoltou();
    RetomarPedidos();
}

void InicioDosAnuncios::CancelarVolta(std::string_view motivo) {
    if (std::exchange(m_VoltaPendente, false)) Log::info("[Anuncios] voltou do minimizado: sem abertura ({}).", motivo);
}

void InicioDosAnuncios::ConferirVolta() {
    const float agora = Agora();
    if (agora - m_VoltaDesde > k_PrazoDaVolta)
        return CancelarVolta(
            fmt::format("o jogo nao ficou {} s de pe com foco em {} s", k_EsperaDaVolta, k_PrazoDaVolta));
    if (m_SemFoco || agora - math::max(m_VoltaDesde, m_EstavelDesde) < k_EsperaDaVolta) return;
    if (Time::frameCount() - math::max(m_QuadroDaVolta, m_QuadroEstavel) < k_QuadrosDaVolta) return;

    if (Anuncios::EscolhaRecente()) return CancelarVolta("a volta foi de um seletor do aparelho");
    if (AlgoNaFrente()) return CancelarVolta("outro anuncio ou formulario na frente");
    const float avisoEm = KelsaBoot::VigiaDeMemoria::UltimoAvisoEm();
    if (avisoEm >= 0 && agora - avisoEm < k_SemAberturaAposAviso)
        return CancelarVolta(fmt::format("o sistema avisou pouca memoria ha {:.0f} s", agora - avisoEm));

    m_VoltaPendente = false;
    if (Anuncios::AberturaOuSegue(nullptr, true))
        Log::info("[Anuncios] voltou do minimizado: abertura tocando, {:.1f} s depois da volta.", agora - m_VoltaDesde);
    else
        Log::info("[Anuncios] voltou do minimizado: {}", AberturaDoApp::Pronto()
                                                             ? "abertura pronta, mas outro anuncio/carga na frente."
                                                             : "abertura ainda nao carregada.");
}

} // namespace KelsaAnuncios
