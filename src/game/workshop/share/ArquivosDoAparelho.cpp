/*
 * Moves share files between the game's temporary folder and the device. Compartilhar and Abrir
 * each split in two: the desktop copies files itself, while a phone goes through SaidaParaEscolher
 * and a call to the Android class, with the result coming back in a callback. File names carry the
 * state: the "importar_" and "guardado_" prefixes mark copies that ApagarCopia may delete, and
 * "avisado_" after the type marks a kept file already told of. Whoever receives a path from Abrir
 * or Guardado uses the file and then passes it to ApagarCopia.
 */
#include "game/workshop/share/ArquivosDoAparelho.h"

#include "engine/core/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/PhoneServices.h"
#include "game/workshop/share/FormatoDoArquivo.h"
#include "game/workshop/share/SaidaParaEscolher.h"

#include <filesystem>

namespace KelsaVadarez {

namespace {

constexpr std::string_view k_Importar = "importar_";
constexpr std::string_view k_Guardado = "guardado_";
constexpr std::string_view k_Avisado = "avisado_";
// A tick is 100 nanoseconds: 10,000,000 a second times 3,600 seconds. The 24 hours of
// k_HorasDoGuardado make 864,000,000,000.
constexpr std::int64_t k_TicksPorHora = 36'000'000'000;

// Splits a path into elements for DentroDe, made absolute and with "." and ".." worked out on the
// text alone, so links are not followed. On a phone "/a/b/../c/" gives "/", "a", "c"; the empty
// element that a closing slash leaves is dropped.
std::vector<std::string> Partes(std::string_view caminho) {
    std::error_code erro;
    std::filesystem::path cheio = std::filesystem::absolute(std::filesystem::path(caminho), erro);
    if (erro) cheio = std::filesystem::path(caminho);
    std::vector<std::string> partes;
    for (const auto& parte : cheio.lexically_normal())
        if (!parte.empty()) partes.push_back(parte.string());
    while (!partes.empty() && partes.back().empty()) partes.pop_back();
    return partes;
}

/// After "guardado_": the first '_' that ends the type letters.
size_t FimDoTipo(std::string_view nome) {
    // For "guardado_nq2moto_x" the search starts at 9, past the prefix, and gives 16. Tipo keeps
    // only letters and digits, so the type cannot hold a '_' of its own.
    return nome.size() > k_Guardado.size() ? nome.find('_', k_Guardado.size()) : std::string_view::npos;
}

} // namespace

std::string ArquivosDoAparelho::NomeDeCopia(std::string_view extensao) {
    std::string nome(k_Importar);
    // Four groups padded to 8 digits make the 32, so the name's length does not vary with the
    // numbers drawn.
    for (int i = 0; i < 4; ++i) nome += fmt::format("{:08x}", Random::generator().next());
    return nome + std::string(extensao);
}

bool ArquivosDoAparelho::Disponivel() {
    return true;
}

bool ArquivosDoAparelho::SoGrava() {
    return !Device::current().isMobile();
}

std::string ArquivosDoAparelho::PastaNoComputador() {
    return Files::join(Files::join(Files::documentsFolder(), Device::current().facts.productName), "Customizacoes");
}

std::string ArquivosDoAparelho::PastaTemporaria() {
    const std::string pasta = Files::cachePath("Customizacoes");
    Files::createFolder(pasta);
    return pasta;
}

void ArquivosDoAparelho::Compartilhar(const std::string& caminho, std::string_view titulo, AoCompartilhar fim) {
    // An empty callback becomes one that does nothing, so that the paths below can call it without
    // a test.
    if (!fim) fim = [](bool, std::string) {};
    if (caminho.empty() || !Files::exists(caminho)) return fim(false, "o arquivo não foi criado");
    if (SoGrava()) {
        // No other app to hand it to: it stays where the player can find it.
        const std::string destino = Files::join(PastaNoComputador(), Files::nameOf(caminho));
        Status feito = Files::createFolder(PastaNoComputador());
        // Copied only once the folder is there; whichever step fails first gives the error
        // reported.
        if (feito) feito = Files::copy(caminho, destino);
        return fim(static_cast<bool>(feito), feito ? std::string() : feito.error());
    }
    // The title is captured as a string because the view may point at text already gone when this
    // runs.
    SaidaParaEscolher::Abrir([caminho, titulo = std::string(titulo), fim] {
        try {
            Device::current().phoneServices().callApp(
                std::string(k_Classe), "compartilhar", {Json(caminho), Json(titulo)},
                [r = RetornoDoAndroid{[fim](std::optional<std::string>, std::string erro) { fim(erro.empty(), erro); },
                                      false}](const std::vector<std::string>& textos) { r.aoTerminar(textos); });
        } catch (const std::exception& e) {
            // A share sheet that never opened leaves nothing to switch the keeper off.
            SaidaParaEscolher::NaoAbriu();
            fim(false, e.what());
        }
    });
}

void ArquivosDoAparelho::Abrir(AoAbrir fim) {
    Abrir(std::move(fim), "Importar customização da moto", ".nq2moto");
}

void ArquivosDoAparelho::Abrir(AoAbrir fim, std::string_view, std::string_view extensao) {
    if (!fim) return;
    const std::string ext = extensao.empty() ? std::string(".nq2moto") : std::string(extensao);
    if (!Device::current().isMobile()) {
        // The game's own picker: the chosen file is copied in, so that using it up never touches the original.
        FilePicker::pick({FilePicker::Kind::File, {ext}}, [fim, ext](std::string caminho, std::string erro) {
            // The error goes on as it came: empty, it tells the caller of a cancel and not a
            // failure.
            if (caminho.empty()) return fim(std::nullopt, erro);
            // The player's file may be anything: only what a reader would open is taken in.
            const std::optional<std::vector<std::uint8_t>> bytes = FormatoDoArquivo::LerEscolhido(caminho, erro);
            if (!bytes) return fim(std::nullopt, erro);
            // The "importar_" name in the temporary folder is what lets ApagarCopia delete this
            // copy later.
            const std::string copia = Files::join(PastaTemporaria(), NomeDeCopia(ext));
            if (const Status feito = Files::writeBytes(copia, *bytes); !feito) return fim(std::nullopt, feito.error());
            fim(copia, {});
        });
        return;
    }
    SaidaParaEscolher::Abrir([fim, ext] {
        try {
            Device::current().phoneServices().callApp(
                std::string(k_Classe), "abrir", {Json(PastaTemporaria()), Json(Tipo(ext))},
                [r = RetornoDoAndroid{fim, true}](const std::vector<std::string>& textos) { r.aoTerminar(textos); });
        } catch (const std::exception& e) {
            // Nothing will come back from a picker that never opened.
            SaidaParaEscolher::NaoAbriu();
            fim(std::nullopt, e.what());
        }
    });
}

std::string ArquivosDoAparelho::Tipo(std::string_view extensao) {
    std::string tipo;
    for (const char c : extensao)
        if (std::isalnum(static_cast<unsigned char>(c)))
            tipo += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tipo.empty() ? "arquivo" : tipo;
}

std::optional<std::string> ArquivosDoAparelho::Guardado(std::string_view extensao) {
    try {
        // The closing '_' keeps a type from matching a longer one: "guardado_nq2_" does not take
        // "guardado_nq2moto_x". Files marked "avisado_" still match, since the mark comes after
        // the type.
        const std::string prefixo = std::string(k_Guardado) + Tipo(extensao) + "_";
        const std::int64_t agora = DateTime::utcNow().ticks();
        std::optional<std::string> melhor;
        std::int64_t quando = 0;
        for (const std::string& caminho : Files::list(PastaTemporaria())) {
            if (!Files::nameOf(caminho).starts_with(prefixo)) continue;
            const Result<std::int64_t> escrito = Files::modifiedTicks(caminho);
            // With no readable time the age is unknown, so the file is neither offered nor
            // deleted.
            if (!escrito) continue;
            // Both times are in UTC ticks. A file exactly 24 hours old is still kept.
            if (agora - *escrito > static_cast<std::int64_t>(k_HorasDoGuardado * k_TicksPorHora)) {
                Files::remove(caminho);
                continue;
            }
            if (!melhor || *escrito > quando) {
                melhor = caminho;
                quando = *escrito;
            }
        }
        return melhor;
    } catch (const std::exception& e) {
        Log::warning("[Vadarez] procurar arquivo guardado: {}", e.what());
        return std::nullopt;
    }
}

// Renames "guardado_nq2moto_x" to "guardado_nq2moto_avisado_x", so the mark outlives the game's
// run. The caller must go on with the returned path, as the old one no longer exists after the
// move. A name already marked, or not of this form, comes back unchanged, and so does the path
// when the move fails.
std::string ArquivosDoAparelho::MarcarAvisado(const std::string& caminho) {
    const std::string nome = Files::nameOf(caminho);
    const size_t fim = FimDoTipo(nome);
    if (fim == std::string::npos || !nome.starts_with(k_Guardado)) return caminho;
    if (std::string_view(nome).substr(fim + 1).starts_with(k_Avisado)) return caminho;
    const std::string novo =
        Files::join(Files::folderOf(caminho), nome.substr(0, fim + 1) + std::string(k_Avisado) + nome.substr(fim + 1));
    return Files::move(caminho, novo) ? novo : caminho;
}

bool ArquivosDoAparelho::JaAvisado(std::string_view caminho) {
    const std::string nome = Files::nameOf(caminho);
    const size_t fim = FimDoTipo(nome);
    if (fim == std::string::npos || fim == 0) return false;
    return std::string_view(nome).substr(fim + 1).starts_with(k_Avisado);
}

bool ArquivosDoAparelho::DentroDe(std::string_view caminho, std::string_view pasta) {
    const std::vector<std::string> dentro = Partes(caminho);
    const std::vector<std::string> fora = Partes(pasta);
    // Whole elements are compared, so "/a/bc" is not inside "/a/b". The folder itself is not
    // inside either, because the path must have more elements.
    return dentro.size() > fora.size() && std::equal(fora.begin(), fora.end(), dentro.begin());
}

void ArquivosDoAparelho::ApagarCopia(const std::string& caminho) {
    if (caminho.empty()) return;
    const std::string nome = Files::nameOf(caminho);
    // Name and place must both fit. The temporary folder also holds files written for sharing,
    // such as texture pictures, and the prefix keeps those from being deleted here.
    if (!nome.starts_with(k_Importar) && !nome.starts_with(k_Guardado)) return;
    if (!DentroDe(caminho, PastaTemporaria()) || !Files::exists(caminho)) return;
    Files::remove(caminho);
}

} // namespace KelsaVadarez
