/*
 * Names the infraction the player is committing, or returns an empty text. Atual first looks for a
 * ridden bike, the garage's before the one from MotoDeFora, and judges wheelie and then helmet.
 * Only without a bike does it search the garage's vehicles for a car being driven with its stereo
 * on.
 */
#include "game/police/pursuit/Infracoes.h"

#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Capacete.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace ZavivuvAzuv {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaVeiculos::VeiculoDaGaragem;

bool Infracoes::CapacetePadrao() {
    return KelsaPersonagem::Capacete::Posto() || KelsaPersonagem::UniformeDeTrabalho::JogadorDeUniforme();
}

std::string_view Infracoes::Atual() {
    Ref<LqmBikeDriveSource> moto = VeiculoDaGaragem::MotoMontada();
    // The function may be unset, and calling an empty std::function throws, hence the test.
    if (!moto && *MotoDeFora) moto = (*MotoDeFora)();
    if (moto) {
        const Ref<Brivo_Pro::BrivoBikeController> controlador = moto->Controlador();
        // The wheelie first: a rider in one without his helmet is caught for the wheelie.
        if (controlador && controlador->wheelieAngle > *AnguloDeGrau) return k_Grau;
        const bool capacete = *TemCapacete ? (*TemCapacete)() : CapacetePadrao();
        // A rider's answer is final here, even when empty: the stereo is not checked.
        return capacete ? std::string_view() : k_SemCapacete;
    }
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos()) {
        if (!veiculo || !veiculo->Carro() || !veiculo->Carro()->Dirigindo()) continue;
        const Ref<KelsaSomAutomotivo::SomAutomotivo> som =
            KelsaSomAutomotivo::SomAutomotivo::DoVeiculo(veiculo->object());
        if (som && som->Ligado()) return k_SomAlto;
    }
    return {};
}

} // namespace ZavivuvAzuv
