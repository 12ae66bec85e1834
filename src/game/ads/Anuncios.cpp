/*
 * Runs full-screen adverts one at a time and passes native ones to the provider. A show starts in
 * ComecarTelaCheia, which arms the deadlines, pauses the audio and builds the completion that the
 * provider calls at the end. ConferirPendente drives the watchdog, which calls that same
 * completion when a deadline passes. Reports from the provider quote the session number and adjust
 * the deadlines, the failure flag and the reward. Loads can be held back, with one pending mark
 * remembered until they are released.
 */
#include "game/ads/Anuncios.h"

#include "engine/audio/Audio.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Device.h"
#include "game/ads/AberturaDoApp.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"

namespace KelsaAnuncios {

// When the last show ended, whatever its kind, rewarded ones included.
Static<float> s_UltimoAnuncio{k_MuitoAntes};

namespace {

// Seconds the provider has to report that its advert opened.
constexpr float k_PrazoParaAbrir = 10;
// Seconds it has to finish once the app is back from a pause during the show.
constexpr float k_PrazoDaRetomada = 5;
// Ceiling for a whole show, which stays armed even after the advert opened.
constexpr float k_LimiteNaTela = 300;
/// After frames stop for longer than k_QuadrosParados, every deadline is at least k_Folga ahead.
constexpr float k_QuadrosParados = 1;
constexpr float k_Folga = 3;
constexpr float k_JanelaDaEscolha = 10;

Static<std::shared_ptr<IProvedorDeAnuncio>> s_Provedor;

// The show in progress. Atomic, as a return to the foreground is judged on the ad service's thread.
Static<std::atomic<bool>> s_Mostrando;
// Raised at each start and by Reiniciar, so that late reports of an earlier show match nothing.
Static<int> s_SessaoDaTelaCheia;
// The completion as the watchdog calls it; set while a show is armed.
Static<Callback<>> s_AoFechar;
// Serves two waits in turn: first for the opening, then, after a return to the foreground, for the
// closing.
Static<float> s_PrazoDoAnuncio{k_Desligado};
Static<float> s_LimiteNaTela{k_Desligado};
Static<float> s_UltimaConferencia{k_Desligado};
Static<bool> s_PrazoDeRetomada;
Static<bool> s_PausouNaTelaCheia;
Static<bool> s_RecompensaGanha;
// Holds loads back from the first sign of closing until the game's callback has returned.
Static<bool> s_FechandoTelaCheia;
Static<bool> s_FalhaNaUltimaExibicao;

Static<float> s_SegurarAte{k_Desligado};
Static<bool> s_Pendente;

Static<bool> s_ForaParaEscolher;
Static<float> s_VoltouDaEscolhaEm{k_MuitoAntes};

void ArmarTelaCheia(float agora) {
    // A reward flag left from the previous show would let the watchdog pay for this one.
    s_FalhaNaUltimaExibicao = s_PrazoDeRetomada = s_PausouNaTelaCheia = s_RecompensaGanha = s_FechandoTelaCheia = false;
    ++s_SessaoDaTelaCheia;
    s_PrazoDoAnuncio = agora + k_PrazoParaAbrir;
    s_LimiteNaTela = agora + k_LimiteNaTela;
}

void Desarmar() {
    s_AoFechar = Callback<>();
    s_PrazoDoAnuncio = s_LimiteNaTela = k_Desligado;
}

/// Starts a show and returns its completion, which acts only the first time: the provider and the watchdog may both
/// call it. `recarregar` asks for the next advert.
Callback<bool> ComecarTelaCheia(Callback<bool> fim, Callback<> recarregar) {
    s_Mostrando = true;
    ArmarTelaCheia(Agora());
    const Callback<bool> concluir = [=, audioPausado = Audio::isPaused(), concluiu = false](bool ganhou) mutable {
        if (std::exchange(concluiu, true)) return;
        // The show is released before the game's callback, which therefore no longer finds it
        // counted in Ocupado. The closing flag falls after the callback, and the reload comes
        // last, so it does not compete with what the callback does.
        Desarmar();
        s_Mostrando = false;
        s_UltimoAnuncio = Agora();
        Audio::setPaused(audioPausado);
        guarded("the end of an advert", [&] { fim(ganhou); });
        s_FechandoTelaCheia = false;
        recarregar();
    };
    // The reward flag is read when the watchdog fires, not now, so a reward reported meanwhile is
    // kept.
    s_AoFechar = Callback<>([concluir] { concluir(s_RecompensaGanha); });
    Audio::setPaused(true);
    return concluir;
}

bool EhDaTelaAtual(int sessao) {
    return s_Mostrando && sessao == s_SessaoDaTelaCheia;
}

// A negative deadline is switched off and never expires.
bool Venceu(float prazo, float agora) {
    return prazo >= 0 && agora >= prazo;
}

// At time 100 a deadline of 98 moves to 103, one of 120 stays, and one switched off stays off.
void DarFolga(float& prazo, float agora) {
    if (prazo >= 0) prazo = math::max(prazo, agora + k_Folga);
}

} // namespace

IProvedorDeAnuncio& Anuncios::Provedor() {
    // Also recreates the real provider after Reiniciar, or after SetProvedor was given null.
    if (!s_Provedor) s_Provedor = std::make_shared<ProvedorDoSdk>();
    return *s_Provedor.get();
}

void Anuncios::SetProvedor(std::shared_ptr<IProvedorDeAnuncio> provedor) {
    s_Provedor = std::move(provedor);
}

ProvedorDoSdk* Anuncios::ProvedorReal() {
    return dynamic_cast<ProvedorDoSdk*>(&Provedor());
}

bool Anuncios::Pronto() {
    return !Ocupado() && Provedor().Pronto();
}

bool Anuncios::MostrandoTelaCheia() {
    return s_Mostrando;
}

bool Anuncios::TeclaParaOJogo(Key tecla) {
    return Keyboard::pressed(tecla) && !MostrandoTelaCheia();
}

bool Anuncios::Ocupado() {
    return s_Mostrando || AguardandoRecompensado() || AguardandoAbertura();
}

bool Anuncios::FalhaNaUltimaExibicao() {
    return s_FalhaNaUltimaExibicao;
}

int Anuncios::SessaoDaTelaCheia() {
    return s_SessaoDaTelaCheia;
}

bool Anuncios::TemNativo() {
    return Provedor().TemNativo();
}

void Anuncios::MostrarNativo(bool mostrar, Rect area) {
    Provedor().MostrarNativo(mostrar, area);
}

float Anuncios::PixelsPorDp() {
    if (ProvedorReal()) return AnuncioNativo::PixelsPorDp();
    return math::max(Device::current().facts.dpi / AnuncioNativo::k_DpiDeUmDp, 1);
}

void Anuncios::Preparar() {
    Provedor().Preparar();
    Provedor().PrepararIntersticial();
}

void Anuncios::MostrarRecompensado(Callback<bool> fim) {
    // Being busy leaves the failure flag as it was, unlike having no advert ready.
    if (Ocupado()) return fim(false);
    if (!Provedor().Pronto()) {
        s_FalhaNaUltimaExibicao = true;
        Provedor().Preparar();
        return fim(false);
    }
    const Callback<bool> concluir = ComecarTelaCheia(fim, [] { Provedor().Preparar(); });
    if (guarded("a rewarded advert", [&] { Provedor().MostrarRecompensado(concluir); })) return;
    s_FalhaNaUltimaExibicao = true;
    concluir(false);
}

bool Anuncios::IntersticialOuSegue(Callback<> depois, bool ignorarIntervalo) {
    // When no advert starts, the game goes on first and the request for the next one comes after.
    if (Ocupado() || !Provedor().IntersticialPronto() || (!ignorarIntervalo && DentroDoIntervalo())) {
        depois();
        Provedor().PrepararIntersticial();
        return false;
    }
    const Callback<bool> concluir =
        ComecarTelaCheia([depois](bool) { depois(); }, [] { Provedor().PrepararIntersticial(); });
    const auto fechar = [concluir] { concluir(false); };
    if (!guarded("an interstitial advert", [&] { Provedor().MostrarIntersticial(fechar); })) fechar();
    return true;
}

bool Anuncios::AberturaOuSegue(Callback<> depois, bool aoVoltar) {
    // Coming back to the foreground skips the minimum interval but not a hold on loads.
    if (Ocupado() || PedidosSegurados() || !AberturaDoApp::Pronto() || (!aoVoltar && DentroDoIntervalo())) {
        depois();
        return false;
    }
    // The scale is captured before the game is frozen below, and restored before `depois`, which
    // thus runs at the earlier speed.
    const auto seguir = [depois, escala = Time::scale()](bool) {
        Time::setScale(escala);
        depois();
    };
    const Callback<bool> concluir = ComecarTelaCheia(seguir, nullptr);
    const auto fechar = [concluir] { concluir(false); };
    Time::setScale(0);
    if (guarded("an app-open advert", [&] { AberturaDoApp::Mostrar(fechar); })) return true;
    s_FalhaNaUltimaExibicao = true;
    fechar();
    // True even on failure, as the show did begin; AguardarAbertura reads the failure flag as
    // well.
    return true;
}

bool Anuncios::PedidosSegurados() {
    return s_FechandoTelaCheia || Agora() < s_SegurarAte;
}

void Anuncios::SegurarPedidos(float maximo) {
    s_SegurarAte = Agora() + maximo;
}

void Anuncios::LiberarPedidos(float depoisDe) {
    // Replaces the current hold, even with a shorter one. Zero or less lets the pending request go
    // out right here.
    s_SegurarAte = Agora() + math::max(depoisDe, 0);
    ConferirPendente();
}

void Anuncios::AnotarPendente() {
    s_Pendente = true;
}

void Anuncios::ConferirPendente() {
    // Comes before the early return, as the watchdog must run even with nothing pending.
    ConferirPrazoDoAnuncio();
    if (!s_Pendente || PedidosSegurados()) return;
    // Cleared first, so that a mark made during Preparar survives.
    s_Pendente = false;
    Preparar();
}

int Anuncios::SoltarGuardados(float semCargaPor) {
    if (Ocupado()) return 0;
    const int soltos = ProvedorReal() ? ProvedorReal()->SoltarGuardados(semCargaPor) : 0;
    // On the start and menu scenes the app-open advert is kept.
    if (EhInicioOuMenu(Scenes::active()) || !AberturaDoApp::TemGuardado()) return soltos;
    AberturaDoApp::Descartar();
    return soltos + 1;
}

void Anuncios::OTelaCheiaAbriu(int sessao) {
    // After a resume the deadline is for the closing, and a late report of opening must not switch
    // it off.
    if (EhDaTelaAtual(sessao) && !s_PrazoDeRetomada) s_PrazoDoAnuncio = k_Desligado;
}

void Anuncios::OTelaCheiaFalhou(int sessao) {
    if (EhDaTelaAtual(sessao)) s_FalhaNaUltimaExibicao = true;
}

void Anuncios::OTelaCheiaFechou(int sessao) {
    // Ignored once the completion was taken, since nothing would lower the flag again before the
    // next show.
    if (s_AoFechar && sessao == s_SessaoDaTelaCheia) s_FechandoTelaCheia = true;
}

void Anuncios::ORecompensaChegou(int sessao) {
    if (EhDaTelaAtual(sessao)) s_RecompensaGanha = true;
}

void Anuncios::OAppPausou() {
    if (s_AoFechar) s_PausouNaTelaCheia = true;
}

void Anuncios::OAppVoltou() {
    if (!s_AoFechar) return;
    // No pause was seen during this show, so the return says nothing about its end and merely
    // grants slack.
    if (!s_PausouNaTelaCheia) return DarFolga(s_PrazoDoAnuncio, Agora());
    s_PrazoDeRetomada = s_FechandoTelaCheia = true;
    s_PrazoDoAnuncio = Agora() + k_PrazoDaRetomada;
}

void Anuncios::ConferirPrazoDoAnuncio() {
    const float agora = Agora();
    const float anterior = std::exchange(*s_UltimaConferencia, agora);
    if (!s_AoFechar) return;
    // Time without frames does not count against the provider: with checks at 50 and 80, a
    // deadline of 55 becomes 83 instead of expiring.
    if (anterior >= 0 && agora - anterior > k_QuadrosParados) {
        DarFolga(s_PrazoDoAnuncio, agora);
        DarFolga(s_LimiteNaTela, agora);
        return;
    }
    const bool noLimite = Venceu(s_LimiteNaTela, agora);
    if (!noLimite && !Venceu(s_PrazoDoAnuncio, agora)) return;

    Log::warning("[Anuncios] O SDK nao avisou que o anuncio fechou{}. Destravando o jogo sem ele{}",
                 noLimite ? fmt::format(" (limite de {} s)", k_LimiteNaTela) : "",
                 s_RecompensaGanha ? ", com a recompensa que ele ja tinha avisado." : ".");
    if (!s_RecompensaGanha) s_FalhaNaUltimaExibicao = true;
    // Copied, because Desarmar empties the original.
    const Callback<> fechar = *s_AoFechar;
    Desarmar();
    guarded("the advert watchdog", fechar);
}

void Anuncios::SaindoParaEscolher() {
    s_ForaParaEscolher = true;
}

void Anuncios::VoltouDaEscolha() {
    s_ForaParaEscolher = false;
    s_VoltouDaEscolhaEm = Agora();
}

bool Anuncios::VoltaDeEscolha() {
    // The mark of having left works once; after that, just the 10 seconds following
    // VoltouDaEscolha count.
    return std::exchange(*s_ForaParaEscolher, false) || EscolhaRecente();
}

bool Anuncios::EscolhaRecente() {
    return s_ForaParaEscolher || Agora() - s_VoltouDaEscolhaEm < k_JanelaDaEscolha;
}

void Anuncios::Reiniciar() {
    s_Provedor.reset();
    ReiniciarEsperas();
    Desarmar();
    // Raised rather than zeroed, or a report of an old show could match a new one.
    ++s_SessaoDaTelaCheia;
    s_Mostrando = s_FalhaNaUltimaExibicao = s_ForaParaEscolher = s_Pendente = s_FechandoTelaCheia = false;
    s_PrazoDeRetomada = s_PausouNaTelaCheia = s_RecompensaGanha = false;
    s_VoltouDaEscolhaEm = s_UltimoAnuncio = k_MuitoAntes;
    s_SegurarAte = s_UltimaConferencia = k_Desligado;
}

} // namespace KelsaAnuncios
