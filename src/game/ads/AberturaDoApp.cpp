/*
 * Loads one app-open advert ahead of need, holds it until it is shown, replaced or discarded, and
 * shows it on request. `Preparar` may be called repeatedly: a call does nothing, gives up a load
 * that has taken too long, or starts a new one. Answers from the SDK pass through
 * `NoProximoQuadro`, and a generation number tells the current load from an abandoned one. Each
 * show ends once in `Encerrar`, which destroys the advert, runs the caller's callback and prepares
 * the next. The state is static, shared by all of these functions.
 */
#include "game/ads/AberturaDoApp.h"

#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"

namespace KelsaAnuncios {
namespace {

using ad_service::FullScreenAd;

constexpr double k_ValidadeEmHoras = 4;
// In seconds.
constexpr float k_PrimeiraEspera = 5;
constexpr float k_EsperaMaxima = 120;
constexpr float k_EntrePedidos = 5;
constexpr float k_PrazoDaCarga = 60;
constexpr float k_EsperaAposAbandono = 15;
constexpr float k_PrazoAoRetomar = 10;

Static<FullScreenAd::Handle> s_Anuncio;
Static<DateTime> s_Expira;
Static<bool> s_Carregando;
Static<float> s_CarregandoDesde;
Static<int> s_Geracao;
Static<float> s_TentarEm;
Static<float> s_Espera{k_PrimeiraEspera};
Static<float> s_UltimoPedidoEm{k_MuitoAntes};
Static<bool> s_FalhouUltimoPedido;

void Destruir(const FullScreenAd::Handle& anuncio) {
    if (anuncio) anuncio->destroy();
}

FullScreenAd::Handle Tirar() {
    return std::exchange(*s_Anuncio, nullptr);
}

bool PodeCarregar() {
    // An expired advert is not `Pronto`, so it does not stand in the way of a new load.
    return Anuncios::ProvedorReal() && InicioDosAnuncios::Liberado() && !Anuncios::PedidosSegurados() &&
           !Anuncios::MostrandoTelaCheia() && !Anuncios::AguardandoRecompensado() && !AberturaDoApp::Pronto();
}

bool CenaDeixaCarregar(bool prioritario) {
    const Scene cena = Scenes::active();
    if (!EhInicioOuMenu(cena)) return !ProvedorDoSdk::CargaSegurada();
    // In "Menu", a load without priority waits until the provider has both its other adverts
    // ready.
    return cena.name() != "Menu" || prioritario ||
           (Anuncios::Provedor().Pronto() && Anuncios::Provedor().IntersticialPronto());
}

void AbandonarCarga(float espera) {
    s_Carregando = false;
    // A late answer to this load now carries an old number, so its advert is destroyed instead of
    // stored.
    ++s_Geracao;
    s_FalhouUltimoPedido = true;
    s_TentarEm = Agora() + espera;
}

void AoCarregar(const FullScreenAd::Handle& anuncio, const ad_service::Error& erro, DateTime pedidoEm) {
    s_Carregando = false;
    if (anuncio && !erro) {
        s_Anuncio = anuncio;
        s_Espera = k_PrimeiraEspera;
        // Counted from the request, not the arrival: asked for at 10:00 and received at 10:01, it
        // expires at 14:00.
        s_Expira = pedidoEm.plusHours(k_ValidadeEmHoras);
        return Log::info("[Anuncios] Abertura pronta (REAL).");
    }
    s_FalhouUltimoPedido = true;
    Destruir(anuncio);
    s_TentarEm = Agora() + s_Espera;
    // Repeated failures wait 5, 10, 20, 40, 80 and then 120 seconds. A success goes back to 5.
    s_Espera = math::min(2 * s_Espera, k_EsperaMaxima);
    Log::warning("[Anuncios] Abertura nao carregou: {}", erro.value_or(""));
}

void Carregar() {
    Destruir(Tirar());
    s_Carregando = true;
    s_FalhouUltimoPedido = false;
    s_CarregandoDesde = s_UltimoPedidoEm = Agora();
    Log::info("[Anuncios] Solicitando abertura: {}", AberturaDoApp::Id());
    try {
        FullScreenAd::load(ad_service::Format::AppOpen, AberturaDoApp::Id(),
                           [geracao = *s_Geracao, pedidoEm = DateTime::utcNow()](FullScreenAd::Handle anuncio,
                                                                                 const ad_service::Error& erro) {
                               // The number is compared inside the deferred step, so a discard
                               // that happens before it runs is noticed too.
                               InicioDosAnuncios::NoProximoQuadro([=] {
                                   geracao == s_Geracao ? AoCarregar(anuncio, erro, pedidoEm) : Destruir(anuncio);
                               });
                           });
    } catch (const std::exception& falha) {
        AbandonarCarga(k_PrimeiraEspera);
        Log::warning("[Anuncios] Falha ao solicitar abertura. Nova tentativa em 5 s: {}", falha.what());
    }
}

void Encerrar(const FullScreenAd::Handle& anuncio, int sessao, bool falhou, const Callback<>& fim) {
    if (falhou) Anuncios::OTelaCheiaFalhou(sessao);
    Destruir(anuncio);
    // Runs after `fim`, even if that throws, so the next load sees whatever state the callback
    // left.
    const Finally recarregar([] { AberturaDoApp::Preparar(); });
    fim();
}

} // namespace

bool AberturaDoApp::Pronto() {
    return InicioDosAnuncios::Liberado() && s_Anuncio && DateTime::utcNow() < *s_Expira && s_Anuncio->canShow();
}

bool AberturaDoApp::TemGuardado() {
    return s_Anuncio || s_Carregando;
}

bool AberturaDoApp::FalhouUltimoPedido() {
    return s_FalhouUltimoPedido;
}

std::string AberturaDoApp::Id() {
    return ProvedorDoSdk::IdDeAbertura();
}

void AberturaDoApp::Preparar(bool prioritario) {
    if (!PodeCarregar() || !CenaDeixaCarregar(prioritario)) return;
    if (s_Carregando) {
        // A pending load blocks others for 60 seconds. Once given up, it is followed by a new
        // request no sooner than 15 seconds later, from another call.
        if (Agora() - s_CarregandoDesde < k_PrazoDaCarga) return;
        AbandonarCarga(k_EsperaAposAbandono);
        return Log::warning("[Anuncios] Abertura sem retorno do SDK. Reagendando a carga.");
    }
    if (Agora() >= s_TentarEm && Agora() >= s_UltimoPedidoEm + k_EntrePedidos) Carregar();
}

void AberturaDoApp::PriorizarCarregamento() {
    if (!PodeCarregar() || s_Carregando) return;
    s_FalhouUltimoPedido = false;
    // Skips the wait after failures but keeps 5 seconds between requests.
    s_TentarEm = math::max(Agora(), s_UltimoPedidoEm + k_EntrePedidos);
    Preparar(true);
}

void AberturaDoApp::RetomarCarregamento() {
    // Leaves a pending load at least 10 seconds: one that began 58 seconds ago is treated as 50
    // seconds old, while one of 20 seconds is unchanged.
    if (s_Carregando) s_CarregandoDesde = math::max(*s_CarregandoDesde, Agora() - (k_PrazoDaCarga - k_PrazoAoRetomar));
    s_Espera = k_PrimeiraEspera;
    s_TentarEm = math::min(*s_TentarEm, s_UltimoPedidoEm + k_EntrePedidos);
}

void AberturaDoApp::Mostrar(Callback<> fim) {
    // Asked before `Tirar`, which empties the slot that `Pronto` looks at.
    const bool pronto = Pronto();
    const FullScreenAd::Handle anuncio = Tirar();
    const int sessao = Anuncios::SessaoDaTelaCheia();
    if (!pronto) return Encerrar(anuncio, sessao, true, fim);

    // Its own listeners hold it weakly: a show that the service never answers would otherwise keep it for good.
    const std::weak_ptr<FullScreenAd> fraco = anuncio;
    // The copies of this callback share one flag, so if both closing and failure are reported,
    // only the first ends the show and `fim` runs once.
    const auto terminar = [=, terminou = std::make_shared<bool>()](bool falhou) {
        InicioDosAnuncios::NoProximoQuadro([=] {
            if (!std::exchange(*terminou, true)) Encerrar(fraco.lock(), sessao, falhou, fim);
        });
    };
    anuncio->closed.add([=] { terminar(false); });
    anuncio->failedToOpen.add([=](const ad_service::Error& erro) {
        InicioDosAnuncios::NoProximoQuadro(
            [=] { Log::warning("[Anuncios] Abertura nao abriu: {}", erro.value_or("")); });
        terminar(true);
    });
    anuncio->opened.add([=] { InicioDosAnuncios::NoProximoQuadro([=] { Anuncios::OTelaCheiaAbriu(sessao); }); });
    if (!guarded("showing the app-open advert", [&] { anuncio->show(); })) terminar(true);
}

void AberturaDoApp::Descartar() {
    // Makes the answer to a load still under way count as outdated.
    ++s_Geracao;
    Destruir(Tirar());
    s_Carregando = s_FalhouUltimoPedido = false;
}

void AberturaDoApp::Reiniciar() {
    Descartar();
    s_TentarEm = 0;
    s_Espera = k_PrimeiraEspera;
    // With `s_TentarEm` cleared as well, neither the retry wait nor the spacing from earlier
    // requests carries over.
    s_UltimoPedidoEm = k_MuitoAntes;
}

} // namespace KelsaAnuncios
