/*
 * Puts a clone of a fruit box in front of the active player and takes it away again. Pegar
 * measures the clone, turns and places it against the body, then has PrenderAsMaos aim both hands
 * at two targets under it. While it is carried, the IK calls back into Corrigir for the wrists,
 * and onLateUpdate holds the weights. Largar undoes all of this, whether called from outside, on
 * disable, on arrest, or when he starts to drive or ride.
 */
#include "game/jobs/fruit/CaixaNasMaos.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/Ability.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"

namespace KelsaFrutas {

using KelsaPersonagem::JogadorAtivo;
using onfoot::CharacterIk;
using onfoot::IkSlot;

namespace {

// Inactive children count too, so a hidden box can be measured.
Ref<MeshRenderer> PrimeiraMalha(const SceneObject& objeto) {
    return objeto.getInChildren<MeshRenderer>(Inactive::Include);
}

float Componente(Vec3 v, int eixo) {
    return eixo == 0 ? v.x : eixo == 1 ? v.y : v.z;
}

} // namespace

// Half sizes go through the node's transform, so scale is included, while the axes returned stay
// local to No. Height is the shortest axis when deitada, else the one nearest the world's
// vertical; the longer of the other two is the width. Upright half sizes of 0.3, 0.25 and 0.1 on
// x, y, z give height y, width x, depth z; with deitada, height z, width x, depth y. Without
// vertices only No is set.
MeiasMedidas CaixaNasMaos::Medir(const SceneObject& caixa, bool deitada) {
    MeiasMedidas medidas;
    medidas.No = caixa.transform();
    const Ref<MeshRenderer> malha = PrimeiraMalha(caixa);
    if (!malha || !malha->mesh() || malha->mesh()->vertexCount() == 0) return medidas;
    const Ref<Transform> no = malha->transform();
    medidas.No = no;
    const Vec3 extensao = malha->mesh()->bounds().extents;
    const std::array<Vec3, 3> locais{Vec3::right(), Vec3::up(), Vec3::forward()};
    std::array<float, 3> meia{};
    std::array<Vec3, 3> direcao{};
    for (int i = 0; i < 3; ++i) {
        const Vec3 v = no->transformVector(locais[i] * Componente(extensao, i));
        meia[i] = v.length();
        direcao[i] = meia[i] > 0.00001f ? v / meia[i] : Vec3::zero();
    }
    int altura = 0;
    if (deitada) {
        for (int i = 1; i < 3; ++i)
            if (meia[i] < meia[altura]) altura = i;
    } else {
        for (int i = 1; i < 3; ++i)
            if (std::abs(dot(direcao[i], Vec3::up())) > std::abs(dot(direcao[altura], Vec3::up()))) altura = i;
    }
    const int p = (altura + 1) % 3, q = (altura + 2) % 3;
    const int largura = meia[p] >= meia[q] ? p : q;
    const int profundidade = largura == p ? q : p;
    medidas.Largura = meia[largura];
    medidas.Altura = meia[altura];
    medidas.Profundidade = meia[profundidade];
    medidas.EixoDaLargura = locais[largura];
    medidas.EixoDaAltura = locais[altura];
    medidas.EixoDaProfundidade = locais[profundidade];
    return medidas;
}

// World centre of the mesh bounds, since a box's pivot may lie anywhere, such as at its base.
Vec3 CaixaNasMaos::CentroDoVolume(const SceneObject& caixa) {
    const Ref<MeshRenderer> malha = PrimeiraMalha(caixa);
    if (!malha || !malha->mesh()) return caixa.transform()->position();
    return malha->transform()->transformPoint(malha->mesh()->bounds().center);
}

// True if a box is already held, which is then kept and the new molde ignored; false without a
// molde or a player.
bool CaixaNasMaos::Pegar(Ref<SceneObject> molde, bool deitada) {
    if (m_Caixa) return true;
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    if (!molde || !raiz) return false;
    m_Raiz = raiz;

    // World values, because the clone ends up without a parent and would lose whatever scale and
    // turn the molde's parents gave it.
    const Vec3 escala = molde->transform()->worldScale();
    const Quat rotacao = molde->transform()->rotation();
    m_Caixa = clone(molde.get());
    m_Caixa->setName("Caixa de Fruta (nas mãos)");
    // Nothing carried may push him or the world.
    destroyComponentsNow<Collider>(*m_Caixa);
    m_Caixa->setActive(true);
    const Ref<Transform> caixa = m_Caixa->transform();
    caixa->setParent(nullptr);
    caixa->setLocalScale(escala);
    caixa->setRotation(rotacao);

    const MeiasMedidas meias = Medir(*m_Caixa, deitada);
    const Vec3 profundidade = meias.No->transformDirection(meias.EixoDaProfundidade);
    Vec3 cima = meias.No->transformDirection(meias.EixoDaAltura);
    // An axis has no sense of its own; taking the end that points up keeps the box from being
    // turned upside down.
    if (dot(cima, Vec3::up()) < 0) cima = -cima;
    // The inverse undoes the box's present facing and the first look applies the player's, so the
    // depth axis ends along his forward.
    caixa->setRotation(Quat::look(raiz->forward(), raiz->up()) * Quat::look(profundidade, cima).inverse() *
                       caixa->rotation());

    const float cotovelo = MedirOCotovelo();
    caixa->setParent(raiz, Keep::World);
    // In the player's space, this sets the bottom m_AbaixoDoCotovelo under the elbow and the near
    // face m_Frente ahead, whatever the box's size. An elbow at 1.1, a drop of 0.1 and a half
    // height of 0.15 put the centre at 1.15 and the bottom at 1.0.
    const Vec3 centro{0, cotovelo - m_AbaixoDoCotovelo + meias.Altura, m_Frente + meias.Profundidade};
    // Moves by the gap between the volume's centre and its goal, so it must follow the rotation,
    // which shifts that centre.
    caixa->setPosition(caixa->position() + raiz->transformPoint(centro) - CentroDoVolume(*m_Caixa));

    // The flag keeps a second subscription from being added; Largar clears it.
    if (!m_Escutando)
        if (const Ref<onfoot::CharacterMotor> motor = raiz->get<onfoot::CharacterMotor>()) {
            motor->abilityActiveChanged.add(this, &CaixaNasMaos::AoMudarAbility);
            m_Escutando = true;
        }
    if (m_UsarIK) PrenderAsMaos(centro, meias);
    Log(fmt::format("caixa nas maos (meia largura {:.2f} m, cotovelo {:.2f} m)", meias.Largura, cotovelo));
    return true;
}

// The -1 marks a failed measure, and anything not above zero gives way to m_CotoveloPadrao.
float CaixaNasMaos::MedirOCotovelo() const {
    const float medido = JogadorAtivo::AlturaDoCotovelo(m_Raiz, JogadorAtivo::AnimadorHumanoide(m_Raiz.get()), -1);
    return medido > 0 ? medido : m_CotoveloPadrao;
}

// Searches the active model first, then the whole player. Without an Animator the box is carried
// with no hands on it; without a CharacterIk the posture alone moves them.
void CaixaNasMaos::PrenderAsMaos(Vec3 centro, const MeiasMedidas& meias) {
    const Ref<SceneObject> modelo = [&]() -> Ref<SceneObject> {
        const Ref<onfoot::ModelManager> modelos = m_Raiz->get<onfoot::ModelManager>();
        return modelos ? modelos->activeModel() : nullptr;
    }();
    m_IK = modelo ? modelo->getInChildren<CharacterIk>(Inactive::Include) : nullptr;
    m_Animator = modelo ? modelo->getInChildren<Animator>(Inactive::Include) : nullptr;
    if (!m_IK) m_IK = m_Raiz->getInChildren<CharacterIk>(Inactive::Include);
    if (!m_Animator) m_Animator = m_Raiz->getInChildren<Animator>(Inactive::Include);

    if (m_IK && !m_IK->enabled() && !JogadorAtivo::AcordarOIK(m_Raiz->object().get()))
        engine::Log::warning("[Frutas] o CharacterIk de {} está desligado e não acordou: a carga vai sem as mãos",
                             m_IK->object()->name());
    if (!m_Animator) {
        engine::Log::warning("[Frutas] o personagem não tem Animator no modelo ativo: a carga vai sem as mãos");
        return;
    }

    // Hands stay inside the box's edges but at least 0.1 either side of the middle. With an
    // opening of 0.25 and an inset of 0.02, a half width of 0.2 gives 0.18, and one of 0.08 gives
    // 0.1.
    const float x = std::max(std::min(m_AberturaDasMaos, meias.Largura - m_RecuoDasMaos), 0.1f);
    // The box's underside less the hand's thickness, so the palms bear it from below.
    const float y = centro.y - meias.Altura - m_EspessuraDaMao;
    const Ref<Transform> esquerda = GarantirAlvo(0, "Mão na Caixa E", {-x, y, centro.z}); // not translated
    const Ref<Transform> direita = GarantirAlvo(1, "Mão na Caixa D", {x, y, centro.z});   // not translated
    m_ComecouOEncaixe = Time::now();
    m_Giro.reset();

    m_Postura = m_Animator->object()->getOrAdd<PosturaComCarga>();
    m_Postura->Configurar(m_Animator, m_Raiz);
    m_Postura->PrenderAsMaos(esquerda, direita, GiroDaMao(-1), GiroDaMao(1), std::max(m_TempoDoEncaixe, 0.0f));

    if (!m_IK) {
        engine::Log::warning(
            "[Frutas] o personagem não tem CharacterIk no modelo ativo: as mãos vão só pela PosturaComCarga");
        return;
    }
    m_Pesos.hold(*m_IK);
    if (!m_Corretor) m_Corretor = Corretor{this};
    CharacterIk::RotationHook& gancho = m_IK->rotationHook;
    // The hook is taken only when free, and this remembers it so that release clears no one
    // else's.
    m_DelegateMeu = !gancho;
    if (m_DelegateMeu) gancho = *m_Corretor;
    m_IK->setTarget(IkSlot::LeftHand, esquerda, std::max(m_TempoDoEncaixe, 0.0f));
    m_IK->setTarget(IkSlot::RightHand, direita, std::max(m_TempoDoEncaixe, 0.0f));
    // Bit 1 is the left hand and bit 2 the right; SoltarAsMaos reads them.
    m_Presos = 3;
}

// Targets are children of the player, so they move along with the box. An existing one is only
// placed again.
Ref<Transform> CaixaNasMaos::GarantirAlvo(int indice, const char* nome, Vec3 local) {
    Ref<Transform>& alvo = m_Alvos[std::size_t(indice)];
    if (!alvo) alvo = SceneObject::create(nome, m_Raiz.get())->transform();
    alvo->setLocalPose(local, Quat::identity());
    return alvo;
}

// The left hand mirrors the right: y and z change sign while x does not. Angles of 10, 20, 30
// become 10, -20, -30 for a sinal of -1.
Quat CaixaNasMaos::GiroDaMao(float sinal) const {
    return Quat::angleAxis(m_GiroDasMaos.z * sinal, Vec3::forward()) *
           Quat::angleAxis(m_GiroDasMaos.y * sinal, Vec3::up()) * Quat::angleAxis(m_GiroDasMaos.x, Vec3::right());
}

Quat CaixaNasMaos::Corrigir(Limb membro, Quat rotacao) {
    if (membro != Limb::LeftHand && membro != Limb::RightHand) return rotacao;
    const std::size_t indice = membro == Limb::LeftHand ? 0 : 1;
    const float sinal = membro == Limb::LeftHand ? -1.0f : 1.0f;
    if (!m_Caixa || !m_Raiz || !m_Animator) return rotacao;
    // Blend from 0 to 1 since the hands were attached: 0.1 s into a 0.4 s fit gives 0.25. The 0.01
    // floor avoids dividing by zero.
    const float t = math::clamp((Time::now() - m_ComecouOEncaixe) / std::max(m_TempoDoEncaixe, 0.01f), 0.0f, 1.0f);
    return m_Giro.apply(indice, m_Raiz->rotation(), m_Animator->ik().goal(membro).rotation, GiroDaMao(sinal), rotacao,
                        t);
}

void CaixaNasMaos::onLateUpdate() {
    // Others write the hands' weights within the frame too.
    if (m_Caixa && m_IK) m_Pesos.hold(*m_IK);
}

void CaixaNasMaos::onEnable() {
    ZavivuvAzuv::Captura::AoPrender.add(this, &CaixaNasMaos::AoSerPreso);
}

void CaixaNasMaos::onDisable() {
    ZavivuvAzuv::Captura::AoPrender.remove(this, &CaixaNasMaos::AoSerPreso);
    Largar();
}

// His hands go up in surrender, and he is taken far from where the job wants what he held.
void CaixaNasMaos::AoSerPreso() {
    if (!m_Caixa) return;
    Largar();
    AoLargarSozinha.raise();
}

// The type alone is not enough, as another instance may have set a Corretor, so the owner is
// compared too. Needs a non-null m_IK.
bool CaixaNasMaos::GanchoMeu() const {
    const CharacterIk::RotationHook& gancho = m_IK->rotationHook;
    const Corretor* meu = gancho.target<Corretor>();
    return meu && meu->Dono.get() == this;
}

// May be called with nothing held, since each step checks first. It does not raise
// AoLargarSozinha; the handlers that drop the box unasked do so themselves.
void CaixaNasMaos::Largar() {
    if (m_Escutando && m_Raiz)
        if (const Ref<onfoot::CharacterMotor> motor = m_Raiz->get<onfoot::CharacterMotor>())
            motor->abilityActiveChanged.remove(this, &CaixaNasMaos::AoMudarAbility);
    m_Escutando = false;
    SoltarAsMaos();
    if (m_Caixa) destroyNow(m_Caixa.get());
    m_Caixa = nullptr;
}

void CaixaNasMaos::SoltarAsMaos() {
    if (m_IK) {
        CharacterIk::RotationHook& gancho = m_IK->rotationHook;
        // Whoever else holds the hook also holds the hands.
        if (!gancho || GanchoMeu()) {
            // Clears the IK targets before their transforms are destroyed below.
            if (m_Presos & 1) m_IK->setTarget(IkSlot::LeftHand, nullptr, std::max(m_TempoDoEncaixe, 0.0f));
            if (m_Presos & 2) m_IK->setTarget(IkSlot::RightHand, nullptr, std::max(m_TempoDoEncaixe, 0.0f));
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
    if (m_Postura) destroyNow(m_Postura.get());
    m_Postura = nullptr;
    m_IK = nullptr;
    m_Animator = nullptr;
}

// Only the start of driving or riding matters. The event comes after Largar, so listeners find the
// hands already empty.
void CaixaNasMaos::AoMudarAbility(Ref<onfoot::Ability> ability, bool ativa) {
    if (!ativa || !m_Caixa || !ability) return;
    const bool dirige = dynamic_cast<onfoot::DriveAbility*>(ability.get()) != nullptr ||
                        dynamic_cast<onfoot::RideAbility*>(ability.get()) != nullptr;
    if (!dirige) return;
    Largar();
    AoLargarSozinha.raise();
}

// m_Logar silences these notes only; the warnings above are written regardless.
void CaixaNasMaos::Log(const std::string& texto) const {
    if (m_Logar) engine::Log::info("[Frutas] {}", texto);
}

} // namespace KelsaFrutas
