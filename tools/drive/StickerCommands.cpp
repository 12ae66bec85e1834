#include "Commands.h"
#include "Driver.h"
#include "StickerViews.h"
#include "WorkshopTargets.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace drive {
namespace {

using namespace KelsaVadarez;

constexpr float kSecondsForThePicture = 5;

/// The sticker set of the bike he rides or the car he drives, with its size limit, and the car's tuning.
struct Alvo {
    Ref<AdesivosDaMoto> adesivos;
    float maior = AdesivoDaMoto::k_Maior;
    Ref<TuningDoCarro> carro;

    /// A car page saves each change, as `carcustom` does; a bike's look waits for `custom save`.
    void Salvar() const {
        if (carro) carro->Salvar();
    }
};

Alvo stickerTarget(Driver& driver) {
    if (const Ref<PecasDaMoto> pecas = riddenBikeParts()) return {pecas->Adesivos(), AdesivoDaMoto::k_Maior, nullptr};
    if (const Ref<TuningDoCarro> tuning = drivenTuning(driver))
        return {AdesivosDaMoto::DoCarro(tuning), AdesivoDaMoto::k_MaiorNoCarro, tuning};
    throw StepFailed("the player rides no bike and drives no car");
}

/// An image id as it stands, a catalogue picture by its name or file name ("Número 77", "numero77"), or a picture
/// file, stored as the workshop imports one.
std::string imageOf(const std::string& word) {
    if (word.starts_with(ImagensDaVadarez::k_DoCatalogo) || word.starts_with(ImagensDaVadarez::k_Importada))
        return word;
    if (const Asset<IndiceDeImagensDaMoto> indice = ImagensDaVadarez::Indice())
        for (const IndiceDeImagensDaMoto::Entrada& entrada : indice->Imagens)
            if (text::equalsIgnoreCase(entrada.Nome, word) ||
                text::equalsIgnoreCase(Files::nameOf(entrada.Caminho), word))
                return std::string(ImagensDaVadarez::k_DoCatalogo) + entrada.Caminho;
    std::string erro;
    const std::optional<std::string> id = ImagensDaVadarez::Guardar(word, erro, ImagensDaVadarez::SecaoAdesivo);
    if (!id) throw StepFailed(erro);
    return *id;
}

void addSticker(Driver& driver, const Step& step) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Vista = stickerViewOf(step, 2);
    adesivo->Centro = {step.number(3), step.number(4)};
    adesivo->Tamanho = step.number(5);
    adesivo->Giro = step.number(6, 0);
    const Alvo alvo = stickerTarget(driver);
    ListaDeAdesivos* lista = alvo.adesivos ? alvo.adesivos->Lista() : nullptr;
    if (!lista) throw StepFailed("this vehicle takes no stickers");
    if (int(lista->size()) >= AdesivosDaMoto::k_Maximo)
        throw StepFailed(fmt::format("the vehicle has its {} stickers already", AdesivosDaMoto::k_Maximo));
    adesivo->Imagem = imageOf(step.text(1));
    // The workshop gives a new sticker its picture's shape.
    std::optional<Asset<Texture>> textura;
    ImagensDaVadarez::CarregarAdesivo(adesivo->Imagem, [&textura](Asset<Texture> chegou) { textura = chegou; });
    if (!driver.runUntil([&] { return textura.has_value(); }, kSecondsForThePicture) || !*textura)
        throw StepFailed(fmt::format("the picture '{}' does not load", adesivo->Imagem));
    adesivo->Proporcao = float((*textura)->width()) / float(std::max((*textura)->height(), 1));
    adesivo->Normalizar(alvo.maior);
    lista->push_back(adesivo);
    // As the workshop adds one: built at once, then laid over the others.
    if (alvo.adesivos->Atualizar(adesivo) == 0) {
        lista->pop_back();
        alvo.adesivos->Montar(false);
        throw StepFailed("the sticker lies on nothing of the body in that view");
    }
    alvo.adesivos->Camadas();
    alvo.Salvar();
}

void clearStickers(Driver& driver) {
    const Alvo alvo = stickerTarget(driver);
    if (ListaDeAdesivos* lista = alvo.adesivos ? alvo.adesivos->Lista() : nullptr) lista->clear();
    if (alvo.adesivos) alvo.adesivos->Montar(false);
    alvo.Salvar();
}

/// The sticker pieces drawn on the bike he rides, else the car he drives, else the nearest bike; null without one.
Json stickersField() {
    Ref<AdesivosDaMoto> adesivos;
    if (const Ref<PecasDaMoto> pecas = riddenBikeParts())
        adesivos = pecas->get<AdesivosDaMoto>();
    else if (const Ref<TuningDoCarro> tuning = drivenCarTuning())
        adesivos = tuning->Adesivos;
    if (!adesivos) {
        const Ref<PecasDaMoto> pecas = bikeParts();
        if (pecas) adesivos = pecas->get<AdesivosDaMoto>();
    }
    if (!adesivos) return {};
    return Json(adesivos->PedacosVisiveis());
}

} // namespace

int stickerViewOf(const Step& step, int index) {
    const std::string& word = step.text(index);
    constexpr std::string_view kNames[][2] = {
        {"esquerda", "left"}, {"direita", "right"}, {"frente", "front"}, {"tras", "back"}, {"cima", "top"}};
    for (int view = 0; view < int(std::size(kNames)); ++view)
        if (text::equalsIgnoreCase(kNames[view][0], word) || text::equalsIgnoreCase(kNames[view][1], word)) return view;
    const float number = step.number(index);
    if (number != std::floor(number) || number < 0 || number > 4)
        throw BadUsage("a view is 0..4 or left, right, front, back or top");
    return int(number);
}

void addStickerCommands(Driver& driver) {
    driver.addCommand("sticker add IMAGE VIEW X Y SIZE [TURN] | clear", [&driver](const Step& step) {
        if (step.choice(0, {"add", "clear"}) == 1) return clearStickers(driver);
        addSticker(driver, step);
    });
    driver.addField("stickers", stickersField);
}

} // namespace drive
