#include "game/crime/AppDoDrone.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/CloseDoT.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/phone/apps/AppParceiro.h"

namespace KelsaXJ6 {

bool MissaoDaXJ6::Interagindo() {
    return false;
}

bool MotoDaMissaoXJ6::Bloqueia(Ref<SceneObject> objeto) {
    return false;
}

std::string MotoDaMissaoXJ6::Motivo(Ref<SceneObject> objeto) {
    return {};
}

bool CloseDoT::Ativo() {
    return false;
}

} // namespace KelsaXJ6

int KelsaXJ6::DinheiroSujo::Pendente() {
    return s_Pendente;
}

int KelsaXJ6::DinheiroSujo::PerderPendente(std::string_view motivo) {
    return std::exchange(*s_Pendente, 0);
}

namespace KelsaDrone {

Ref<ControleDoDrone> ControleDoDrone::Atual() {
    return nullptr;
}

} // namespace KelsaDrone

namespace KelsaBloqueador {

bool CloseDoBloqueador::Ativo() {
    return false;
}

} // namespace KelsaBloqueador

namespace KelsaXJ6 {

bool RegistroDaXJ6::Tem(std::string_view id) {
    return false;
}

bool RegistroDaXJ6::Furtada(std::string_view id) {
    return Eh(id);
}

bool RegistroDaXJ6::RoubadaParaAPolicia(std::string_view id) {
    return false;
}

void RegistroDaXJ6::Apreender(std::string_view id) {}

int DinheiroSujo::Centavos() {
    return 0;
}

namespace {

Static<Ref<MissaoDaXJ6>> s_Missao;

} // namespace

Ref<MissaoDaXJ6> MissaoDaXJ6::Instancia() {
    return *s_Missao;
}

void MissaoDaXJ6::onCreate() {
    s_Missao = Ref<MissaoDaXJ6>(this);
}

void MissaoDaXJ6::onDestroy() {
    if ((*s_Missao).get() == this) s_Missao = nullptr;
}

bool MissaoDaXJ6::TemAcaoNaTarja() const {
    return false;
}

bool MissaoDaXJ6::BancadaEmUso(Vec3&, float&) {
    return false;
}

bool MissaoDaXJ6::SoltarMotoGuardada() {
    return false;
}

} // namespace KelsaXJ6

namespace KelsaDrone {

// Until the drone is built its app has no screen: it only keeps the icons that follow it in their places.
void AppDoDrone::Instalar() {
    KelsaCelular::AppParceiro::Instalar();
}

} // namespace KelsaDrone
