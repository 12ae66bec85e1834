// The final wash: foam, water and the blower at the car wash, the camera going round the clean bike.
#include "game/missions/motoca/MissaoDoMotoca.h"

#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/services/Avisos.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/PalcoDasCenas.h"

#include <cmath>

namespace KelsaMissaoMotoca {

using KelsaLavaRapido::Ferramenta;
using KelsaLavaRapido::FerramentasDoLavador;
using KelsaLavaRapido::GerenteDoLavaRapido;
using KelsaLavaRapido::SujeiraDoVeiculo;

namespace {

constexpr Vec3 u = Vec3::up();
/// Degrees a second of the closing orbit.
constexpr float k_GiroDaOrbita = 22;

// The bike counts as being washed when the car wash's special vehicle is its own object or an
// ancestor of it.
bool LavandoAMoto(const Ref<GerenteDoLavaRapido>& lava, const Ref<MotoDoMotoca>& m) {
    if (!lava || !m) return false;
    const Ref<SceneObject> especial = lava->Especial();
    return especial && (especial == m->object() || m->transform()->isChildOf(especial->transform().get()));
}

// Picks the tool and forces it on. It stays on until ForcarLigada is cleared, which the scene does
// after the blower and again in its cleanup.
void Tomar(const Ref<FerramentasDoLavador>& ferramentas, Ferramenta qual) {
    if (!ferramentas) return;
    ferramentas->Escolher(qual);
    ferramentas->Pegar();
    ferramentas->ForcarLigada = true;
}

} // namespace

Routine MissaoDoMotoca::CenaDaLavagemFinal() {
    const Ref<MotoDoMotoca> m = m_Moto;
    const Ref<GerenteDoLavaRapido> lava = Lava();
    // Checked before the scene begins, so leaving here has nothing to undo.
    if (!m || !LavandoAMoto(lava, m)) co_return;

    const Ref<SujeiraDoVeiculo> sujeira = m->Sujeira();
    const Ref<FerramentasDoLavador> ferramentas = lava->Ferramentas();
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("o fim da lavagem");
    // Runs however the routine ends, so a scene cut short doesn't leave the tool running, the aim
    // fixed or the car wash's panel hidden.
    const Finally largar([&ferramentas, &lava] {
        if (ferramentas) {
            ferramentas->MiraDeTeste.reset();
            ferramentas->ForcarLigada = false;
        }
        if (lava) lava->EsconderPainel = false;
    });
    cena->IgnorarNaLente(m->transform());
    lava->EsconderPainel = true;
    cena->Faixas(1);
    // `r` points sideways from the bike, so adding or subtracting it chooses the side on which the
    // player or camera stands.
    const Vec3 c = m->Centro(), f = m->Frente(), r = cross(u, f);

    // Foam, swept over the bike in loops.
    PorJogador(c + 2 * r - 0.6f * u, c);
    Tomar(ferramentas, Ferramenta::Espuma);
    Corte(true);
    cena->Plano(c + 4.2f * r + 2.6f * f + 1.6f * u, c + 3.6f * r + 1.8f * f + 1.3f * u, c, c, 46, 3);
    for (float t = 0; t < 2.6f && !cena->PediuPular; t += Time::delta()) {
        // The aim sweeps 0.8 to either side of the centre along the bike, and between 0 and 0.5
        // above it.
        if (ferramentas)
            ferramentas->MiraDeTeste = c + 0.8f * std::sin(2.4f * t) * f + (0.25f * std::cos(3.1f * t) + 0.25f) * u;
        co_await nextFrame();
    }
    // Forced outside the loop, so a skipped pass leaves the bike in the same state as one watched
    // to the end.
    if (sujeira) sujeira->ForcarTudo(Ferramenta::Espuma);

    // Water, from the front to the rear.
    PorJogador(c - 2.1f * r - 0.6f * u, c);
    if (ferramentas) ferramentas->Escolher(Ferramenta::Agua);
    Corte(false);
    cena->Plano(c - 3 * r + 2.4f * f + 1.2f * u, c - 2.4f * r + 1.7f * f + u, c + 0.3f * f, c - 0.3f * f, 42, 3.4f);
    for (float t = 0; t < 3.2f && !cena->PediuPular; t += Time::delta()) {
        if (ferramentas)
            ferramentas->MiraDeTeste = c + (0.9f - 1.8f * t / 3.2f) * f + (0.35f + 0.3f * std::sin(5 * t)) * u;
        co_await nextFrame();
    }
    if (sujeira) {
        sujeira->DefinirNivel(0);
        sujeira->ForcarTudo(Ferramenta::Agua);
    }

    // The blower.
    if (ferramentas) ferramentas->Escolher(Ferramenta::Soprador);
    PorJogador(c - 1.3f * r - 0.6f * u, c);
    Corte(false);
    cena->Plano(c - 1.6f * r + 1.1f * f + 0.7f * u, c - 1.4f * r + 0.9f * f + 0.6f * u, c, c + 0.1f * u, 40, 2.2f);
    for (float t = 0; t < 2 && !cena->PediuPular; t += Time::delta()) {
        if (ferramentas) ferramentas->MiraDeTeste = c + 0.6f * std::sin(3 * t) * f + 0.3f * u;
        co_await nextFrame();
    }
    if (sujeira) sujeira->ForcarTudo(Ferramenta::Soprador);

    // The tool goes off before the closing orbit; the cleanup would do it only at the end of the
    // whole routine.
    if (ferramentas) {
        ferramentas->MiraDeTeste.reset();
        ferramentas->ForcarLigada = false;
    }

    // Round the clean bike.
    PorJogador(c - 2.4f * r + 1.2f * f - 0.6f * u, c);
    Corte(true);
    const float inicio = Time::now();
    // The lambdas hold copies, so they don't depend on this routine's locals. The orbit starts
    // ahead of the bike, with radius 2.6, and has turned 66 degrees after 3 s.
    cena->PlanoVivo(
        [c, f, r, inicio] {
            const float a = (Time::now() - inicio) * k_GiroDaOrbita;
            return c + 2.6f * (math::cosDeg(a) * f + math::sinDeg(a) * r) + 0.75f * u;
        },
        [c] { return c; }, 42);
    Routine espera = cena->Esperar(1.2f);
    co_await espera;
    Routine fala = cena->Falar(Voce(), "Agora sim! Parece outra moto. Bora entregar pro Motoca.");
    co_await fala;

    if (lava) lava->EsconderPainel = false;
    // Gives the car wash up to 1.5 s to let go of the bike by itself. Entregar is called only if
    // it is still there afterwards, so a finished wash isn't handed over twice.
    for (float t = 0; LavandoAMoto(lava, m) && t < 1.5f; t += Time::delta()) co_await nextFrame();
    if (LavandoAMoto(lava, m)) lava->Entregar("lavagem completa");

    // The car wash's own callback may have moved the stage on already.
    if (RegistroDaMissao::EtapaAtual() == Etapa::Lavar) {
        RegistroDaMissao::SetSujeira(0);
        RegistroDaMissao::SetEtapaAtual(Etapa::Entregar);
    }
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;
    KelsaTrabalhos::Avisos::Publicar("VOZOZU ROVO: Tô te esperando no meu ponto com a grana.");
}

} // namespace KelsaMissaoMotoca
