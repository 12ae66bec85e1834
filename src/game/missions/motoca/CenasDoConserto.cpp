// The bench repair: the welding machine switched on, the welding reach, and the finale where the bike starts.
#include "game/missions/motoca/MissaoDoMotoca.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/Avisos.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/PalcoDasCenas.h"
#include "game/missions/motoca/SonsDaMissao.h"

#include <algorithm>

namespace KelsaMissaoMotoca {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::LqmBikeEngineSound;

namespace {

constexpr Vec3 u = Vec3::up();

/// +1 when the player stands on the bike's right, or when there is no player.
float LadoDoJogador(Vec3 c, Vec3 r) {
    const Ref<SceneObject> j = MissaoDoMotoca::Jogador();
    return j ? PalcoDasCenas::Sinal(dot(j->transform()->position() - c, r)) : 1.0f;
}

void Ferramenta(Vec3 onde, float volume) {
    SonsDaMissao::TocarEm(SonsDaMissao::Ferramenta(), onde, volume, 30);
}

} // namespace

// ---- Within reach of the weld ----

Routine MissaoDoMotoca::NoAlcanceDaSolda(Vec3 w, Vec3 n, float s) {
    // Brings the player close enough for his right shoulder to be within k_AlcanceDaSolda of the
    // weld point w. He starts 0.75 m out along s * n, crouches for low points, then moves in by up
    // to three measured passes. Without a humanoid shoulder bone he stays at the first spot.
    const Ref<SceneObject> j = Jogador();
    if (!j) co_return;
    const Ref<Animator> animador = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(j.get());
    const Ref<Transform> ombro =
        animador && animador->isHumanoid() ? animador->bone(HumanBone::RightUpperArm) : nullptr;

    float d = 0.75f;
    PorJogador(w + d * s * n, w);
    const float g = j->transform()->position().y;
    // The height is taken from the floor he was just placed on: a point 0.6 m up makes him crouch,
    // one at 0.9 m leaves him standing.
    const bool agachado = w.y - g < 0.75f;
    Agachar(agachado);
    // Gives the posture time to change, since the height of the shoulder enters the distance
    // measured next.
    for (float esperou = 0; esperou < 0.35f; esperou += Time::delta()) co_await nextFrame();

    for (int passe = 0; passe < 3 && ombro && j; ++passe) {
        const float e = distance(ombro->position(), w) - k_AlcanceDaSolda;
        if (e <= 0) break;
        // Moving in by e shortens a slanted shoulder distance by less than e, hence the factor
        // 1.15. With d at 0.75 and e at 0.2 the goal is 0.519, so the probes at 0.70, 0.65, 0.60
        // and 0.55 are tried and 0.50 is refused. He never aims closer than 0.3 m, and the last
        // millimetre lets a step that lands on the goal survive rounding.
        const float querido = std::max(d - 1.15f * e, 0.3f) - 0.001f;
        float aceito = d, chaoAceito = g;
        for (int passo = 1;; ++passo) {
            // Computed from the step number instead of by repeated subtraction, so rounding errors
            // do not add up.
            const float b = d - 0.05f * float(passo);
            if (b < querido) break;
            const Vec3 sonda = w + b * s * n;
            bool achou = false;
            const float h = ChaoPerto(sonda, achou);
            // The first bad probe ends the search, so he cannot be carried past a gap or an
            // obstacle to a free spot beyond it. Floor height is compared with the first spot,
            // which limits the total rise or drop to 0.3 m, not the change per step.
            if (!achou || std::abs(h - g) > 0.3f || !CapsulaLivre(sonda.withY(h), j)) break;
            aceito = b;
            chaoAceito = h;
        }
        // No probe was accepted, so another pass would measure the same thing and stop in the same
        // place.
        if (d - aceito <= 0.01f) break;
        d = aceito;
        const Vec3 ponto = (w + d * s * n).withY(chaoAceito);
        // If the spot is almost directly below or above w, within about a millimetre, there is no
        // usable direction to normalise and he keeps his rotation.
        const Vec3 olhar = (w - ponto).flat();
        PalcoDasCenas::Colocar(
            j, ponto, olhar.lengthSquared() > 1e-6f ? Quat::look(olhar.normalized()) : j->transform()->rotation());
        // Lets the animated shoulder follow the move before the next pass measures it.
        co_await nextFrame();
        co_await nextFrame();
    }

    const float altura = w.y - g;
    // Minus one marks a missing shoulder bone, in both the stored vector and the log.
    const float doOmbro = ombro ? distance(ombro->position(), w) : -1.0f;
    UltimaSolda = Vec4(altura, d, doOmbro, agachado ? 1.0f : 0.0f);
    Log::info("[Missao] solda: ponto a {:.2f} m do chao, {}, a {:.2f} m de lado; ombro a {:.2f} m do ponto (alcance "
              "{:.2f}).",
              altura, agachado ? "agachado" : "em pe", d, doOmbro, k_AlcanceDaSolda);
}

// ---- The welding machine ----

Routine MissaoDoMotoca::CenaDaMaquina() {
    // Switches the machine on and carries out step 0 of the repair: weld, fit the piece, weld
    // again. It needs both the bike and the repair object, and does nothing if either is missing.
    const Ref<MotoDoMotoca> m = m_Moto;
    const Ref<ConsertoNaBancada> conserto = m_Conserto;
    if (!m || !conserto) co_return;
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("a maquina de solda");
    Vec3 w;
    // However the scene ends, the torch goes out and he stands up. w is captured by reference, so
    // the call uses the latest weld point.
    const Finally soltar([this, &conserto, &w] {
        if (conserto) conserto->Soldar(false, w, 0);
        Agachar(false);
    });
    cena->IgnorarNaLente(m->transform());
    cena->Faixas(1);

    const Ref<Transform> maquina = MaquinaT();
    // With no machine in the scene, the shot and sounds use the bench position and the world's
    // forward direction.
    const Vec3 mp = maquina ? maquina->position() : Bancada();
    const Vec3 g = maquina ? Plana(maquina->forward()) : Vec3::forward();
    const Vec3 k = cross(u, g);

    Corte(false);
    cena->Plano(mp + 0.55f * k + 1.05f * g + u, mp + 0.45f * k + 0.85f * g + 0.85f * u, mp + 0.45f * u, mp + 0.4f * u,
                36, 3);
    Routine espera = cena->Esperar(0.5f);
    co_await espera;

    PalcoDasCenas::SomEm(&ReceitaDaMissao::Caixa, mp, 0.8f, 30);
    espera = cena->Esperar(0.35f);
    co_await espera;

    conserto->Maquina(true, mp);
    PalcoDasCenas::SomEm(&ReceitaDaMissao::Faisca, mp, 0.5f, 15);
    cena->Sacudir(0.006f);
    espera = cena->Esperar(1.3f);
    co_await espera;

    const Vec3 p = conserto->PontoDoPasso(0);
    const Vec3 c = m->Centro(), f = m->Frente(), r = cross(u, f);
    const float s = LadoDoJogador(c, r);
    w = conserto->PontoDeSolda(0, p + 0.9f * s * r + 0.4f * u);
    conserto->MacaricoNaMao(true);
    Routine alcance = NoAlcanceDaSolda(w, r, s);
    co_await alcance;

    const Ref<SceneObject> j = Jogador();
    // Read only after the reach routine, which may have moved him closer; the camera is framed on
    // where he really stands.
    const Vec3 L = j ? j->transform()->position() : p + 0.9f * s * r;
    Corte(false);
    const Vec3 meio = (L + w) * 0.5f;
    cena->Plano(L + 1.5f * s * r + 1.4f * f + 1.35f * u, L + 1.3f * s * r + 1.1f * f + 1.2f * u, meio + 0.5f * u,
                meio + 0.4f * u, 42, 3);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, false, true);
    // Progress runs from 0 towards 1, for example 0.25 at 0.6 s. A skip request ends the loop
    // early, and the call after it puts the torch out in both cases.
    for (float t = 0; t < 2.4f && !cena->PediuPular; t += Time::delta()) {
        conserto->Soldar(true, w, t / 2.4f);
        co_await nextFrame();
    }
    conserto->Soldar(false, w, 0);

    Corte(false);
    const Vec3 b = Bancada();
    const Vec3 e = Quat::euler(0, RumoDaBancada(), 0) * Vec3::right();
    const Vec3 Y = (p + b - 1.9f * e) * 0.5f;
    cena->Plano(Y - 3.2f * s * r + 1.8f * f + 1.55f * u, Y - 2.8f * s * r + 1.5f * f + 1.4f * u, Y + 0.4f * u, p, 46,
                2);
    // front() on an empty container is undefined, so an empty list gives a default step instead.
    const ConsertoNaBancada::Passo primeiro =
        conserto->Passos().empty() ? ConsertoNaBancada::Passo{} : conserto->Passos().front();
    if (primeiro.EhPeca) {
        Routine voar = conserto->Voar(primeiro.Id, 1.1f);
        co_await voar;
    } else {
        Ferramenta(p, 1);
    }

    // The weld point is asked for again from a reference 1.1 m above his feet, so it may differ
    // from the first one and the reach has to be worked out again.
    w = conserto->PontoDeSolda(0, L + 1.1f * u);
    alcance = NoAlcanceDaSolda(w, r, s);
    co_await alcance;

    Corte(false);
    cena->Plano(w + 0.85f * f + 0.45f * s * r + 0.2f * u, w + 0.7f * f + 0.38f * s * r + 0.16f * u, w, w, 38, 2);
    for (float t = 0; t < 1.6f && !cena->PediuPular; t += Time::delta()) {
        conserto->Soldar(true, w, t / 1.6f);
        co_await nextFrame();
    }
    conserto->Soldar(false, w, 0);

    Agachar(false);
    // A count of 0 or 1 becomes 1, while 2 or more is kept, so replaying the scene never takes
    // fitted pieces away.
    if (RegistroDaMissao::PecasPostas() < 2) RegistroDaMissao::SetPecasPostas(1);
    RegistroDaMissao::SetMaquinaLigada(true);

    if (const Ref<SceneObject> jogador = Jogador()) {
        Corte(false);
        const Vec3 h = jogador->transform()->position() + k_AlturaDosOlhos * u;
        const Vec3 d = Plana(p - jogador->transform()->position()), q = cross(u, d);
        cena->Plano(h + d + 0.35f * q, h + 0.9f * d + 0.3f * q, h, h, 36, 3);
        cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, true, true);
    }
    Routine fala = cena->Falar(Voce(), "Primeira peça no lugar! O resto eu faço na mão.");
    co_await fala;
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;
}

// ---- The end of the repair ----

Routine MissaoDoMotoca::CenaDoConsertoFinal() {
    // Finishes the remaining steps, frees the bike, mounts him and starts it. Each stage has a
    // fallback, so the mission still advances without a mounting point, a rider or an engine
    // component.
    const Ref<MotoDoMotoca> m = m_Moto;
    const Ref<ConsertoNaBancada> conserto = m_Conserto;
    if (!m || !conserto) co_return;
    conserto->EsconderAMao();
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("o fim do conserto");
    Vec3 w;
    Ref<SoundSource> motorLigado;
    Ref<KelsaBikeIntegration::CorteDeGiro> corte;
    bool segurando = false;
    // Everything it captures by reference is declared above it, so it runs before those locals are
    // destroyed. segurando tells it whether the bike is still held.
    const Finally soltar([&] {
        if (conserto) conserto->Soldar(false, w, 0);
        if (corte) corte->SeguradoPorCodigo = false;
        if (segurando && m) m->Segurar(false);
        SonsDaMissao::Parar(motorLigado);
        Agachar(false);
    });
    cena->IgnorarNaLente(m->transform());
    cena->Faixas(1);
    const Vec3 f = m->Frente(), r = cross(u, f);
    const float s = LadoDoJogador(m->Centro(), r);

    Routine fala = cena->Falar(Voce(), "Falta pouco...");
    co_await fala;

    // Resumes from the saved count: with 3 of 6 steps done it runs steps 3, 4 and 5. A negative
    // count starts at 0, and a full one skips the loop.
    for (int i = std::max(RegistroDaMissao::PecasPostas(), 0); i < conserto->Total(); ++i) {
        w = conserto->PontoDeSolda(i, conserto->PontoDoPasso(i) + 0.9f * s * r + 0.4f * u);
        Routine alcance = NoAlcanceDaSolda(w, r, s);
        co_await alcance;

        Corte(false);
        // Successive steps are filmed from alternate ends of the bike: step 2 from the front side
        // of the weld, step 3 from the rear.
        const float t = i % 2 == 0 ? 1.0f : -1.0f;
        cena->Plano(w + 0.9f * t * f + 0.6f * s * r + 0.35f * u, w + 0.75f * t * f + 0.5f * s * r + 0.3f * u, w, w, 38,
                    1.6f);
        const ConsertoNaBancada::Passo passo = conserto->Passos()[size_t(i)];
        if (passo.Id == "pneus") {
            conserto->Soldar(false, w, 0);
            PalcoDasCenas::SomEm(&ReceitaDaMissao::Ar, w, 1, 30);
            Routine espera = cena->Esperar(0.7f);
            co_await espera;
            PalcoDasCenas::SomEm(&ReceitaDaMissao::Ar, w, 0.9f, 30);
            cena->Sacudir(0.008f);
            espera = cena->Esperar(0.8f);
            co_await espera;
        } else {
            // A skip request shortens only the welding; the piece is still fitted and counted.
            for (float tempo = 0; tempo < 1.3f && !cena->PediuPular; tempo += Time::delta()) {
                conserto->Soldar(true, w, tempo / 1.3f);
                co_await nextFrame();
            }
            conserto->Soldar(false, w, 0);
            if (passo.EhPeca) {
                Routine voar = conserto->Voar(passo.Id, 0.8f);
                co_await voar;
            } else {
                Ferramenta(w, 1);
                Routine espera = cena->Esperar(0.4f);
                co_await espera;
                Ferramenta(w, 0.8f);
                espera = cena->Esperar(0.3f);
                co_await espera;
            }
        }
        // Saved after each step, so a scene cut off after step 4 has stored 5 and continues from
        // there.
        RegistroDaMissao::SetPecasPostas(i + 1);
    }

    Agachar(false);
    conserto->MacaricoNaMao(false);
    conserto->Maquina(false, Bancada());

    const Vec3 c = m->Centro();
    const Ref<SceneObject> j = Jogador();
    m->Liberar();

    const Ref<LqmBikeDriveSource> ponte = m->Ponte();
    const Ref<onfoot::ApproachPoint> ponto = PalcoDasCenas::PontoDeMontar(ponte, j);
    // The fallback is on the side away from the player. With s at +1 it lies at -0.95 along r, so
    // v becomes -1 and the following shots use that side.
    const Vec3 P = ponto ? ponto->targetPosition() : c - 0.95f * s * r;
    const float v = PalcoDasCenas::Sinal(dot(P - c, r));
    if (ponto)
        NoPontoDeMontar(j, ponto);
    else
        PorJogador(P, c + 0.35f * f);
    co_await nextFrame();
    co_await nextFrame();

    Corte(true);
    cena->Plano(c + 2.9f * v * r + 2 * f + 1.1f * u, c + 2.5f * v * r + 1.6f * f + u, c + 0.55f * u, c + 0.65f * u, 44,
                6);
    fala = cena->Falar(Voce(), "Agora, a hora da verdade...");
    co_await fala;

    PalcoDasCenas::Montar(j, ponte);
    for (float t = 0; ponte && !ponte->Montado() && t < 10; t += Time::delta()) co_await nextFrame();
    // Fixed once here, so the start, the revving and the final release all agree on whether he is
    // riding.
    const bool montado = ponte && ponte->Montado();
    const Ref<LqmBikeEngineSound> motor = m->Motor();

    if (montado) {
        m->Segurar(true);
        // Tells the guard that a hold must be undone if the scene is cut; it is cleared near the
        // end after the normal release.
        segurando = true;
        Routine espera = cena->Esperar(0.4f);
        co_await espera;
        PlanoDaChave(cena, m);
        if (motor) {
            motor->GirarChave();
            // Ends as soon as the engine runs, or after 4 s. Unlike the failed start, nothing
            // switches the engine off afterwards.
            for (float t = 0; motor && t < 4; t += Time::delta()) {
                if (motor->Ligada()) break;
                if (motor->Partindo() && Time::frameCount() % 5 == 0) cena->Sacudir(0.004f);
                co_await nextFrame();
            }
            cena->Sacudir(0.02f);
            espera = cena->Esperar(0.5f);
            co_await espera;
        } else {
            PalcoDasCenas::SomEm(&ReceitaDaMissao::Partida, c, 1, 40);
            espera = cena->Esperar(0.9f);
            co_await espera;
            cena->Sacudir(0.02f);
            espera = cena->Esperar(0.5f);
            co_await espera;
        }
    } else {
        Log::warning("[Missao] a hora da verdade nao montou na moto: ela pega sem piloto.");
        if (motor) {
            motor->LigarSemPiloto();
            for (float t = 0; motor && !motor->Ligada() && t < 3; t += Time::delta()) co_await nextFrame();
        } else {
            PalcoDasCenas::SomEm(&ReceitaDaMissao::Partida, c, 1, 40);
            if (const auto receita = R()) {
                // The loop is attached to the bike and raised half a metre. It plays until it is
                // stopped just before the scene closes, or by the guard.
                motorLigado = SonsDaMissao::Laco(receita->MotorLigado, m->transform(), 0.55f, 35, false);
                if (motorLigado) motorLigado->transform()->setLocalPosition(0.5f * u);
            }
        }
        cena->Sacudir(0.02f);
    }

    // The next stage and place are recorded before GuardarAMoto and before the closing dialogue,
    // so an interruption during the talk does not lose the repair.
    RegistroDaMissao::SetEtapaAtual(Etapa::Lavar);
    RegistroDaMissao::SetLugarDaMoto(Lugar::Rua);
    GuardarAMoto();
    fala = cena->Falar(Voce(), "LIGOU! Tá viva de novo!");
    co_await fala;

    corte = m->object()->getInChildren<KelsaBikeIntegration::CorteDeGiro>();
    // Revving needs a rider, a running engine and the limiter component; otherwise the scene goes
    // straight to its last line.
    if (montado && motor && motor->Ligada() && corte) {
        Corte(false);
        cena->Plano(c - 2.3f * f + 1.7f * v * r + u, c - 2 * f + 1.5f * v * r + 0.95f * u, c + 0.75f * u,
                    c + 0.2f * f + 0.8f * u, 40, 5);
        for (int vez = 0; vez < 2; ++vez) {
            if (cena->PediuPular) break;
            // The limiter is held by this flag for up to 1.3 s and then released for 0.9 s. Two
            // rounds take about 4.4 s unless skipped.
            corte->SeguradoPorCodigo = true;
            for (float t = 0; t < 1.3f && !cena->PediuPular; t += Time::delta()) {
                if (Time::frameCount() % 4 == 0) cena->Sacudir(0.003f);
                co_await nextFrame();
            }
            // Tested again because the component may have gone during the frames just waited.
            if (corte) corte->SeguradoPorCodigo = false;
            Routine espera = cena->Esperar(0.9f);
            co_await espera;
        }
        if (corte) corte->SeguradoPorCodigo = false;
        // Set even when a skip request cut the rounds short.
        AcelerouNaCena = true;
    }

    fala = cena->Falar(Voce(), "Agora um banho nessa ferrugem lá no lava-rápido.");
    co_await fala;

    SonsDaMissao::Parar(motorLigado);
    if (montado && m) m->Segurar(false);
    segurando = false;
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;

    // Destroyed only after the scene has ended, since the steps above use it. Clearing the member
    // makes both repair scenes return at once if called again, and the guard still tests its own
    // reference.
    if (m_Conserto) destroy(m_Conserto->object().get());
    m_Conserto = nullptr;
    KelsaTrabalhos::Avisos::Publicar(
        "VOZOZU ROVO: Ligou? Boa! Agora dá um banho nela no lava-rápido antes de me trazer.");
    Log::info("[Missao] moto do Motoca CONSERTADA: ele montou, ligou na chave, acelerou e sai pilotando para o "
              "lava-rapido.");
}

} // namespace KelsaMissaoMotoca
