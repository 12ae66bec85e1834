// Stand-ins until the flatbed, its load, the traffic closure and the road-side plan are built: an impound then plays
// without the truck.
#include "engine/audio/SoundClip.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/caminhao/PlanoDoGuincho.h"
#include "game/police/guincho/caminhao/TransitoDaCena.h"

namespace KelsaGuincho {

// Returning null here and from Instancia steers the scene: Preparar in Cena.cpp then records "nao
// achado", keeps g null and sets m_SemGuincho, so only the escort runs.
Ref<GuinchoDaCena> GuinchoDaCena::Preparar(Ref<SceneObject>) {
    return nullptr;
}
Ref<GuinchoDaCena> GuinchoDaCena::Instancia() {
    return nullptr;
}
void GuinchoDaCena::Zerar() {}
// Checked after the null test in the scene's Preparar; false there also selects the run without
// the truck, under the reason "incompleto".
bool GuinchoDaCena::Pronto() const {
    return false;
}
Vec3 GuinchoDaCena::Frente() const {
    return Vec3::forward();
}
Vec3 GuinchoDaCena::Posicao() const {
    return {};
}
void GuinchoDaCena::Mostrar() {}
void GuinchoDaCena::Devolver() {}
void GuinchoDaCena::Pousar(Vec3, Vec3, float) {}
void GuinchoDaCena::PorPlataforma(float, float) {}
float GuinchoDaCena::AnguloParaEncostar(float) {
    return 2;
}
Vec3 GuinchoDaCena::PontoDaPlataforma(float, float, float) const {
    return {};
}
Vec3 GuinchoDaCena::NaPlataforma(Vec3) const {
    return {};
}
float GuinchoDaCena::Superficie(float) const {
    return Topo;
}
float GuinchoDaCena::EncontroComOChao() const {
    return Rabo;
}
float GuinchoDaCena::ZDoToque(float, float) {
    return DobradicaF;
}
bool GuinchoDaCena::Obstaculo(float, bool, Ref<SceneObject>) {
    return false;
}
void GuinchoDaCena::Solido(bool) {}
// The three references are outputs. They are zeroed so that the caller goes on with defined
// numbers even though nothing is loaded.
void GuinchoDaCena::Carregar(std::shared_ptr<CargaDoGuincho>, float& f, float& lat, float& psi) {
    f = lat = psi = 0;
}
void GuinchoDaCena::MoverCarga(float, float, float, float) {}
void GuinchoDaCena::Descarregar() {}
void GuinchoDaCena::Motor(float, bool) {}
void GuinchoDaCena::Re(bool) {}
void GuinchoDaCena::onUpdate() {}
void GuinchoDaCena::onLateUpdate() {}
void GuinchoDaCena::onDestroy() {}
Asset<SoundClip> BipDeRe() {
    return {};
}

CargaDoGuincho::CargaDoGuincho(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) : Veiculo(std::move(veiculo)) {}
void CargaDoGuincho::Medir() {}
void CargaDoGuincho::Congelar() {}
void CargaDoGuincho::Soltar(bool) {}
void CargaDoGuincho::Posar(Vec3, Quat) {}
void CargaDoGuincho::Rolar(float) {}
// Builds the rotation from FrenteAgora with world up, so it follows the heading but carries no
// roll.
Quat CargaDoGuincho::RotacaoDaBaseAgora() const {
    return Quat::look(FrenteAgora, Vec3::up());
}

void TransitoDaCena::Abrir(Vec3, Vec3) {}
void TransitoDaCena::Fechar(std::string_view) {}
// False for whatever body is passed, and nothing is moved.
bool TransitoDaCena::TirarDaFrente(Ref<RigidBody>) {
    return false;
}
Vec2 TransitoDaCena::Local(Vec3) const {
    return {};
}
Vec3 TransitoDaCena::Mundo(float, float) const {
    return {};
}
void TransitoDaCena::Esperar(Qzt_CarController&) {}
void TransitoDaCena::onUpdate() {}
void TransitoDaCena::onDisable() {}
void TransitoDaCena::onDestroy() {}

// Writes none of the plan's fields, so the scene's camera works from m_ABase, m_LatCam and m_YBase
// as the plan was constructed.
void PlanoDoGuincho::Planejar(const KelsaBlitz::LugarDaBlitz*, const CargaDoGuincho*) {}
// The same range, -60 to 60, for every id, an unknown or empty one included.
Vec2 PlanoDoGuincho::Limites(std::string_view) {
    return {-60, 60};
}
float PlanoDoGuincho::FaixaLivre(KelsaBlitz::TipoDeVia, float) {
    return 0;
}
Vec2 PlanoDoGuincho::LatChegando(float) const {
    return {};
}
Vec2 PlanoDoGuincho::LatSaindo(float) const {
    return {};
}
void PlanoDoGuincho::PousarGuincho(GuinchoDaCena*, float, float, float) const {}
void PlanoDoGuincho::EsconderCones(const Ref<SceneObject>&) {}
void PlanoDoGuincho::MostrarCones() {}
bool PlanoDoGuincho::DentroDoGuincho(Vec3, Vec3, Vec3, float) {
    return false;
}
// False makes CenaDaApreensao::LevarAoLugarSeguro return early, so the truck's speed and position
// are not reset, the camera does not cut, and Assentar measures and freezes the vehicle where it
// stands.
bool PlanoDoGuincho::LevarAoLugarSeguro(const QuemVaiAoLugarSeguro&) {
    return false;
}

} // namespace KelsaGuincho
