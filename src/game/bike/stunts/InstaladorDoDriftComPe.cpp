/*
 * Goes through the active bikes each frame and makes sure each one's controller has the foot-down
 * drift, remembering those already served so that the request is made once per controller.
 */
#include "game/bike/stunts/InstaladorDoDriftComPe.h"

#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/DriftComPeNoChao.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<InstaladorDoDriftComPe>> s_Instancia;

} // namespace

void InstaladorDoDriftComPe::NoBoot() {
    *s_Instancia = nullptr;
}

void InstaladorDoDriftComPe::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Drift com o pe", CriarSozinho);
}

void InstaladorDoDriftComPe::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void InstaladorDoDriftComPe::onUpdate() {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        const Ref<Brivo_Pro::BrivoBikeController> controlador = moto ? moto->Controlador() : nullptr;
        // A bike whose controller is not there yet is passed over without being recorded, so it is
        // tried again next frame.
        if (!controlador || std::ranges::find(m_Feitos, controlador) != m_Feitos.end()) continue;
        m_Feitos.push_back(controlador);
        DriftComPeNoChao::Garantir(controlador);
    }
    // Destroyed controllers leave null references behind; sweeping them every 256 frames keeps the
    // list from growing as bikes come and go.
    if (Time::frameCount() % 256 == 0 && !m_Feitos.empty())
        std::erase_if(m_Feitos, [](const Ref<Brivo_Pro::BrivoBikeController>& c) { return !c; });
}

} // namespace KelsaBikeIntegration
