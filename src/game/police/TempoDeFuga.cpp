/*
 * Times a pursuit as the clock minus the moment the coordinator says it began, and raises the
 * record live while the chase outlasts it. onUpdate owns the numbers and the writes to Settings;
 * onLateUpdate reads them afterwards and refreshes the panel and the banner. The current time, the
 * record and the beaten flag are statics, so other code can ask for them without holding the
 * instance.
 */
#include "game/police/TempoDeFuga.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/bike/stunts/TempoDeGrau.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"

namespace ZavivuvAzuv {
namespace {

Static<Asset<SoundClip>> s_Toque;
Static<float> s_Atual;
Static<float> s_Recorde;
Static<bool> s_BateuNestaFuga;
Static<int> s_Avisos;
Static<Ref<TempoDeFuga>> s_Instancia;

} // namespace

float TempoDeFuga::Atual() {
    return *s_Atual;
}

float TempoDeFuga::Recorde() {
    // Without an instance nothing may have loaded s_Recorde yet, so the stored value is read
    // directly, with 0 when there is none.
    return *s_Instancia ? *s_Recorde : Settings::getFloat(k_Chave, 0);
}

bool TempoDeFuga::BateuNestaFuga() {
    return *s_BateuNestaFuga;
}

int TempoDeFuga::Avisos() {
    return *s_Avisos;
}

Ref<TempoDeFuga> TempoDeFuga::Instancia() {
    return *s_Instancia;
}

bool TempoDeFuga::Mostrando() {
    return *s_Instancia && (*s_Instancia)->m_Painel.Tela && (*s_Instancia)->m_Painel.Tela->enabled();
}

// Negative input counts as zero. 125.78 gives 2 minutes, then 5 whole seconds out of the remaining
// 5.78, then 7 tenths out of 0.78.
TempoDeFuga::Tripla TempoDeFuga::Partes(float segundos) {
    const float s = math::max(0, segundos);
    const int minutos = math::floorToInt(s / 60);
    const int inteiros = math::floorToInt(s - 60 * float(minutos));
    return {minutos, inteiros, math::floorToInt((s - 60 * float(minutos) - float(inteiros)) * 10)};
}

// Spares rebuilding a label whose text would be identical: a running time changes its tenths about
// ten times a second, however many frames are drawn. k_Nada has negative parts, which Partes
// cannot return, so the first call reports a change.
bool TempoDeFuga::Mudou(float segundos, Tripla& mostrado) {
    const Tripla agora = Partes(segundos);
    if (agora == mostrado) return false;
    mostrado = agora;
    return true;
}

// s_Recorde is left alone: with no instance Recorde() reads Settings, and onCreate loads it again.
void TempoDeFuga::Zerar() {
    *s_Atual = 0;
    *s_BateuNestaFuga = false;
    *s_Avisos = 0;
    *s_Instancia = nullptr;
    *s_Toque = nullptr;
}

Asset<SoundClip> TempoDeFuga::ToqueDoRecorde() {
    if (*s_Toque) return *s_Toque;
    // At 44100 samples a second, 39690 samples last 0.9 s and a step of 4851 is 0.11 s, so the
    // notes enter at 0, 0.11 and 0.22 s.
    constexpr int k_Taxa = 44100, k_Amostras = 39690, k_Passo = 4851;
    constexpr std::array<float, 3> k_Notas{523.25f, 659.25f, 783.99f};
    std::vector<float> amostras(k_Amostras);
    for (size_t n = 0; n < k_Notas.size(); ++n) {
        const float f = k_Notas[n];
        // Each note rings to the end of the buffer and is added to those before it. One note peaks
        // below 0.33 * (0.6 + 0.18) = 0.26, so three together stay under 0.78 and do not clip.
        for (int i = k_Passo * int(n); i < k_Amostras; ++i) {
            const float t = float(i - k_Passo * int(n)) / k_Taxa;
            // A soft attack over 8 ms, then a bell's decay with a little of the octave.
            const float envelope = 0.33f * std::exp(-4.5f * t) * math::min(t / 0.008f, 1);
            amostras[size_t(i)] +=
                envelope * (0.6f * std::sin(math::kTau * f * t) + 0.18f * std::sin(2 * math::kTau * f * t));
        }
    }
    return *s_Toque = SoundClip::fromSamples("Toque do recorde", std::move(amostras), 1, k_Taxa);
}

void TempoDeFuga::onCreate() {
    *s_Instancia = Ref(this);
    *s_Recorde = Settings::getFloat(k_Chave, 0);
    Montar();
}

void TempoDeFuga::onUpdate() {
    // A negative start means there is no moment to count from, so the flag alone does not start
    // the timer.
    const bool correndo = CoordenadorDaPolicia::Perseguindo() && CoordenadorDaPolicia::PerseguicaoDesde() >= 0;
    if (correndo && !m_Contando) {
        m_Contando = true;
        *s_BateuNestaFuga = false;
        // s_Recorde climbs during the chase, so the value to beat is kept apart for the banner and
        // for the silent first record.
        m_RecordeAntes = *s_Recorde;
    } else if (!correndo && m_Contando) {
        Terminar();
    }
    if (!m_Contando) return;

    *s_Atual = math::max(0, Time::now() - CoordenadorDaPolicia::PerseguicaoDesde());
    if (!(*s_Atual > *s_Recorde && *s_Atual >= MinimoParaRecorde)) return;
    *s_Recorde = *s_Atual;
    // Saves are spaced in unscaled time, so slow motion does not stretch the five seconds between
    // them. With a record of 40 s and a chase of 52 s at normal speed, the value is written at
    // about 40, 45 and 50 s, and Terminar writes the last one.
    const float real = Time::unscaledNow();
    if (!*s_BateuNestaFuga) {
        *s_BateuNestaFuga = true;
        Gravar(false);
        m_ProximaGravacao = real + 5;
        // A first record, or one over a time too short to count, is set in silence.
        if (m_RecordeAntes >= MinimoParaRecorde) Avisar();
    } else if (real >= m_ProximaGravacao) {
        m_ProximaGravacao = real + 5;
        Gravar(false);
    }
}

// setFloat hands over the value, and save is requested only at the end of a chase or on a pause,
// not during the periodic writes.
void TempoDeFuga::Gravar(bool salvar) const {
    Settings::setFloat(k_Chave, *s_Recorde);
    if (salvar) Settings::save();
}

void TempoDeFuga::Terminar() {
    m_Contando = false;
    // The save comes before the time is zeroed. The beaten flag stays up until the next chase
    // starts, which keeps the best time in the record's colour meanwhile.
    if (*s_BateuNestaFuga) Gravar(true);
    *s_Atual = 0;
}

void TempoDeFuga::Avisar() {
    ++*s_Avisos;
    // The banner has no state of its own: onLateUpdate derives it from the time elapsed since this
    // moment.
    m_AvisoDesde = Time::unscaledNow();
    const Asset<SoundClip> toque = ToqueDoRecorde();
    if (m_Painel.Som && toque) {
        m_Painel.Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorEfeitos() * 0.7f);
        m_Painel.Som->playOnce(toque);
    }
}

void TempoDeFuga::onLateUpdate() {
    if (!m_Painel.Tela) return;
    // m_AvisoDesde starts at -100, so at startup the elapsed time is already far beyond 3.2 s and
    // no banner shows.
    const float e = Time::unscaledNow() - m_AvisoDesde;
    const float alvo = (e < k_DuracaoDoAviso || m_Contando) && !Captura::Prendendo() ? 1.0f : 0.0f;
    // Leaving here also leaves the remembered triples untouched, so the labels catch up when the
    // panel is drawn again.
    if (!m_Painel.Esmaecer(m_Alpha, alvo)) return;

    if (Mudou(*s_Atual, m_MostradoAtual)) m_Painel.Tempo->setText("FUGA  " + Formatar(*s_Atual));
    if (Mudou(*s_Recorde, m_MostradoRecorde)) m_Painel.Melhor->setText("MELHOR  " + Formatar(*s_Recorde));
    m_Painel.Melhor->setColor(*s_BateuNestaFuga ? CorDoRecorde : PainelDeTempo::k_Apagado);

    if (!m_Painel.MostrarAviso(e, k_DuracaoDoAviso)) return;
    // The wheelie timer stacks under this one, and its own banner under it: this banner goes below them both.
    m_Painel.BaixarAviso(KelsaBikeIntegration::TempoDeGrau::AbaixoDaFuga());
    // While the record is being beaten the running time is the record; once the chase ends inside the banner's
    // 3.2 s, the banner keeps the time that beat it instead of the zero after it.
    const bool antes = Mudou(m_RecordeAntes, m_MostradoAntes);
    // Both calls are made before the test: joined directly by ||, a change in the first would skip
    // the second and leave its triple stale.
    const bool agora = Mudou(*s_Recorde, m_MostradoAgora);
    if (antes || agora)
        m_Painel.TemposDoAviso->setText("PASSOU " + Formatar(m_RecordeAntes) + "   AGORA " + Formatar(*s_Recorde));
}

// A paused program may be closed without further notice, so a record in progress is saved here.
void TempoDeFuga::onPause(bool pausado) {
    if (pausado && m_Contando && *s_BateuNestaFuga) Gravar(true);
}

void TempoDeFuga::onDestroy() {
    // Ends a running chase first, so that its record is saved even when the object goes away
    // midway.
    if (m_Contando) Terminar();
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Painel.Tela) destroy(m_Painel.Tela->object().get());
}

void TempoDeFuga::Montar() {
    // Offsets down are negative. The best time starts 37 units down, past the 36 of the running
    // time, and ends at 63, inside k_Altura's 66.
    m_Painel = PainelDeTempo::Montar({.Tela = "HUD do Tempo de Fuga",
                                      .Posicao = {-150, -k_Topo},
                                      .Tamanho = {300, k_Altura},
                                      .NomeDoTempo = "Tempo da fuga",
                                      .TamanhoDoTempo = 32,
                                      .AlturaDoTempo = 36,
                                      .TamanhoDoMelhor = 21,
                                      .TopoDoMelhor = -37,
                                      .AlturaDoMelhor = 26,
                                      .Titulo = "NOVO RECORDE!",
                                      .CorDoTempo = CorDoTempo,
                                      .CorDoRecorde = CorDoRecorde},
                                     this);
}

} // namespace ZavivuvAzuv
