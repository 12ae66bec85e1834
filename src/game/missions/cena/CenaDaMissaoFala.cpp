/*
 * Runs a scene's spoken lines, its sound and its timed fades, as routines that advance frame by
 * frame. Falar reveals a line letter by letter with a voice clip or beeps, then holds it until the
 * voice, the reading time, a tap or a skip ends it. Abafar lowers the other sound while a clip
 * plays, and Terminar hands the game back behind a black cover. After each wait a routine checks
 * that the scene still exists before touching it.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/Som.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/SonsDaMissao.h"

#include <cmath>

namespace KelsaMissaoMotoca {
namespace {

constexpr float k_LetrasPorSegundo = 42;

void Falando(const Ref<GestosDeConversa>& gestos, bool sim) {
    if (gestos) gestos->Falando = sim;
}

} // namespace

Routine CenaDaMissao::Falar(Falante quem, std::string texto, float leituraExtra) {
    // The scene may be ended while its line waits; `this` is not to be touched after that.
    const Ref<CenaDaMissao> eu(this);
    if (PediuPular) co_return;
    m_Caixa->object()->setActive(true);
    m_Nome->setText(quem.Nome);
    m_Nome->setColor(quem.Cor);
    m_Letras = text::decode(KelsaIdioma::Idioma::T(texto));
    MostrarLetras(0);
    int total = int(m_Letras.size());
    int lingua = int(KelsaIdioma::Idioma::Atual());
    m_SetaLigada = false;
    m_Tocou = false;
    Falando(quem.Gestos, true);
    // Stops the gesture on every way out, also when the scene is gone, which is why it captures
    // the gestures and not the scene.
    const Finally calar([gestos = quem.Gestos] { Falando(gestos, false); });

    // The clip is looked up by the line as passed in, not by its translation.
    Asset<SoundClip> voz = VozesDaMissao::Carregar(texto);
    if (voz)
        TocarFala(voz, quem.Volume);
    else if (quem.Reacao)
        SonsDaMissao::Tocar2D(quem.Reacao, 0.7f);
    // With a voice, the text finishes at about nine tenths of the clip: 60 characters over 4
    // seconds give 60 / 3.6, about 17 per second. The limits keep it between 8 and 42.
    const float velocidade =
        voz ? math::clamp(float(total) / math::max(0.9f * voz->length(), 0.5f), 8.0f, k_LetrasPorSegundo)
            : k_LetrasPorSegundo;

    float revelado = 0;
    int ultimoPar = 0;
    while (m_Mostrados < total && !PediuPular) {
        if (Retraduzir(texto, lingua)) {
            total = int(m_Letras.size());
            revelado = float(m_Mostrados);
        }
        if (m_Tocou) {
            // Used up here, so that the tap that completes the text does not also dismiss the
            // line.
            m_Tocou = false;
            MostrarLetras(total);
            break;
        }
        revelado += Time::unscaledDelta() * velocidade;
        const int n = math::min(math::floorToInt(revelado), total);
        if (n != m_Mostrados) MostrarLetras(n);
        // Without a voice, a beep is tried at even counts only, and once per count, since a frame
        // may reveal nothing new.
        if (!voz && n >= 2 && n % 2 == 0 && n != ultimoPar) {
            ultimoPar = n;
            if (text::isLetterOrDigit(m_Letras[size_t(n - 1)])) Bipe(quem.Tom);
        }
        co_await nextFrame();
        if (!eu) co_return;
    }

    MostrarLetras(total);
    Falando(quem.Gestos, false);
    m_SetaLigada = true;

    // Reading time grows with the length: 50 characters get 1.6 + 1.4, so 3 seconds, plus the
    // extra.
    float leitura = leituraExtra + float(total) * 0.032f + 1.4f;
    if (voz) {
        while (FalandoComVoz() && !m_Tocou && !PediuPular) {
            Retraduzir(texto, lingua);
            co_await nextFrame();
            if (!eu) co_return;
        }
        // The voice has already given time to read, so only a short pause follows. A tap during
        // the voice is still set and skips that too.
        leitura = leituraExtra + 0.6f;
    }
    for (float t = 0; t < leitura && !m_Tocou && !PediuPular; t += Time::unscaledDelta()) {
        Retraduzir(texto, lingua);
        co_await nextFrame();
        if (!eu) co_return;
    }

    m_Tocou = false;
    m_SetaLigada = false;
    if (voz) PararFala(voz);
    // This routine's own hold on the clip goes too, before the unload that PararFala put off to
    // the next frame.
    voz = nullptr;
}

bool CenaDaMissao::Retraduzir(const std::string& texto, int& lingua) {
    // A language chosen mid-line takes the line at once, as every other open screen does.
    if (int(KelsaIdioma::Idioma::Atual()) == lingua) return false;
    lingua = int(KelsaIdioma::Idioma::Atual());
    const int antes = int(m_Letras.size());
    // The shown share is kept: 20 of 40 characters become 25 of a translation of 50. An empty line
    // counts as fully shown.
    const float parte = antes > 0 ? float(m_Mostrados) / float(antes) : 1;
    m_Letras = text::decode(KelsaIdioma::Idioma::T(texto));
    MostrarLetras(math::roundToInt(parte * float(m_Letras.size())));
    return true;
}

void CenaDaMissao::TocarFala(Asset<SoundClip> voz, float volume) {
    if (!m_Fala) return;
    m_Fala->stop();
    m_Fala->setClip(std::move(voz));
    m_Fala->setPitch(1);
    m_Fala->setVolume(volume);
    m_Fala->play();
}

void CenaDaMissao::PararFala(Asset<SoundClip> voz) {
    if (m_Fala) {
        m_Fala->stop();
        m_Fala->setClip(nullptr);
    }
    // Once the line's last holder lets go, its samples go from memory.
    voz = nullptr;
    Resources::onNextFrame(&Resources::unloadUnused);
}

// Beeps play on m_Voz, so they neither count as speech nor lower the other sound.
bool CenaDaMissao::FalandoComVoz() const {
    return m_Fala && m_Fala->isPlaying();
}

void CenaDaMissao::Bipe(float tom) {
    if (!m_Voz || Time::unscaledNow() < m_ProximoBipe) return;
    const Asset<SoundClip> bipe = SonsDaMissao::Bipe();
    if (!bipe) return;
    // The gap keeps fast text from piling beeps on top of each other; it starts only when one is
    // really played.
    m_ProximoBipe = Time::unscaledNow() + 0.045f;
    m_Voz->setPitch(Random::range(0.92f, 1.1f) * tom);
    m_Voz->playOnce(bipe, KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Interface) * 0.32f);
}

void CenaDaMissao::Abafar() {
    const float alvo = FalandoComVoz() ? k_Abafado : 1;
    if (std::abs(alvo - m_Abafamento) < 0.001f) return;
    // The way between 1 and 0.35 takes 0.2 seconds, in unscaled time.
    m_Abafamento = math::moveTowards(m_Abafamento, alvo, Time::unscaledDelta() * 0.65f / 0.2f);
    const float agora = Time::unscaledNow();
    // Passed on at most every 0.05 seconds during the fade, but the final value goes out at once.
    if (m_Abafamento != alvo && agora < m_AvisouAbafamento) return;
    m_AvisouAbafamento = agora + 0.05f;
    KelsaUI::ConfiguracoesAudio::DefinirAbafamento(m_Abafamento);
}

Routine CenaDaMissao::Escurecer(float ate, float duracao) {
    const Ref<CenaDaMissao> eu(this);
    if (duracao <= 0) {
        Preto(ate);
        co_return;
    }
    const float de = m_Preto ? m_Preto->color().a : 0;
    for (float t = 0; t < duracao; t += Time::unscaledDelta()) {
        Preto(math::lerp(de, ate, t / duracao));
        co_await nextFrame();
        if (!eu) co_return;
    }
    // The loop stops short of the target, so the exact value is set here.
    Preto(ate);
}

Routine CenaDaMissao::Esperar(float segundos) {
    const Ref<CenaDaMissao> eu(this);
    const float ate = Time::now() + segundos;
    while (!PediuPular && Time::now() < ate) {
        co_await nextFrame();
        if (!eu) co_return;
    }
}

Routine CenaDaMissao::Terminar(float escurecer, float clarear) {
    const Ref<CenaDaMissao> eu(this);
    SemLegenda();
    auto fechar = Escurecer(1, escurecer);
    co_await fechar;
    if (!eu) co_return;

    // Behind the black, so that the cut back to the game is never seen.
    DesligarCamera();
    TravarInput(false);
    EsconderOsOutrosCanvases(false);
    m_FaixasAlvo = m_Faixas = 0;
    if (m_Pular) m_Pular->object()->setActive(false);
    AtualizarFaixas();
    co_await nextFrame();
    if (!eu) co_return;

    // Gives a suspended first-person view up to 1.2 seconds to come back while the screen is still
    // black; the limit keeps the fade from waiting forever.
    for (float t = 0;
         KelsaPersonagem::PrimeiraPessoa::Ligada() && KelsaPersonagem::PrimeiraPessoa::Suspensa() && t < 1.2f;
         t += Time::unscaledDelta()) {
        co_await nextFrame();
        if (!eu) co_return;
    }

    auto abrir = Escurecer(0, clarear);
    co_await abrir;
    if (!eu) co_return;
    // Only now, because the cover belongs to the scene and must last until it has cleared. What
    // was given back above is simply given back again.
    Encerrar();
}

} // namespace KelsaMissaoMotoca
