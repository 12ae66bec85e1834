/*
 * Holds one saved light or dark choice for the whole interface and repaints screens to match. Each
 * component records the original colours of its graphics once and derives every later colour from
 * that record, so repeated switching cannot wear the colours down. A switch saves the choice, then
 * has each registered component apply it, along with the widgets that paint their own selection.
 */
#include "game/boot/ui/TemaDaInterface.h"

#include "engine/platform/Settings.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/SeletorDeIdioma.h"
#include "game/boot/settings/NavegacaoDeAbas.h"
#include "game/boot/settings/SeletorDeOpcao.h"

namespace KelsaUI {
namespace {

/// Channels further apart than this make a real colour rather than a grey.
constexpr float k_DesvioDoCinza = 0.09f;
constexpr float k_QuasePreto = 0.25f;
constexpr float k_QuaseBranco = 0.95f;
/// Pixels. Smaller sprites are icons, which follow the theme.
constexpr float k_LadoDaArte = 256;

Static<std::vector<Ref<TemaDaInterface>>> s_Instancias;
Static<bool> s_Carregado;
Static<bool> s_Escuro;

// The built-in circle and rounded shapes are never artwork, whatever their size, so they follow
// the theme.
bool EhIlustracao(const Asset<Sprite>& sprite) {
    if (!sprite || sprite == Sprite::circle() || sprite == Sprite::rounded()) return false;
    return math::max(sprite->area().width, sprite->area().height) >= k_LadoDaArte;
}

} // namespace

// The setting is read on first use and then answered from memory; later changes have to go through
// Alternar to be seen.
bool TemaDaInterface::Escuro() {
    if (!s_Carregado) s_Escuro = Settings::getBool(Chave);
    s_Carregado = true;
    return s_Escuro;
}

Color TemaDaInterface::Cor(Color original) {
    if (!Escuro()) return original;
    const auto [menor, maior] = std::minmax({original.r, original.g, original.b});
    if (maior - menor > k_DesvioDoCinza) return original;

    const float media = (original.r + original.g + original.b) / 3;
    // The ends snap to pure white and black: a grey of 0.2 becomes 1, one of 0.97 becomes 0, while
    // 0.6 becomes 0.4.
    const float invertido = media <= k_QuasePreto ? 1 : media >= k_QuaseBranco ? 0 : 1 - media;
    return Color::grey(invertido).withAlpha(original.a);
}

void TemaDaInterface::Alternar() {
    s_Escuro = !Escuro();
    Settings::setBool(Chave, s_Escuro);
    Settings::save();

    // The loop runs over a copy, so a component created or destroyed during the repaint cannot
    // invalidate it; the null check passes over those that died.
    const std::vector<Ref<TemaDaInterface>> instancias = s_Instancias;
    for (const Ref<TemaDaInterface>& tema : instancias)
        if (tema) tema->Aplicar();
}

void TemaDaInterface::Preencher(Ref<SceneObject> raiz, Ref<Button> botao, Ref<Label> rotulo) {
    m_Raiz = raiz;
    m_Botao = botao;
    m_Rotulo = rotulo;
}

void TemaDaInterface::Aplicar() {
    Capturar();
    for (const CorOriginal& original : m_Cores)
        if (original.Grafico) original.Grafico->setColor(Cor(original.Cor));

    // What shows a selection may have changed since it was recorded.
    for (const auto& abas : Raiz()->getAllInChildren<NavegacaoDeAbas>(Inactive::Include)) abas->ReaplicarTema();
    for (const auto& seletor : Raiz()->getAllInChildren<SeletorDeOpcao>(Inactive::Include)) seletor->ReaplicarTema();
    KelsaIdioma::SeletorDeIdioma::PintarTodos();

    if (m_Rotulo) m_Rotulo->setText(Escuro() ? "TEMA: PRETO" : "TEMA: BRANCO");
}

void TemaDaInterface::onCreate() {
    s_Instancias.push_back(this);
    if (m_Botao) m_Botao->clicked.add(Alternar);
    Aplicar();
}

void TemaDaInterface::onDestroy() {
    std::erase(*s_Instancias, Ref<TemaDaInterface>(this));
    if (m_Botao) m_Botao->clicked.remove(Alternar);
}

bool TemaDaInterface::EhArte(const Ref<Graphic>& grafico) const {
    if (std::ranges::find(m_ArteFixa, grafico) != m_ArteFixa.end()) return true;
    if (const Ref<RawPicture> crua = grafico->get<RawPicture>()) return bool(crua->texture());
    const Ref<Picture> imagem = grafico->get<Picture>();
    return imagem && EhIlustracao(imagem->sprite());
}

// Must run before the first repaint and just once: a second pass would record themed colours as
// originals. Graphics added afterwards are not in the record.
void TemaDaInterface::Capturar() {
    if (m_Capturado) return;
    m_Capturado = true;
    for (const Ref<Graphic>& grafico : Raiz()->getAllInChildren<Graphic>(Inactive::Include))
        if (!EhArte(grafico)) m_Cores.push_back({grafico, grafico->color()});
}

} // namespace KelsaUI
