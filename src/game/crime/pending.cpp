#include "game/crime/AppDoDrone.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/phone/apps/AppParceiro.h"

// Each block answers as the real class does when idle, until its owner's files replace it.

namespace KelsaXJ6 {

// The mission's sounds.

void SonsDaXJ6::Clique(bool) {}
void SonsDaXJ6::Concluiu() {}
void SonsDaXJ6::Metal(Vec3) {}
void SonsDaXJ6::Solda(Vec3, bool) {}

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

// The chop shop.

void MissaoDaXJ6::AoDesmanchar() {}
void MissaoDaXJ6::PorNaBancada(Ref<KelsaVeiculos::VeiculoDaGaragem>) {}
void MissaoDaXJ6::AtualizarDesmanche(Ref<SceneObject>) {}
bool MissaoDaXJ6::SegurandoDesmanche() const {
    return false;
}
void MissaoDaXJ6::ComecarASegurar(Ref<SceneObject>) {}
void MissaoDaXJ6::ComecarCorte() {}
void MissaoDaXJ6::AvancarCorte() {}
void MissaoDaXJ6::PararDeSegurar() {}
void MissaoDaXJ6::FimDoCorte() {}
void MissaoDaXJ6::InterromperDesmanche() {}
void MissaoDaXJ6::PararAgachamento() {}
void MissaoDaXJ6::TerminarBateria() {}
bool MissaoDaXJ6::LugarDeTrabalho(Vec3&, Quat&) {
    return false;
}
float MissaoDaXJ6::LarguraDaMoto(Vec3, Vec3, Vec3, float) {
    return 0;
}
bool MissaoDaXJ6::LugarDoMecanicoLivre(Vec3) const {
    return false;
}
Vec3 MissaoDaXJ6::AlvoDaVez() const {
    return {};
}
Vec3 MissaoDaXJ6::PontoDaVez() const {
    return {};
}
Vec3 MissaoDaXJ6::ContatoDaVez() const {
    return {};
}
std::string_view MissaoDaXJ6::TextoDaVez() {
    return {};
}
float MissaoDaXJ6::ProgressoDaVez() const {
    return 0;
}
Ref<DesmancheDaXJ6> MissaoDaXJ6::ModeloDesmanche(std::string_view) {
    return nullptr;
}
void MissaoDaXJ6::ExecutarDesmanche() {}
std::optional<std::string> MissaoDaXJ6::VenderPecas(bool) {
    return std::string("NÃO FOI POSSÍVEL VENDER AS PEÇAS");
}
void MissaoDaXJ6::SoltarDesmanche() {}
void MissaoDaXJ6::PainelDesmanche() {}
void MissaoDaXJ6::RestaurarDesmanche() {}
Ref<KelsaVeiculos::VeiculoDaGaragem> MissaoDaXJ6::AcharSuaMoto() const {
    return nullptr;
}
Ref<KelsaVeiculos::VeiculoDaGaragem> MissaoDaXJ6::AcharVeiculoProprio() const {
    return nullptr;
}
bool MissaoDaXJ6::BancadaEmUso(Vec3&, float&) {
    return false;
}
bool MissaoDaXJ6::ComecarCaminhada() {
    return false;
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

} // namespace KelsaBloqueador
