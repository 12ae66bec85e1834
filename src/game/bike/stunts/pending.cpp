#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace KelsaBikeIntegration {

bool RLDaMoto::DonoDoFreio() const {
    return false;
}

float ManobrasDaMoto::PesoMaoNoAsfalto(Ref<Brivo_Pro::BrivoBikeController>) {
    return 0;
}

bool ManobrasDaMoto::PrepararParaAcelerar(Ref<Brivo_Pro::BrivoBikeController>, bool) {
    return false;
}

float ManobrasDaMoto::PesoMaoNoAsfalto(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

float ManobrasDaMoto::PesoDaManobra(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

bool ManobrasDaMoto::PesNoBancoAtiva(Ref<LqmBikeDriveSource> ponte) {
    return false;
}

bool ManobrasDaMoto::MaoNoAsfaltoAtiva(Ref<LqmBikeDriveSource> ponte) {
    return false;
}

bool ManobrasDaMoto::PernaCruzadaAtiva(Ref<LqmBikeDriveSource> ponte) {
    return false;
}

float ManobrasDaMoto::GuidaoTotalDaMaoNoAsfalto(Ref<LqmBikeDriveSource> ponte) {
    return 28;
}

float ManobrasDaMoto::PesoDoGuidaoDaMao(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

float PoseDoBorrachao::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

float PoseDoRL::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    return 0;
}

Asset<CatalogoDeManobras> CatalogoDeManobras::Carregar() {
    return nullptr;
}

} // namespace KelsaBikeIntegration

namespace KelsaBikeIntegration {} // namespace KelsaBikeIntegration
