/*
 * Waits frame by frame for a rewarded or app-open advert to load, then shows it through Anuncios.
 * Each kind keeps a waiting flag, a request number and the test of its screen in statics. A cancel
 * raises the number, which the running routine notices at its next check and then leaves without
 * calling back. The waiting flag counts as busy, so it has to fall before the show is attempted.
 */
#include "game/ads/AberturaDoApp.h"
#include "game/ads/EstadoDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"

namespace KelsaAnuncios {
namespace {

/// A wait repeats its request this often, in seconds.
constexpr float k_Repeticao = 1;

// Both waits are atomic, as a return to the foreground is judged on the ad service's thread.
Static<std::atomic<bool>> s_AguardandoRecompensado;
Static<int> s_PedidoRecompensado;
Static<TesteDeValidade> s_ValidadeDaEspera;
Static<float> s_PrazoDaEspera;

Static<std::atomic<bool>> s_AguardandoAbertura;
Static<int> s_PedidoDaAbertura;
// Outlasts the waiting flag once there is an outcome, so a cancel with this test still reaches the
// routine during the advert.
Static<TesteDeValidade> s_ValidadeDaAbertura;

enum class Desfecho { Nenhum, Pronto, Falhou };

int SegundosAte(float prazo) {
    // Rounded up, so 2.2 seconds left reads as 3; an endless deadline reads as 0.
    return std::isfinite(prazo) ? math::max(math::ceilToInt(prazo - Agora()), 0) : 0;
}

/// True once a second.
bool HoraDeRepetir(float& proxima) {
    if (Agora() < proxima) return false;
    proxima = Agora() + k_Repeticao;
    return true;
}

void LimparEsperaRecompensado() {
    s_ValidadeDaEspera = TesteDeValidade();
    s_AguardandoRecompensado = false;
    s_PrazoDaEspera = 0;
}

} // namespace

// With no test given, both cancels apply unconditionally.
void ReiniciarEsperas() {
    Anuncios::CancelarEsperaRecompensado();
    Anuncios::CancelarEsperaAbertura();
}

bool Anuncios::AguardandoRecompensado() {
    return s_AguardandoRecompensado;
}

bool Anuncios::AguardandoAbertura() {
    return s_AguardandoAbertura;
}

int Anuncios::SegundosRestantesDaEspera() {
    return s_AguardandoRecompensado ? SegundosAte(s_PrazoDaEspera) : 0;
}

std::string Anuncios::TextoDeCarregamento() {
    if (!s_AguardandoRecompensado) return "CARREGANDO ANÚNCIO...";
    return fmt::format("CARREGANDO\nANÚNCIO  {}S", SegundosRestantesDaEspera());
}

Routine Anuncios::AguardarRecompensado(Callback<bool> fim, Callback<> indisponivel, TesteDeValidade valido,
                                       float esperaMaxima) {
    if (Ocupado()) {
        indisponivel();
        co_return;
    }
    const int pedido = ++s_PedidoRecompensado;
    // The local copy governs this wait; the static one feeds the countdown shown to the player.
    const float prazo = s_PrazoDaEspera = Agora() + math::max(esperaMaxima, 0);
    const auto continua = [&] { return pedido == s_PedidoRecompensado && valido.Vale(); };
    s_ValidadeDaEspera = valido;
    s_AguardandoRecompensado = true;

    Desfecho desfecho = Desfecho::Nenhum;
    {
        // A wait that was replaced must not clear the state of its successor, hence the number
        // check. The block ends before MostrarRecompensado, which would otherwise find the game
        // busy and answer false.
        const Finally aoSair([&] {
            if (pedido == s_PedidoRecompensado) LimparEsperaRecompensado();
        });
        if (ProvedorReal())
            ProvedorReal()->PriorizarRecompensado();
        else
            Provedor().Preparar();
        float repetirEm = Agora() + k_Repeticao;

        while (continua()) {
            // Readiness is tested before the deadline, so an advert that arrives on the last frame
            // is shown, and a wait of 0 seconds still gets one look.
            if (!MostrandoTelaCheia() && Provedor().Pronto())
                desfecho = Desfecho::Pronto;
            else if (Agora() >= prazo)
                desfecho = Desfecho::Falhou;
            if (desfecho != Desfecho::Nenhum) break;
            if (HoraDeRepetir(repetirEm)) Provedor().Preparar();
            co_await nextFrame();
        }
    }

    // A cancelled wait calls neither `fim` nor `indisponivel`.
    if (desfecho == Desfecho::Nenhum || !continua()) co_return;
    if (desfecho == Desfecho::Pronto)
        MostrarRecompensado(fim);
    else
        indisponivel();
}

Routine Anuncios::AguardarAbertura(Callback<> depois, Callback<> indisponivel, Callback<int> progresso,
                                   TesteDeValidade valido, float esperaMaxima) {
    if (!valido.Vale()) co_return;
    // When waiting is out of place the game simply goes on, with no word of failure.
    if (Ocupado() || PedidosSegurados() || DentroDoIntervalo()) {
        depois();
        co_return;
    }
    const int pedido = ++s_PedidoDaAbertura;
    const float prazo = Agora() + math::max(esperaMaxima, 0);
    const auto continua = [&] { return pedido == s_PedidoDaAbertura && valido.Vale(); };
    s_ValidadeDaAbertura = valido;
    s_AguardandoAbertura = true;

    Desfecho desfecho = Desfecho::Nenhum;
    // Differs from any count of seconds, so the first one is always reported; later ones are when
    // they change.
    int informado = -1;
    {
        const Finally aoSair([&] {
            if (pedido != s_PedidoDaAbertura) return;
            s_AguardandoAbertura = false;
            if (desfecho == Desfecho::Nenhum) s_ValidadeDaAbertura = TesteDeValidade();
        });
        AberturaDoApp::PriorizarCarregamento();
        float repetirEm = Agora() + k_Repeticao;

        while (continua()) {
            if (AberturaDoApp::Pronto()) {
                desfecho = Desfecho::Pronto;
                progresso(informado = 0);
                break;
            }
            if (const int restam = SegundosAte(prazo); restam != informado) progresso(informado = restam);
            // A failed request ends the wait at once instead of using up the remaining time.
            if (AberturaDoApp::FalhouUltimoPedido() || Agora() >= prazo) {
                desfecho = Desfecho::Falhou;
                break;
            }
            if (HoraDeRepetir(repetirEm)) AberturaDoApp::Preparar();
            co_await nextFrame();
        }
    }
    if (!continua()) co_return;

    if (desfecho == Desfecho::Pronto) {
        // Shared, because the advert may outlast this routine.
        const auto acabou = std::make_shared<bool>(false);
        // If no advert starts, the callback has already run and the loop below is skipped.
        const bool mostrou = AberturaOuSegue([acabou] { *acabou = true; }, false);
        while (!*acabou && continua()) co_await nextFrame();
        if (!continua()) co_return;
        // An advert refused at this point, for instance by a new hold on loads, is not a failure:
        // `depois` runs alone.
        if (mostrou && FalhaNaUltimaExibicao()) desfecho = Desfecho::Falhou;
    }

    // Brings the countdown to zero, unless readiness already did.
    if (desfecho == Desfecho::Falhou && informado != 0) progresso(0);
    if (!continua()) co_return;
    s_ValidadeDaAbertura = TesteDeValidade();
    // Runs `depois` on leaving, after `indisponivel` and even if that throws. It stands below the
    // last check so that a cancelled wait does not run it.
    const Finally sempre(depois);
    if (desfecho == Desfecho::Falhou) indisponivel();
}

void Anuncios::CancelarEsperaRecompensado(const TesteDeValidade& valido) {
    // A screen that closes late cannot cancel the wait that another one started since.
    if (valido && valido != *s_ValidadeDaEspera) return;
    LimparEsperaRecompensado();
    ++s_PedidoRecompensado;
}

void Anuncios::CancelarEsperaAbertura(const TesteDeValidade& valido) {
    if (valido && valido != *s_ValidadeDaAbertura) return;
    s_ValidadeDaAbertura = TesteDeValidade();
    s_AguardandoAbertura = false;
    ++s_PedidoDaAbertura;
}

} // namespace KelsaAnuncios
