/*
 * Seats an officer on a bike by blending him onto the bike's own rider doll, and takes him off
 * again. Criar checks and gathers the parts, Montar and Desmontar start a transition, onUpdate
 * advances the clip and onLateUpdate poses him. With the player's clips the progress is m_T, a
 * fraction of the clip; without them it is m_U, from 0 standing to 1 seated. When a car is set,
 * the same entry points hand over to the car's methods. Soltar gives back the officer and the
 * bike, and runs on every way out.
 */
#include "game/police/guincho/piloto/PilotoDoGuincho.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/core/Text.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/MedidasDosClipes.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/piloto/Membros.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::MedidasDosClipes;
using KelsaBlitz::PolicialDaBlitz;

// Offset of the hip from the root at the end of the mount: x to the right, y up, z ahead. It is
// multiplied by the officer's scale and used when measuring his own clip fails.
const Vec3 PilotoDoGuincho::k_QuadrilDaMontadaNoKelsa{0.4964f, 0.9173f, -0.1975f};
// Here x is to the right and y is ahead; the height is taken from the end of the mount.
const Vec2 PilotoDoGuincho::k_QuadrilDaDescidaNoKelsa{-0.228f, -0.144f};

namespace {

std::string Vetor3(Vec3 v) {
    return "(" + text::fixed(v.x, 3) + ", " + text::fixed(v.y, 3) + ", " + text::fixed(v.z, 3) + ")";
}

const char* NomeDoEstado(PilotoDoGuincho::Estado estado) {
    switch (estado) {
    case PilotoDoGuincho::Estado::Livre: return "Livre";
    case PilotoDoGuincho::Estado::Montando: return "Montando";
    case PilotoDoGuincho::Estado::Montado: return "Montado";
    case PilotoDoGuincho::Estado::Desmontando: return "Desmontando";
    }
    return "?";
}

bool Humanoide(const Ref<Animator>& anim) {
    return anim && anim->isHumanoid();
}

/// The rider doll: on the seat frame, else the first humanoid of the bike that is neither a character nor an officer.
Ref<Animator> AcharBoneco(const LqmBikeDriveSource& moto) {
    if (const Ref<Transform> banco = const_cast<LqmBikeDriveSource&>(moto).DriverLocation()) {
        if (const Ref<Animator> ali = banco->get<Animator>(); Humanoide(ali)) return ali;
    }
    for (const Ref<Animator>& anim : moto.getAllInChildren<Animator>(Inactive::Include)) {
        if (!Humanoide(anim)) continue;
        // A person parented under the bike is humanoid too, so without these two tests he could be
        // taken for the doll.
        if (anim->getInParent<onfoot::CharacterMotor>(Inactive::Include)) continue;
        if (anim->getInParent<PolicialDaBlitz>(Inactive::Include)) continue;
        return anim;
    }
    return nullptr;
}

} // namespace

// --- Creation ------------------------------------------------------------------------------------------------------

Ref<PilotoDoGuincho> PilotoDoGuincho::Criar(Policial policial, Ref<LqmBikeDriveSource> moto, Ref<SceneObject> jogador,
                                            std::string& motivo) {
    // Cleared first, so it stays empty on success and holds a reason whenever null is returned.
    motivo.clear();
    if (!policial || !moto) {
        motivo = "sem policial ou sem moto";
        return nullptr;
    }
    if (!Humanoide(policial->Animador())) {
        motivo = "o policial nao tem Animator humanoide";
        return nullptr;
    }
    const Ref<Animator> boneco = AcharBoneco(*moto);
    if (!boneco) {
        motivo = "a moto nao tem o boneco da Lqm (Animator humanoide)";
        return nullptr;
    }
    // The doll's live bones and muscles are the pose the officer copies, so it has to be running.
    if (!boneco->object()->activeInHierarchy() || !boneco->enabled()) {
        motivo = "o boneco da Lqm esta desligado";
        return nullptr;
    }
    const Ref<PilotoDoGuincho> piloto = SceneObject::create("Piloto do guincho")->add<PilotoDoGuincho>();
    if (!piloto->Preparar(policial, moto, boneco, motivo)) {
        destroyNow(piloto->object().get());
        return nullptr;
    }
    // Missing clips are no failure: the pilot then uses the procedural transition.
    piloto->PrepararClipes(jogador);
    return piloto;
}

bool PilotoDoGuincho::Preparar(Policial policial, Ref<LqmBikeDriveSource> moto, Ref<Animator> boneco,
                               std::string& motivo) {
    m_Policial = policial;
    m_Raiz = policial->transform();
    m_Anim = policial->Animador();
    m_Moto = moto;
    m_Boneco = boneco;
    // Without a seat frame the doll's own transform stands in for it.
    m_Assento = moto->DriverLocation() ? moto->DriverLocation() : boneco->transform();
    // Lean, steering and the leg rig are optional; the code that uses them tests for null.
    if (const Ref<Brivo_Pro::BrivoBikeController> controle =
            moto->getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include)) {
        m_Inclinacao = controle->bikeReferences.LeanTransform;
        m_Guidao = controle->bikeReferences.BikeSteering;
    }
    m_Rig = moto->getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
    m_QuadrilB = boneco->bone(HumanBone::Hips);
    m_Quadril = m_Anim->bone(HumanBone::Hips);
    if (!m_QuadrilB || !m_Quadril) {
        motivo = "sem o osso do quadril";
        return false;
    }
    // Same order as Membros::Cadeias: 0 left hand, 1 right hand, 2 left foot, 3 right foot. The
    // pose code pairs m_FimB and m_Cadeia by index, so the two orders have to change together.
    m_FimB = {boneco->bone(HumanBone::LeftHand), boneco->bone(HumanBone::RightHand), boneco->bone(HumanBone::LeftFoot),
              boneco->bone(HumanBone::RightFoot)};
    if (!Membros::Cadeias(*m_Anim, m_Cadeia) || std::ranges::any_of(m_FimB, [](auto& b) { return !b; })) {
        motivo = "falta osso de mao/pe";
        return false;
    }
    m_Fonte = boneco->poser();
    m_Alvo = m_Anim->poser();
    m_Estado = Estado::Livre;
    // Sleeps until Montar enables it; Quadro disables it again once he is off and the bike's lean
    // is given back.
    setEnabled(false);
    return true;
}

void PilotoDoGuincho::PrepararClipes(Ref<SceneObject> jogador) {
    m_ClipeMontar = Membros::AcharClipe(jogador, k_ClipeDeMontar);
    m_ClipeDescer = Membros::AcharClipe(jogador, k_ClipeDeDescer);
    if (!m_ClipeMontar || !m_ClipeDescer) {
        Log::warning("[Apreensao] sem os clipes do jogador (AS_Mount_Left/AS_Dismount_Left): o policial monta pela "
                     "transicao procedural.");
        // The clips are used as a pair: if one is missing, the other is dropped.
        m_ClipeMontar = {};
        m_ClipeDescer = {};
        return;
    }
    const float escala = m_Anim->humanScale();
    // A human scale outside 0.3 to 3 is not believed and counts as 1. The result also carries the
    // root's world scale, because the offsets and curves are applied in world metres.
    float s = escala > 0.3f && escala < 3 ? escala / k_EscalaDoKelsa : 1;
    s *= std::abs(m_Raiz->worldScale().y);
    m_EscalaDasCurvas = s;

    std::string origem = "medido";
    Vec3 montada;
    const bool mediu = m_Policial->MedirAcao(m_ClipeMontar, k_EventoDeSentado * m_ClipeMontar->length(), montada);
    // The measured hip is accepted only where a seated hip can be: 0.6 to 1.3 m up, 0.2 to 0.8 m
    // to the right and at most 0.6 m ahead or behind. Anything else falls back to the scaled
    // constant.
    if (mediu && montada.y >= 0.6f && montada.y <= 1.3f && montada.x >= 0.2f && montada.x <= 0.8f &&
        std::abs(montada.z) <= 0.6f) {
        m_QuadrilFimDaMontada = montada;
    } else {
        m_QuadrilFimDaMontada = k_QuadrilDaMontadaNoKelsa * s;
        origem = "Kelsa escalado";
    }
    Vec3 descida;
    const bool mediuDescida = m_Policial->MedirAcao(m_ClipeDescer, 0, descida);
    // The descent starts from the seat the mount ended on, so a height more than 25 cm away from
    // that one counts as a bad measurement.
    if (!mediuDescida || std::abs(descida.y - m_QuadrilFimDaMontada.y) > 0.25f || std::abs(descida.x) > 0.6f ||
        std::abs(descida.z) > 0.6f) {
        descida = {k_QuadrilDaDescidaNoKelsa.x * s, m_QuadrilFimDaMontada.y, k_QuadrilDaDescidaNoKelsa.y * s};
        origem += ", descida do Kelsa";
    }
    m_QuadrilComecoDaDescida = descida;
    m_Policial->SoltarAcao(0);
    Log::info("[Apreensao] policial com os clipes do jogador: quadril no fim da montada {}, no comeco da descida {} "
              "({}).",
              Vetor3(m_QuadrilFimDaMontada), Vetor3(m_QuadrilComecoDaDescida), origem);
}

// Only the left side has clips; a mount from the right is always procedural.
bool PilotoDoGuincho::ClipesPara(int lado) const {
    return lado < 0 && m_ClipeMontar && m_ClipeDescer;
}

// --- Queries -------------------------------------------------------------------------------------------------------

bool PilotoDoGuincho::NoCarro() const {
    return static_cast<bool>(m_Carro);
}

// Tested every frame while he is mounted, to notice an officer or vehicle that has gone. After
// Soltar the two posers are empty, so a bike pilot stays inactive and cannot mount again.
bool PilotoDoGuincho::Ativo() const {
    if (NoCarro()) return m_Policial && m_Assento && m_ClipeEntrar && m_ClipeSair && m_RaizMovida;
    return m_Policial && m_Boneco && m_Moto && m_Assento && m_Fonte && m_Alvo;
}

// Uses the seat's heading flattened to the ground, so a leaning bike does not tilt the frame. If
// the seat points almost straight up or down, the officer's own heading is used.
void PilotoDoGuincho::Base(Vec3& frente, Vec3& direita) const {
    frente = m_Assento ? m_Assento->forward().flat() : Vec3();
    if (frente.lengthSquared() <= 1e-4f) {
        frente = m_Raiz ? m_Raiz->forward().flat().normalized() : Vec3();
    } else {
        frente = frente.normalized();
    }
    direita = cross(Vec3::up(), frente);
}

Vec3 PilotoDoGuincho::Banco() const {
    if (NoCarro()) return m_Assento ? m_Assento->position() : m_Carro->transform()->position();
    if (m_QuadrilB) return m_QuadrilB->position();
    if (m_Moto) return m_Moto->transform()->position();
    return {};
}

// The doll's left foot in the seat's frame; zero for a car or when either is missing.
Vec3 PilotoDoGuincho::PeDoBoneco() const {
    if (NoCarro() || !m_Assento || !m_FimB[2]) return {};
    return m_Assento->inverseTransformPoint(m_FimB[2]->position());
}

// Beside a car he faces its right, towards the door from the left side; beside a bike he faces the
// way it points.
Vec3 PilotoDoGuincho::FrenteDeMontar() const {
    if (NoCarro()) {
        Vec3 frente, direita;
        BaseDoCarro(frente, direita);
        return direita;
    }
    if (m_Assento) {
        Vec3 frente, direita;
        Base(frente, direita);
        return frente;
    }
    if (m_Raiz) return m_Raiz->forward();
    return Vec3::forward();
}

// Gives a place for the left side only. Its height is that of the seat or the hip, not of the
// ground, so the caller has to lower it.
bool PilotoDoGuincho::LugarDeMontar(int lado, Vec3& lugar) const {
    lugar = {};
    if (!Ativo() || lado >= 0) return false;
    if (NoCarro()) {
        Vec3 frente, direita;
        BaseDoCarro(frente, direita);
        // At body scale 1 he stands about 0.89 m behind the seat and 1.24 m to its left.
        lugar = m_Assento->position() + frente * (-0.8881f * m_EscalaDoCorpo) - direita * (1.2368f * m_EscalaDoCorpo);
        return true;
    }
    if (!ClipesPara(lado)) return false;
    Vec3 frente, direita;
    Base(frente, direita);
    // Works back from the end of the clip: the root goes where the final hip offset lands on the
    // doll's hip. With the constant at scale 1 that is 0.50 m to the left of the hip and 0.20 m
    // ahead.
    lugar = m_QuadrilB->position() - direita * m_QuadrilFimDaMontada.x - frente * m_QuadrilFimDaMontada.z;
    return true;
}

// --- Commands ------------------------------------------------------------------------------------------------------

void PilotoDoGuincho::Pernas(int fase) {
    if (!m_Rig) return;
    m_Rig->faseForcadaDasPernas = fase;
    // Remembers that the rig was touched, so Soltar resets it only if this pilot changed it.
    if (fase >= 0) m_MexeuNasPernas = true;
}

void PilotoDoGuincho::Montar(int lado) {
    if (!Ativo() || m_Estado != Estado::Livre) return;
    if (NoCarro()) {
        MontarNoCarro(lado);
        return;
    }
    // Zero counts as the right side.
    m_Lado = lado < 0 ? -1 : 1;
    // The standing pose is the start of both kinds of mount, so it is stored before anything moves
    // the root.
    m_PePos = m_Raiz->position();
    m_PeRot = m_Raiz->rotation();
    m_U = m_T = m_Passagem = 0;
    m_Estado = Estado::Montando;
    m_Policial->SetMontado(true);
    m_ComClipe = false;
    if (ClipesPara(m_Lado)) {
        m_ComClipe = m_Policial->Acao(m_ClipeMontar);
        // Starts at the first frame with weight 0; onUpdate raises the weight over the first 12%
        // of the clip.
        if (m_ComClipe) m_Policial->AcaoEm(0, 0);
    }
    m_Endireitar = true;
    Pernas(1);
    setEnabled(true);
    if (m_ComClipe) Log::info("[Apreensao] policial montando com o clipe do jogador (AS_Mount_Left).");
}

// Also accepted halfway through a mount. `lugar` and `rumo` are where the procedural descent ends;
// the clip ends where its own root curves lead and takes only a fallback height from `lugar`.
void PilotoDoGuincho::Desmontar(Vec3 lugar, float rumo) {
    if (!Ativo() || (m_Estado != Estado::Montando && m_Estado != Estado::Montado)) return;
    if (NoCarro()) {
        DesmontarDoCarro(lugar, rumo);
        return;
    }
    m_PePos = lugar;
    m_PeRot = Quat::angleAxis(rumo, Vec3::up());
    // A mount cut short cannot join the descent clip, which starts seated. The procedural blend
    // runs back instead, from the fraction reached: a clip at 0.4 gives m_U = 0.4.
    if (m_Estado == Estado::Montando && m_ComClipe) {
        m_ComClipe = false;
        m_U = math::clamp01(m_T);
        m_Policial->SoltarAcao(0.2f);
    } else {
        m_ComClipe = ClipesPara(m_Lado) && m_Policial->Acao(m_ClipeDescer);
    }
    m_Estado = Estado::Desmontando;
    Pernas(1);
    if (!m_ComClipe) return;

    Vec3 frente, direita;
    Base(frente, direita);
    const Vec3 c = m_QuadrilComecoDaDescida;
    // Puts the root where the clip's first hip offset falls exactly on the doll's hip, height
    // included, so the change of clip does not move him.
    m_Raiz0 = m_QuadrilB->position() - direita * c.x - frente * c.z - Vec3::up() * c.y;
    const float s = m_EscalaDasCurvas;
    // The root curves at 1 give the end of the whole clip, scaled to his body and laid along the
    // bike's axes.
    m_Chegada = m_Raiz0 + direita * (MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaX, 1) * s) +
                frente * (MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaZ, 1) * s);
    // With no ground query, or one that finds nothing finite, the height of the requested place is
    // used.
    const float chao = ChaoDoPe ? ChaoDoPe(m_Chegada) : math::kNaN;
    m_Chegada.y = std::isfinite(chao) ? chao : lugar.y;
    m_T = 0;
    // Full weight at once, since the first frames still show the doll's pose and hide the change.
    m_Policial->AcaoEm(0, 1);
    Log::info("[Apreensao] policial descendo com o clipe do jogador (AS_Dismount_Left): termina a {} cm do lugar da "
              "cena, sem correcao.",
              text::fixed((m_Chegada - lugar).flat().length() * 100, 0));
}

// The object is destroyed, so the caller has to drop its reference, as IrAoCarro does.
void PilotoDoGuincho::Encerrar() {
    Soltar();
    m_Endireitado = 0;
    setEnabled(false);
    destroy(object().get());
}

void PilotoDoGuincho::onDestroy() {
    // Covers an object destroyed without Encerrar.
    Soltar();
}

void PilotoDoGuincho::Soltar() {
    if (m_Policial && m_Policial->Montado()) m_Policial->SetMontado(false);
    // Must come before m_ComClipe is cleared, since that flag tells whether there is an action to
    // let go of.
    if (m_ComClipe && m_Policial) m_Policial->SoltarAcao(0);
    if (NoCarro()) SoltarDoCarro();
    m_ComClipe = false;
    if (m_MexeuNasPernas && m_Rig) m_Rig->faseForcadaDasPernas = Brivo_Pro::BikerAnimationController::kSemFaseForcada;
    m_MexeuNasPernas = false;
    m_Estado = Estado::Livre;
    m_Endireitar = false;
    // Emptying the posers makes Ativo false on a bike, so a released pilot is finished and a new
    // one has to be created.
    m_Fonte = {};
    m_Alvo = {};
}

// --- Frame ---------------------------------------------------------------------------------------------------------

void PilotoDoGuincho::onUpdate() {
    // Only the clip's time moves here; the procedural blend advances in Quadro.
    if (!m_ComClipe || !m_Policial) return;
    const float dt = Time::delta();
    if (NoCarro()) {
        TempoNoCarro();
        return;
    }
    if (m_Estado == Estado::Montando && m_ClipeMontar) {
        const float duracao = std::max(m_ClipeMontar->length(), 0.1f);
        m_T = std::min(1.0f, m_T + dt * k_RitmoDosEstados / duracao);
        // The hand-over to the doll begins at the seated moment and runs on its own clock, in
        // seconds rather than as a fraction of the clip.
        if (m_T >= k_EventoDeSentado) m_Passagem = std::min(1.0f, m_Passagem + dt / k_PassagemParaOBoneco);
        m_Policial->AcaoEm(m_T * m_ClipeMontar->length(), Membros::Liso(m_T / 0.12f));
    } else if (m_Estado == Estado::Desmontando && m_ClipeDescer) {
        const float duracao = std::max(m_ClipeDescer->length(), 0.1f);
        // Stops exactly at k_FimDaDescida, the value Quadro tests for, so the descent does finish.
        m_T = std::min(k_FimDaDescida, m_T + dt * k_RitmoDosEstados / duracao);
        m_Policial->AcaoEm(m_T * m_ClipeDescer->length(), 1);
    }
}

void PilotoDoGuincho::onLateUpdate() {
    const float dt = Time::delta();
    // Kept from before the pose, so VigiarPulos still checks the frame in which the state becomes
    // Livre.
    const Estado antes = m_Estado;
    if (m_Estado != Estado::Livre && !Ativo()) {
        Log::warning("[Apreensao] o policial ou a moto sumiram com ele montado: solto.");
        Soltar();
    }
    if (NoCarro()) {
        QuadroNoCarro(dt);
    } else {
        Quadro(dt);
    }
    VigiarPulos(antes, dt);
}

void PilotoDoGuincho::Quadro(float dt) {
    // Goes before the poses, so they read the seat and the doll after the bike has been
    // straightened.
    Endireitar(dt);
    if (m_ComClipe) {
        if (m_Estado == Estado::Montando) {
            PosarMontandoComClipe(m_T);
            // The mount ends when the hand-over to the doll is complete, whatever the clip's time
            // is.
            if (m_Passagem >= 1) {
                m_Estado = Estado::Montado;
                // The clip path does not use m_U, but a procedural descent has to start from 1 if
                // the descent clip cannot be played.
                m_U = 1;
            }
        } else if (m_Estado == Estado::Montado) {
            PosarMontado();
        } else if (m_Estado == Estado::Desmontando) {
            PosarDescendoComClipe(m_T);
            if (m_T >= k_FimDaDescida) {
                m_Estado = Estado::Livre;
                m_Endireitar = false;
                m_ComClipe = false;
                m_Policial->SetMontado(false);
                m_Policial->SoltarAcao(0.3f);
                Pernas(-1);
            }
        }
    } else if (m_Estado != Estado::Livre) {
        if (m_Estado == Estado::Montando) m_U = std::min(1.0f, m_U + dt / k_Transicao);
        if (m_Estado == Estado::Desmontando) m_U = std::max(0.0f, m_U - dt / k_Transicao);
        // Also runs while he is seated, with m_U at 1, so he keeps following the doll.
        Posar(m_U);
        if (m_Estado == Estado::Montando && m_U >= 1) {
            m_Estado = Estado::Montado;
        } else if (m_Estado == Estado::Desmontando && m_U <= 0) {
            m_Estado = Estado::Livre;
            m_Endireitar = false;
            m_Policial->SetMontado(false);
            Pernas(-1);
        }
    }
    // After the dismount it stays enabled until the straightening has eased back to zero; stopping
    // sooner would let the lean and the steering snap back.
    if (m_Estado == Estado::Livre && m_Endireitado <= 0) setEnabled(false);
}

void PilotoDoGuincho::Endireitar(float dt) {
    // Eases in and out over k_Endireitar seconds and turns the rotation found this frame towards
    // upright: at the halfway point half of the lean is removed.
    m_Endireitado = math::moveTowards(m_Endireitado, m_Endireitar ? 1.0f : 0.0f, dt / k_Endireitar);
    const float w = Membros::Liso(m_Endireitado);
    if (w <= 1e-4f) return;
    for (const Ref<Transform>& parte : {m_Inclinacao, m_Guidao}) {
        if (parte) parte->setLocalRotation(slerp(parte->localRotation(), Quat::identity(), w));
    }
}

void PilotoDoGuincho::VigiarPulos(Estado antes, float dt) {
    if (!m_Quadril && !m_Raiz) {
        // The officer is gone: there is nothing to watch.
        m_TemUltima = false;
        return;
    }
    const Vec3 ponto = m_Quadril ? m_Quadril->position() : m_Raiz->position();
    // Measured in the seat's frame, so the movement of the bike itself does not count as a jump.
    const Vec3 amostra = m_Assento ? m_Assento->rotation().inverse() * (ponto - m_Assento->position()) : ponto;
    // Needs a sample from the frame before, and goes quiet after ten warnings.
    if (antes != Estado::Livre && m_TemUltima && m_Pulos < 10) {
        const float pulo = distance(amostra, m_UltimaRaiz);
        // The clips swing the hip out of a seat at up to some 4 m/s, so a slow frame carries it further than a
        // jump in a fast one.
        if (pulo > std::max(k_PuloNumQuadro, k_QuadrilMaisRapido * dt)) {
            ++m_Pulos;
            const float t = NoCarro() && m_Policial ? m_Policial->TempoDaAcao() : m_T;
            Log::warning("[Apreensao] policial PULOU {} cm num quadro ({}, t {}, passagem {}, dt {}).",
                         text::fixed(pulo * 100, 0), NomeDoEstado(antes), text::fixed(t, 2), text::fixed(m_Passagem, 2),
                         text::fixed(dt, 3));
        }
    }
    m_TemUltima = m_Estado != Estado::Livre;
    m_UltimaRaiz = amostra;
}

// --- Poses ---------------------------------------------------------------------------------------------------------

void PilotoDoGuincho::PosarMontandoComClipe(float t) {
    Vec3 frente, direita;
    Base(frente, direita);
    const Vec3 h = m_QuadrilFimDaMontada;
    const Vec3 destino = m_QuadrilB->position() - direita * h.x - frente * h.z;
    const Vec3 raiz = m_PePos + (destino - m_PePos).flat() * Membros::Janela(t, 0.25f, 0.7f) +
                      Vec3::up() * ((destino.y - h.y - m_PePos.y) * Membros::Janela(t, 0.45f, 0.68f));
    m_Raiz->setPose(raiz, slerp(m_PeRot, Quat::look(frente, Vec3::up()), Membros::Liso(t / 0.15f)));
    const float p = Membros::Liso(math::clamp01(m_Passagem));
    PosarNoBoneco(p);
    const Membros::Cadeia& perna = m_Cadeia[2];
    // Follows the left foot until 30% of the clip and then keeps its last place, where the leg is
    // held while the root moves on.
    if (t < 0.3f) m_PeNoChao = perna.fim->position();
    // The left hand reaches for the bar first, from 10% to 35%, and the right from 30% to 60%. The
    // feet go to the pegs only with the hand-over, which also brings the hands to full weight.
    MaosEPes(std::max(p, Membros::Janela(t, 0.1f, 0.35f)), std::max(p, Membros::Janela(t, 0.3f, 0.6f)), p, frente,
             direita);
    // The planted foot takes hold between 30% and 40% and lets go as the hand-over grows.
    const float w = (1 - p) * Membros::Janela(t, 0.3f, 0.4f);
    if (w > 0.001f) {
        // Bending the leg turns the foot with it, so its world rotation is put back afterwards.
        const Quat pe = perna.fim->rotation();
        Membros::DoisOssos(perna, m_PeNoChao, frente, w);
        perna.fim->setRotation(pe);
    }
}

// Sets only the heading here; PosarNoBoneco shifts the root until the hip sits on the doll's.
void PilotoDoGuincho::PosarMontado() {
    Vec3 frente, direita;
    Base(frente, direita);
    m_Raiz->setRotation(Quat::look(frente, Vec3::up()));
    PosarNoBoneco(1);
    MaosEPes(1, 1, 1, frente, direita);
}

void PilotoDoGuincho::PosarDescendoComClipe(float t) {
    Vec3 frente, direita;
    Base(frente, direita);
    const float s = m_EscalaDasCurvas;
    const float cx = MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaX, t) * s;
    const float cz = MedidasDosClipes::Curva(LqmBikeDriveSource::k_RaizDaDescidaZ, t) * s;
    Vec3 raiz = m_Raiz0 + direita * cx + frente * cz;
    // The height does not come from the curves: it drops from the seat to the ground between 20%
    // and 50% of the clip, half of it by t 0.35.
    raiz.y = m_Raiz0.y + (m_Chegada.y - m_Raiz0.y) * Membros::Janela(t, 0.2f, 0.5f);
    m_Raiz->setPose(raiz, Quat::look(frente, Vec3::up()));
    // The doll's pose fades out over the first 30%. The right hand leaves the bar between 22% and
    // 30%, and the left holds on until 34% and is free at 42%.
    const float b = Membros::Liso(t / 0.3f);
    PosarNoBoneco(1 - b);
    MaosEPes(std::max(1 - b, 1 - Membros::Janela(t, 0.34f, 0.42f)),
             std::max(1 - b, 1 - Membros::Janela(t, 0.22f, 0.3f)), 1 - b, frente, direita);
}

// Blends the officer's muscles towards the doll's by `w` and then moves the whole root so that his
// hip lies on the line between its old place and the doll's hip. At 1 the hips coincide, whatever
// the difference in body size.
void PilotoDoGuincho::PosarNoBoneco(float w) {
    if (w <= 1e-4f || !m_Fonte || !m_Alvo) return;
    // Read before the pose is written, because the new muscles and body rotation may move the hip.
    const Vec3 quadril0 = m_Quadril->position();
    m_Alvo.read(m_PoseBase);
    m_Fonte.read(m_PoseFonte);
    // The doll's body rotation is relative to its own animator, so it is carried through world
    // space into the officer's.
    const Quat alvo =
        m_Anim->transform()->rotation().inverse() * m_Boneco->transform()->rotation() * m_PoseFonte.bodyRotation;
    m_PoseMistura.bodyPosition = m_PoseBase.bodyPosition;
    m_PoseMistura.bodyRotation = slerp(m_PoseBase.bodyRotation, alvo, w);
    const float peso = math::clamp01(w);
    for (size_t i = 0; i < m_PoseMistura.muscles.size(); ++i) {
        m_PoseMistura.muscles[i] = math::lerp(m_PoseBase.muscles[i], m_PoseFonte.muscles[i], peso);
    }
    m_Alvo.write(m_PoseMistura);
    const Vec3 querido = lerp(quadril0, m_QuadrilB->position(), w);
    m_Raiz->setPosition(m_Raiz->position() + (querido - m_Quadril->position()));
}

// The two-bone bends turn the hands and feet along with the limbs, so their world rotations are
// saved before and put back after.
void PilotoDoGuincho::SalvarFins() {
    for (size_t i = 0; i < 4; ++i) m_GiroDoFim[i] = m_Cadeia[i].fim->rotation();
}

// `peSolto` is an index into the four limb ends, and that one returns only by the given weight; -1
// matches none, so all four return fully.
void PilotoDoGuincho::RestaurarFins(float pesoDoPeSolto, int peSolto) {
    for (size_t i = 0; i < 4; ++i) {
        const Ref<Transform>& fim = m_Cadeia[i].fim;
        if (int(i) == peSolto) {
            fim->setRotation(slerp(fim->rotation(), m_GiroDoFim[i], pesoDoPeSolto));
        } else {
            fim->setRotation(m_GiroDoFim[i]);
        }
    }
}

void PilotoDoGuincho::MaosEPes(float maoE, float maoD, float pes, Vec3 frente, Vec3 direita) {
    const Vec3 up = Vec3::up();
    SalvarFins();
    // The third argument matters only for a nearly straight limb: elbows then go outwards, down
    // and back, and knees go forward.
    Membros::DoisOssos(m_Cadeia[0], m_FimB[0]->position(), direita * -0.6f - up * 0.6f - frente * 0.3f, maoE);
    Membros::DoisOssos(m_Cadeia[1], m_FimB[1]->position(), direita * 0.6f - up * 0.6f - frente * 0.3f, maoD);
    Membros::DoisOssos(m_Cadeia[2], m_FimB[2]->position(), frente, pes);
    Membros::DoisOssos(m_Cadeia[3], m_FimB[3]->position(), frente, pes);
    RestaurarFins(1, -1);
}

// Where a foot of the standing pose would be had the root not moved from its stored place. With a
// ground query the foot keeps its height over the ground: 0.1 m over ground at 0.02 gives 0.12.
Vec3 PilotoDoGuincho::Plantado(int perna, const Vec3& pe) const {
    const Vec3 escala = m_Raiz->worldScale();
    Vec3 ponto = m_PePos + m_PeRot * (pe * escala);
    if (ChaoDoPe) {
        const float chao = ChaoDoPe(ponto);
        if (std::isfinite(chao)) ponto.y = chao + std::max(0.0f, pe.y * escala.y);
    }
    (void)perna;
    return ponto;
}

// The procedural pose for a progress `u`; the dismount plays it backwards. The root moves from
// 0.06 to 0.80 and the body pose blends from 0.10 to 0.80. The lift and the leg swing are half
// sine waves that peak near 0.46 and are zero at both ends.
void PilotoDoGuincho::Posar(float u) {
    if (!m_Fonte || !m_Alvo) return;
    const auto c01 = [](float x) { return math::clamp01(x); };
    const float move = Membros::Liso((u - 0.06f) / 0.74f);
    const float corpo = Membros::Liso((u - 0.1f) / 0.7f);
    const float pulo = std::sin(math::kPi * c01((u - 0.1f) / 0.72f));
    const float balanco = std::sin(math::kPi * c01((u - 0.18f) / 0.55f));
    const float c = c01((u - 0.18f) / 0.55f);
    const Vec3 up = Vec3::up();

    // The hip and feet are stored relative to the root before the root and muscles are written;
    // taken later, they would describe the blended pose.
    m_QuadrilEmPe = m_Raiz->inverseTransformPoint(m_Quadril->position());
    m_PeEmPe[0] = m_Raiz->inverseTransformPoint(m_Cadeia[2].fim->position());
    m_PeEmPe[1] = m_Raiz->inverseTransformPoint(m_Cadeia[3].fim->position());
    m_Alvo.read(m_PoseBase);
    m_Fonte.read(m_PoseFonte);

    m_Raiz->setPose(lerp(m_PePos, m_Assento->position(), move), slerp(m_PeRot, m_Assento->rotation(), move));

    m_PoseMistura.bodyPosition = lerp(m_PoseBase.bodyPosition, m_PoseFonte.bodyPosition, corpo);
    m_PoseMistura.bodyRotation = slerp(m_PoseBase.bodyRotation, m_PoseFonte.bodyRotation, corpo);
    for (size_t i = 0; i < m_PoseMistura.muscles.size(); ++i) {
        m_PoseMistura.muscles[i] = math::lerp(m_PoseBase.muscles[i], m_PoseFonte.muscles[i], corpo);
    }
    m_Alvo.write(m_PoseMistura);

    const Vec3 escala = m_Raiz->worldScale();
    const Vec3 quadrilEmPe = m_PePos + m_PeRot * (m_QuadrilEmPe * escala);
    // The hip goes straight to the doll's with an arc of up to 10 cm on top: at u 0.43 it is
    // halfway there and close to the top of the arc.
    const Vec3 alvoDoQuadril = quadrilEmPe + (m_QuadrilB->position() - quadrilEmPe) * move + up * (0.1f * pulo);
    m_Raiz->setPosition(m_Raiz->position() + (alvoDoQuadril - m_Quadril->position()));

    SalvarFins();
    Vec3 frente = m_Assento->forward().flat();
    frente = frente.lengthSquared() > 1e-4f ? frente.normalized() : m_Raiz->forward().flat().normalized();
    const Vec3 direita = cross(up, frente);

    const bool esquerda = m_Lado < 0;
    // The hand on the mounting side is on the bar by 0.30; the other starts at 0.20 and arrives at
    // 0.55.
    const float maoDoLado = Membros::Liso(u / 0.3f);
    const float outraMao = Membros::Liso((u - 0.2f) / 0.35f);
    Membros::DoisOssos(m_Cadeia[0], m_FimB[0]->position(), direita * -0.6f - up * 0.6f - frente * 0.3f,
                       esquerda ? maoDoLado : outraMao);
    Membros::DoisOssos(m_Cadeia[1], m_FimB[1]->position(), direita * 0.6f - up * 0.6f - frente * 0.3f,
                       esquerda ? outraMao : maoDoLado);

    // The leg on the mounting side bears him and the other swings over the bike. Adding 2 turns
    // these into indices of m_Cadeia and m_FimB.
    const int apoio = esquerda ? 0 : 1; // 0 left leg, 1 right leg
    const int solta = 1 - apoio;
    const Vec3 plantadoApoio = Plantado(apoio, m_PeEmPe[size_t(apoio)]);
    const Vec3 plantadoSolta = Plantado(solta, m_PeEmPe[size_t(solta)]);
    const Vec3 peApoio = m_FimB[size_t(2 + apoio)]->position();
    const Vec3 peSolta = m_FimB[size_t(2 + solta)]->position();
    // The supporting foot stays planted until u 0.4 and reaches its peg at 0.8.
    Membros::DoisOssos(m_Cadeia[size_t(2 + apoio)],
                       plantadoApoio + (peApoio - plantadoApoio) * Membros::Liso((u - 0.4f) / 0.4f), frente, 1);
    // The bend gives up its hold as the swing grows, leaving the leg to the aims below, and takes
    // it back for the peg.
    Membros::DoisOssos(m_Cadeia[size_t(2 + solta)],
                       plantadoSolta + (peSolta - plantadoSolta) * Membros::Liso((u - 0.45f) / 0.35f), frente,
                       1 - balanco);

    if (balanco > 0.001f) {
        const Membros::Cadeia& perna = m_Cadeia[size_t(2 + solta)];
        // Swings away from the mounting side, up and back: from the left the leg goes to the
        // right, and its sideways share grows from 0.05 to 0.40 along the swing.
        const Vec3 d1 = (direita * (float(-m_Lado) * (0.35f * c + 0.05f)) + up * 0.45f - frente * 0.62f).normalized();
        Membros::Mirar(perna.alto, perna.baixo, d1, balanco);
        const Vec3 d2 = (d1 - up * 0.35f).normalized();
        Membros::Mirar(perna.baixo, perna.fim, d2, 0.85f * balanco);
    }
    // The swinging foot follows its leg at the height of the swing; the other three ends get their
    // saved rotations back in full.
    RestaurarFins(1 - balanco, 2 + solta);
}

} // namespace KelsaGuincho
