/*
 * Puts a ladder object in the player's hands and later returns it to where it lay. Pegar measures
 * the body and the mesh, parents the ladder to the player's root, places it, turns its colliders
 * off and ties the hands to it by IK; Largar undoes all of that. The order in Pegar matters: the
 * original pose must be stored before the parent changes, and placement and hand targets both read
 * the measures taken just before. Largar also runs when the component is disabled or a drive or
 * ride ability starts.
 */
#include "game/jobs/electrician/EscadaNasMaos.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaEletricista {

using KelsaPersonagem::JogadorAtivo;
using onfoot::CharacterIk;
using onfoot::IkSlot;

namespace {

constexpr const char* k_NomeDaCopia = "Escada (nas mãos)"; // not translated

// Box volume at world scale; the absolute value keeps a mirrored, negative scale from counting as
// smaller than nothing.
float Volume(const MeshRenderer& malha) {
    const Vec3 tamanho = malha.mesh()->bounds().size() * malha.transform()->worldScale();
    return math::abs(tamanho.x * tamanho.y * tamanho.z);
}

} // namespace

// Taking and putting down

void EscadaNasMaos::Mostrar(bool segurar) {
    if (segurar)
        Pegar();
    else
        Largar();
}

Ref<SceneObject> EscadaNasMaos::Escada() {
    // The template is cloned on the first call and the clone kept in m_Escada, so later calls
    // return the same object.
    if (!m_Escada && m_Molde) {
        const Ref<Transform> molde = m_Molde->transform();
        m_Escada = clone(m_Molde.get());
        m_Escada->setName(k_NomeDaCopia);
        const Ref<Transform> copia = m_Escada->transform();
        // With no parent, local scale and world scale are the same, which lets the template's
        // world scale be set as the local one.
        copia->setParent(nullptr);
        copia->setPose(molde->position(), molde->rotation());
        copia->setLocalScale(molde->worldScale());
        m_Escada->setActive(false);
    }
    return m_Escada;
}

Vec3 EscadaNasMaos::PeLocalDaVez() const {
    // Height and distance grow with the body, the sideways offset does not: at a scale of 1.2 the
    // default foot goes from 0.25 up and 0.55 ahead to 0.30 and 0.66.
    return {m_PeLocal.x, m_PeLocal.y * m_EscalaDaVez, m_PeLocal.z * m_EscalaDaVez};
}

void EscadaNasMaos::onCreate() {
    if (!m_Escada) return;
    GuardarOriginal();
    Medir();
    m_Escada->setActive(false);
}

void EscadaNasMaos::Pegar() {
    // A second call while holding would store the already disabled colliders as their original
    // state, and Largar would then leave them off.
    if (m_Segurando) return;
    const Ref<SceneObject> escada = Escada();
    if (!escada) {
        Reclamar("nao ha escada para pegar: arraste a escada solta da cena em 'Escada' (ou um molde).");
        return;
    }
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) {
        Reclamar("nao achei o personagem do jogador.");
        return;
    }
    m_Raiz = jogador->transform();
    MedirOCorpo();
    GuardarOriginal();
    if (!m_Medida) Medir();

    // Keeping the world transform preserves the ladder's size whatever the scale of the player's
    // root; Posicionar then sets the pose.
    escada->transform()->setParent(m_Raiz, Keep::World);
    Posicionar();
    escada->setActive(true);
    DesligarOsColisores();
    m_Segurando = true;
    Log(fmt::format("escada nas maos (meia largura {:.2f} m)", m_MeiaLargura));

    // The flag keeps the handler from being added twice; Largar removes it and clears the flag.
    if (!m_Escutando)
        if (const Ref<onfoot::CharacterMotor> motor = m_Raiz->get<onfoot::CharacterMotor>()) {
            motor->abilityActiveChanged.add(this, &EscadaNasMaos::AoMudarAbility);
            m_Escutando = true;
        }
    if (m_UsarIK) PrenderAsMaos();
}

void EscadaNasMaos::GuardarOriginal() {
    // Stored once and kept for the component's life, so every release goes back to the first
    // place, not to wherever the ladder was last taken from.
    if (m_OriginalGuardado || !m_Escada) return;
    const Ref<Transform> escada = m_Escada->transform();
    m_PaiOriginal = escada->parent();
    m_PosicaoOriginal = escada->position();
    m_RotacaoOriginal = escada->rotation();
    m_OriginalGuardado = true;
}

// Also runs when nothing is held, as from onDisable; the ladder is then still hidden and set to
// its stored pose.
void EscadaNasMaos::Largar() {
    if (m_Escutando && m_Raiz) {
        if (const Ref<onfoot::CharacterMotor> motor = m_Raiz->get<onfoot::CharacterMotor>())
            motor->abilityActiveChanged.remove(this, &EscadaNasMaos::AoMudarAbility);
        m_Escutando = false;
    }
    SoltarAsMaos();
    if (m_Escada) {
        ReligarOsColisores();
        m_Escada->setActive(false);
        if (m_OriginalGuardado) {
            const Ref<Transform> escada = m_Escada->transform();
            escada->setParent(m_PaiOriginal, Keep::World);
            escada->setPose(m_PosicaoOriginal, m_RotacaoOriginal);
        }
    }
    if (m_Segurando) Log("escada largada");
    m_Segurando = false;
}

void EscadaNasMaos::onDisable() {
    Largar();
}

void EscadaNasMaos::AoMudarAbility(Ref<onfoot::Ability> ability, bool ativa) {
    if (!ativa || !m_Segurando || !ability) return;
    // Just the start of a drive or ride ability counts; other abilities leave the ladder in the
    // hands.
    if (dynamic_cast<onfoot::DriveAbility*>(ability.get()) || dynamic_cast<onfoot::RideAbility*>(ability.get()))
        Largar();
}

// Measures and placement

void EscadaNasMaos::MedirOCorpo() {
    // The component's own values are set first, so every early return below leaves a usable height
    // and scale.
    m_EscalaDaVez = 1;
    m_AlturaDasMaosDaVez = m_AlturaDasMaos;
    if (!m_AjustarAoCorpo || !m_Raiz) return;
    const float cotovelo =
        JogadorAtivo::AlturaDoCotovelo(m_Raiz, JogadorAtivo::AnimadorHumanoide(m_Raiz->object().get()), -1);
    if (cotovelo <= 0) {
        Log("corpo nao medido: valem a altura das maos e a escala do componente");
        return;
    }
    m_AlturaDasMaosDaVez = cotovelo;
    // An elbow at 1.26 m against the default 1.05 m gives a scale of 1.2. A hand height near zero
    // would blow the ratio up, so the scale stays 1.
    m_EscalaDaVez = m_AlturaDasMaos > 0.01f ? cotovelo / m_AlturaDasMaos : 1;
    Log(fmt::format("corpo medido: cotovelo a {:.2f} m, escala da pose {:.2f}", cotovelo, m_EscalaDaVez));
}

void EscadaNasMaos::Medir() {
    // Pegar skips this method once the flag is set, so the half sizes below keep the world scale
    // the ladder had when measured.
    m_Medida = true;
    if (!m_Escada) return;
    float maior = -1;
    for (const Ref<MeshRenderer>& malha : m_Escada->getAllInChildren<MeshRenderer>(Inactive::Include))
        if (malha->mesh())
            if (const float volume = Volume(*malha); volume > maior) {
                // The mesh with the largest box stands for the whole ladder; small parts such as
                // feet or hooks do not affect the axes.
                maior = volume;
                m_Malha = malha;
            }
    if (!m_Malha) return;

    const Transform& no = *m_Malha->transform();
    const Vec3 extensao = m_Malha->mesh()->bounds().extents;
    const std::array<Vec3, 3> locais{Vec3::right(), Vec3::up(), Vec3::forward()};
    std::array<float, 3> meia{};
    // Half sizes are taken in world length, so a mesh scaled unevenly still yields its true
    // longest side.
    for (int i = 0; i < 3; ++i)
        meia[std::size_t(i)] = no.transformVector(locais[std::size_t(i)] * extensao[i]).length();
    int e = 0;
    for (int i = 1; i < 3; ++i)
        if (meia[std::size_t(i)] > meia[std::size_t(e)]) e = i;
    // The longest axis is e; p and q are the two others, the larger of which becomes the width f.
    // The three indices add up to 3, so g is what remains. Half sizes of 0.25, 1.8 and 0.06 give e
    // = 1, p = 0, q = 2, f = 0 and g = 2.
    const int p = e == 0 ? 1 : 0, q = e == 2 ? 1 : 2;
    const int f = meia[std::size_t(q)] > meia[std::size_t(p)] ? q : p;
    const int g = 3 - e - f;
    m_EixoComprimento = locais[std::size_t(e)];
    // The length axis must point to the ladder's top, because Posicionar looks for the foot at its
    // opposite end. The way the ladder stands when measured decides which end is up.
    if (dot(no.transformDirection(m_EixoComprimento), Vec3::up()) < 0) m_EixoComprimento = -m_EixoComprimento;
    m_EixoLargura = locais[std::size_t(f)];
    m_MeiaLargura = meia[std::size_t(f)];
    m_MeiaEspessura = meia[std::size_t(g)];
}

void EscadaNasMaos::Posicionar() {
    const Ref<Transform> escada = m_Escada->transform();
    const Vec3 pe = m_Raiz->transformPoint(PeLocalDaVez());
    // With no mesh to measure, the object's own pivot is taken as the foot.
    if (!m_Malha) {
        escada->setPose(pe, m_Raiz->rotation());
        return;
    }
    const Vec3 normal = [&] {
        const Vec3 n = cross(m_EixoLargura, m_EixoComprimento);
        return n.length() > 0.00001f ? n / n.length() : Vec3();
    }();
    const Ref<Transform> parte = m_Malha->transform();
    // The mesh may sit turned inside the ladder object. Its rotation relative to that object is
    // divided out below, so that turning the object brings the mesh itself upright.
    const Quat relativa = escada->rotation().inverse() * parte->rotation();
    // The inverse look takes the mesh's normal and length axes to forward and up, and the first
    // look takes those to the player's forward and up.
    escada->setRotation(Quat::look(m_Raiz->forward(), m_Raiz->up()) * Quat::look(normal, m_EixoComprimento).inverse() *
                        relativa.inverse());
    const Bounds limites = m_Malha->mesh()->bounds();
    // Must come after the rotation is set: the foot is the lower end of the mesh's box in world
    // space, and the ladder is then shifted by its distance from the wanted point.
    const Vec3 fundo =
        parte->transformPoint(limites.center - m_EixoComprimento * math::abs(dot(limites.extents, m_EixoComprimento)));
    escada->setPosition(escada->position() + (pe - fundo));
}

void EscadaNasMaos::DesligarOsColisores() {
    m_Colisores = m_Escada->getAllInChildren<Collider>(Inactive::Include);
    m_ColisoresLigados.clear();
    for (const Ref<Collider>& colisor : m_Colisores) {
        // Kept index by index beside m_Colisores, so a collider that was already off stays off
        // after the release.
        m_ColisoresLigados.push_back(colisor->enabled());
        colisor->setEnabled(false);
    }
}

void EscadaNasMaos::ReligarOsColisores() {
    for (std::size_t i = 0; i < m_Colisores.size(); ++i)
        if (m_Colisores[i]) m_Colisores[i]->setEnabled(m_ColisoresLigados[i]);
    m_Colisores.clear();
    m_ColisoresLigados.clear();
}

// The hands

void EscadaNasMaos::PrenderAsMaos() {
    // The active model is asked first, since a character may carry several models; the search
    // under the root is the fallback for either component.
    const Ref<SceneObject> modelo = [&]() -> Ref<SceneObject> {
        const Ref<onfoot::ModelManager> modelos = m_Raiz->get<onfoot::ModelManager>();
        return modelos ? modelos->activeModel() : nullptr;
    }();
    m_IK = modelo ? modelo->getInChildren<CharacterIk>(Inactive::Include) : nullptr;
    m_Animator = modelo ? modelo->getInChildren<Animator>(Inactive::Include) : nullptr;
    if (!m_IK) m_IK = m_Raiz->getInChildren<CharacterIk>(Inactive::Include);
    if (!m_Animator) m_Animator = m_Raiz->getInChildren<Animator>(Inactive::Include);
    if (!m_IK || !m_Animator) {
        Reclamar("o personagem nao tem o CharacterIk e o Animator no modelo ativo: a escada vai sem as maos.");
        return;
    }

    // The default measures put the hands 0.25 - 0.04 = 0.21 m to either side. The floor of 0.08
    // keeps them from meeting or crossing on a narrow ladder.
    const float x = math::max(m_MeiaLargura - m_RecuoDasMaos, 0.08f);
    const float y = m_AlturaDasMaosDaVez;
    // Near face of the ladder, just towards the player: 0.55 - 0.06 - 0.02 = 0.47 m at a scale of
    // 1.
    const float z = m_EscalaDaVez * m_PeLocal.z - m_MeiaEspessura - 0.02f;
    m_Pesos.hold(*m_IK);
    const auto alvo = [&](std::size_t indice, const char* nome, Vec3 local) {
        Ref<Transform>& cada = m_Alvos[indice];
        // Children of the root, as the ladder is, so hands and ladder move together with the
        // player.
        if (!cada) cada = SceneObject::create(nome, m_Raiz.get())->transform();
        cada->setLocalPose(local, Quat::identity());
        return cada;
    };
    const Ref<Transform> esquerda = alvo(0, "Mão na Escada E", {-x, y, z}); // not translated
    const Ref<Transform> direita = alvo(1, "Mão na Escada D", {x, y, z});   // not translated
    m_ComecouOEncaixe = Time::now();

    if (!m_Corretor) m_Corretor = Corretor{this};
    CharacterIk::RotationHook& gancho = m_IK->rotationHook;
    // The hook is taken only when free. m_DelegateMeu remembers this, so that the release does not
    // clear a hook set by someone else.
    m_DelegateMeu = !gancho;
    if (m_DelegateMeu) gancho = *m_Corretor;
    const float encaixe = math::max(m_TempoDoEncaixe, 0.f);
    m_IK->setTarget(IkSlot::LeftHand, esquerda, encaixe);
    m_IK->setTarget(IkSlot::RightHand, direita, encaixe);
    // Bit 1 is the left hand and bit 2 the right; SoltarAsMaos frees the hands by these bits.
    m_Presos = 3;
}

Quat EscadaNasMaos::GiroDaMao(float sinal) const {
    // The turns about up and forward change sign between the hands to mirror them; the turn about
    // right is the same for both.
    return Quat::angleAxis(sinal * m_GiroDasMaos.y, Vec3::up()) * Quat::angleAxis(m_GiroDasMaos.x, Vec3::right()) *
           Quat::angleAxis(sinal * m_GiroDasMaos.z, Vec3::forward());
}

Quat EscadaNasMaos::Corrigir(Limb membro, Quat rotacao) {
    if (membro != Limb::LeftHand && membro != Limb::RightHand) return rotacao;
    if (!m_Segurando || !m_Raiz || !m_Animator) return rotacao;
    const std::size_t indice = membro == Limb::LeftHand ? 0 : 1;
    const float sinal = membro == Limb::LeftHand ? -1.f : 1.f;
    // Runs from 0 to 1 over the fitting time: 0.1 s into the default 0.25 s gives 0.4. The lower
    // bound avoids a division by zero when the time is set to 0.
    const float t = math::clamp01((Time::now() - m_ComecouOEncaixe) / math::max(m_TempoDoEncaixe, 0.01f));
    return m_Giro.apply(indice, m_Raiz->rotation(), m_Animator->ik().goal(membro).rotation, GiroDaMao(sinal), rotacao,
                        t);
}

void EscadaNasMaos::onLateUpdate() {
    // Others write the hands' weights within the frame too.
    if (m_Segurando && m_IK) m_Pesos.hold(*m_IK);
}

bool EscadaNasMaos::GanchoMeu() const {
    const Corretor* meu = m_IK->rotationHook.target<Corretor>();
    // The owner is compared too, since another EscadaNasMaos may have put a corrector of the same
    // type there.
    return meu && meu->Dono.get() == this;
}

void EscadaNasMaos::SoltarAsMaos() {
    if (m_IK) {
        CharacterIk::RotationHook& gancho = m_IK->rotationHook;
        // Whoever else holds the hook also holds the hands.
        if (!gancho || GanchoMeu()) {
            const float encaixe = math::max(m_TempoDoEncaixe, 0.f);
            if (m_Presos & 1) m_IK->setTarget(IkSlot::LeftHand, nullptr, encaixe);
            if (m_Presos & 2) m_IK->setTarget(IkSlot::RightHand, nullptr, encaixe);
        }
        if (m_DelegateMeu && GanchoMeu()) gancho = nullptr;
        m_Pesos.release(*m_IK);
    }
    m_Presos = 0;
    m_DelegateMeu = false;
    for (Ref<Transform>& alvo : m_Alvos) {
        if (alvo) destroyNow(alvo->object().get());
        alvo = nullptr;
    }
    m_IK = nullptr;
    m_Animator = nullptr;
}

void EscadaNasMaos::Reclamar(const std::string& motivo) {
    // One warning for the component's life: after a first complaint, a later one with a different
    // reason is not logged either.
    if (std::exchange(m_Reclamou, true)) return;
    engine::Log::warning("[Eletricista] EscadaNasMaos: {}", motivo);
}

void EscadaNasMaos::Log(const std::string& texto) const {
    if (m_Logar) engine::Log::info("[Eletricista] EscadaNasMaos: {}", texto);
}

} // namespace KelsaEletricista
