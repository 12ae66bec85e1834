/*
 * Anchors the character camera on the head bone while it shows first person, and gives the old
 * anchor back otherwise. AcharCabeca finds the character and his head; Medir works out where the
 * eyes are when PrecisaMedir asks for it; Acompanhar then anchors the camera, holds the lens near
 * the eyes and checks its distance. Until a measurement succeeds, a provisional eye point serves.
 * Medir and Acompanhar use the camera and head unchecked, so AcharCabeca must have returned true.
 */
#include "game/character/first_person/OlhosAPe.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"

namespace KelsaPersonagem {
namespace {

// In metres.
constexpr float k_LonteDaCabeca = 0.6f;
constexpr float k_TetoDosOlhosProvisorios = 0.35f;
constexpr float k_TetoDoErroDaLente = 0.15f;
constexpr float k_FolgaDaLenteAPe = 0.04f;

constexpr int k_QuadrosDeFolga = 3;

/// The eye's offset from the head bone, and whether that is for a horse.
Vec4 ChaveDaMedida(bool noCavalo) {
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    // The last number keeps the two postures apart even when their offsets are equal. As the whole
    // is compared in PrecisaMedir, a change of tuning also brings a new measurement.
    return noCavalo ? Vec4(ajuste.cavaloLado, ajuste.cavaloAcima, ajuste.cavaloFrente, 1)
                    : Vec4(0, ajuste.aPeAcima, ajuste.aPeFrente, 0);
}

bool Plausivel(Vec3 deslocamento) {
    const auto [x, y, z] = deslocamento;
    // A NaN fails these comparisons, so it is refused as well.
    return math::abs(x) < 0.2f && y > -0.5f && y < 0.3f && z > -0.1f && z < 0.45f;
}

} // namespace

void OlhosAPe::LimitarOlharNoCavalo(onfoot::CharacterCamera& camera) {
    camera.freeLookMaxYaw = AjusteDaPrimeiraPessoa::Atual().cavaloOlharLados;
    camera.freeLookMinYaw = -camera.freeLookMaxYaw;
}

bool OlhosAPe::AcharCabeca(Ref<onfoot::CharacterCamera> camera) {
    // Only AncorarNaCabeca sets this again, so the head is not hidden in a frame that does not
    // anchor.
    m_NaCabeca = false;
    // A new city brings a new camera, which was never anchored.
    if (camera && std::exchange(m_Camera, camera) != camera) m_AncoraTrocada = false;
    m_Personagem = camera && camera->character() ? camera->character()->transform() : nullptr;
    if (m_Personagem && m_CabecaAPe && m_CabecaAPe->isChildOf(m_Personagem) &&
        m_CabecaAPe->object()->activeInHierarchy())
        return true;

    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(m_Personagem);
    const Ref<Transform> cabeca = animador ? animador->bone(HumanBone::Head) : nullptr;
    if (!cabeca) {
        // m_Camera still holds the last camera when this call was given none, so its anchor can be
        // returned.
        DevolverAncora();
        return false;
    }
    // The eye point is held in the old bone's axes and means nothing in the new one's.
    if (std::exchange(m_CabecaAPe, cabeca) != cabeca) m_OlhosNaCabecaOk = false;
    m_OlhoEsquerdoAPe = animador->bone(HumanBone::LeftEye);
    m_OlhoDireitoAPe = animador->bone(HumanBone::RightEye);
    return true;
}

bool OlhosAPe::PrecisaMedir(bool noCavalo) const {
    return m_Personagem != m_OlhosCalculadosPara || ChaveDaMedida(noCavalo) != m_OlhosAPeCalculados ||
           m_CabecaAPe != m_CabecaDosOlhos;
}

Vec3 OlhosAPe::AlvoDosOlhos(bool noCavalo) const {
    const Vec3 cabeca = m_CabecaAPe->position();
    if (noCavalo || !m_OlhoEsquerdoAPe || !m_OlhoDireitoAPe)
        return cabeca + m_Personagem->rotation() * ChaveDaMedida(noCavalo).xyz();
    // From their local places: a hidden head has its eyes collapsed into its centre.
    const Vec3 meio = (m_OlhoEsquerdoAPe->localPosition() + m_OlhoDireitoAPe->localPosition()) / 2;
    // The scale comes from the head's parent, because the head's own may be shrunk to hide it. The
    // lens then goes 4 cm ahead of the eyes.
    return cabeca + m_CabecaAPe->rotation() * (meio * m_CabecaAPe->parent()->worldScale()) +
           m_Personagem->forward() * k_FolgaDaLenteAPe;
}

Vec3 OlhosAPe::NaCabeca(Vec3 ponto) const {
    return m_CabecaAPe->pose().inverseTransformPoint(ponto);
}

Vec3 OlhosAPe::OlhosProvisorios(bool noCavalo) const {
    return clampLength(NaCabeca(AlvoDosOlhos(noCavalo)), k_TetoDosOlhosProvisorios);
}

bool OlhosAPe::Medir(bool noCavalo, const char* recusa) {
    m_UltimaRecusaDosOlhos = recusa;
    if (recusa) return false;

    const Vec3 olhos = AlvoDosOlhos(noCavalo);
    const Transform& ancora = m_Camera->anchor ? *m_Camera->anchor : *m_Personagem;
    // What remains from the anchor and its offset to the eyes, turned into the anchor's axes.
    const Vec3 deslocamento =
        ancora.inverseTransformDirection(olhos - ancora.position() - m_Personagem->rotation() * m_Camera->anchorOffset);
    // The keys below stay unset on a refusal, so PrecisaMedir goes on asking and a later pose gets
    // its chance.
    if (!Plausivel(deslocamento)) {
        m_UltimaRecusaDosOlhos = "LookOffset implausivel";
        return false;
    }

    m_OlhosNaCabeca = NaCabeca(olhos);
    m_OlhosNaCabecaOk = true;
    DarDeslocamento(deslocamento);
    LimitarOlharNoCavalo(*m_Camera);
    m_OlhosCalculadosPara = m_Personagem;
    m_OlhosAPeCalculados = ChaveDaMedida(noCavalo);
    m_CabecaDosOlhos = m_CabecaAPe;
    return true;
}

void OlhosAPe::DarDeslocamento(Vec3 deslocamento) {
    m_Camera->firstPerson.lookOffset = m_Camera->freeLook.lookOffset = deslocamento;
}

void OlhosAPe::Acompanhar(bool noCavalo) {
    if (!m_OlhosNaCabecaOk) m_OlhosNaCabeca = OlhosProvisorios(noCavalo);
    // Switched off, it has lent the picture to a vehicle's camera, which must not be pulled to the head.
    if (!m_Camera->isFirstPerson() || !m_Camera->enabled()) return DevolverAncora();
    AncorarNaCabeca();
    GrudarALenteNosOlhos();
    if (Time::frameCount() - m_QuadroDaAncora > k_QuadrosDeFolga) ConferirLente();
}

void OlhosAPe::AncorarNaCabeca() {
    // The original is saved only at the first swap. Saving it on each call would record the head
    // as its own original.
    if (!std::exchange(m_AncoraTrocada, true)) {
        m_AncoraOriginal = m_Camera->anchor;
        m_AnchorOffsetOriginal = m_Camera->anchorOffset;
        m_QuadroDaAncora = Time::frameCount();
    }
    m_Camera->anchor = m_CabecaAPe;
    m_Camera->anchorOffset = {};
    // Repeated on each call, since Medir writes an offset meant for the anchor of that moment and
    // the provisional point can move.
    DarDeslocamento(m_OlhosNaCabeca);
    m_NaCabeca = true;
}

void OlhosAPe::DevolverAncora() {
    if (!m_Camera || !std::exchange(m_AncoraTrocada, false)) return;
    m_Camera->anchor = m_AncoraOriginal;
    m_Camera->anchorOffset = m_AnchorOffsetOriginal;
    // The look offset still belongs to the head, so it has to be measured again for the returned
    // anchor.
    EsquecerMedida();
}

void OlhosAPe::GrudarALenteNosOlhos() {
    Transform& lente = *m_Camera->transform();
    const Vec3 olhos = m_CabecaAPe->position() + lente.rotation() * m_OlhosNaCabeca;
    // A lens 0.5 m from the eyes is brought to 0.15 m from them, on the same side; one at 0.1 m is
    // left alone.
    if (distance(olhos, lente.position()) > k_TetoDoErroDaLente)
        lente.setPosition(moveTowards(olhos, lente.position(), k_TetoDoErroDaLente));
}

void OlhosAPe::ConferirLente() {
    const float distancia = distance(m_Camera->transform()->position(), m_CabecaAPe->position());
    m_NaCabeca = distancia <= k_LonteDaCabeca;
    // Warns only on the change from near to far; coming near again rearms the warning.
    if (std::exchange(m_AvisouLenteLonge, !m_NaCabeca) || m_NaCabeca) return;
    Log::warning(
        "[PrimeiraPessoa] a lente ficou a {:.2f} m do osso da cabeca (limite {:.2f} m): a cabeca volta a aparecer para o jogador nao se ver sem ela. Ancora na cabeca: {}; olhos medidos: {}.",
        distancia, k_LonteDaCabeca, m_AncoraTrocada, m_OlhosNaCabecaOk);
}

} // namespace KelsaPersonagem
