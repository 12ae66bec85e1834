/*
 * Adds the script commands that send a vehicle's customisation out as a share file, take one in,
 * and answer the pickers that open on the way, with fields that report the outcome. An import
 * raises g_importing and asks for a picker; the picker's callback lowers it, applies the file and
 * leaves the result in g_share, while the command keeps running the game until the flag drops. A
 * picker is answered either through FilePicker or through a call held in g_phoneRequest. The
 * answer may also come first: it then waits in g_queued until a picker opens.
 */
#include "Commands.h"
#include "Driver.h"
#include "PhonePickers.h"
#include "WorkshopTargets.h"

#include "engine/core/Text.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/Frota.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/share/ArquivoDeCarro.h"
#include "game/workshop/share/ArquivoDeCustomizacao.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

#include <filesystem>
#include <thread>

namespace drive {
namespace {

using namespace KelsaVadarez;
using KelsaBikeIntegration::BikeDrive;

// The limit for each wait, not for a whole command: an import given its file may wait once for the
// picker and once more for the answer, 10 seconds in all.
constexpr float kSecondsForTheSystem = 5;

/// The text of the last export or import; empty when it worked.
std::string g_share;
// True from just before the picker is asked for until its callback starts. Both callbacks clear it
// before anything else, so a cancelled or refused file ends the waits too.
bool g_importing = false;

// A picker call from the game, kept whole because it is answered only after the call itself has
// returned. The path for the copy is worked out at that later moment, from the call's arguments
// and the file chosen.
struct PhoneRequest {
    std::vector<Json> arguments;
    PhoneServices::Reply reply;
    PhonePicker placeCopy;
};
// Only one call is held: a second one arriving before a `pick` takes its place.
std::optional<PhoneRequest> g_phoneRequest;
// Raised before each use, so the first copy is number 1 and later copies get names of their own.
int g_copies = 0;
/// The answer for the next picker to open, when `pick` came first; empty for a cancel.
std::optional<std::string> g_queued;

/// The platform answers on a thread of its own.
void answerFromThePhone(const PhoneServices::Reply& reply, std::vector<std::string> texts) {
    // Joining at once keeps `reply` alive for the thread that borrows it, and means the reply has
    // run to its end when this returns.
    std::thread([&reply, texts = std::move(texts)] { reply(texts); }).join();
}

// Throws when nothing is ridden, so both share commands stop here before they change any shared
// state.
Ref<SceneObject> ridden() {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive || !drive->isActive() || !drive->source()) throw StepFailed("the player rides or drives no vehicle");
    return drive->Fonte();
}

// Falls back to the id itself when the catalogue does not load or does not know it, so an export
// still has a name for its file and title.
std::string displayName(std::string_view id) {
    if (const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        if (const auto* veiculo = catalogo->Achar(id)) return veiculo->Nome;
    return std::string(id);
}

// Answers whichever picker is waiting, the game's own before a held phone call. An empty `file`
// cancels a held call. With neither waiting it returns false, and the `pick` command then queues
// the file.
bool pick(const std::string& file) {
    if (FilePicker::open()) return FilePicker::answer(file);
    if (!g_phoneRequest) return false;
    // Taken out and cleared before the reply runs: a picker opened by the reply would be stored in
    // the same place, and clearing afterwards would drop it.
    PhoneRequest request = std::move(*g_phoneRequest);
    g_phoneRequest.reset();
    if (file.empty()) {
        answerFromThePhone(request.reply, {"", ""});
        return true;
    }
    // The reply carries two texts, the copy's path and an error. A cancel leaves both empty, and a
    // failed copy fills only the second.
    const std::string copy = request.placeCopy(request.arguments, file, ++g_copies);
    if (const Status copied = Files::copy(file, copy); !copied)
        answerFromThePhone(request.reply, {"", copied.error()});
    else
        answerFromThePhone(request.reply, {copy, ""});
    return true;
}

/// Waits for a system screen to open, as the trip out to it takes some frames.
void waitForPicker(Driver& driver) {
    // A `pick` given beforehand answers it as soon as it opens.
    if (!driver.runUntil([] { return FilePicker::open() || g_phoneRequest || !g_importing; }, kSecondsForTheSystem))
        throw StepFailed("no picker opened");
}

// Writes the file into the temporary folder, offers it to the share sheet, then copies it to
// `target` for the script. A vehicle still in its original state does not fail the step: the
// reason goes to g_share and no file is made.
void exportShare(Driver& driver, const std::string& target) {
    const Ref<SceneObject> vehicle = ridden();
    std::string path, name, error;
    if (const Ref<PecasDaMoto> pecas = vehicle->get<PecasDaMoto>()) {
        name = displayName(pecas->Id());
        std::optional<PacoteDeCustomizacao> pacote = ArquivoDeCustomizacao::Montar(pecas, name, std::nullopt);
        if (!pacote) {
            g_share = "a moto está original";
        } else {
            path = Files::join(ArquivosDoAparelho::PastaTemporaria(), ArquivoDeCustomizacao::NomeDoArquivo(name));
            if (!ArquivoDeCustomizacao::Gravar(*pacote, path, error)) g_share = error;
        }
    } else if (const Ref<TuningDoCarro> tuning = drivenTuning(driver)) {
        const std::string objeto = tuning->object()->name();
        name = displayName(ArquivoDeCarro::IdDoCarro(objeto));
        std::optional<PacoteDeCarro> pacote = ArquivoDeCarro::Montar(objeto, name, &tuning->Config);
        if (!pacote) {
            g_share = "o carro está original";
        } else {
            path = Files::join(ArquivosDoAparelho::PastaTemporaria(), ArquivoDeCarro::NomeDoArquivo(name));
            if (!ArquivoDeCarro::Gravar(*pacote, path, error)) g_share = error;
        }
    } else {
        throw StepFailed(vehicle->name() + " cannot be customised");
    }
    // The path is still empty for an original vehicle, and `error` is set by a failed write.
    // g_share already holds the reason in both cases.
    if (!error.empty() || path.empty()) return;

    // Unset until the sheet answers, then empty for success or the error's text, so the wait can
    // tell a success from no answer yet.
    std::optional<std::string> shared;
    ArquivosDoAparelho::Compartilhar(path, "Customização " + name,
                                     [&shared](bool ok, std::string erro) { shared = ok ? "" : erro; });
    if (!driver.runUntil([&] { return shared.has_value(); }, kSecondsForTheSystem))
        throw StepFailed("the share sheet did not answer");
    g_share = *shared;
    // A folder as target keeps the file's own name inside it; anything else is taken as the full
    // path of the copy. The copy is made even if the sheet reported an error, which the printed
    // line then shows.
    const std::string destination = Files::folderExists(target) ? Files::join(target, Files::nameOf(path)) : target;
    if (const Status copied = Files::copy(path, destination); !copied) throw StepFailed(copied.error());
    Json line = Json::object();
    line.add("share", g_share);
    line.add("file", Files::nameOf(path));
    Driver::print(line.write());
}

// The file's pictures have ids of their own, so `guardadas` maps each to the id it was stored
// under here. That map has to be complete before TrocarImagens uses it on the file's data.
void applyBike(const Ref<PecasDaMoto>& pecas, PacoteDeCustomizacao& pacote) {
    // As the workshop applies a file: paint, parts and stickers, each picture stored first.
    std::map<std::string, std::string> guardadas;
    // A picture that cannot be stored is logged and stays out of the map; the rest of the import
    // goes on.
    for (const std::string& id : ArquivoDeCustomizacao::ImagensUsadas(pacote, true, true)) {
        std::string erro;
        if (const auto novo = ImagensDaVadarez::GuardarBytes(*pacote.Imagens.Achar(id), erro, "", true))
            guardadas[id] = *novo;
        else
            Log::warning("[Vadarez] a imagem '{}' do arquivo nao entrou: {}", id, erro);
    }
    const ArquivoDeCustomizacao::DeFora deFora = ArquivoDeCustomizacao::TrocarImagens(pacote.Dados, guardadas);
    const ConfiguracaoDaMoto importada = ArquivoDeCustomizacao::ParaAplicar(pacote.Dados, deFora, pecas->Config());
    pecas->AplicarImportado(&importada, true, true, true);
    pecas->Salvar();
}

void applyCar(const Ref<TuningDoCarro>& tuning, const PacoteDeCarro& pacote) {
    std::string erro;
    ConfiguracaoDoCarro config = ArquivoDeCarro::Guardar(pacote, erro);
    // Has to be read before the next line replaces the configuration it comes from.
    config.Som.Ligado = tuning->Config.Som.Ligado; // the switch is the player's, not the file's
    tuning->Config = std::move(config);
    tuning->AplicarTudo();
    tuning->Salvar();
}

// Runs when the picker is done. Without a copy there was a cancel or a failure, and `pickError` is
// passed on as the result.
void takeCarShare(const Ref<TuningDoCarro>& tuning, const std::optional<std::string>& copy,
                  const std::string& pickError) {
    g_importing = false;
    if (!copy) {
        g_share = pickError;
        return;
    }
    std::string erro;
    const std::optional<PacoteDeCarro> pacote = ArquivoDeCarro::Ler(*copy, erro);
    // Ids are compared without regard to case, so a file for "abc" fits a car whose id is "ABC". A
    // missing tuning counts as another car, which keeps applyCar from running without one.
    if (pacote &&
        (!tuning || !text::equalsIgnoreCase(pacote->Dados.Carro, ArquivoDeCarro::IdDoCarro(tuning->object()->name()))))
        erro = "o arquivo é de outro carro";
    // An empty `erro` is the only sign that the file was read and fits, so this relies on Ler
    // filling it whenever it returns nothing.
    if (erro.empty()) applyCar(tuning, *pacote);
    // Deleted whether the file was applied or refused, as nothing reads the copy after this.
    ArquivosDoAparelho::ApagarCopia(*copy);
    g_share = erro;
}

/// Reads a picked share file and applies it to the bike, as the workshop's import does.
void takeShare(const Ref<PecasDaMoto>& pecas, const std::optional<std::string>& copy, const std::string& pickError) {
    g_importing = false;
    if (!copy) {
        g_share = pickError;
        return;
    }
    std::string erro;
    std::optional<PacoteDeCustomizacao> pacote = ArquivoDeCustomizacao::Ler(*copy, erro);
    if (pacote && (!pecas || !text::equalsIgnoreCase(pacote->Dados.Moto, pecas->Id())))
        erro = "o arquivo é de outra moto";
    if (erro.empty()) applyBike(pecas, *pacote);
    ArquivosDoAparelho::ApagarCopia(*copy);
    g_share = erro;
}

/// Opens the share-file picker for the ridden bike; with a file, answers it and waits for the import.
void importShare(Driver& driver, const Step& step) {
    const Ref<SceneObject> vehicle = ridden();
    const Ref<PecasDaMoto> pecas = vehicle->get<PecasDaMoto>();
    const Ref<TuningDoCarro> tuning = pecas ? nullptr : drivenTuning(driver);
    if (!pecas && !tuning) throw StepFailed(vehicle->name() + " cannot be customised");
    // Raised before Abrir, because a queued `pick` can answer within that call. Raised afterwards,
    // it would stay up with no callback left to clear it, and the waits would time out.
    g_importing = true;
    if (pecas)
        ArquivosDoAparelho::Abrir(
            [pecas](std::optional<std::string> copy, std::string erro) { takeShare(pecas, copy, erro); });
    else
        ArquivosDoAparelho::Abrir(
            [tuning](std::optional<std::string> copy, std::string erro) { takeCarShare(tuning, copy, erro); },
            "Importar customização do carro", ArquivoDeCarro::Extensao);
    waitForPicker(driver);
    // Without a file the picker is left open for a later `pick` command, which then does the
    // waiting.
    if (step.count() < 2) return;
    pick(step.text(1));
    if (!driver.runUntil([] { return !g_importing; }, kSecondsForTheSystem))
        throw StepFailed("the picker did not answer");
}

/// The app's classes on a simulated phone: the keeper, the share sheet and the pickers, held until `pick`.
void installPhoneSide() {
    SimulatedDevice& device = SimulatedDevice::current();
    if (device.facts.kind != PlatformKind::Android) return;
    std::map<std::string, SimulatedPhone::AppMethod>& methods = device.phone.appMethods;
    methods["com.kelsa.vadarez.GuardaDaEscolha.ligar"] = [](const auto&, const auto&) { return Json(); };
    methods["com.kelsa.vadarez.GuardaDaEscolha.desligar"] = [](const auto&, const auto&) { return Json(); };
    methods["com.kelsa.vadarez.ArquivoDaVadarez.compartilhar"] = [](const auto&, const PhoneServices::Reply& reply) {
        answerFromThePhone(reply, {"", ""});
        return Json();
    };
    // The first argument is the folder for the copy. The third copy is named importar_3 followed
    // by the chosen file's extension.
    holdPhonePicker("com.kelsa.vadarez.ArquivoDaVadarez.abrir",
                    [](const std::vector<Json>& arguments, const std::string& chosen, int number) {
                        return Files::join(arguments.at(0).asString(),
                                           fmt::format("importar_{}{}", number, Files::extensionOf(chosen)));
                    });
    // Here the first argument is already the copy's full path, so the chosen name and the number
    // play no part.
    holdPhonePicker(
        "com.kelsa.vadarez.SeletorDeImagem.abrir",
        [](const std::vector<Json>& arguments, const std::string&, int) { return arguments.at(0).asString(); });
}

} // namespace

// Makes the simulated phone hold calls to `method`. Each returns a null value at once, and its
// real answer goes through the reply when a file is picked.
void holdPhonePicker(const std::string& method, PhonePicker placeCopy) {
    SimulatedDevice::current().phone.appMethods[method] =
        [placeCopy = std::move(placeCopy)](const std::vector<Json>& arguments, const PhoneServices::Reply& reply) {
            // Stored before the queue is looked at, since `pick` finds the call through this
            // variable.
            g_phoneRequest = PhoneRequest{arguments, reply, placeCopy};
            if (g_queued) pick(*std::exchange(g_queued, std::nullopt));
            return Json();
        };
}

// Runs whenever a FilePicker opens. The exchange empties the queue first, so one early `pick`
// answers one picker.
void answerQueued() {
    if (g_queued && FilePicker::open()) FilePicker::answer(*std::exchange(g_queued, std::nullopt));
}

void addShareCommands(Driver& driver) {
    installPhoneSide();
    FilePicker::opened.add(answerQueued);
    driver.addCommand("share export FILE | import [FILE]", [&driver](const Step& step) {
        if (step.choice(0, {"export", "import"}) == 0)
            exportShare(driver, step.text(1));
        else
            importShare(driver, step);
    });
    driver.addCommand("pick FILE|cancel", [&driver](const Step& step) {
        // A cancel becomes the empty name that `pick` and the queue understand, which also skips
        // the check that the file exists.
        const std::string file = step.text(0) == "cancel" ? std::string() : step.text(0);
        // Anything that is there, as a player may pick a pipe or a link to a device.
        std::error_code ignored;
        if (!file.empty() && !std::filesystem::exists(file, ignored)) throw StepFailed(file + " does not exist");
        const bool answered = file.empty() && FilePicker::open() ? FilePicker::cancel() : pick(file);
        if (!answered) {
            // No picker is waiting, so the answer is kept for the next one; another early `pick`
            // would replace it.
            g_queued = file;
            return;
        }
        // A share file's import ends a moment after the player is back.
        if (!driver.runUntil([] { return !g_importing; }, kSecondsForTheSystem))
            throw StepFailed("the picker did not answer");
    });
    // Empty before the first export or import as well as after one that worked, and unchanged
    // while an import is still waiting.
    driver.addField("share", [] { return Json(g_share); });
    // A picker left waiting holds the screen that opened it, as the phone's gallery holds the game behind it.
    driver.addField("picker", [] { return Json(FilePicker::open() || g_phoneRequest.has_value()); });
    // What the workshop lists of the player's own pictures for paint, newest first.
    driver.addField("pictures", [] {
        std::vector<std::string> names;
        for (const ImagemDaVadarez& imagem : ImagensDaVadarez::Lista("", false, ImagensDaVadarez::SecaoPintura))
            if (imagem.Importada) names.push_back(imagem.Nome);
        return Json(text::join(names, ", "));
    });
    // A picture no look uses any more is released, so at the menu only what its screens hold is left.
    driver.addField("picture_textures", [] { return Json(ImagensDaVadarez::ImportadasCarregadas()); });
}

} // namespace drive
