#include "game/bike/stunts/TempoDeGrau.h"

#include "engine/audio/SoundSource.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/police/Captura.h"
#include "game/police/TempoDeFuga.h"

namespace KelsaBikeIntegration {
namespace {

Static<float> s_Atual;
Static<bool> s_BateuNesteGrau;
Static<bool> s_Mostrando;
Static<Ref<TempoDeGrau>> s_Instancia;
Static<float> s_Recorde;

constexpr Color k_Apagado{1, 1, 1, 0.7f};

Ref<UiGroup> Esmaecer(const SceneEntity* onde) {
    const Ref<UiGroup> grupo = onde->object()->add<UiGroup>();
    grupo->setOpacity(0);
    grupo->setInteractable(false);
    grupo->setTouchable(false);
    return grupo;
}

} // namespace

Ref<TempoDeGrau> TempoDeGrau::Instancia() {
    return *s_Instancia;
}

float TempoDeGrau::Atual() {
    return *s_Atual;
}

float TempoDeGrau::Recorde() {
    return *s_Instancia ? *s_Recorde : Settings::getFloat(k_Chave, 0);
}

bool TempoDeGrau::BateuNesteGrau() {
    return *s_BateuNesteGrau;
}

bool TempoDeGrau::Mostrando() {
    return *s_Mostrando;
}

std::string TempoDeGrau::Formatar(float segundos) {
    return ZavivuvAzuv::TempoDeFuga::Formatar(segundos);
}

TempoDeGrau::Tripla TempoDeGrau::Partes(float segundos) {
    const float t = math::max(0, segundos);
    const int minutos = math::floorToInt(t / 60);
    const float resto = t - 60 * float(minutos);
    const int inteiros = math::floorToInt(resto);
    return {minutos, inteiros, math::floorToInt((resto - float(inteiros)) * 10)};
}

bool TempoDeGrau::Mudou(float segundos, Tripla& mostrado) {
    const Tripla agora = Partes(segundos);
    if (agora == mostrado) return false;
    mostrado = agora;
    return true;
}

void TempoDeGrau::Zerar() {
    *s_Atual = 0;
    *s_BateuNesteGrau = false;
    *s_Mostrando = false;
    *s_Instancia = nullptr;
    *s_Recorde = 0;
}

void TempoDeGrau::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void TempoDeGrau::Criar() {
    if (*s_Instancia || !KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema do Tempo de Diva")->add<TempoDeGrau>();
}

void TempoDeGrau::onCreate() {
    *s_Instancia = Ref(this);
    *s_Recorde = Settings::getFloat(k_Chave, 0);
    Montar();
}

Ref<LqmBikeDriveSource> TempoDeGrau::MotoMontada() {
    if (m_Moto && m_Moto->Montado() && m_Moto->Controlador()) return m_Moto;
    if (Time::now() < m_ProximaBusca) return nullptr;
    m_Moto = nullptr;
    m_ProximaBusca = Time::now() + 0.5f;
    for (const Ref<LqmBikeDriveSource>& ponte : LqmBikeDriveSource::Ativas())
        if (ponte && ponte->Montado() && ponte->Controlador()) {
            m_Moto = ponte;
            break;
        }
    return m_Moto;
}

void TempoDeGrau::onUpdate() {
    const Ref<LqmBikeDriveSource> moto = MotoMontada();
    const Ref<Brivo_Pro::BrivoBikeController> controlador = moto ? moto->Controlador() : nullptr;
    const bool noGrau = controlador && !moto->Caida() && moto->State() != LqmBikeDriveSource::RideState::Falling &&
                        !controlador->frontWheelIsGrounded && controlador->wheelieAngle >= AnguloMinimo;
    if (!noGrau) {
        if (m_Contando) Terminar();
        return;
    }
    const float agora = Time::now();
    if (!m_Contando) {
        m_Contando = true;
        *s_BateuNesteGrau = false;
        *s_Mostrando = false;
        m_Desde = agora;
        m_RecordeAntes = *s_Recorde;
    }
    *s_Atual = math::max(0, agora - m_Desde);
    if (!*s_Mostrando && *s_Atual >= SegundosParaMostrar) *s_Mostrando = true;
    if (!(*s_Atual > *s_Recorde && *s_Atual >= SegundosParaMostrar)) return;

    *s_Recorde = *s_Atual;
    // Only the wheelie that beat the record moves the banner: the next one may begin while it still shows.
    m_UltimoGrau = *s_Atual;
    const float real = Time::unscaledNow();
    if (!*s_BateuNesteGrau) {
        *s_BateuNesteGrau = true;
        Gravar();
        m_ProximaGravacao = real + 5;
        // A first record, or one over a time never shown, is not celebrated.
        if (m_RecordeAntes >= SegundosParaMostrar) {
            m_AvisoAntes = m_RecordeAntes;
            Avisar();
        }
    } else if (real >= m_ProximaGravacao) {
        m_ProximaGravacao = real + 5;
        Gravar();
    }
}

void TempoDeGrau::Gravar() const {
    Settings::setFloat(k_Chave, *s_Recorde);
}

void TempoDeGrau::Terminar() {
    m_Contando = false;
    if (*s_BateuNesteGrau) {
        Gravar();
        Settings::save();
    }
    *s_Atual = 0;
    *s_Mostrando = false;
}

void TempoDeGrau::Avisar() {
    m_AvisoDesde = Time::unscaledNow();
    const Asset<SoundClip> toque = ZavivuvAzuv::TempoDeFuga::ToqueDoRecorde();
    if (m_Som && toque) {
        m_Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorEfeitos() * 0.7f);
        m_Som->playOnce(toque);
    }
}

void TempoDeGrau::onLateUpdate() {
    if (!m_Canvas) return;
    const float t = Time::unscaledNow() - m_AvisoDesde;
    const float alvo = (t < k_DuracaoDoAviso || *s_Mostrando) && !ZavivuvAzuv::Captura::Prendendo() ? 1.0f : 0.0f;
    m_Alpha = math::moveTowards(m_Alpha, alvo, 3 * Time::unscaledDelta());
    m_Grupo->setOpacity(m_Alpha);
    m_Canvas->setEnabled(m_Alpha > 0.01f);
    if (m_Alpha <= 0.01f) return;

    if (Mudou(*s_Atual, m_TempoMostrado)) m_Tempo->setText("GRAU  " + Formatar(*s_Atual));
    if (Mudou(*s_Recorde, m_MelhorMostrado)) m_Melhor->setText("MELHOR  " + Formatar(*s_Recorde));
    m_Melhor->setColor(*s_BateuNesteGrau ? CorDoRecorde : k_Apagado);

    if (t >= k_DuracaoDoAviso) {
        m_GrupoDoAviso->setOpacity(0);
        return;
    }
    const float a = math::clamp01(4 * t), b = math::clamp01(2 * (k_DuracaoDoAviso - t));
    m_GrupoDoAviso->setOpacity(math::min(a, b));
    const float e = 1 - (1 - a) * (1 - a);
    const float s = (1 + 0.04f * std::sin(12 * t)) * (1.25f - 0.25f * e);
    m_Caixa->transform()->setLocalScale({s, s, 1});
    const bool antes = Mudou(m_AvisoAntes, m_AntesMostrado);
    // The wheelie may end while the banner shows: it keeps the time just ridden, not the zero after it.
    const bool agora = Mudou(m_UltimoGrau, m_AgoraMostrado);
    if (antes || agora)
        m_AvisoTempo->setText("PASSOU " + Formatar(m_AvisoAntes) + "   AGORA " + Formatar(m_UltimoGrau));
}

void TempoDeGrau::onPause(bool pausado) {
    if (pausado && m_Contando && *s_BateuNesteGrau) {
        Gravar();
        Settings::save();
    }
}

void TempoDeGrau::onDestroy() {
    if (m_Contando) Terminar();
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Canvas) destroy(m_Canvas->object().get());
}

Ref<Label> TempoDeGrau::Texto(std::string nome, const SceneEntity* pai, float tamanho, Color cor, float topo,
                              float altura) {
    const Placement lugar{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, topo}, {0, altura}};
    const Ref<Label> texto = ui::label(pai, std::move(nome), lugar, "", tamanho, cor, TextAlign::Center,
                                       KelsaTrabalhos::RecursosDaConclusao::Fonte());
    texto->setWrap(false);
    texto->setOutline(0.15f, Color::black());
    return texto;
}

void TempoDeGrau::Montar() {
    m_Canvas = ui::overlay("HUD do Tempo de Diva", 941, CanvasScaling::blend({1920, 1080}, 0.5f), this);
    m_Canvas->setEnabled(false);
    m_Grupo = Esmaecer(m_Canvas);

    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Canvas);
    const Ref<Picture> tempos =
        ui::panel(area, "Tempos", Placement::at(anchor::kTopRight, {-150, -86}, {250, 56}), Color::clear());
    ui::panel(tempos, "Fundo", Placement::fill(), {0, 0, 0, 0.4f});
    m_Tempo = Texto("Tempo do grau", tempos, 27, CorDoTempo, -2, 31);
    m_Melhor = Texto("Melhor tempo", tempos, 18, k_Apagado, -31, 22);

    m_Caixa = ui::node(tempos, "Aviso de recorde",
                       Placement::at(anchor::kBottomRight, anchor::kTopRight, {0, -16}, {380, 80}));
    m_GrupoDoAviso = Esmaecer(m_Caixa);
    ui::panel(m_Caixa, "Faixa", Placement::fill(), {0, 0, 0, 0.55f});
    const Placement meio{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, 12}, {0, 50}};
    m_Aviso = Texto("NOVO RECORDE", m_Caixa, 42, CorDoRecorde, 0, 50);
    m_Aviso->uiRect()->place(meio);
    m_Aviso->setText("NOVO RECORDE DE GRAU!");
    m_Aviso->setLetterSpacing(3);
    m_Aviso->setOutline(0.2f, Color::bytes(120, 70, 0, 255));
    m_AvisoTempo = Texto("Tempos do recorde", m_Caixa, 19, Color::white(), 0, 26);
    m_AvisoTempo->uiRect()->place(Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, -22}, {0, 26}});

    m_Som = m_Canvas->object()->add<SoundSource>();
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(0);
    m_Som->setIgnoresPause(true);
}

} // namespace KelsaBikeIntegration
