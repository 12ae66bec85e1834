/*
 * Keeps a bike rig's rear view and a far copy of it, switches between these and first person, and
 * lowers both while the fender scrapes. Montar builds the pair once and Aplicar enables one of the
 * two. Enabled instances are stacked in s_Ativas, and the last of them is the one that the static
 * calls and a tap of the key act on. Every frame the far view takes over the rear one's targets,
 * and both get the same look offset.
 */
#include "game/bike/rider/cameras/CamerasDaMoto.h"

#include "engine/input/Keyboard.h"
#include "framework/camera_rig/FreeLookCamera.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/CameraController.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/police/CameraDaViatura.h"

namespace KelsaBikeIntegration {
namespace {

using camera_rig::FreeLookCamera;
using camera_rig::VirtualCamera;
using KelsaPersonagem::PrimeiraPessoa;

constexpr const char* k_NomeDaLonge = "Camera Longe (moto)";
/// Cameras that older rigs carried.
constexpr std::array<std::string_view, 2> k_Removidas{"Camera Diva (moto)", "Camera Frente (moto)"};
constexpr float k_Afastar = 1.4f;
constexpr float k_ToqueLongo = 2;
/// In a high wheelie the tail scrapes the road right under the rear view's lower edge, and its sparks fly back under
/// the camera: while it scrapes, the views look this much lower, which brings the tail and its sparks up the screen.
constexpr float k_BaixarNaRaspada = 0.75f;
/// Seconds to look down once it scrapes, and back up once it stops.
constexpr float k_DescerEm = 0.35f;
constexpr float k_SubirEm = 0.9f;

Static<std::vector<Ref<CamerasDaMoto>>> s_Ativas;

bool Sobra(std::string_view nome) {
    return std::ranges::find(k_Removidas, nome) != k_Removidas.end();
}

void Limpar(const Transform& pai) {
    for (const std::string_view nome : k_Removidas)
        if (const Ref<Transform> sobra = pai.find(nome)) destroy(sobra->object());
}

Ref<FreeLookCamera> Longe(Ref<FreeLookCamera> principal, Transform& pai) {
    if (const Ref<Transform> existente = pai.find(k_NomeDaLonge)) {
        if (const Ref<FreeLookCamera> pronta = existente->get<FreeLookCamera>()) return pronta;
        // An object with the right name but no free-look camera is switched off and renamed, so
        // that a later search by name does not find it again.
        existente->object()->setActive(false);
        existente->object()->setName("Camera Longe (moto) (antiga)");
    }
    // A camera on the rig's root would be copied together with the whole rig.
    if (!principal || principal->get<CamerasDaMoto>()) return nullptr;
    const bool ligada = principal->enabled();
    // Switched off while it is copied, so that the copy starts off too, and then put back as it
    // was.
    principal->setEnabled(false);
    const Ref<FreeLookCamera> longe = clone(principal, &pai);
    principal->setEnabled(ligada);
    longe->object()->setName(k_NomeDaLonge);
    // Scaling height and radius alike keeps the angle of view: a height of 2 and a radius of 5
    // become 2.8 and 7.
    for (FreeLookCamera::Orbit& orbita : longe->orbits) orbita = {orbita.height * k_Afastar, orbita.radius * k_Afastar};
    return longe;
}

} // namespace

void CamerasDaMoto::Garantir(SceneObject& raiz) {
    raiz.getOrAdd<CamerasDaMoto>()->Montar();
}

Ref<VirtualCamera> CamerasDaMoto::Principal(const SceneObject& raiz) {
    if (const Ref<FreeLookCamera> livre = raiz.getInChildren<FreeLookCamera>(Inactive::Include)) return livre;
    // Without a free-look camera, the first other camera that has a parent and is not a retired
    // one serves. The rig then has no far view, and the scrape does not move its picture.
    for (const Ref<VirtualCamera>& camera : raiz.getAllInChildren<VirtualCamera>(Inactive::Include))
        if (camera->transform()->parent() && !Sobra(camera->name())) return camera;
    return nullptr;
}

Ref<CamerasDaMoto> CamerasDaMoto::Ativa() {
    return s_Ativas.empty() ? nullptr : s_Ativas.back();
}

CamerasDaMoto::Visao CamerasDaMoto::VisaoDaMotoAtiva() {
    return Ativa() ? Ativa()->m_Atual : Visao::Traseira;
}

bool CamerasDaMoto::ProximaDaMotoAtiva() {
    if (Ativa()) Ativa()->Proxima();
    return Ativa() != nullptr;
}

void CamerasDaMoto::Proxima() {
    Montar();
    // Rear goes to far first; a rig without a far camera goes straight on to first person.
    if (!PrimeiraPessoa::Ligada() && m_Atual == Visao::Traseira && m_Cameras[size_t(Visao::Longe)])
        return Aplicar(Visao::Longe);
    const bool saindo = PrimeiraPessoa::Ligada();
    PrimeiraPessoa::Alternar();
    // Leaving first person, or failing to enter it, ends in the rear view. While it is on, m_Atual
    // keeps the view it was entered from.
    if (saindo || !PrimeiraPessoa::Ligada()) Aplicar(Visao::Traseira);
}

void CamerasDaMoto::Aplicar(Visao visao) {
    m_Atual = visao;
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        if (m_Cameras[i]) m_Cameras[i]->setEnabled(i == size_t(visao));
}

void CamerasDaMoto::Montar() {
    // m_Montou stays false until a main camera is found, so later calls try again; after that this
    // does nothing.
    const Ref<VirtualCamera> principal = m_Montou ? nullptr : Principal(*object());
    if (!principal) return;
    m_Montou = true;
    m_Traseira = principal.as<FreeLookCamera>();
    Criar(*principal);
}

void CamerasDaMoto::Criar(VirtualCamera& principal) {
    const Ref<Transform> pai = principal.transform()->parent();
    if (pai) Limpar(*pai);
    m_Cameras = {&principal, Longe(m_Traseira, pai ? *pai : *principal.transform())};
}

void CamerasDaMoto::onEnable() {
    s_Ativas.push_back(this);
    Montar();
    Aplicar(Visao::Traseira);
}

void CamerasDaMoto::onDisable() {
    // Erased by value, so bikes may be disabled in any order, and the last one still enabled
    // becomes the active one.
    std::erase(*s_Ativas, Ref(this));
}

void CamerasDaMoto::onUpdate() {
    LerATecla();
    SeguirOsAlvosDaPrincipal();
    EnquadrarARaspada();
}

void CamerasDaMoto::EnquadrarARaspada() {
    if (!m_Traseira) return;
    if (!std::exchange(m_ProcurouParaBarro, true)) {
        // Stored once, before the first lowering. The offset is overwritten every frame below, so
        // reading it back later would add one lowering to the next.
        m_OlharSemRaspada = m_Traseira->lookOffset;
        const Ref<Brivo_Pro::CameraController> rig = get<Brivo_Pro::CameraController>();
        if (rig && rig->bikeController)
            m_ParaBarro = rig->bikeController->getInChildren<ParaBarroDanificavel>(Inactive::Include);
    }
    const bool raspando = m_ParaBarro && m_ParaBarro->Raspando();
    // The weight moves at a constant rate and smooth01 rounds off its ends: at a weight of 0.5 the
    // views look 0.375 lower.
    m_PesoDaRaspada =
        math::moveTowards(m_PesoDaRaspada, raspando ? 1.0f : 0.0f, Time::delta() / (raspando ? k_DescerEm : k_SubirEm));
    const Vec3 olhar = m_OlharSemRaspada + Vec3::down() * (k_BaixarNaRaspada * math::smooth01(m_PesoDaRaspada));
    m_Traseira->lookOffset = olhar;
    if (const Ref<VirtualCamera> longe = m_Cameras[size_t(Visao::Longe)]) longe->lookOffset = olhar;
}

/// A tap changes the view; a long press asks for the police car's.
void CamerasDaMoto::LerATecla() {
    using ZavivuvAzuv::CameraDaViatura;
    if (Keyboard::pressed(Key::C)) {
        m_DesdeOC = Time::unscaledNow();
        m_LongoDoCAgiu = false;
    }
    // m_DesdeOC is negative unless a press was seen here, so a key already down before that does
    // not count. The flag lets a long press act only once.
    if (Keyboard::held(Key::C) && m_DesdeOC >= 0 && !m_LongoDoCAgiu &&
        Time::unscaledNow() - m_DesdeOC >= k_ToqueLongo) {
        m_LongoDoCAgiu = true;
        CameraDaViatura::EntrarSegurando();
    }
    if (!Keyboard::released(Key::C)) return;
    m_DesdeOC = -1;
    // The release that ends a long press only clears the flag. A tap is offered to the police
    // car's camera first and changes the bike's view only if Trocar answers false.
    if (!std::exchange(m_LongoDoCAgiu, false) && !CameraDaViatura::Trocar()) ProximaDaMotoAtiva();
}

void CamerasDaMoto::SeguirOsAlvosDaPrincipal() {
    const Ref<VirtualCamera> longe = m_Cameras[size_t(Visao::Longe)];
    if (!m_Traseira || !longe) return;
    longe->follow = m_Traseira->follow;
    longe->lookAt = m_Traseira->lookAt ? m_Traseira->lookAt : m_Traseira->follow;
}

} // namespace KelsaBikeIntegration
