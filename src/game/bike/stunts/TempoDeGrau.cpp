/*
 * Measures how long the ridden bike holds its front wheel up and keeps the longest time in the
 * settings. onUpdate picks the bike, starts or ends the count and raises the record; onLateUpdate
 * reads that state to fade the panel, refresh its labels and show the banner. The running time,
 * the record and the flags are statics, so other code can ask for them without holding the
 * component. onCreate has to load the record before the first onUpdate, which compares against it.
 */
#include "game/bike/stunts/TempoDeGrau.h"

#include "engine/audio/SoundSource.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/bike/falls/FrenteNaParede.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/police/Captura.h"
#include "game/police/TempoDeFuga.h"

namespace KelsaBikeIntegration {
namespace {

Static<float> s_Atual;
Static<bool> s_BateuNesteGrau;
Static<bool> s_Mostrando;
Static<Ref<TempoDeGrau>> s_Instancia;
Static<float> s_Recorde;

/// m/s under which a front resting on a wall stands there.
constexpr float k_ParadaNaParede = 1;

/// A front that a wall holds up at a standstill is no wheelie: pushed against a gate it ran up a record at 0 km/h.
bool ParadaNaParede(const Ref<Brivo_Pro::BrivoBikeController>& controlador) {
    // With no wall tracker, or no state for this bike, the answer is false and the wheelie counts.
    const Ref<FrenteNaParede> parede = FrenteNaParede::Instancia();
    const FrenteNaParede::Estado* estado = parede ? parede->EstadoDe(controlador) : nullptr;
    // The speed is taken without its sign, so rolling backwards at 1.2 m/s is movement too.
    return estado && estado->Apoiada && math::abs(controlador->localBikeVelocity.z) < k_ParadaNaParede;
}

} // namespace

Ref<TempoDeGrau> TempoDeGrau::Instancia() {
    return *s_Instancia;
}

float TempoDeGrau::Atual() {
    return *s_Atual;
}

float TempoDeGrau::Recorde() {
    // s_Recorde is filled only by onCreate, so without an instance the stored value is read
    // instead.
    return *s_Instancia ? *s_Recorde : Settings::getFloat(k_Chave, 0);
}

bool TempoDeGrau::BateuNesteGrau() {
    return *s_BateuNesteGrau;
}

bool TempoDeGrau::Mostrando() {
    return *s_Mostrando;
}

float TempoDeGrau::AbaixoDaFuga() {
    const Ref<TempoDeGrau> tempo = *s_Instancia;
    // m_SobAFuga keeps its last value while onLateUpdate returns early, so the canvas is checked
    // as well.
    if (!tempo || !tempo->m_SobAFuga || !tempo->m_Painel.Tela || !tempo->m_Painel.Tela->enabled()) return 0;
    // The gap of 8 and the panel's 56 make 64, plus whatever the banner takes.
    return k_VaoSobAFuga + k_Altura + tempo->m_Painel.FundoDoAviso();
}

std::string TempoDeGrau::Formatar(float segundos) {
    return ZavivuvAzuv::TempoDeFuga::Formatar(segundos);
}

TempoDeGrau::Tripla TempoDeGrau::Partes(float segundos) {
    return ZavivuvAzuv::TempoDeFuga::Partes(segundos);
}

bool TempoDeGrau::Mudou(float segundos, Tripla& mostrado) {
    return ZavivuvAzuv::TempoDeFuga::Mudou(segundos, mostrado);
}

// Clears the statics but neither destroys the component nor touches the stored record, which
// Recorde() then reads from the settings.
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
    // Keeps to one instance, however often game scenes are entered.
    if (*s_Instancia || !KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema do Tempo de Diva")->add<TempoDeGrau>();
}

void TempoDeGrau::onCreate() {
    *s_Instancia = Ref(this);
    *s_Recorde = Settings::getFloat(k_Chave, 0);
    Montar();
}

Ref<LqmBikeDriveSource> TempoDeGrau::MotoMontada() {
    // The bike found earlier is tested again on each call, since the rider may have left it.
    if (m_Moto && m_Moto->Montado() && m_Moto->Controlador()) return m_Moto;
    // Without a usable bike the list is walked at most once per half second. m_Moto is not cleared
    // before that, so remounting the same bike is noticed at once.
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
    // controlador is set only when moto is, so testing it first also guards the moto calls after
    // it.
    const bool noGrau = controlador && !moto->Caida() && moto->State() != LqmBikeDriveSource::RideState::Falling &&
                        !controlador->frontWheelIsGrounded && controlador->wheelieAngle >= AnguloMinimo &&
                        !ParadaNaParede(controlador);
    if (!noGrau) {
        // Terminar clears m_Contando, so it runs once per wheelie and not on each grounded frame.
        if (m_Contando) Terminar();
        return;
    }
    const float agora = Time::now();
    if (!m_Contando) {
        m_Contando = true;
        *s_BateuNesteGrau = false;
        *s_Mostrando = false;
        m_Desde = agora;
        // s_Recorde climbs along with a record wheelie, so the time to beat is copied before that
        // starts.
        m_RecordeAntes = *s_Recorde;
    }
    *s_Atual = math::max(0, agora - m_Desde);
    if (!*s_Mostrando && *s_Atual >= SegundosParaMostrar) *s_Mostrando = true;
    // Both limits must be passed. With a record of 20 s, a wheelie at 18 s is shown but changes
    // nothing; with no record, the first one counts from 15 s.
    if (!(*s_Atual > *s_Recorde && *s_Atual >= SegundosParaMostrar)) return;

    *s_Recorde = *s_Atual;
    // Only the wheelie that beat the record moves the banner: the next one may begin while it still shows.
    m_UltimoGrau = *s_Atual;
    // Real time spaces the saves and times the banner, so slow motion does not stretch them.
    const float real = Time::unscaledNow();
    if (!*s_BateuNesteGrau) {
        *s_BateuNesteGrau = true;
        // Stored at the moment the record falls, then every 5 s while it grows; Terminar stores
        // the final value.
        Gravar();
        m_ProximaGravacao = real + 5;
        // A first record, or one over a time never shown, is not celebrated.
        if (m_RecordeAntes >= SegundosParaMostrar) {
            // A copy of its own, because the next wheelie overwrites m_RecordeAntes and may begin
            // within the banner's 3.2 s.
            m_AvisoAntes = m_RecordeAntes;
            Avisar();
        }
    } else if (real >= m_ProximaGravacao) {
        m_ProximaGravacao = real + 5;
        Gravar();
    }
}

// Only sets the value; Terminar and onPause follow it with Settings::save().
void TempoDeGrau::Gravar() const {
    Settings::setFloat(k_Chave, *s_Recorde);
}

// s_BateuNesteGrau stays set here, so the best time keeps its record colour until the next
// wheelie.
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
    // Starting this clock is what brings up the banner, so it shows even when there is no sound to
    // play.
    m_AvisoDesde = Time::unscaledNow();
    const Asset<SoundClip> toque = ZavivuvAzuv::TempoDeFuga::ToqueDoRecorde();
    if (m_Painel.Som && toque) {
        // Set before each play, so a changed effects volume applies to the next record.
        m_Painel.Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorEfeitos() * 0.7f);
        m_Painel.Som->playOnce(toque);
    }
}

void TempoDeGrau::onLateUpdate() {
    if (!m_Painel.Tela) return;
    // m_AvisoDesde starts at -100, which puts t far past the banner's duration at startup.
    const float t = Time::unscaledNow() - m_AvisoDesde;
    // The banner holds the panel up after the wheelie ends; an arrest in progress hides both.
    const float alvo = (t < k_DuracaoDoAviso || *s_Mostrando) && !ZavivuvAzuv::Captura::Prendendo() ? 1.0f : 0.0f;
    if (!m_Painel.Esmaecer(m_Alpha, alvo)) return;

    // Moved only when that changes, so that a place the player gave it in the editor holds.
    const bool sobAFuga = ZavivuvAzuv::TempoDeFuga::Mostrando();
    // The exchange stores the new state while comparing the old. Montar places the panel at
    // k_Topo, which matches the initial false.
    if (std::exchange(m_SobAFuga, sobAFuga) != sobAFuga) {
        const float topo =
            sobAFuga ? ZavivuvAzuv::TempoDeFuga::k_Topo + ZavivuvAzuv::TempoDeFuga::k_Altura + k_VaoSobAFuga : k_Topo;
        m_Painel.Caixa->setPosition({k_Direita, -topo});
    }

    // The text is built only when its tenths, seconds or minutes differ from those on show.
    if (Mudou(*s_Atual, m_TempoMostrado)) m_Painel.Tempo->setText("GRAU  " + Formatar(*s_Atual));
    if (Mudou(*s_Recorde, m_MelhorMostrado)) m_Painel.Melhor->setText("MELHOR  " + Formatar(*s_Recorde));
    m_Painel.Melhor->setColor(*s_BateuNesteGrau ? CorDoRecorde : ZavivuvAzuv::PainelDeTempo::k_Apagado);

    if (!m_Painel.MostrarAviso(t, k_DuracaoDoAviso)) return;
    // Both calls are made before the test: joined directly by ||, a change in the first would skip
    // the second and leave its shown value behind.
    const bool antes = Mudou(m_AvisoAntes, m_AntesMostrado);
    // The wheelie may end while the banner shows: it keeps the time just ridden, not the zero after it.
    const bool agora = Mudou(m_UltimoGrau, m_AgoraMostrado);
    if (antes || agora)
        m_Painel.TemposDoAviso->setText("PASSOU " + Formatar(m_AvisoAntes) + "   AGORA " + Formatar(m_UltimoGrau));
}

void TempoDeGrau::onPause(bool pausado) {
    // Mobile systems may end a paused app without further notice, so a record still being ridden
    // is saved here. The count itself goes on.
    if (pausado && m_Contando && *s_BateuNesteGrau) {
        Gravar();
        Settings::save();
    }
}

void TempoDeGrau::onDestroy() {
    // Saves a record in progress before the component goes.
    if (m_Contando) Terminar();
    // Another instance may be registered by now, and its entry must stay.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Painel.Tela) destroy(m_Painel.Tela->object().get());
}

void TempoDeGrau::Montar() {
    // The best time starts at -31, right under the 31-high current time; its 22 more end at 53,
    // inside the panel's 56.
    m_Painel = ZavivuvAzuv::PainelDeTempo::Montar({.Tela = "HUD do Tempo de Diva",
                                                   .Posicao = {k_Direita, -k_Topo},
                                                   .Tamanho = {250, k_Altura},
                                                   .NomeDoTempo = "Tempo do grau",
                                                   .TamanhoDoTempo = 27,
                                                   .AlturaDoTempo = 31,
                                                   .TamanhoDoMelhor = 18,
                                                   .TopoDoMelhor = -31,
                                                   .AlturaDoMelhor = 22,
                                                   .Titulo = "NOVO RECORDE DE GRAU!",
                                                   .CorDoTempo = CorDoTempo,
                                                   .CorDoRecorde = CorDoRecorde},
                                                  this);
}

} // namespace KelsaBikeIntegration
