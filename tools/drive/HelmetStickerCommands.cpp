#include "Commands.h"
#include "Driver.h"
#include "StickerViews.h"

#include "engine/platform/Files.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/ArquivoDeCapacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

namespace drive {
namespace {

using namespace KelsaPersonagem;
using KelsaVadarez::ImagensDaVadarez;
using Dono = DonoDoCapacete;

/// The last refusal of a helmet file, empty when it worked.
std::string g_helmetFile;

const ModeloDeCapacete& chosenModel() {
    const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Escolhido();
    if (!modelo) throw StepFailed("there is no helmet catalogue to choose from");
    return *modelo;
}

/// The helmet the player wears or carries, if it is built.
Ref<PecasDoCapacete> playersHelmet() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador ? jogador->getInChildren<PecasDoCapacete>(Inactive::Include) : nullptr;
}

/// The helmet tab takes the player's own pictures only: an imported id, or a picture file stored as it imports one.
std::string helmetImage(const std::string& word) {
    if (ImagensDaVadarez::EhImportada(word)) return word;
    std::string erro;
    const std::optional<std::string> id = ImagensDaVadarez::Guardar(word, erro, ImagensDaVadarez::SecaoCapacete);
    if (!id) throw StepFailed(erro);
    return *id;
}

void helmetSticker(const Step& step) {
    const ModeloDeCapacete& modelo = chosenModel();
    if (step.count() == 2 && step.text(1) == "clear") {
        AdesivosDoCapacete::Gravar(Dono::Piloto, modelo.Id, {});
        CatalogoDeCapacetes::AoMudar.raise();
        return;
    }
    KelsaVadarez::ListaDeAdesivos lista = AdesivosDoCapacete::Ler(Dono::Piloto, modelo.Id);
    if (static_cast<int>(lista.size()) >= AdesivosDoCapacete::k_Maximo)
        throw StepFailed(fmt::format("the helmet has its {} stickers", AdesivosDoCapacete::k_Maximo));
    auto adesivo = std::make_shared<KelsaVadarez::AdesivoDaMoto>();
    adesivo->Imagem = helmetImage(step.text(1));
    adesivo->Vista = stickerViewOf(step, 2);
    adesivo->Centro = {step.number(3), step.number(4)};
    adesivo->Tamanho = step.number(5);
    adesivo->Giro = step.number(6, 0);
    AdesivosDoCapacete::Ajeitar(*adesivo);
    // With the helmet built, a sticker that lies on none of it is refused, as the tab's preview shows it.
    if (const Ref<PecasDoCapacete> capacete = playersHelmet()) {
        const Ref<AdesivosDoCapacete> adesivos = AdesivosDoCapacete::De(capacete);
        const int triangulos = adesivos->Atualizar(adesivo);
        adesivos->Desmontar(adesivo.get());
        if (triangulos == 0) throw StepFailed("the sticker lies on nothing of the helmet there");
    }
    lista.push_back(adesivo);
    AdesivosDoCapacete::Gravar(Dono::Piloto, modelo.Id, lista);
    CatalogoDeCapacetes::AoMudar.raise();
}

/// Through the real writer, into the share folder as the tab does, then copied to FILE (a folder keeps the name).
void helmetFileExport(const Step& step) {
    const ModeloDeCapacete& modelo = chosenModel();
    std::optional<PacoteDeCapacete> pacote =
        ArquivoDeCapacete::Montar(&modelo, PinturasDoCapacete::PinturaEmUso(Dono::Piloto, modelo),
                                  AdesivosDoCapacete::Ler(Dono::Piloto, modelo.Id));
    if (!pacote) throw StepFailed("there is no helmet to export");
    const std::string nome = ArquivoDeCapacete::NomeDoArquivo(pacote->Dados.NomeDoCapacete);
    const std::string caminho = Files::join(KelsaVadarez::ArquivosDoAparelho::PastaTemporaria(), nome);
    std::string erro;
    if (!ArquivoDeCapacete::Gravar(*pacote, caminho, erro)) {
        g_helmetFile = erro;
        Driver::print("helmetfile: " + erro);
        return;
    }
    std::string destino = step.text(1);
    if (Files::folderExists(destino)) destino = Files::join(destino, nome);
    if (const Status copiado = Files::copy(caminho, destino); !copiado) throw StepFailed(copiado.error());
    g_helmetFile.clear();
    Driver::print(fmt::format("helmetfile: {} ({} bytes, {} stickers, {} pictures)", Files::nameOf(destino),
                              pacote->Tamanho, pacote->Dados.Adesivos.size(), pacote->Imagens.Quantas()));
}

/// Reads FILE through the real reader and makes it his helmet as the tab does; a refusal prints its sentence.
void helmetFileImport(const Step& step) {
    std::string erro, deFora;
    if (!ArquivoDeCapacete::Importar(step.text(1), Dono::Piloto, erro, &deFora)) {
        g_helmetFile = erro;
        Driver::print("helmetfile: " + erro);
        return;
    }
    g_helmetFile.clear();
    const ModeloDeCapacete& modelo = chosenModel();
    Driver::print(fmt::format("helmetfile: {} with {} stickers{}", modelo.Id,
                              AdesivosDoCapacete::Ler(Dono::Piloto, modelo.Id).size(),
                              deFora.empty() ? std::string() : ", without " + deFora));
}

void helmetFile(const Step& step) {
    switch (step.choice(0, {"export", "import"})) {
    case 0: return helmetFileExport(step);
    default: return helmetFileImport(step);
    }
}

} // namespace

void addHelmetStickerCommands(Driver& driver) {
    driver.addSubcommand("helmet sticker IMAGE VIEW X Y SIZE [TURN]|clear", helmetSticker);
    driver.addCommand("helmetfile export|import FILE", helmetFile);
    driver.addField("helmetfile", [] { return g_helmetFile; });
    // The menu's helmet tab works on a list of its own until it is applied.
    driver.addField("helmet_stickers", [] {
        for (const Ref<KelsaMenu::AbaDeCapacetes>& aba : Find::all<KelsaMenu::AbaDeCapacetes>())
            if (aba->Aberta()) return static_cast<int>(aba->Adesivos().size());
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Escolhido();
        return modelo ? static_cast<int>(AdesivosDoCapacete::Ler(Dono::Piloto, modelo->Id).size()) : 0;
    });
    driver.addField("helmet_sticker_pieces", [] {
        const Ref<PecasDoCapacete> capacete = playersHelmet();
        const Ref<AdesivosDoCapacete> adesivos = capacete ? capacete->get<AdesivosDoCapacete>() : nullptr;
        return adesivos ? adesivos->PedacosVisiveis() : 0;
    });
}

} // namespace drive
