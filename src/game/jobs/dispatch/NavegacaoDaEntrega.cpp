/*
 * Fits objects with a HalvikMarksElement built from icon templates that are looked up once, and
 * tints its icons. Marcar sets the element up and enables it, then leaves the colour to a
 * PinturaAtrasada on the same object, which tries in each late update until it finds pictures to
 * paint and then turns itself off. Repintar starts that wait again with another colour. Desmarcar
 * only disables the element, so a later Marcar finds both components still there and uses them
 * again.
 */
#include "game/jobs/dispatch/NavegacaoDaEntrega.h"

#include "engine/ui/Picture.h"
#include "framework/minimap/HalvikMarksElement.h"
#include "framework/minimap/HalvikMarksSystem.h"

namespace KelsaDelivery {
namespace {

using namespace minimap;

constexpr const char* PastaDosModelos = kIconFolder;
constexpr int k_QuadrosDeEspera = 10;

Static<Ref<HmkMinimapTemplate>> s_Minimapa;
Static<Ref<HmkIndicatorTemplate>> s_Indicador;
Static<Ref<HmkRadarTemplate>> s_Radar;
Static<bool> s_Procurou;

template <class T> Ref<T> Modelo(const std::string& nome) {
    const Ref<SceneObject> modelo = Resources::loadTemplate(PastaDosModelos + nome);
    return modelo ? modelo->get<T>() : nullptr;
}

void CarregarModelos() {
    // The flag goes up before the loads, so templates that are missing are not looked for again at
    // every mark.
    if (std::exchange(*s_Procurou, true)) return;
    s_Minimapa = Modelo<HmkMinimapTemplate>(kDefaultMinimapIcon);
    s_Indicador = Modelo<HmkIndicatorTemplate>(kDefaultIndicator);
    s_Radar = Modelo<HmkRadarTemplate>(kDefaultRadarIcon);
    if (!s_Minimapa)
        Log::warning("[Entrega] nao achei os modelos de icone em {}: os pontos aparecem no mundo, mas nao no minimapa.",
                     PastaDosModelos);
}

/// False when there was nothing to paint.
bool Pintar(const Widget* icone, Color cor) {
    if (!icone) return false;
    const std::vector<Ref<Picture>> imagens = icone->getAllInChildren<Picture>(Inactive::Include);
    // Each picture keeps its own alpha, so one that is see-through or faded out stays so under the
    // new colour.
    for (const Ref<Picture>& imagem : imagens) imagem->setColor(cor.withAlpha(imagem->color().a));
    return !imagens.empty();
}

} // namespace

void NavegacaoDaEntrega::PinturaAtrasada::onLateUpdate() {
    const Ref<HalvikMarksElement> elemento = get<HalvikMarksElement>();
    if (!elemento) return setEnabled(false);
    const ElementIcons& icones = elemento->icons();
    bool pintou = Pintar(icones.MinimapTemplate, Cor);
    // The |= does not short-circuit: all three icons are painted, even when the first one already
    // was.
    pintou |= Pintar(icones.IndicatorTemplate, Cor);
    pintou |= Pintar(icones.RadarTemplate, Cor);
    // Counts failed tries only up to a limit: with 10 frames of waiting, the eleventh try in vain
    // gives up.
    if (pintou || ++m_Frames > k_QuadrosDeEspera) setEnabled(false);
}

void NavegacaoDaEntrega::Marcar(Ref<SceneObject> objeto, Color cor) {
    if (!objeto || !HalvikMarksSystem::Instance()) return;
    CarregarModelos();
    HalvikMarksElement& elemento = *objeto->getOrAdd<HalvikMarksElement>();
    elemento.Templates = {*s_Minimapa, *s_Indicador, *s_Radar};
    elemento.ignoreRadarRadius = true;
    elemento.showIndicator = elemento.showOffscreenIndicator = true;
    elemento.ignoreIndicatorRadius = elemento.ignoreIndicatorHideDistance = true;
    elemento.useIndicatorDistanceText = elemento.showOffscreenIndicatorDistance = true;
    // The minimap has the GPS's needle instead.
    elemento.hideInMinimap = true;
    elemento.ignoreMinimapRadius = elemento.ignoreMinimapScaling = elemento.ignoreMinimapFading = true;
    elemento.setEnabled(true);
    PintarIcones(*objeto, cor);
}

void NavegacaoDaEntrega::Desmarcar(Ref<SceneObject> objeto) {
    if (const auto elemento = objeto ? objeto->get<HalvikMarksElement>() : nullptr) elemento->setEnabled(false);
}

void NavegacaoDaEntrega::Repintar(Ref<SceneObject> objeto, Color cor) {
    if (objeto && objeto->get<HalvikMarksElement>()) PintarIcones(*objeto, cor);
}

void NavegacaoDaEntrega::PintarIcones(SceneObject& objeto, Color cor) {
    PinturaAtrasada& pintura = *objeto.getOrAdd<PinturaAtrasada>();
    pintura.Cor = cor;
    // An earlier wait may have used up its tries and switched itself off, so both the count and
    // the enabled state start afresh.
    pintura.m_Frames = 0;
    pintura.setEnabled(true);
}

} // namespace KelsaDelivery
