#include "content/sounds/GrainEngines.h"

#include "content/sounds/grains/GrainBank.h"
#include "game/bike/engine/granular/RoncoGranular.h"

namespace content::sounds {

using namespace KelsaBikeIntegration;

std::string grainPackPath(std::string_view vehicleId, Exhaust exhaust) {
    const std::string stock = "Sons/Roncos/" + std::string(vehicleId);
    if (exhaust == Exhaust::Stock) return stock;
    return stock + "_" + (exhaust == Exhaust::Sport ? kSportExhaustId : kStraightPipeId);
}

void defineGrainPacks() {
    for (const EngineVoice& voice : allEngineVoices()) {
        for (const Exhaust exhaust : {Exhaust::Stock, Exhaust::Sport, Exhaust::Straight}) {
            const PacoteDeRonco::Receita recipe = [&voice, exhaust] {
                return std::make_shared<const BancoGranular>(makeGrainBank(withExhaust(voice, exhaust)));
            };
            Resources::define<PacoteDeRonco>(grainPackPath(voice.id, exhaust),
                                             [recipe] { return makeAsset<PacoteDeRonco>(recipe); });
        }
    }
}

Asset<PacoteDeRonco> prepareGrainPackAhead(std::string_view vehicleId) {
    const Asset<PacoteDeRonco> pack = Resources::load<PacoteDeRonco>(grainPackPath(vehicleId));
    if (pack) pack->Preparar();
    return pack;
}

void fitGrainEngine(RoncoGranular& sound, std::string_view vehicleId) {
    const auto pack = [&](Exhaust exhaust) {
        return Resources::load<PacoteDeRonco>(grainPackPath(vehicleId, exhaust));
    };
    sound.pacote = pack(Exhaust::Stock);
    sound.pacotesPorEscapamento = {
        {.idDoEscapamento = kSportExhaustId, .pacote = pack(Exhaust::Sport)},
        {.idDoEscapamento = kStraightPipeId, .pacote = pack(Exhaust::Straight), .usarEqDoCanoDireto = true},
    };

    AjustesDoRonco& tuning = sound.ajustes;
    // At the factory's levels an idling engine, its starter and its shut-off are lost under the town's hum.
    constexpr float kIdleLiftDb = 3;
    tuning.ganhoGeral = -14.6f;
    tuning.ajusteDaLentaDb += kIdleLiftDb;
    tuning.ganhoDoArranqueDb += kIdleLiftDb;
    tuning.ganhoDoDesligamentoDb += kIdleLiftDb;
    // Our ramps are short: a wider walk would stretch the pipe's resonances audibly at low rpm.
    tuning.graosMinimosNoGiroParado = 5;
    // Noise makes the cycles look unlike each other, but they are all cut at one crank angle and splice well.
    tuning.qualidadeParaEmbaralhar = 0;
    tuning.canoDiretoEstalosAoSoltar = true;
    tuning.canoDiretoPipocosAMaisNaTroca = 1;
    tuning.usarMotorDaVevir = vehicleId == "Vevir";
    tuning.nivelAlvoDaVevirDb = -21;
}

} // namespace content::sounds
