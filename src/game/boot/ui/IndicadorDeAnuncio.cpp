/*
 * Puts the badge on a button at the first need, and afterwards only toggles and recolours it.
 * Configurar finds or adds the component, Construir records the label's margins and style before
 * they are changed, and Aplicar makes or gives back the room when the visibility flips. Both ways
 * start from the recorded values, so repeated toggles do not add up.
 */
#include "game/boot/ui/IndicadorDeAnuncio.h"

#include "game/boot/ui/SimboloDeAnuncio.h"

namespace KelsaUI {
namespace {

constexpr float k_ParteDoBotao = 0.42f;
constexpr float k_AlturaMinima = 36;
constexpr float k_AlturaMaxima = 48;
constexpr float k_Margem = 14;
constexpr float k_MenorRotulo = 24;

// Multiples of the badge's height.
constexpr float k_Largura = 1.8f;
constexpr float k_MaiorLetra = 0.62f;
constexpr float k_MenorLetra = 0.4f;

} // namespace

void IndicadorDeAnuncio::Configurar(Ref<Button> botao, Ref<Label> rotulo, bool mostrar, Color cor) {
    if (!botao || !rotulo) return;
    Ref<IndicadorDeAnuncio> indicador = botao->get<IndicadorDeAnuncio>();
    if (!indicador) {
        if (!mostrar) return;
        indicador = botao->add<IndicadorDeAnuncio>();
        indicador->Construir(rotulo);
    }
    indicador->Aplicar(mostrar, cor);
}

void IndicadorDeAnuncio::Construir(Ref<Label> rotulo) {
    m_Rotulo = rotulo;
    m_MargemOriginal = rotulo->margins();
    m_EstiloOriginal = rotulo->style();

    // A button 100 high gives a badge of 42 by 75.6; one 60 high would give 25.2, which is raised
    // to 36.
    const float altura = math::clamp(rect().height * k_ParteDoBotao, k_AlturaMinima, k_AlturaMaxima);
    m_Marca =
        ui::node(this, "Indicador ADS", Placement::at(anchor::kLeft, {k_Margem, 0}, {altura * k_Largura, altura}));
    m_Desenho = m_Marca->add<SimboloDeAnuncio>();
    m_Desenho->setTouchable(false);

    m_Ads = ui::label(m_Marca, "ADS", Placement::between({0.35f, 0}, {1, 1}, {0, 1}, {-5, -1}), "ADS",
                      altura * k_MaiorLetra, Color::white(), TextAlign::Center, rotulo->font());
    m_Ads->setBold(true);
    m_Ads->setAutoSize(altura * k_MenorLetra, altura * k_MaiorLetra);
    // Hidden to match `m_Mostrando`, which starts false, so that the first showing counts as a
    // change.
    m_Marca->object()->setActive(false);
}

void IndicadorDeAnuncio::Aplicar(bool mostrar, Color cor) {
    if (mostrar != m_Mostrando) {
        m_Mostrando = mostrar;
        m_Marca->object()->setActive(mostrar);
        mostrar ? AbrirEspaco() : DevolverEspaco();
    }
    m_Desenho->setColor(cor);
    m_Ads->setColor(cor);
}

void IndicadorDeAnuncio::AbrirEspaco() {
    Insets margem = m_MargemOriginal;
    // A badge 75.6 wide adds 103.6: its own width and a gap at either side.
    margem.left += m_Marca->width() + 2 * k_Margem;
    margem.right += k_Margem;
    m_Rotulo->setMargins(margem);
    // A label already smaller than 24 gives its own size as the lower limit, which thus never
    // passes the upper one.
    m_Rotulo->setAutoSize(math::min(m_EstiloOriginal.size, k_MenorRotulo), m_EstiloOriginal.size);
}

void IndicadorDeAnuncio::DevolverEspaco() {
    m_Rotulo->setMargins(m_MargemOriginal);
    m_Rotulo->setAutoSize(m_EstiloOriginal.minSize, m_EstiloOriginal.maxSize);
    m_Rotulo->setAutoSize(m_EstiloOriginal.autoSize);
    m_Rotulo->setFontSize(m_EstiloOriginal.size);
}

} // namespace KelsaUI
