#include "game/bike/rider/cameras/CamerasDaMoto.h"

#include "engine/input/Keyboard.h"
#include "framework/camera_rig/FreeLookCamera.h"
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
        existente->object()->setActive(false);
        existente->object()->setName("Camera Longe (moto) (antiga)");
    }
    // A camera on the rig's root would be copied together with the whole rig.
    if (!principal || principal->get<CamerasDaMoto>()) return nullptr;
    const bool ligada = principal->enabled();
    principal->setEnabled(false);
    const Ref<FreeLookCamera> longe = clone(principal, &pai);
    principal->setEnabled(ligada);
    longe->object()->setName(k_NomeDaLonge);
    for (FreeLookCamera::Orbit& orbita : longe->orbits) orbita = {orbita.height * k_Afastar, orbita.radius * k_Afastar};
    return longe;
}

} // namespace

void CamerasDaMoto::Garantir(SceneObject& raiz) {
    raiz.getOrAdd<CamerasDaMoto>()->Montar();
}

Ref<VirtualCamera> CamerasDaMoto::Principal(const SceneObject& raiz) {
    if (const Ref<FreeLookCamera> livre = raiz.getInChildren<FreeLookCamera>(Inactive::Include)) return livre;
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
    if (!PrimeiraPessoa::Ligada() && m_Atual == Visao::Traseira && m_Cameras[size_t(Visao::Longe)])
        return Aplicar(Visao::Longe);
    const bool saindo = PrimeiraPessoa::Ligada();
    PrimeiraPessoa::Alternar();
    if (saindo || !PrimeiraPessoa::Ligada()) Aplicar(Visao::Traseira);
}

void CamerasDaMoto::Aplicar(Visao visao) {
    m_Atual = visao;
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        if (m_Cameras[i]) m_Cameras[i]->setEnabled(i == size_t(visao));
}

void CamerasDaMoto::Montar() {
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
    std::erase(*s_Ativas, Ref(this));
}

void CamerasDaMoto::onUpdate() {
    LerATecla();
    SeguirOsAlvosDaPrincipal();
}

/// A tap changes the view; a long press asks for the police car's.
void CamerasDaMoto::LerATecla() {
    using ZavivuvAzuv::CameraDaViatura;
    if (Keyboard::pressed(Key::C)) {
        m_DesdeOC = Time::unscaledNow();
        m_LongoDoCAgiu = false;
    }
    if (Keyboard::held(Key::C) && m_DesdeOC >= 0 && !m_LongoDoCAgiu &&
        Time::unscaledNow() - m_DesdeOC >= k_ToqueLongo) {
        m_LongoDoCAgiu = true;
        CameraDaViatura::EntrarSegurando();
    }
    if (!Keyboard::released(Key::C)) return;
    m_DesdeOC = -1;
    if (!std::exchange(m_LongoDoCAgiu, false) && !CameraDaViatura::Trocar()) ProximaDaMotoAtiva();
}

void CamerasDaMoto::SeguirOsAlvosDaPrincipal() {
    const Ref<VirtualCamera> longe = m_Cameras[size_t(Visao::Longe)];
    if (!m_Traseira || !longe) return;
    longe->follow = m_Traseira->follow;
    longe->lookAt = m_Traseira->lookAt ? m_Traseira->lookAt : m_Traseira->follow;
}

} // namespace KelsaBikeIntegration
