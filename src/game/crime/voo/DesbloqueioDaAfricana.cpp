/*
 * Finds the reward motorcycle of the key hunt in the vehicle catalogue and unlocks it. When the
 * catalogue lacks it, Entregar stores a pending mark in Settings, and EntregarPendente tries again
 * later. TerminarInterrompida covers a hunt whose keys are all found but which was never marked as
 * finished.
 */
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaDrone {

using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

// The first catalogue entry with "africa" in its id or name wins, whatever the case; entries
// without an id and the XJ6 are passed over. It returns a copy, so the caller does not lean on the
// catalogue staying loaded.
std::optional<CatalogoDeVeiculos::Veiculo> DesbloqueioDaAfricana::Moto() {
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    if (!catalogo) return std::nullopt;
    for (const CatalogoDeVeiculos::Veiculo& v : catalogo->Veiculos()) {
        if (v.Id.empty() || KelsaXJ6::RegistroDaXJ6::Eh(v.Id)) continue;
        if (engine::text::lower(v.Id).find("africa") != std::string::npos ||
            engine::text::lower(v.Nome).find("africa") != std::string::npos)
            return v;
    }
    return std::nullopt;
}

std::string DesbloqueioDaAfricana::NomeDaMoto() {
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = Moto();
    // The fixed name serves the messages while the bike is not in the catalogue.
    return moto && !moto->Nome.empty() ? engine::text::upper(moto->Nome) : "AT1100";
}

void DesbloqueioDaAfricana::Entregar() {
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = Moto();
    if (!moto) {
        Settings::setInt(Pendente, 1);
        Settings::save();
        Log::warning("[Drone] a Africa Twin ainda nao esta no catalogo: o premio fica guardado ate ela entrar.");
        return;
    }
    PosseDeVeiculos::Desbloquear(&*moto);
    // The mark goes only after the unlock, so a stop in between leaves the reward still owed.
    Settings::remove(Pendente);
    Settings::save();
    PosseDeVeiculos::AvisarMudanca();
    Log::info("[Drone] {} ({}) desbloqueada (para comprar ou alugar).", moto->Id, moto->Nome);
}

void DesbloqueioDaAfricana::EntregarPendente() {
    if (!Settings::has(Pendente)) return;
    // The game stores only 1, and removes it as it hands the bike over: anything else is damage.
    if (const int guardado = Settings::getInt(Pendente); guardado != 1) {
        Log::warning("[Drone] {} guardava {}, que nao e 1: o premio guardado foi descartado.", Pendente, guardado);
        Settings::remove(Pendente);
        Settings::save();
        return;
    }
    // Without this test Entregar would store the mark and log the warning again on each try.
    if (Moto()) Entregar();
}

void DesbloqueioDaAfricana::Desbloquear() {
    Entregar();
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    // The scene is centred 1 above the player's root, or on the origin if there is no player.
    const Vec3 centro = raiz ? raiz->position() + Vec3(0, 1, 0) : Vec3();
    KelsaEconomia::CenaDaMansao::Tocar(nullptr, centro, "VOCÊ DESBLOQUEOU A NOVA MOTO: " + NomeDaMoto(),
                                       "ELA JÁ ESTÁ NA SUA GARAGEM PARA ALUGAR E NO MENU PARA COMPRAR", 0.42f, 7);
}

void DesbloqueioDaAfricana::TerminarInterrompida() {
    // The fifth key is stored at once and the reward two seconds later: a game stopped between finishes here.
    if (RegistroDoDrone::ChavesPegas() < RegistroDoDrone::TotalDeChaves || RegistroDoDrone::MissaoConcluida()) return;
    // A running mission that is already concluding will hand the reward over itself; doing it here
    // too would give it twice.
    if (const Ref<MissaoDoDrone> missao = MissaoDoDrone::Instancia(); missao && missao->Concluindo()) return;
    Log::info("[Drone] cacada interrompida antes do premio: entregando agora.");
    Entregar();
    RegistroDoDrone::Concluir();
}

void DesbloqueioDaAfricana::ManterJaDele() {
    const std::optional<CatalogoDeVeiculos::Veiculo> moto = Moto();
    // Whoever may already use the bike gets it recorded as unlocked.
    if (moto && PosseDeVeiculos::PodeUsar(&*moto)) PosseDeVeiculos::Desbloquear(&*moto);
}

} // namespace KelsaDrone
