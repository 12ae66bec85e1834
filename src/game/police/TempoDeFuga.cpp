#include "game/police/TempoDeFuga.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"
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

constexpr Color k_Apagado{1, 1, 1, 0.7f};

Ref<UiGroup> Esmaecer(const SceneEntity* onde) {
    const Ref<UiGroup> grupo = onde->object()->add<UiGroup>();
    grupo->setOpacity(0);
    grupo->setInteractable(false);
    grupo->setTouchable(false);
    return grupo;
}

Ref<Label> Texto(std::string nome, const SceneEntity* pai, float tamanho, Color cor, float topo, float altura) {
    const Placement lugar{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, topo}, {0, altura}};
    const Ref<Label> texto = ui::label(pai, std::move(nome), lugar, "", tamanho, cor, TextAlign::Center,
                                       KelsaTrabalhos::RecursosDaConclusao::Fonte());
    texto->setWrap(false);
    texto->setOutline(0.15f, Color::black());
    return texto;
}

} // namespace

float TempoDeFuga::Atual() {
    return *s_Atual;
}

float TempoDeFuga::Recorde() {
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

TempoDeFuga::Tripla TempoDeFuga::Partes(float segundos) {
    const float s = math::max(0, segundos);
    const int minutos = math::floorToInt(s / 60);
    const int inteiros = math::floorToInt(s - 60 * float(minutos));
    return {minutos, inteiros, math::floorToInt((s - 60 * float(minutos) - float(inteiros)) * 10)};
}

bool TempoDeFuga::Mudou(float segundos, Tripla& mostrado) {
    const Tripla agora = Partes(segundos);
    if (agora == mostrado) return false;
    mostrado = agora;
    return true;
}

void TempoDeFuga::Zerar() {
    *s_Atual = 0;
    *s_BateuNestaFuga = false;
    *s_Avisos = 0;
    *s_Instancia = nullptr;
    *s_Toque = nullptr;
}

Asset<SoundClip> TempoDeFuga::ToqueDoRecorde() {
    if (*s_Toque) return *s_Toque;
    constexpr int k_Taxa = 44100, k_Amostras = 39690, k_Passo = 4851;
    constexpr std::array<float, 3> k_Notas{523.25f, 659.25f, 783.99f};
    std::vector<float> amostras(k_Amostras);
    for (size_t n = 0; n < k_Notas.size(); ++n) {
        const float f = k_Notas[n];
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
    const bool correndo = CoordenadorDaPolicia::Perseguindo() && CoordenadorDaPolicia::PerseguicaoDesde() >= 0;
    if (correndo && !m_Contando) {
        m_Contando = true;
        *s_BateuNestaFuga = false;
        m_RecordeAntes = *s_Recorde;
    } else if (!correndo && m_Contando) {
        Terminar();
    }
    if (!m_Contando) return;

    *s_Atual = math::max(0, Time::now() - CoordenadorDaPolicia::PerseguicaoDesde());
    if (!(*s_Atual > *s_Recorde && *s_Atual >= MinimoParaRecorde)) return;
    *s_Recorde = *s_Atual;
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

void TempoDeFuga::Gravar(bool salvar) const {
    Settings::setFloat(k_Chave, *s_Recorde);
    if (salvar) Settings::save();
}

void TempoDeFuga::Terminar() {
    m_Contando = false;
    if (*s_BateuNestaFuga) Gravar(true);
    *s_Atual = 0;
}

void TempoDeFuga::Avisar() {
    ++*s_Avisos;
    m_AvisoDesde = Time::unscaledNow();
    const Asset<SoundClip> toque = ToqueDoRecorde();
    if (m_Som && toque) {
        m_Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorEfeitos() * 0.7f);
        m_Som->playOnce(toque);
    }
}

void TempoDeFuga::onLateUpdate() {
    if (!m_Canvas) return;
    const float e = Time::unscaledNow() - m_AvisoDesde;
    const float alvo = (e < k_DuracaoDoAviso || m_Contando) && !Captura::Prendendo() ? 1.0f : 0.0f;
    m_Alpha = math::moveTowards(m_Alpha, alvo, 3 * Time::unscaledDelta());
    m_Grupo->setOpacity(m_Alpha);
    m_Canvas->setEnabled(m_Alpha > 0.01f);
    if (m_Alpha <= 0.01f) return;

    if (Mudou(*s_Atual, m_MostradoAtual)) m_Tempo->setText("FUGA  " + Formatar(*s_Atual));
    if (Mudou(*s_Recorde, m_MostradoRecorde)) m_Melhor->setText("MELHOR  " + Formatar(*s_Recorde));
    m_Melhor->setColor(*s_BateuNestaFuga ? CorDoRecorde : k_Apagado);

    if (e >= k_DuracaoDoAviso) {
        m_GrupoDoAviso->setOpacity(0);
        return;
    }
    const float a = math::clamp01(4 * e);
    m_GrupoDoAviso->setOpacity(math::min(a, math::clamp01(2 * (k_DuracaoDoAviso - e))));
    const float q = 1 - (1 - a) * (1 - a);
    const float s = (1 + 0.04f * std::sin(12 * e)) * (1.25f - 0.25f * q);
    m_Aviso->transform()->setLocalScale({s, s, 1});
    const bool antes = Mudou(m_RecordeAntes, m_MostradoAntes);
    const bool agora = Mudou(*s_Atual, m_MostradoAgora);
    if (antes || agora)
        m_TemposDoAviso->setText("PASSOU " + Formatar(m_RecordeAntes) + "   AGORA " + Formatar(*s_Atual));
}

void TempoDeFuga::onPause(bool pausado) {
    if (pausado && m_Contando && *s_BateuNestaFuga) Gravar(true);
}

void TempoDeFuga::onDestroy() {
    if (m_Contando) Terminar();
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Canvas) destroy(m_Canvas->object().get());
}

void TempoDeFuga::Montar() {
    m_Canvas = ui::overlay("HUD do Tempo de Fuga", 941, CanvasScaling::blend({1920, 1080}, 0.5f), this);
    m_Canvas->setEnabled(false);
    m_Grupo = Esmaecer(m_Canvas);

    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Canvas);
    const Ref<Picture> tempos =
        ui::panel(area, "Tempos", Placement::at(anchor::kTopRight, {-150, -12}, {300, 66}), Color::clear());
    ui::panel(tempos, "Fundo", Placement::fill(), {0, 0, 0, 0.4f});
    m_Tempo = Texto("Tempo da fuga", tempos, 32, CorDoTempo, -2, 36);
    m_Melhor = Texto("Melhor tempo", tempos, 21, k_Apagado, -37, 26);

    m_Aviso = ui::node(tempos, "Aviso de recorde",
                       Placement::at(anchor::kBottomRight, anchor::kTopRight, {0, -16}, {380, 80}));
    m_GrupoDoAviso = Esmaecer(m_Aviso);
    ui::panel(m_Aviso, "Faixa", Placement::fill(), {0, 0, 0, 0.55f});
    const Ref<Label> titulo = Texto("NOVO RECORDE", m_Aviso, 42, CorDoRecorde, 0, 50);
    titulo->uiRect()->place(Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, 12}, {0, 50}});
    titulo->setText("NOVO RECORDE!");
    titulo->setLetterSpacing(3);
    titulo->setOutline(0.2f, Color::bytes(120, 70, 0, 255));
    m_TemposDoAviso = Texto("Tempos do recorde", m_Aviso, 19, Color::white(), 0, 26);
    m_TemposDoAviso->uiRect()->place(Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, -22}, {0, 26}});

    m_Som = m_Canvas->object()->add<SoundSource>();
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(0);
    m_Som->setIgnoresPause(true);
}

} // namespace ZavivuvAzuv
