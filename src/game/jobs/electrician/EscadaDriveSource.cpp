/*
 * Carries a character up and down a ladder by presenting the ladder to the drive ability as a
 * vehicle. The meshes are measured once into a world-space foot, top, axis and facing, which the
 * climb then reads. Subir hands this source to the ability; the Enter and Exit callbacks and
 * onUpdate then move m_Fase along while a cursor slides between the foot and the working height.
 * The phase decides which requests are accepted, and ExitedVehicle returns it to Livre after a
 * full climb and a broken one alike. s_Ativa is shared by all ladders and names the one being
 * climbed.
 */
#include "game/jobs/electrician/EscadaDriveSource.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/electrician/EscadaEventosDoAnimator.h"
#include "game/jobs/electrician/EscadaNosDegraus.h"

#include <array>

namespace KelsaEletricista {

using onfoot::ApproachPoint;
using onfoot::CharacterMotor;
using onfoot::DriveAbility;
using Fase = EscadaDriveSource::FaseDaEscada;

namespace {

constexpr float k_IntervaloDoDegrau = 0.45f;
constexpr float k_DegrauAntesDeAndar = 0.3f;
constexpr float k_ComprimentoPadrao = 3.3f;

std::string Vetor(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

/// Horizontal and of unit length; world forward when it has no horizontal part.
Vec3 Achatar(Vec3 v) {
    const Vec3 plano{v.x, 0, v.z};
    return plano.lengthSquared() > 1e-4f ? plano.normalized() : Vec3::forward();
}

// Serves only to compare meshes by size. The absolute value keeps a mirrored, negatively scaled
// mesh from counting as the smallest.
float Volume(const MeshRenderer& malha) {
    const Vec3 tamanho = malha.mesh()->bounds().size() * malha.transform()->worldScale();
    return math::abs(tamanho.x * tamanho.y * tamanho.z);
}

std::vector<Ref<MeshRenderer>> Malhas(const Transform& raiz) {
    std::vector<Ref<MeshRenderer>> malhas = raiz.getAllInChildren<MeshRenderer>(Inactive::Include);
    // Callers use mesh() without testing it, so renderers with none are dropped here.
    std::erase_if(malhas, [](const Ref<MeshRenderer>& malha) { return !malha->mesh(); });
    return malhas;
}

} // namespace

Ref<EscadaDriveSource> EscadaDriveSource::Ativa() {
    return *s_Ativa;
}

void EscadaDriveSource::NoBoot() {
    *s_Ativa = nullptr;
}

// Measuring

void EscadaDriveSource::MedirSeFaltar() {
    if (!m_Medida) Medir();
}

void EscadaDriveSource::Medir() {
    // Set before the work, so that a ladder without meshes is not searched again by every getter.
    // Preparar clears it to force a new measurement.
    m_Medida = true;
    m_MediuDeVerdade = false;
    const Ref<Transform> raiz = m_Visual ? m_Visual : transform();
    const std::vector<Ref<MeshRenderer>> malhas = Malhas(*raiz);
    // The bulkiest mesh gives only the ladder's direction and centre; all meshes together give its
    // length.
    Ref<MeshRenderer> referencia;
    float maior = -1;
    for (const Ref<MeshRenderer>& malha : malhas)
        if (const float volume = Volume(*malha); volume > maior) {
            maior = volume;
            referencia = malha;
        }

    // With no mesh, a vertical ladder of default length stands at the root. m_MediuDeVerdade stays
    // false, which makes EnterVehicle warn.
    if (!referencia) {
        m_PeMundo = raiz->position();
        m_Comprimento = k_ComprimentoPadrao;
        m_EixoMundo = Vec3::up();
        m_TopoMundo = m_PeMundo + Vec3::up() * k_ComprimentoPadrao;
        m_FrenteMundo = Achatar(raiz->forward());
    } else {
        const Transform& no = *referencia->transform();
        const Bounds limites = referencia->mesh()->bounds();
        const std::array<Vec3, 3> locais{Vec3::right(), Vec3::up(), Vec3::forward()};
        Vec3 eixo;
        float maiorMeia = -1;
        // The longest half side of the box, compared in world space, is taken as the ladder's
        // axis: half sides of 0.25, 1.6 and 0.05 at unit scale pick local up.
        for (int i = 0; i < 3; ++i) {
            const Vec3 v = no.transformVector(locais[std::size_t(i)] * limites.extents[i]);
            if (v.length() > maiorMeia) {
                maiorMeia = v.length();
                eixo = v;
            }
        }
        eixo = eixo.normalized();
        // The axis must point upward, because the smallest projection below becomes the foot and
        // the largest the top.
        if (dot(eixo, Vec3::up()) < 0) eixo = -eixo;
        const Vec3 centro = no.transformPoint(limites.center);

        // Every box corner is projected on the axis, relative to the centre. Projections from -1.5
        // to 1.8 give a ladder 3.3 long, even when its parts are separate meshes.
        float menor = math::kInfinity, mais = -math::kInfinity;
        for (const Ref<MeshRenderer>& malha : malhas) {
            const Bounds caixa = malha->mesh()->bounds();
            for (int canto = 0; canto < 8; ++canto) {
                const float ao = dot(malha->transform()->transformPoint(caixa.corner(canto)) - centro, eixo);
                menor = math::min(menor, ao);
                mais = math::max(mais, ao);
            }
        }
        if (menor > mais) menor = -1.65f, mais = 1.65f;
        m_PeMundo = centro + eixo * menor;
        m_TopoMundo = centro + eixo * mais;
        m_EixoMundo = eixo;

        // A foot modelled below the ground stands on it instead.
        const float altura = m_TopoMundo.y - m_PeMundo.y;
        // The ray starts altura + 2 above the foot and runs altura + 3, so it looks down to 1 m
        // below the foot.
        const Vec3 chao = NoChao(m_PeMundo, altura + 2, altura + 3);
        if (chao.y > m_PeMundo.y && math::abs(eixo.y) > 0.1f) {
            // Slides the foot along the axis, not straight up, so that it stays on the ladder: 0.2
            // m under the ground with eixo.y at 0.8 gives t = 0.25. The 0.1 test avoids dividing
            // by almost zero on a ladder lying flat, and a shift of 80% of the length or more is
            // ignored.
            const float t = (chao.y - m_PeMundo.y) / eixo.y;
            if (t > 0 && t < 0.8f * (mais - menor)) m_PeMundo += eixo * t;
        }
        m_Comprimento = distance(m_PeMundo, m_TopoMundo);

        // The facing is the sum of the horizontal ways from the foot to the pole's colliders. If
        // that is under 10 cm, the ladder's lean decides, and for an upright ladder the reverse of
        // the mesh's forward.
        Vec3 frente;
        for (const Ref<Collider>& colisor : m_Colisores)
            if (colisor) {
                const Vec3 ate = colisor->bounds().center - m_PeMundo;
                frente += Vec3{ate.x, 0, ate.z};
            }
        if (frente.lengthSquared() < 0.01f) {
            const Vec3 subida = m_TopoMundo - m_PeMundo;
            frente = {subida.x, 0, subida.z};
            if (frente.lengthSquared() < 1e-4f) frente = -no.forward();
        }
        m_FrenteMundo = Achatar(frente);
        m_MediuDeVerdade = true;
    }
    // A set working height is used as it stands. Otherwise it is the length less the top
    // clearance: 3.3 - 1.7 = 1.6. A 2 m ladder would get 0.3, so it is raised to 0.394 + 0.3 =
    // 0.694, above the mounting pose.
    m_AlturaMaxima = m_AlturaDoTrabalho > 0.01f
                         ? m_AlturaDoTrabalho
                         : math::max(m_AlturaDaPoseNaEscada + 0.3f, m_Comprimento - math::max(m_FolgaDoTopo, 0.f));
}

// Finds the highest surface under the ray's start, since the hits are not assumed to be sorted.
// Colliders with a rigid body and the ladder's own are passed over, and without a hit the point
// keeps its height. The buffer limits the search to 16 hits.
Vec3 EscadaDriveSource::NoChao(Vec3 ponto, float acima, float alcance) const {
    std::array<RayHit, 16> acertos;
    const int quantos =
        Physics::raycastAll(ponto + Vec3::up() * acima, Vec3::down(), acertos, alcance, Layers::kAll, Triggers::Ignore);
    const float inicio = ponto.y + acima;
    std::optional<float> maisAlto;
    for (const RayHit& acerto : std::span(acertos).first(std::size_t(quantos))) {
        const Ref<Collider>& colisor = acerto.collider;
        if (!colisor || colisor->body() || acerto.point.y > inicio) continue;
        const Transform& onde = *colisor->transform();
        if (onde.isChildOf(transform().get()) || (m_Visual && onde.isChildOf(m_Visual.get()))) continue;
        if (const int camada = colisor->object()->layer(); camada == 30 || camada == 31) continue;
        if (!maisAlto || acerto.point.y > *maisAlto) maisAlto = acerto.point.y;
    }
    return {ponto.x, maisAlto.value_or(ponto.y), ponto.z};
}

Vec3 EscadaDriveSource::PontoDePartida() {
    // The approach point is read live, so moving it moves the start without a new measurement.
    if (m_Pe) return m_Pe->transform()->position();
    MedirSeFaltar();
    return m_PeMundo - m_FrenteMundo * m_RecuoDoPe;
}

Vec3 EscadaDriveSource::PeDaEscada() {
    MedirSeFaltar();
    return m_PeMundo;
}

Vec3 EscadaDriveSource::TopoDaEscada() {
    MedirSeFaltar();
    return m_TopoMundo;
}

float EscadaDriveSource::Comprimento() {
    MedirSeFaltar();
    return m_Comprimento;
}

float EscadaDriveSource::AlturaMaxima() {
    MedirSeFaltar();
    return m_AlturaMaxima;
}

Vec3 EscadaDriveSource::Eixo() {
    MedirSeFaltar();
    return m_EixoMundo;
}

Vec3 EscadaDriveSource::Frente() {
    MedirSeFaltar();
    return m_FrenteMundo;
}

void EscadaDriveSource::Preparar() {
    m_Medida = false;
    Medir();
    if (m_Pe) {
        const Vec3 atras = m_PeMundo - m_FrenteMundo * math::max(m_RecuoDoPe, 0.2f);
        // Looks for ground from 1.5 m above to 2.5 m below the spot behind the foot, so the start
        // point follows sloping terrain.
        m_Pe->transform()->setPosition(NoChao(atras, 1.5f, 4));
        m_Pe->transform()->setRotation(Quat::look(m_FrenteMundo, Vec3::up()));
        // The transform now holds the exact place and heading; an offset left here would shift it
        // again.
        m_Pe->offset = Vec3();
        m_Pe->yawOffset = 0;
        m_Pe->distanceTolerance = 0.1f;
        m_Pe->angleTolerance = 5;
        m_Pe->requiresGround = true;
        m_Pe->precise = true;
    }
    // Only a free ladder may have its cursor reset, because a climber is held by it.
    if (m_Cursor && m_Fase == Fase::Livre)
        m_Cursor->setPose(m_PeMundo + m_EixoMundo * m_AlturaDaPoseNaEscada, PoseNaEscada());
}

Quat EscadaDriveSource::PoseNaEscada() const {
    const Quat reta = Quat::look(m_FrenteMundo, Vec3::up());
    const float k = math::clamp01(m_InclinarComAEscada);
    if (k <= 0.001f) return reta;
    // Takes the part of the facing at right angles to the axis, so he leans with the ladder yet
    // still faces the pole. If almost nothing remains there is no usable direction and he stays
    // upright. m_InclinarComAEscada blends between the two poses.
    const Vec3 projetada = projectOnPlane(m_FrenteMundo, m_EixoMundo);
    if (projetada.lengthSquared() < 1e-4f) return reta;
    return slerp(reta, Quat::look(projetada.normalized(), m_EixoMundo), k);
}

std::string EscadaDriveSource::Relatorio() {
    MedirSeFaltar();
    const float comprimentos = m_EixoMundo.length() * Vec3::up().length();
    const float inclinacao = comprimentos < 1e-15f ? 0 : angle(m_EixoMundo, Vec3::up());
    return fmt::format(
        "{}: comprimento {:.2f} m, pe {}, topo {}, inclinacao {:.0f} graus, frente {}, raiz para em {:.2f} m",
        m_MediuDeVerdade ? "escada medida" : "escada NAO medida (sem malha; valores padrao)", m_Comprimento,
        Vetor(m_PeMundo), Vetor(m_TopoMundo), inclinacao, Vetor(m_FrenteMundo), m_AlturaMaxima);
}

// What the job asks

bool EscadaDriveSource::Indo() const {
    if (m_Fase != Fase::Livre || !m_Locomocao || !m_Dirigir || m_Dirigir->isActive()) return false;
    const Ref<onfoot::MoveTowardsAbility> andar = m_Locomocao->ability<onfoot::MoveTowardsAbility>();
    // Other walks use the same ability, so only one that ends in this drive counts.
    return andar && andar->isActive() && andar->arrivalAbility() == m_Dirigir;
}

Ref<ApproachPoint> EscadaDriveSource::LocalDeArranque(bool abilityAtiva) {
    if (!m_Pe || !(m_Armada || abilityAtiva)) return nullptr;
    // An idle ability gets the foot only while the ladder is free, an active one only in NoPe. A
    // stop requested halfway up therefore gets no location.
    return m_Fase == (abilityAtiva ? Fase::NoPe : Fase::Livre) ? m_Pe : nullptr;
}

void EscadaDriveSource::Armar(bool ligar) {
    m_Armada = ligar;
    // During a climb m_Id belongs to the current phase and must not be overwritten.
    if (m_Fase == Fase::Livre) m_Id = m_IdDaEscada;
}

bool EscadaDriveSource::Subir(Ref<SceneObject> piloto) {
    if (!piloto || m_Fase != Fase::Livre) return false;
    if (!m_Pe || !m_Cursor) {
        engine::Log::warning("[Eletricista] a ancora {} esta sem o pe ou sem o cursor; rode "
                             "Tools/Eletricista/Instalar sistema de eletricista.",
                             name());
        return false;
    }
    const Ref<CharacterMotor> locomocao = piloto->get<CharacterMotor>();
    const Ref<DriveAbility> dirigir = locomocao ? locomocao->ability<DriveAbility>() : nullptr;
    if (!dirigir || dirigir->isActive()) return false;
    const auto bikeDrive = dirigir.as<KelsaBikeIntegration::BikeDrive>();
    if (!bikeDrive) {
        engine::Log::warning(
            "[Eletricista] a Drive do personagem nao e a BikeDrive; nao sei apontar a escada para ela.");
        return false;
    }
    MedirSeFaltar();
    m_Locomocao = locomocao;
    m_Dirigir = dirigir;
    // Must precede tryStart: LocalDeArranque gives an idle ability no location until the ladder is
    // armed.
    Armar(true);
    m_Id = m_IdDaEscada;
    bikeDrive->UsarFonte(this, object());
    if (dirigir->tryStart({.skipCheck = true})) {
        Log("subida pedida");
        return true;
    }
    // If the attempt got as far as EnterVehicle, the phase is no longer Livre and ExitedVehicle
    // still needs these references.
    if (m_Fase == Fase::Livre) {
        m_Locomocao = nullptr;
        m_Dirigir = nullptr;
    }
    Log("a Drive recusou comecar");
    return false;
}

bool EscadaDriveSource::Descer() {
    if (m_Fase != Fase::NoTopo) return false;
    // The id changes before ReenviarOAnimator, so AnimatorID() already answers with the descent
    // when the animator is rewritten.
    m_Id = m_IdDaDescida;
    m_Fase = Fase::Descendo;
    ReenviarOAnimator();
    Log("descendo");
    return true;
}

// Covers both stages: a walk that would end in this drive, and the drive itself. m_Dirigir is
// tested again before the second stop because Esquecer empties it if ExitedVehicle has run by
// then.
void EscadaDriveSource::Interromper() {
    if (m_Locomocao && m_Dirigir) {
        if (const Ref<onfoot::MoveTowardsAbility> andar = m_Locomocao->ability<onfoot::MoveTowardsAbility>();
            andar && andar->isActive() && andar->arrivalAbility() == m_Dirigir)
            andar->forceStop();
        if (m_Dirigir && m_Dirigir->isActive()) m_Dirigir->forceStop();
    }
    if (m_Fase == Fase::Livre) {
        m_Locomocao = nullptr;
        m_Dirigir = nullptr;
    }
}

void EscadaDriveSource::Configurar(Ref<Transform> visual, Ref<Transform> cursor, Ref<ApproachPoint> pe,
                                   std::vector<Ref<Collider>> colisores) {
    m_Visual = visual;
    m_Cursor = cursor;
    m_Pe = pe;
    m_Colisores = std::move(colisores);
}

// The drive source

Ref<Transform> EscadaDriveSource::vehicle() {
    return transform();
}

Ref<Transform> EscadaDriveSource::DriverLocation() {
    return m_Cursor;
}

std::vector<Ref<Collider>> EscadaDriveSource::Colliders() {
    return m_Colisores;
}

int EscadaDriveSource::AnimatorID() {
    return m_Id;
}

// Takes the character from the ability and not from Subir, so a climb started by another route is
// set up the same way.
void EscadaDriveSource::EnterVehicle(Ref<DriveAbility> ability) {
    m_Dirigir = ability;
    m_Piloto = ability ? ability->object() : nullptr;
    m_Locomocao = ability ? ability->get<CharacterMotor>() : nullptr;
    m_Id = m_IdDaEscada;
    m_Fase = Fase::Entrando;
    *s_Ativa = this;
    MedirSeFaltar();
    if (!m_MediuDeVerdade)
        engine::Log::warning("[Eletricista] escada {}: nao consegui MEDIR a escada (nenhuma malha em '{}'). Vou subir "
                             "na vertical. Aponte a escada visual no campo 'Visual' desta ancora.",
                             name(), m_Visual ? m_Visual->name() : name());
    if (m_Locomocao) {
        EscadaEventosDoAnimator::Garantir(*m_Locomocao);
        if (const Ref<Animator> animador = m_Locomocao->animator()) EscadaNosDegraus::Garantir(*animador->object());
    }
    Log("entrando");
    AoComecar.raise();
}

void EscadaDriveSource::EnteredVehicle(Ref<DriveAbility> ability) {
    if (m_Cursor) {
        // The cursor goes to where the mount left him, so he does not jump when he is attached to
        // it.
        const Vec3 p = m_Piloto ? m_Piloto->transform()->position() : m_PeMundo + m_EixoMundo * m_AlturaDaPoseNaEscada;
        m_Cursor->setPose(p, PoseNaEscada());
        // q is the point on the axis level with him. The climbing line starts from there, straight
        // back from the pole by his distance to the axis, kept within 0.12 to 0.45. At 0.6 m away
        // he is drawn in to 0.45, and a sideways offset fades as the cursor moves to its target.
        const Vec3 q = m_PeMundo + m_EixoMundo * dot(p - m_PeMundo, m_EixoMundo);
        const Vec3 lado = p - q;
        const float d = math::clamp((lado - m_EixoMundo * dot(lado, m_EixoMundo)).length(), 0.12f, 0.45f);
        m_BaseDoCursor = q - m_FrenteMundo * d;
    }
    // Measured from the base and not from q, since stepping back from a leaning ladder changes the
    // height along the axis: with 0.25 of the axis pointing forward, 0.4 m back lowers it by 0.1.
    m_AlturaDaEntrada = dot(m_BaseDoCursor - m_PeMundo, m_EixoMundo);
    m_Fase = Fase::Subindo;
    Log(fmt::format("preso ao cursor; subindo de {:.2f} ate {:.2f} m", m_AlturaDaEntrada, m_AlturaMaxima));
    AoSentar.raise();
}

void EscadaDriveSource::ExitVehicle(Ref<DriveAbility> ability) {
    // ExitedVehicle reads this phase to tell a regular dismount from a broken climb.
    m_Fase = Fase::Saindo;
    // The dismount is acted from an upright root, as the mount was, and leans with the ladder itself.
    if (m_Locomocao) m_Locomocao->transform()->setRotation(Quat::look(m_FrenteMundo, Vec3::up()));
    Log("saindo");
}

void EscadaDriveSource::ExitedVehicle(Ref<DriveAbility> ability) {
    // Worked out before the reset below, which would erase the phase it depends on.
    const bool completo = ability && m_Fase == Fase::Saindo && ability->isActive();
    const Ref<CharacterMotor> locomocao =
        m_Locomocao ? m_Locomocao : (ability ? ability->get<CharacterMotor>() : nullptr);
    if (locomocao) {
        locomocao->rootMotionMoves = locomocao->rootMotionTurns = true;
        if (locomocao->platform() == transform()) locomocao->setPlatform(nullptr);
        // Cut short halfway up, he would drop from wherever the cursor was.
        if (!completo) PorNoPe(*locomocao);
    }
    // Everything is reset before AoTerminar is raised, so a listener finds the ladder free and may
    // ask for a new climb at once.
    m_Fase = Fase::Livre;
    m_Armada = false;
    Esquecer();
    m_Id = m_IdDaEscada;
    // Another ladder may have become the active one meanwhile, and its entry must stay.
    if (*s_Ativa == this) *s_Ativa = nullptr;
    Log(completo ? "saiu pelo pe" : "INTERROMPIDO"); // not translated
    AoTerminar.raise(completo);
}

void EscadaDriveSource::PorNoPe(CharacterMotor& locomocao) {
    if (locomocao.carrier()) return; // still held by the vehicle: the drive puts him down itself
    locomocao.place(PontoDePartida(), Quat::look(Frente(), Vec3::up()), {.snap = true, .stopAbilities = false});
}

void EscadaDriveSource::Esquecer() {
    m_Dirigir = nullptr;
    m_Piloto = nullptr;
    m_Locomocao = nullptr;
}

// Every frame

void EscadaDriveSource::onCreate() {
    m_Id = m_IdDaEscada;
    // Drops empty and repeated colliders, keeping their order, before Preparar measures: a
    // collider listed twice would pull the facing sum in Medir toward itself.
    std::vector<Ref<Collider>> compactos;
    for (const Ref<Collider>& colisor : m_Colisores)
        if (colisor && std::ranges::find(compactos, colisor) == compactos.end()) compactos.push_back(colisor);
    m_Colisores = std::move(compactos);
    Preparar();
}

void EscadaDriveSource::onUpdate() {
    // While the cursor carries him, the ladder must not also count as the platform he stands on.
    if (m_Locomocao && m_Fase != Fase::Livre && m_Locomocao->platform() == transform())
        m_Locomocao->setPlatform(nullptr);

    if (m_Fase == Fase::Subindo || m_Fase == Fase::Descendo) {
        m_TempoDoDegrau += Time::delta();
        if (m_TempoDoDegrau >= k_IntervaloDoDegrau) {
            m_TempoDoDegrau = 0;
            if (m_Cursor)
                KelsaSom::Som::TocarEm("escada.degrau", m_Cursor->position(), 1, 20, KelsaSom::CategoriaDeSom::Efeitos);
        }
    } else {
        m_TempoDoDegrau = k_DegrauAntesDeAndar;
    }

    if (m_Fase == Fase::Subindo) {
        // The target lies on the climbing line: entering at 0.4 with a working height of 1.6
        // leaves 1.2 m, about 1.3 s at 0.9 m/s. The floor of 0 keeps him from being moved down
        // when he mounts above that height.
        const Vec3 alvo = m_BaseDoCursor + m_EixoMundo * math::max(m_AlturaMaxima - m_AlturaDaEntrada, 0.f);
        MoverOCursor(alvo, m_VelocidadeDeSubida);
        // Arrival means within 1 mm, as the limit is squared. A missing cursor counts as arrived,
        // so the phases still go on.
        if (!m_Cursor || (m_Cursor->position() - alvo).lengthSquared() < 1e-6f) {
            // Phase and id change before the event, so a listener of AoChegarNoTopo may call
            // Descer directly.
            m_Fase = Fase::NoTopo;
            m_Id = m_IdDoTopo;
            ReenviarOAnimator();
            Log("no topo");
            AoChegarNoTopo.raise();
        }
    } else if (m_Fase == Fase::Descendo) {
        MoverOCursor(m_BaseDoCursor, m_VelocidadeDeDescida);
        if (!m_Cursor || (m_Cursor->position() - m_BaseDoCursor).lengthSquared() < 1e-6f) {
            m_Id = m_IdDaEscada;
            m_Fase = Fase::NoPe;
            Log("no pe; pedindo a parada");
        }
    }
    // Stands outside the chain above, so it runs in the very frame he reaches the foot and asks
    // again each frame until the phase leaves NoPe.
    if (m_Fase == Fase::NoPe && m_Dirigir) m_Dirigir->tryStop();
}

void EscadaDriveSource::MoverOCursor(Vec3 alvo, float velocidade) {
    if (m_Cursor) m_Cursor->setPosition(moveTowards(m_Cursor->position(), alvo, velocidade * Time::delta()));
}

void EscadaDriveSource::ReenviarOAnimator() {
    if (const auto bikeDrive = m_Dirigir.as<KelsaBikeIntegration::BikeDrive>()) bikeDrive->ReescreverOAnimator();
}

void EscadaDriveSource::onDisable() {
    // Once disabled, onUpdate no longer moves the cursor, so a climb in progress has to end here
    // or he would hang on the ladder.
    Interromper();
}

void EscadaDriveSource::Log(const std::string& texto) const {
    if (m_Logar) engine::Log::info("[Eletricista] escada {}: {}", name(), texto);
}

} // namespace KelsaEletricista
