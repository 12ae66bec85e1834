/*
 * Keeps a small reserve of rewarded and of interstitial adverts and shows them. PrepararCache tops
 * up a reserve one load at a time; Carregar's answer reaches AoCarregar, which stores the advert
 * and asks for more, or AgendarFalha, which sets the next try. Showing takes an advert out of its
 * reserve for good, and terminar destroys it and reports the end once. Events of the ad service
 * are moved to the frame step before they touch this state. Request and generation numbers let
 * late answers be recognised and their adverts destroyed.
 */
#include "game/ads/ProvedorDoSdk.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/start/DetectorDeDns.h"

namespace KelsaAnuncios {
namespace {

// In seconds.
constexpr float k_PrazoDoPedido = 45;
constexpr float k_EsperaCurtaMaxima = 30;
constexpr float k_EsperaLonga = 120;
constexpr float k_EsperaMaxima = 300;
constexpr float k_FolgaDaRecompensa = 1.5f;
constexpr float k_JanelaDePrioridade = 10;
constexpr float k_PrazoAoRetomar = 10;
constexpr float k_IntervaloDoDns = 120;

constexpr int k_FalhasAteEsperaLonga = 3;
constexpr int k_FalhasQueContam = 7;
// Counted from the request, not from the arrival.
constexpr double k_ValidadeEmMinutos = 55;
constexpr int k_MemoriaSuficienteMb = 4096;

Static<int> s_QuantidadeEmCache;
Static<float> s_SemCargaAte{k_Desligado};
Static<std::optional<KelsaInicio::DetectorDeDns::Verificacao>> s_Dns;
Static<float> s_DnsConferidoEm{k_MuitoAntes};
Static<bool> s_DnsBloqueado;

bool NoIos() {
    return Device::current().facts.kind == PlatformKind::Ios;
}

std::string Unidade(std::string_view noAndroid, std::string_view noIos) {
    const Result<Json> unidades = Json::parse(Resources::load<TextFile>("Anuncios/Unidades")->text);
    return (*unidades)[NoIos() ? noIos : noAndroid].asString();
}

/// Listens to an event of the ad service, acting on the next frame.
template <class... Args, class Acao> void Ouvir(Event<Args...>& evento, Acao acao) {
    // The arguments are copied, as the event's own may be gone by the next frame.
    evento.add([acao](Args... args) { InicioDosAnuncios::NoProximoQuadro([=] { acao(args...); }); });
}

} // namespace

Static<int> ProvedorDoSdk::MemoriaDeTeste;

std::string ProvedorDoSdk::Id() {
    return Unidade("IdAndroid", "IdIOS");
}

std::string ProvedorDoSdk::IdIntersticial() {
    return Unidade("IdIntersticialAndroid", "IdIntersticialIOS");
}

std::string ProvedorDoSdk::IdNativo() {
    return Unidade("IdNativoAndroid", "IdNativoIOS");
}

std::string ProvedorDoSdk::IdDeAbertura() {
    return Unidade("IdAberturaAndroid", "IdAberturaIOS");
}

void ProvedorDoSdk::RegistrarConfiguracao() {
    const char* plataforma = NoIos() ? "iOS" : Device::current().isMobile() ? "Android" : "Linux";
    Log::info(
        "[Anuncios] Configuracao compilada: plataforma={}; ANUNCIOS_REAIS=True; DEVELOPMENT_BUILD=False; forcarTeste={}; modo=REAL; premiado={}; intersticial={}; nativo={}; abertura={}",
        plataforma, ForcarIdsDeTeste ? "True" : "False", Id(), IdIntersticial(), IdNativo(), IdDeAbertura());
}

// Needs a reserve that is not empty. The caller takes over the advert and must see that it is
// destroyed.
ProvedorDoSdk::Anuncio ProvedorDoSdk::Cache::Tirar() {
    Anuncio anuncio = std::move(Anuncios.front().anuncio);
    Anuncios.pop_front();
    return anuncio;
}

// The new number makes a late answer fail the test in Carregar, so its advert is destroyed instead
// of stored.
void ProvedorDoSdk::Cache::AbandonarPedido() {
    Carregando = false;
    ++Pedido;
}

void ProvedorDoSdk::Cache::ZerarEspera() {
    TentarEm = 0;
    Espera = k_PrimeiraEspera;
    Falhas = 0;
}

bool ProvedorDoSdk::Pronto() {
    return InicioDosAnuncios::Liberado() && CachePronto(m_Premiados);
}

bool ProvedorDoSdk::IntersticialPronto() {
    return InicioDosAnuncios::Liberado() && CachePronto(m_Intersticiais);
}

// Also cleans: expired or unusable adverts at the front are destroyed until a good one is found,
// so a size read afterwards leaves those out.
bool ProvedorDoSdk::CachePronto(Cache& cache) {
    while (!cache.Anuncios.empty()) {
        const Guardado& primeiro = cache.Anuncios.front();
        if (DateTime::utcNow() < primeiro.Expira && primeiro.anuncio->canShow()) return true;
        cache.Tirar()->destroy();
    }
    return false;
}

void ProvedorDoSdk::PrepararCache(Cache& cache) {
    if (!InicioDosAnuncios::Liberado()) return InicioDosAnuncios::Garantir();
    const float agora = Agora();
    // A silent request would block this reserve for good, so after 45 s it is given up and counted
    // as a failure.
    if (cache.Carregando && agora - cache.InicioDoPedido >= k_PrazoDoPedido) {
        cache.AbandonarPedido();
        AgendarFalha(cache, "pedido sem resposta ha 45 s");
    }
    CachePronto(cache);
    if (cache.Carregando || int(cache.Anuncios.size()) >= QuantidadeEmCache() || agora < cache.TentarEm) return;
    // A hold on loads gives way only while the reserve's priority window is open.
    if (agora < s_SemCargaAte && agora >= cache.PrioridadeAte) return;
    if (Anuncios::PedidosSegurados()) return Anuncios::AnotarPendente();
    Carregar(cache);
}

void ProvedorDoSdk::Carregar(Cache& cache) {
    cache.Carregando = true;
    cache.InicioDoPedido = Agora();
    // eu keeps the provider, and with it the cache reference, alive until the answer. An answer
    // from before a discard or from a request given up no longer matches, and its advert is
    // destroyed.
    const auto concluir = [eu = shared_from_this(), &cache, pedido = ++cache.Pedido, geracao = m_Geracao,
                           pedidoEm = DateTime::utcNow()](const Anuncio& anuncio, const ad_service::Error& erro) {
        if (geracao == eu->m_Geracao && pedido == cache.Pedido)
            eu->AoCarregar(cache, anuncio, erro, pedidoEm);
        else if (anuncio)
            anuncio->destroy();
    };
    try {
        ad_service::FullScreenAd::load(cache.Tipo, &cache == &m_Premiados ? Id() : IdIntersticial(),
                                       [concluir](Anuncio anuncio, const ad_service::Error& erro) {
                                           InicioDosAnuncios::NoProximoQuadro([=] { concluir(anuncio, erro); });
                                       });
    } catch (const std::exception& falha) {
        cache.AbandonarPedido();
        AgendarFalha(cache, falha.what());
    }
}

void ProvedorDoSdk::AoCarregar(Cache& cache, const Anuncio& anuncio, const ad_service::Error& erro, DateTime pedidoEm) {
    cache.Carregando = false;
    if (!anuncio || erro) {
        if (anuncio) anuncio->destroy();
        return AgendarFalha(cache, erro.value_or("sem anuncio"));
    }
    cache.ZerarEspera();
    s_DnsBloqueado = false;
    cache.Anuncios.push_back({anuncio, pedidoEm.plusMinutes(k_ValidadeEmMinutos)});
    Log::info("[Anuncios] {} pronto em {:.1f} s; reserva={}{}", cache.Formato, Agora() - cache.InicioDoPedido,
              cache.Anuncios.size(), UsandoIdsDeTeste ? " (TESTE)." : " (REAL).");
    // Loads run one after another, so with a reserve of two the first arrival sends the second
    // request.
    PrepararCache(cache);
}

void ProvedorDoSdk::AgendarFalha(Cache& cache, std::string_view erro) {
    // This failure waits the current time and the next twice as long, up to 30 s, unless one of
    // the longer waits below applies.
    float espera = std::exchange(cache.Espera, math::min(2 * cache.Espera, k_EsperaCurtaMaxima));
    ConferirDns();
    ++cache.Falhas;
    if (DnsBloqueado()) {
        espera = k_EsperaMaxima;
    } else if (cache.Falhas >= k_FalhasAteEsperaLonga) {
        // From the third failure in a row the wait is 120 s, then 240 s at the fourth; the fifth
        // would give 480 s and is cut to 300 s.
        const int dobras = math::min(cache.Falhas, k_FalhasQueContam) - k_FalhasAteEsperaLonga;
        espera = math::min(std::ldexp(k_EsperaLonga, dobras), k_EsperaMaxima);
    }
    cache.UltimaFalha = Agora();
    cache.TentarEm = Agora() + espera;
    Log::warning("[Anuncios] {} nao carregou ({}). Nova tentativa em {} s.", cache.Formato, erro, espera);
    InicioDosAnuncios::TentarDeNovoEm(espera);
}

void ProvedorDoSdk::MostrarIntersticial(Callback<> fim) {
    if (!IntersticialPronto()) {
        PrepararIntersticial();
        return fim();
    }
    const Anuncio anuncio = m_Intersticiais.Tirar();
    const int sessao = Anuncios::SessaoDaTelaCheia();
    const auto eu = shared_from_this();
    // Its own listeners hold it weakly: a show that the service never answers would otherwise keep it for good.
    const std::weak_ptr<ad_service::FullScreenAd> fraco = anuncio;
    // Several paths may lead here, such as a failed show followed by a close event, so the shared
    // flag lets fim run once.
    const auto terminar = [=, terminou = std::make_shared<bool>()] {
        if (std::exchange(*terminou, true)) return;
        if (const Anuncio ainda = fraco.lock()) ainda->destroy();
        eu->PrepararIntersticial();
        InicioDosAnuncios::NoProximoQuadro(fim);
    };
    const auto fechar = [=] {
        Anuncios::OTelaCheiaFechou(sessao);
        terminar();
    };

    Ouvir(anuncio->opened, [=] {
        Anuncios::OTelaCheiaAbriu(sessao);
        eu->PrepararIntersticial();
    });
    Ouvir(anuncio->closed, fechar);
    Ouvir(anuncio->failedToOpen, [=](const ad_service::Error& erro) {
        Log::warning("[Anuncios] O intersticial nao abriu: {}", erro.value_or("?"));
        fechar();
    });
    if (guarded("showing an interstitial", [&] { anuncio->show(); }))
        PrepararIntersticial();
    else
        terminar();
}

void ProvedorDoSdk::MostrarRecompensado(Callback<bool> fim) {
    const int sessao = Anuncios::SessaoDaTelaCheia();
    if (!Pronto()) {
        Anuncios::OTelaCheiaFalhou(sessao);
        Preparar();
        return fim(false);
    }
    // The reward and the close can come in either order, so both are noted and a rewarded show
    // ends with whichever comes last.
    struct Exibicao {
        bool ganhou = false, fechou = false, terminou = false;
    };
    const Anuncio anuncio = m_Premiados.Tirar();
    const auto exibicao = std::make_shared<Exibicao>();
    const auto eu = shared_from_this();
    const std::weak_ptr<ad_service::FullScreenAd> fraco = anuncio;
    const auto terminar = [=](bool ok) {
        if (std::exchange(exibicao->terminou, true)) return;
        if (const Anuncio ainda = fraco.lock()) ainda->destroy();
        eu->Preparar();
        InicioDosAnuncios::NoProximoQuadro([=] { fim(exibicao->ganhou && ok); });
    };

    Ouvir(anuncio->opened, [=] {
        Anuncios::OTelaCheiaAbriu(sessao);
        eu->Preparar();
    });
    // Closed at 10.0 s with the reward at 10.8 s, the reward ends the show with true and the timer
    // at 11.5 s finds it finished. With no reward, that timer ends it with false.
    Ouvir(anuncio->closed, [=] {
        exibicao->fechou = true;
        Anuncios::OTelaCheiaFechou(sessao);
        // The reward may be reported just after the close.
        if (exibicao->ganhou)
            terminar(true);
        else
            InicioDosAnuncios::DaquiA(k_FolgaDaRecompensa, [=] { terminar(true); });
    });
    Ouvir(anuncio->failedToOpen, [=](const ad_service::Error& erro) {
        Log::warning("[Anuncios] O premiado nao abriu: {}", erro.value_or("?"));
        Anuncios::OTelaCheiaFalhou(sessao);
        Anuncios::OTelaCheiaFechou(sessao);
        terminar(false);
    });
    Ouvir(anuncio->rewarded, [=] {
        exibicao->ganhou = true;
        Anuncios::ORecompensaChegou(sessao);
        if (exibicao->fechou) terminar(true);
    });

    if (guarded("showing a rewarded advert", [&] { anuncio->show(); })) return Preparar();
    Anuncios::OTelaCheiaFalhou(sessao);
    terminar(false);
}

void ProvedorDoSdk::PriorizarRecompensado() {
    Cache& cache = m_Premiados;
    // Cuts a long wait down to the first, short one, counted from the last request or failure;
    // math::min keeps it from making the wait longer. A load already running is left alone.
    if (!cache.Carregando)
        cache.TentarEm =
            math::min(cache.TentarEm, math::max(cache.InicioDoPedido, cache.UltimaFalha) + k_PrimeiraEspera);
    cache.PrioridadeAte = Agora() + k_JanelaDePrioridade;
    Preparar();
}

void ProvedorDoSdk::RetomarCarregamento() {
    for (Cache* cache : {&m_Premiados, &m_Intersticiais}) {
        // A request already running gets at least 10 s more. At 100 s, one begun at 60 s is moved
        // to 65 s and so expires at 110 s instead of 105 s.
        if (cache->Carregando)
            cache->InicioDoPedido = math::max(cache->InicioDoPedido, Agora() - (k_PrazoDoPedido - k_PrazoAoRetomar));
        cache->ZerarEspera();
    }
    Preparar();
    PrepararIntersticial();
}

void ProvedorDoSdk::DescartarCarregados() {
    ++m_Geracao;
    DescartarCache(m_Premiados);
    DescartarCache(m_Intersticiais);
    m_Nativo->Descartar();
}

void ProvedorDoSdk::DescartarCache(Cache& cache) {
    cache.AbandonarPedido();
    cache.ZerarEspera();
    cache.UltimaFalha = k_MuitoAntes;
    Esvaziar(cache);
}

void ProvedorDoSdk::Esvaziar(Cache& cache) {
    // Waits and failure counts stay, unlike in DescartarCache, so freeing adverts does not shorten
    // a pause after failures.
    if (cache.Carregando) cache.AbandonarPedido();
    while (!cache.Anuncios.empty()) cache.Tirar()->destroy();
}

int ProvedorDoSdk::SoltarGuardados(float semCargaPor) {
    int soltos = int(m_Premiados.Anuncios.size() + m_Intersticiais.Anuncios.size());
    Esvaziar(m_Premiados);
    Esvaziar(m_Intersticiais);
    if (m_Nativo->Soltar()) ++soltos;
    // Without the hold the next round of Preparar could load again what was just freed.
    SegurarCarga(semCargaPor);
    return soltos;
}

void ProvedorDoSdk::SegurarCarga(float segundos) {
    // A hold can only grow: with one until 120 s, asking at 100 s for 5 s changes nothing.
    s_SemCargaAte = math::max(*s_SemCargaAte, Agora() + math::max(segundos, 0));
}

bool ProvedorDoSdk::CargaSegurada() {
    return Agora() < s_SemCargaAte;
}

int ProvedorDoSdk::QuantidadeEmCache() {
    // Zero means not worked out yet; the answer then holds until ZerarDesempenho.
    if (s_QuantidadeEmCache == 0) s_QuantidadeEmCache = PoucaMemoria() ? 1 : 2;
    return s_QuantidadeEmCache;
}

bool ProvedorDoSdk::PoucaMemoria() {
    // A size of zero or less does not count as little memory, and exactly 4096 MB is enough. A
    // 32-bit process counts as short of memory whatever the size.
    const int memoria = MemoriaDeTeste > 0 ? *MemoriaDeTeste : Device::current().facts.memoryMb;
    return (memoria > 0 && memoria < k_MemoriaSuficienteMb) || KelsaUI::ConfiguracoesGraficas::Processo32Bits();
}

void ProvedorDoSdk::ConferirDns() {
    // One check runs at a time, at most every 120 s. The time is noted before the check starts, so
    // one that fails to start waits as long.
    if (s_Dns || Agora() - s_DnsConferidoEm < k_IntervaloDoDns) return;
    s_DnsConferidoEm = Agora();
    guarded("the DNS check", [] { s_Dns = KelsaInicio::DetectorDeDns::Verificar(); });
}

// Collects a finished check. Until then the previous answer stands, so the failure that started a
// check may be judged without it; a check that failed counts as not blocked.
bool ProvedorDoSdk::DnsBloqueado() {
    if (s_Dns && s_Dns->tarefa.isDone()) {
        s_DnsBloqueado = !s_Dns->tarefa.failed() && s_Dns->resultado->Detectado;
        s_Dns.reset();
    }
    return s_DnsBloqueado;
}

void ProvedorDoSdk::ZerarDesempenho() {
    s_QuantidadeEmCache = 0;
    s_SemCargaAte = k_Desligado;
    s_Dns.reset();
    s_DnsConferidoEm = k_MuitoAntes;
    s_DnsBloqueado = false;
}

} // namespace KelsaAnuncios
