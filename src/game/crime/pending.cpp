#include "game/crime/AppDoDrone.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/phone/apps/AppParceiro.h"

// Each block answers as the real class does when idle, until its owner's files replace it.

namespace KelsaXJ6 {

// The cash machine of the black market: none stands in the city yet.

Vec3 CaixaEletronico::AlvoDePlantio() const {
    return transform()->position();
}
std::vector<Vec3> CaixaEletronico::RotaDePlantio(Ref<SceneObject>) const {
    return {transform()->position()};
}
bool CaixaEletronico::ConfirmarPlantio() {
    return false;
}
void CaixaEletronico::CancelarPlantio() {
    if (const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia()) missao->TerminarInteracao();
}

} // namespace KelsaXJ6

namespace KelsaDrone {

Ref<ControleDoDrone> ControleDoDrone::Atual() {
    return nullptr;
}

// Until the drone is built its app has no screen: it only keeps the icons that follow it in their places.
void AppDoDrone::Instalar() {
    KelsaCelular::AppParceiro::Instalar();
}

} // namespace KelsaDrone

namespace KelsaBloqueador {

bool CloseDoBloqueador::Ativo() {
    return false;
}

// No jammer is sold or granted yet, and its model is an empty object.
int RegistroDoBloqueador::Quantos() {
    return 0;
}
bool RegistroDoBloqueador::Comprar(int) {
    return false;
}
bool RegistroDoBloqueador::Ganhar() {
    return false;
}
bool RegistroDoBloqueador::Gastar() {
    return false;
}
Ref<ModeloDoBloqueador> ModeloDoBloqueador::Criar(const SceneEntity* pai) {
    return SceneObject::create("Bloqueador de sinal", pai)->add<ModeloDoBloqueador>();
}

} // namespace KelsaBloqueador
