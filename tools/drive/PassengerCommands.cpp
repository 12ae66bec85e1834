/*
 * Lets a driver script seat a passenger or the partner on a bike, and reports back what they are
 * doing. The `pillion` command and field both start from the bike the player has mounted, while
 * `pillion rider` looks for one that stands free. Nothing is kept between steps, as each call
 * searches the scene again. A refused command throws StepFailed, and a field with nothing to tell
 * gives an empty string.
 */
#include "Commands.h"
#include "Driver.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Cenas.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/EnsaioDaGarupa.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

namespace drive {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaUber::EnsaioDaGarupa;
using KelsaUber::PassageiroDeMoto;

// The first mounted source in list order wins, and null means that none is mounted.
Ref<LqmBikeDriveSource> riddenBike() {
    for (const auto& source : LqmBikeDriveSource::Ativas())
        if (source && source->Montado()) return source;
    return nullptr;
}

// The partner is found among the PassageiroDeMoto objects too, so the fields below need this test
// to tell him from a plain passenger.
bool isPartner(const Ref<PassageiroDeMoto>& p) {
    return KelsaParceiro::ParceiroDoJogador::EhOParceiro(p.get());
}

} // namespace

void addPassengerCommands(Driver& driver) {
    driver.addCommand("pillion SKIN|down|off|rider [SKIN]", [](const Step& step) {
        const std::string what = step.text(0);
        if (what == "off") {
            // Ending the rehearsals does not cover a passenger who pilots a bike of his own, so
            // those are sent away in a second pass.
            for (const auto& ensaio : Find::all<EnsaioDaGarupa>()) destroy(ensaio->object().get());
            for (const auto& p : Find::all<PassageiroDeMoto>())
                if (p->MotoPilotada()) p->Sumir();
        } else if (what == "rider") {
            // In the rider's seat of the nearest bike that nobody rides, as the partner takes the player's bike.
            const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
            Ref<LqmBikeDriveSource> bike;
            // With free bikes at 12 m and then 5 m, the first is taken because none is held yet
            // and the second replaces it. Without a player root no bike qualifies, and the step
            // fails below.
            for (const auto& source : LqmBikeDriveSource::Ativas())
                if (source && !source->Montado() && raiz &&
                    (!bike || distance(source->transform()->position(), raiz->position()) <
                                  distance(bike->transform()->position(), raiz->position())))
                    bike = source;
            if (!bike) throw StepFailed("no bike that nobody rides");
            Vec3 lugar;
            float rumo = 0;
            // He is made at the bike with heading 0 only for a start: the mounting point is worked
            // out from him and the bike, and he must stand there before PilotarA gets the same
            // side.
            const Ref<PassageiroDeMoto> p = PassageiroDeMoto::Criar(step.text(1), bike->transform()->position(), 0);
            if (!p) throw StepFailed("no passenger of that skin");
            const int lado = p->PontoDeSubirNoPiloto(bike, -1, lugar, rumo);
            p->Teleportar(lugar, rumo);
            if (!p->PilotarA(bike, lado)) throw StepFailed("he cannot ride that bike");
        } else if (what == "down") {
            const Ref<EnsaioDaGarupa> ensaio = Find::first<EnsaioDaGarupa>();
            if (!ensaio) throw StepFailed("no pillion passenger");
            ensaio->Descer();
        } else {
            // Any other word is taken as a skin name, and Comecar writes into `motivo` the reason
            // that the step then fails with.
            std::string motivo;
            if (!EnsaioDaGarupa::Comecar(riddenBike(), what, motivo)) throw StepFailed(motivo);
        }
    });
    // As the partner app's buttons: a refusal fails the step with the text the phone would show.
    driver.addCommand("partner SKIN|off", [](const Step& step) {
        using KelsaParceiro::ParceiroDoJogador;
        if (step.text(0) == "off") return ParceiroDoJogador::Dispensar();
        if (const std::string recusa = ParceiroDoJogador::Chamar(step.text(0)); !recusa.empty())
            throw StepFailed(recusa);
    });
    driver.addCommand("chopshop", [](const Step&) { Scenes::loadNow(KelsaBoot::k_CenaDoEnsaioDoDesmanche); });
    driver.addField("partner", []() -> Json {
        using KelsaParceiro::ParceiroDoJogador;
        if (!ParceiroDoJogador::Ativo()) return std::string();
        return std::string(ParceiroDoJogador::NomeDaFase(ParceiroDoJogador::FaseAtual()));
    });
    driver.addField("passenger", []() -> Json {
        for (const auto& p : Find::all<PassageiroDeMoto>())
            if (!isPartner(p)) return std::string(PassageiroDeMoto::NomeDoModo(p->Atual()));
        return std::string();
    });
    driver.addField("pillion", []() -> Json {
        const Ref<LqmBikeDriveSource> bike = riddenBike();
        if (!bike) return std::string();
        // Being on a pillion is not enough: it must be that of the bike ridden now, so a passenger
        // behind another rider is passed over.
        for (const auto& p : Find::all<PassageiroDeMoto>())
            if (p->NaGarupa() && p->Garupa() && p->Garupa()->Moto() == bike)
                return std::string(isPartner(p) ? "parceiro" : "passageiro");
        return std::string();
    });
}

} // namespace drive
