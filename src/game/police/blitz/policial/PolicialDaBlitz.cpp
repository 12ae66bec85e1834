/*
 * Runs one officer of a road block without a path planner or root motion: code moves his
 * transform, and a clip mixer keeps his legs in step. `Iniciar` must come first, as it finds the
 * bones and builds the mixer. Orders to walk, run or sit change the mode, and `onUpdate` then
 * moves him, fades the clip of that mode in and updates the gesture weights that the late update
 * applies to his bones. An action clip on a track of its own can cover the walking clips by
 * weight. Far from the camera he stops being drawn but keeps moving.
 */
#include "game/police/blitz/policial/PolicialDaBlitz.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/boot/sound/Som.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/blitz/policial/DesvioNoCaminho.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/vehicles/services/SonoPorDistancia.h"

namespace KelsaBlitz {
namespace {

// Radius of the sphere that feels for obstacles, a little slimmer than his 0.3 m capsule.
constexpr float k_RaioDoDesvio = 0.28f;
// Seconds for which his animator runs even off screen after he appears, dismounts or is measured,
// so that he is not first seen in a stale pose.
constexpr float k_JanelaDeAnimar = 0.6f;

Quat Guinada(float graus) {
    return Quat::angleAxis(graus, Vec3::up());
}

} // namespace

// `moldes` may be null or lack an idle clip: he then gets no mixer, and the action methods do
// nothing. Bones the rig lacks stay null, which the gesture code checks for.
void PolicialDaBlitz::Iniciar(MoldesDaBlitz* moldes, Papel papel, Vec3 posto, float rumo) {
    m_Funcao = papel;
    m_Posto = posto;
    m_RumoDoPosto = rumo;
    m_Anim = getInChildren<Animator>(Inactive::Include);
    getAllInChildren<Renderer>(m_Renderers, Inactive::Include);
    m_AnimarSempreAte = Time::now() + k_JanelaDeAnimar;
    if (m_Anim && m_Anim->isHumanoid()) {
        const auto osso = [this](HumanBone qual) { return m_Anim->bone(qual); };
        m_BracoD = osso(HumanBone::RightUpperArm);
        m_AntebracoD = osso(HumanBone::RightLowerArm);
        m_MaoD = osso(HumanBone::RightHand);
        m_MedioD = osso(HumanBone::RightMiddleProximal);
        m_IndicadorD = osso(HumanBone::RightIndexProximal);
        m_MinimoD = osso(HumanBone::RightLittleProximal);
        m_BracoE = osso(HumanBone::LeftUpperArm);
        m_AntebracoE = osso(HumanBone::LeftLowerArm);
        m_MaoE = osso(HumanBone::LeftHand);
        m_MedioE = osso(HumanBone::LeftMiddleProximal);
        m_Pescoco = osso(HumanBone::Neck);
        m_Cabeca = osso(HumanBone::Head);
    }
    if (m_Anim && moldes && moldes->Parado()) MontarGrafo(*moldes);
    // Only this role gets a sound source, so `Apitar` is silent for the others. The check on
    // `m_Som` keeps a second call from adding another.
    if (papel == Papel::Abordagem && !m_Som) {
        m_Som = object()->add<SoundSource>();
        m_Som->setPlaysOnEnable(false);
        m_Som->setSpatialBlend(1);
        m_Som->setRolloff(Rolloff::Logarithmic);
        m_Som->setMinDistance(7);
        m_Som->setMaxDistance(140);
        m_Som->setDopplerLevel(0);
    }
}

// Track order must match `Modo`, because `onUpdate` uses the mode as an index; the fourth track is
// kept for actions. A missing run clip falls back to walking and a missing walk clip to idle, so
// the first three are always filled.
void PolicialDaBlitz::MontarGrafo(MoldesDaBlitz& moldes) {
    const Asset<AnimationClip> parado = moldes.Parado();
    const Asset<AnimationClip> andando = moldes.Andando() ? moldes.Andando() : parado;
    const Asset<AnimationClip> correndo = moldes.Correndo() ? moldes.Correndo() : andando;
    m_ClipeParado = parado;
    m_ClipeAndando = moldes.Andando();
    m_TemAndar = static_cast<bool>(moldes.Andando());
    m_TemCorrer = static_cast<bool>(moldes.Correndo());
    const float escala = m_Anim->humanScale();
    // A scale outside 0.3 to 3 is taken as a bad reading and replaced by 1.
    const float s = escala > 0.3f && escala < 3 ? escala : 1;
    // His speed comes from the clip's own travel, so that his feet do not slide. The clamp covers
    // clips that carry no motion: an average of 0 still gives 0.9 m/s.
    if (m_TemAndar) m_VelAndar = std::clamp(s * andando->averageVelocity().length(), 0.9f, 2.2f);
    if (m_TemCorrer) m_VelCorrer = std::clamp(s * correndo->averageVelocity().length(), 3.2f, 7.0f);

    std::shared_ptr<ClipMixer> mistura = m_Anim->addMixer(4);
    const std::array<Asset<AnimationClip>, 3> clipes{parado, andando, correndo};
    for (size_t i = 0; i < clipes.size(); ++i) {
        ClipMixer::Track& faixa = mistura->tracks[i];
        faixa.clip = clipes[i];
        // Officers side by side never step together.
        faixa.time = Random::range(0.0f, std::max(0.1f, clipes[i]->length()));
        faixa.weight = m_Peso[i];
    }
    m_Mistura = std::move(mistura);
    // Poses him at once instead of leaving the bind pose until the next animation step.
    m_Anim->evaluate(0);
}

// Shares out the mixer so that the weights add up to 1: the action takes `a`, the walking clips
// split the rest. With idle and walk at 0.5 each and an action at 0.4, the tracks get 0.3, 0.3, 0
// and 0.4.
void PolicialDaBlitz::Pesar() {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura) return;
    const float a = mistura->tracks[3].clip ? m_PesoDaAcao : 0;
    float soma = m_Peso[0] + m_Peso[1] + m_Peso[2];
    // Avoids dividing by zero when no walking clip has weight.
    if (soma < 0.001f) soma = 1;
    for (size_t i = 0; i < 3; ++i) mistura->tracks[i].weight = (1 - a) * m_Peso[i] / soma;
    mistura->tracks[3].weight = a;
}

void PolicialDaBlitz::onDestroy() {
    m_Mistura.reset();
}

// Placing him cancels the current walk: its callback is dropped, not called.
void PolicialDaBlitz::PorEm(Vec3 lugar, float rumo) {
    m_Modo = Modo::Parado;
    m_AoChegar = {};
    m_Empurrao = {};
    m_RumoNoDestino = rumo;
    transform()->setPose(lugar, Guinada(rumo));
}

void PolicialDaBlitz::PorNoPosto() {
    PorEm(m_Posto, m_RumoDoPosto);
}

void PolicialDaBlitz::AndarAte(Vec3 destino, float rumoNoFim, Callback<> aoChegar) {
    Ir(Modo::Andando, destino, rumoNoFim, std::move(aoChegar));
}

void PolicialDaBlitz::CorrerAte(Vec3 destino, Callback<> aoChegar) {
    // NaN stands for no heading of his own; `Mover` and `EmRepouso` then use the post's.
    Ir(Modo::Correndo, destino, math::kNaN, std::move(aoChegar));
}

void PolicialDaBlitz::VoltarAoPosto() {
    AndarAte(m_Posto, m_RumoDoPosto);
}

// A new order replaces the old one, and the old callback is dropped without being called.
void PolicialDaBlitz::Ir(Modo modo, Vec3 destino, float rumo, Callback<> aoChegar) {
    // Asleep at his post, his legs must be live before his first step.
    KelsaVeiculos::SonoPorDistancia::Acordar(object());
    m_Modo = modo;
    m_Destino = destino;
    m_RumoNoDestino = rumo;
    m_AoChegar = std::move(aoChegar);
    const float velocidade = modo == Modo::Correndo ? m_VelCorrer : m_VelAndar;
    const float distancia = (destino - transform()->position()).flat().length();
    // Allows 1.6 times the straight-line time plus a second: 14 m at 1.4 m/s gives 17 s. Past that
    // `Mover` counts him as arrived where he stands, so the callback still comes when something
    // blocks him.
    m_DesistirEm = Time::now() + distancia / std::max(0.5f, velocidade) * 1.6f + 1;
}

void PolicialDaBlitz::SetMontado(bool montado) {
    // His capsule would shove the vehicle he sits on.
    if (montado != m_Montado) {
        for (const Ref<Collider>& colisor : getAllInChildren<Collider>(Inactive::Include))
            colisor->setEnabled(!montado);
    }
    if (montado) {
        KelsaVeiculos::SonoPorDistancia::Acordar(object());
        // Mounting cancels the walk and any push, so that neither resumes when he gets off.
        m_Modo = Modo::Parado;
        m_AoChegar = {};
        m_Empurrao = {};
    } else if (m_Montado) {
        m_AnimarSempreAte = Time::now() + k_JanelaDeAnimar;
    }
    m_Montado = montado;
}

void PolicialDaBlitz::Apitar(const Asset<SoundClip>& clipe) {
    if (!m_Som || !clipe || m_Escondido) return;
    float fator = 1;
    // Volume settings that cannot be read must not stop the whistle, so it plays at the full
    // factor.
    try {
        fator = KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
    } catch (const std::exception&) {
        fator = 1;
    }
    m_Som->playOnce(clipe, 0.85f * fator);
}

// --- Action clip -------------------------------------------------------------------------------------------------

bool PolicialDaBlitz::Acao(const Asset<AnimationClip>& clipe) {
    // Loads the clip stopped at its start without changing the action weight; it is up to
    // `AcaoEm`, `TocarAcao` or `PesarAcao` to make it show. Loading the clip already there leaves
    // its time and speed alone.
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !clipe) return false;
    ClipMixer::Track& acao = mistura->tracks[3];
    if (acao.clip == clipe) return true;
    acao.clip = clipe;
    acao.time = 0;
    acao.speed = 0;
    m_ClipeDaAcao = clipe;
    Pesar();
    return true;
}

// Holds the action at one instant and cancels a release under way, so a caller can drive the clip
// by hand each frame.
void PolicialDaBlitz::AcaoEm(float segundos, float peso) {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !mistura->tracks[3].clip) return;
    mistura->tracks[3].time = std::max(0.0f, segundos);
    mistura->tracks[3].speed = 0;
    m_SoltarAcaoPorSegundo = 0;
    m_PesoDaAcao = math::clamp01(peso);
    Pesar();
}

void PolicialDaBlitz::TocarAcao(float velocidade, float peso) {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !mistura->tracks[3].clip) return;
    mistura->tracks[3].time = 0;
    mistura->tracks[3].speed = velocidade;
    m_SoltarAcaoPorSegundo = 0;
    m_PesoDaAcao = math::clamp01(peso);
    Pesar();
}

void PolicialDaBlitz::PesarAcao(float peso) {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !mistura->tracks[3].clip) return;
    m_SoltarAcaoPorSegundo = 0;
    m_PesoDaAcao = math::clamp01(peso);
    Pesar();
}

// Stops the clip at an instant but leaves its weight alone, so a release already begun goes on.
void PolicialDaBlitz::CongelarAcao(float segundos) {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !mistura->tracks[3].clip) return;
    mistura->tracks[3].speed = 0;
    mistura->tracks[3].time = std::max(0.0f, segundos);
}

float PolicialDaBlitz::TempoDaAcao() const {
    const ClipMixer* const mistura = m_Mistura.get();
    return mistura && mistura->tracks[3].clip ? mistura->tracks[3].time : 0;
}

// The rate is for a fade from full weight: from 0.5, a `duracao` of 0.4 s ends after 0.2 s.
// `onUpdate` carries it out, and the clip stays loaded.
void PolicialDaBlitz::SoltarAcao(float duracao) {
    ClipMixer* const mistura = m_Mistura.get();
    if (!mistura || !mistura->tracks[3].clip) return;
    if (duracao <= 0.001f) {
        m_SoltarAcaoPorSegundo = 0;
        m_PesoDaAcao = 0;
        Pesar();
    } else {
        m_SoltarAcaoPorSegundo = 1 / duracao;
    }
}

// Finds where the hips would be, in the root's frame, at an instant of the clip: it poses him
// there at full weight, reads the bone and puts everything back within the call. Returns false
// with a zero offset if there is no hip bone or mixer. The clip stays loaded on the action track.
bool PolicialDaBlitz::MedirAcao(const Asset<AnimationClip>& clipe, float segundos, Vec3& quadrilNaRaiz) {
    quadrilNaRaiz = {};
    const Ref<Transform> quadril = m_Anim ? m_Anim->bone(HumanBone::Hips) : nullptr;
    if (!quadril || !Acao(clipe)) return false;
    ClipMixer& mistura = *m_Mistura;
    const float tempo = mistura.tracks[3].time;
    const float velocidade = mistura.tracks[3].speed;
    const float peso = m_PesoDaAcao;
    const float soltar = m_SoltarAcaoPorSegundo;
    // A culled animator might not write the bones that are about to be read.
    m_Anim->setCulling(AnimatorCulling::Nothing);
    m_AnimarSempreAte = std::max(m_AnimarSempreAte, Time::now() + k_JanelaDeAnimar);
    AcaoEm(segundos, 1);
    m_Anim->evaluate(0);
    const Transform& raiz = *transform();
    quadrilNaRaiz = raiz.rotation().inverse() * (quadril->position() - raiz.position());
    AcaoEm(tempo, peso);
    // `AcaoEm` has just zeroed speed and release, so both must be restored after it.
    mistura.tracks[3].speed = velocidade;
    m_SoltarAcaoPorSegundo = soltar;
    m_Anim->evaluate(0);
    return true;
}

// --- Frame -------------------------------------------------------------------------------------------------------

void PolicialDaBlitz::ConferirDistancia() {
    const float agora = Time::now();
    // The distance is looked at twice a second, so hiding or showing can lag by half a second.
    // Without a camera he counts as near.
    if (agora < m_ProximaDistancia) return;
    m_ProximaDistancia = agora + 0.5f;
    const Ref<Camera> tela = ZavivuvAzuv::CameraDaViatura::DaTela();
    const bool escondido =
        tela && (tela->transform()->position() - transform()->position()).lengthSquared() > k_Sumir * k_Sumir;
    if (escondido == m_Escondido) return;
    m_Escondido = escondido;
    for (const Ref<Renderer>& r : m_Renderers) {
        if (r) r->setEnabled(!escondido);
    }
    if (!escondido) m_AnimarSempreAte = agora + k_JanelaDeAnimar;
}

// Order matters: `Mover` may finish a walk and change the mode, and the clip weights below should
// already follow the new one.
void PolicialDaBlitz::onUpdate() {
    const float dt = Time::delta();
    ConferirDistancia();
    if (m_Anim) {
        const AnimatorCulling querido =
            m_Montado || Time::now() < m_AnimarSempreAte ? AnimatorCulling::Nothing : AnimatorCulling::Everything;
        if (m_Anim->culling() != querido) m_Anim->setCulling(querido);
    }
    if (!m_Montado) Mover(dt);
    if (ClipMixer* const mistura = m_Mistura.get()) {
        const size_t alvo = size_t(m_Modo);
        // At 5 a second, one clip gives way to another in 0.2 s.
        for (size_t i = 0; i < 3; ++i) m_Peso[i] = math::moveTowards(m_Peso[i], i == alvo ? 1.0f : 0.0f, 5 * dt);
        if (m_Peso[0] + m_Peso[1] + m_Peso[2] < 0.001f) m_Peso[alvo] = 1;
        if (m_SoltarAcaoPorSegundo > 0) {
            m_PesoDaAcao = math::moveTowards(m_PesoDaAcao, 0, m_SoltarAcaoPorSegundo * dt);
            if (m_PesoDaAcao <= 0) m_SoltarAcaoPorSegundo = 0;
        }
        (void)mistura;
        Pesar();
    }
    PesarGestos(dt);
}

void PolicialDaBlitz::Mover(float dt) {
    Transform& corpo = *transform();
    Vec3 pos = corpo.position();
    // A push runs down by 9 m/s each second: the strongest, 4 m/s, lasts about 0.44 s and carries
    // him some 0.9 m. It acts on top of a walk.
    if (m_Empurrao.lengthSquared() > 0.0004f) {
        pos = pos + m_Empurrao * dt;
        m_Empurrao = moveTowards(m_Empurrao, Vec3::zero(), 9 * dt);
        pos.y = Chao(pos, pos.y);
        corpo.setPosition(pos);
    }
    if (m_Modo != Modo::Parado) {
        const Vec3 falta = (m_Destino - pos).flat();
        const float d = falta.length();
        if (d < 0.12f || Time::now() > m_DesistirEm) {
            m_Modo = Modo::Parado;
            // Mode and callback are cleared before the call, because the callback may order the
            // next walk, which clearing afterwards would wipe out.
            const Callback<> aoChegar = std::exchange(m_AoChegar, {});
            aoChegar();
        } else {
            float v = m_VelAndar;
            // Without a run clip he runs at 1.8 times his walking speed, or at plain walking speed
            // if that clip is missing too.
            if (m_Modo == Modo::Correndo) v = m_TemCorrer ? m_VelCorrer : m_TemAndar ? m_VelAndar * 1.8f : m_VelAndar;
            const float w = m_Peso[m_Modo == Modo::Andando ? 1 : 2];
            // He speeds up as the clip fades in, so he does not glide on standing legs: at half
            // weight he moves at 0.675 of full speed.
            const float fator = w < 0 ? 0.35f : 0.35f + 0.65f * std::min(w, 1.0f);
            // Never longer than the way left, so he cannot overshoot and turn back.
            const float passo = std::min(d, v * fator * dt);
            const Vec3 direcao = DesvioNoCaminho::Direcao(pos, falta / d, d, k_RaioDoDesvio, transform(),
                                                          IgnorarNoCaminho ? IgnorarNoCaminho->transform() : nullptr,
                                                          !DesviarDeVeiculos, m_LadoDoDesvio);
            pos = pos + direcao * passo;
            // The ray for the ground is cast about twelve times a second and the height kept in
            // between. A ground function from outside is asked on each step.
            if (ChaoExterno || Time::now() >= m_ProximoChao) {
                pos.y = Chao(pos, pos.y);
                m_ProximoChao = Time::now() + 0.08f;
            }
            corpo.setPosition(pos);
            Girar(Quat::look(direcao.flat()), 540, dt);
            return;
        }
    }
    if (VirarParaOAlvo && Olhar) {
        const Vec3 ate = (Olhar->transform()->position() - corpo.position()).flat();
        // Closer than half a metre the direction is unreliable, so he keeps the heading he has.
        if (ate.lengthSquared() > 0.25f) Girar(Quat::look(ate), 160, dt);
        return;
    }
    Girar(Guinada(std::isnan(m_RumoNoDestino) ? m_RumoDoPosto : m_RumoNoDestino), 120, dt);
}

// True when another frame would change nothing in how he stands. Comparing floats exactly works
// because `moveTowards` ends on its target value itself.
bool PolicialDaBlitz::EmRepouso() const {
    // Waving follows the clock and looking its target; the rest hold still once their weights have arrived.
    if (m_Montado || m_Modo != Modo::Parado || Olhar || m_Olhar > 0 || QuerAceno > 0 || m_Aceno > 0) return false;
    if (m_Empurrao.lengthSquared() > 0.0004f) return false;
    if (m_Pare != QuerPare || m_Radio != QuerRadio || m_Apontar != QuerApontar) return false;
    if (m_Peso[0] != 1 || m_Peso[1] != 0 || m_Peso[2] != 0) return false;
    if (const ClipMixer* const mistura = m_Mistura.get(); mistura && mistura->tracks[3].clip && m_PesoDaAcao > 0 &&
                                                          (mistura->tracks[3].speed != 0 || m_SoltarAcaoPorSegundo > 0))
        return false;
    const float rumo = std::isnan(m_RumoNoDestino) ? m_RumoDoPosto : m_RumoNoDestino;
    // `q` and `-q` are the same rotation, hence the absolute value. The limit is about 0.16
    // degrees, the same at which `Girar` snaps to its target.
    return std::abs(dot(transform()->rotation(), Guinada(rumo))) > 0.999999f;
}

// Evaluating first rewrites the bones from the clips, so the gestures are laid on a clean pose and
// not on top of themselves.
void PolicialDaBlitz::PosarAgora() {
    if (!m_Anim || !m_Mistura) return;
    m_Anim->evaluate(0);
    if (!m_Montado && TemGesto()) Gestos();
}

void PolicialDaBlitz::Girar(const Quat& alvo, float grausPorSegundo, float dt) {
    Transform& corpo = *transform();
    const Quat atual = corpo.rotation();
    if (std::abs(dot(atual, alvo)) > 0.999999f) {
        corpo.setRotation(alvo);
        return;
    }
    corpo.setRotation(rotateTowards(atual, alvo, grausPorSegundo * dt));
}

// Height of the ground under `p`: the outside function if it gives a finite number, else a ray
// from 1.2 m above to 1.4 m below, else `reserva`, which callers set to his current height.
float PolicialDaBlitz::Chao(Vec3 p, float reserva) {
    if (ChaoExterno) {
        const float externo = ChaoExterno(p);
        if (std::isfinite(externo)) return externo;
    }
    const int n = Physics::raycastAll(p + Vec3::up() * 1.2f, Vec3::down(), m_Toques, 2.6f, Physics::kDefaultMask,
                                      Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        // Hits with a rigid body are skipped, or he would step up onto cars, cones or his own
        // capsule.
        if (toque.collider && !toque.collider->body()) return toque.point.y;
    }
    return reserva;
}

// Reacts only to moving bodies that hit at 2.5 m/s or more. The push is half the impact speed,
// held between 1.5 and 4: a hit at 6 m/s gives 3.
void PolicialDaBlitz::onContactBegin(const Contact& contato) {
    const Ref<RigidBody> outro = contato.otherBody;
    if (!outro || outro->isKinematic()) return;
    const float velocidade = contato.relativeVelocity.length();
    if (velocidade < 2.5f) return;
    const Vec3 fora = (transform()->position() - outro->position()).flat();
    // With the centres almost above each other there is no direction to push in, but the hit is
    // still reported below.
    if (fora.length() > 0.1f && !m_Montado) {
        m_Empurrao = fora.normalized() * std::clamp(velocidade * 0.5f, 1.5f, 4.0f);
    }
    AoSerAtingido(Ref<PolicialDaBlitz>(this), outro, velocidade);
}

} // namespace KelsaBlitz
