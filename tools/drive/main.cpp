#include "Commands.h"
#include "Driver.h"

#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/boot/settings/ConfiguracoesControles.h"

#include <atomic>
#include <fstream>
#include <iostream>

namespace drive {
namespace {

enum ExitStatus { kPassed = 0, kFailed = 1, kBadUsage = 2 };

std::atomic<int> g_errorsLogged = 0;

void countAndPrint(LogLevel level, std::string_view text) {
    if (level >= LogLevel::Error) ++g_errorsLogged;
    Log::print(level, text);
}

/// A resolver that answers the advert domains with nowhere while others resolve, as an advert-blocking DNS does; a
/// phone's own settings name AdGuard as its private DNS too. The start screen checks once, as it is made.
void blockAdverts(SimulatedDevice& device, const std::string& dns) {
    const Asset<TextFile> addresses = Resources::load<TextFile>("KelsaInicio/Dns");
    const Result<Json> read = addresses ? Json::parse(addresses->text) : Result<Json>(Failure{"no resource"});
    if (!read) throw BadUsage("--dns: the start screen's list of advert domains cannot be read");
    for (const Json& domain : (*read)["DominiosDeAnuncio"].items()) device.hosts[domain.asString()] = {"0.0.0.0"};
    if (dns == "adguard") {
        device.phone.globalSettings["private_dns_mode"] = "hostname";
        device.phone.globalSettings["private_dns_specifier"] = "dns.adguard-dns.com";
    }
}

void startGame(Driver& driver) {
    const Options& options = driver.options();
    Time::useVirtualClock();
    Random::seed(options.seed);
    Window::setSize(options.size.x, options.size.y);
    SimulatedDevice& device = SimulatedDevice::install(options.phone ? PlatformKind::Android : PlatformKind::Desktop);
    if (options.memoryMb > 0) device.facts.memoryMb = options.memoryMb;
    // In a window the device names the chip that draws it, as the game's own does, so that the graphics start at the
    // level the game would choose there; a play that wants another sets it.
    if (options.window) device.facts.graphicsName = Graphics::chipName();

    app::assembleGame();
    // The driver waits for the workers before each frame, but its steps run between frames: a chase begun in the
    // step after `city` must find the police's mesh as in every other run.
    content::waitForThePoliceMeshWhileItBakes(true);
    if (!options.dns.empty()) blockAdverts(device, options.dns);
    addAllCommands(driver);
    driver.starting.raise();
    app::startGame();
    driver.frame();
    if (options.steering >= 0) {
        // As the settings' controls page would, so a whole script plays with another form.
        KelsaUI::EstadoControles controls = KelsaUI::ConfiguracoesControles::Atual();
        controls.Direcao = options.steering;
        KelsaUI::ConfiguracoesControles::Aplicar(controls);
    }
}

ExitStatus runScript(Driver& driver, std::istream& script) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            // The last screen still stands after a quit, and `scripts/play-in` looks at it as after every line.
            const Step step(line);
            if (driver.hasQuit() && !step.isBlank() && step.command() != "fits") throw StepFailed("the game has quit");
            driver.execute(line);
        } catch (const std::exception& fault) {
            std::cerr << fmt::format("{}:{}: {}: {}\n", driver.options().script, number, line, fault.what());
            return dynamic_cast<const BadUsage*>(&fault) ? kBadUsage : kFailed;
        }
    }
    return kPassed;
}

ExitStatus play(const Options& options, std::istream& script) {
    Log::setSink(countAndPrint);
    if (options.window) {
        if (const auto reason = Window::open("Kelsa")) {
            std::cerr << "kelsa-drive: no window: " << *reason << '\n';
            return kFailed;
        }
        Loop::setDrawing(true);
    }
    const Finally closeWindow([&] {
        if (options.window) Window::close();
    });
    Driver driver(options);
    startGame(driver);
    const ExitStatus status = runScript(driver, script);
    driver.finished.raise();
    Loop::shutDown();
    Loop::reset();

    if (status != kPassed || g_errorsLogged == 0) return status;
    std::cerr << g_errorsLogged << " error(s) were logged\n";
    return kFailed;
}

ExitStatus run(const Options& options) {
    std::ifstream file;
    if (options.script != "-") {
        if (Files::exists(options.script)) file.open(options.script);
        if (!file.is_open()) throw BadUsage(fmt::format("cannot read \"{}\"", options.script));
    }

    const bool temporary = options.dataFolder.empty();
    const Result<std::string> profile = temporary ? Files::createTemporaryFolder() : options.dataFolder;
    if (!profile) throw BadUsage(profile.error());
    const Finally cleanUp([&] {
        if (temporary) Files::removeFolder(*profile);
    });
    Files::setDataFolder(*profile);
    Options played = options;
    played.audioFile = withRunFolder(options.audioFile, *profile);
    return play(played, file.is_open() ? file : std::cin);
}

} // namespace
} // namespace drive

int main(int argc, char** argv) {
    try {
        return drive::run(drive::Options::parse({argv + 1, argv + argc}));
    } catch (const drive::BadUsage& fault) {
        std::cerr << "kelsa-drive: " << fault.what() << '\n' << drive::kUsage << '\n';
        return drive::kBadUsage;
    }
}
