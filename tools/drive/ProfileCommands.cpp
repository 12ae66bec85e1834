#include "Commands.h"
#include "Driver.h"
#include "game/bike/hands/ManetesDaMoto.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/boot/Pausa.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/economy/Carteira.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"
#include "game/workshop/car/rodas/RodasDoTrafego.h"

namespace drive {
namespace {

using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

/// Moves the difference, so that the statement and the wallet's listeners see it like any other money.
void setMoney(const Step& step) {
    const std::optional<int> wanted = text::parseInt(step.text(0));
    if (!wanted || *wanted < 0) throw BadUsage("the balance is a whole number of centavos, 0 or more");
    const int difference = *wanted - Carteira::Centavos();
    if (difference > 0) Carteira::Creditar(difference, "", TipoDeLancamento::Missao);
    if (difference < 0) Carteira::Debitar(-difference, "", TipoDeLancamento::Compra);
}

/// Both switches of the traffic's modular wheels, the build's and the catalogue's; the service starts on the way.
void swapTrafficWheels(bool on) {
    using KelsaRodas::RodasDoTrafego;
    *RodasDoTrafego::k_TrocarRodasDoTrafego = on;
    if (const Asset<KelsaRodas::CatalogoDeRodas> catalogue = KelsaRodas::CatalogoDeRodas::Carregar())
        catalogue->TrocarRodasDoTrafego = on;
    if (on) RodasDoTrafego::CriarSozinho();
}

void setFlag(const Step& step) {
    if (step.text(0) == "TrocarRodasDoTrafego") return swapTrafficWheels(step.isOn(1));
    // The palm fit of the hands, class-wide and off in the game.
    if (step.text(0) == "EncaixeDaPalmaLigado") {
        *KelsaBikeIntegration::ManetesDaMoto::EncaixeDaPalmaLigado = step.isOn(1);
        return;
    }
    using Flags = KelsaBoot::ProximaAtualizacao;
    const std::map<std::string_view, Static<bool>*> flags = {
        {"Blitz", &Flags::Blitz},
        {"MotosDaPolicia", &Flags::MotosDaPolicia},
        {"Financiamento", &Flags::Financiamento},
        {"UberMoto", &Flags::UberMoto},
        {"GuardaRoupa", &Flags::GuardaRoupa},
        {"JetSki", &Flags::JetSki},
        {"CarretinhaJet", &Flags::CarretinhaJet},
        {"MissaoMotoca", &Flags::MissaoMotoca},
        {"LavaRapido", &Flags::LavaRapido},
    };
    const auto flag = flags.find(step.text(0));
    if (flag == flags.end()) throw BadUsage("there is no flag " + step.text(0));
    *flag->second = step.isOn(1);
}

/// A folder where the settings file goes stops every save, as a damaged data folder would, until it is taken away.
/// The file itself is set aside meanwhile and put back after, so a script that tries this loses nothing.
void blockSaves(const Step& step) {
    const std::string file = Settings::filePath();
    const std::string aside = file + ".aside";
    if (step.isOn(0)) {
        if (Files::folderExists(file)) return;
        if (Files::exists(file) && !Files::move(file, aside)) throw BadUsage("could not set the settings file aside");
        if (!Files::createFolder(file)) throw BadUsage("could not block the settings file");
    } else {
        if (Files::folderExists(file)) Files::removeFolder(file);
        if (Files::exists(aside) && !Files::exists(file)) Files::move(aside, file);
    }
}

void setLanguage(const Step& step) {
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::k_Linguas[step.choice(0, {"pt", "es", "en"})]);
}

} // namespace

void addProfileCommands(Driver& driver) {
    driver.addCommand("money CENTAVOS", setMoney);
    driver.addCommand("flag NAME on|off", setFlag);
    driver.addCommand("language pt|es|en", setLanguage);
    driver.addCommand("savefail on|off", blockSaves);
    driver.addField("savenotice", KelsaUI::AvisoDeGravacao::Opacidade);
    driver.addField("centavos", Carteira::Centavos);
    driver.addField("paused", KelsaControles::Pausa::Pausado);
}

} // namespace drive
