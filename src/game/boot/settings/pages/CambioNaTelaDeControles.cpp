/*
 * Rebuilds controls pages at run time so that car and bike each have a gearbox selector. NoBoot
 * sweeps the loaded pages and repeats the sweep after each scene load, while Garantir covers one
 * subtree; both go through Migrar. The layout is checked before anything moves, then the customise
 * row is raised, the car's row is cloned for the bike and the car's own row drops into the freed
 * slot. The page receives the new selector last and ties it to its settings.
 */
#include "game/boot/settings/pages/CambioNaTelaDeControles.h"

#include "game/boot/settings/pages/TelaControles.h"

namespace KelsaUI {
namespace {

constexpr const char* k_LinhaDaMoto = "Linha CÂMBIO DA MOTO";   // not translated
constexpr const char* k_LinhaDoCarro = "Linha CÂMBIO DO CARRO"; // not translated

// Canvas units from the sheet's top-left corner, y down.
constexpr float k_LinhaX = 589;
// Row positions are this value minus the row's top, so they grow more negative downwards: the
// gearbox row at 696 sits at 153 - 696 = -543.
constexpr float k_PainelY = 153;
constexpr float k_TopoDoPersonalizar = 195;
constexpr float k_XDoPersonalizar = 1600;
constexpr float k_TopoDaMarcha = 696;
constexpr float k_LarguraDoPersonalizar = 481;
constexpr float k_PassoDaLinha = 97;
// Canvas units a row may stray from the expected layout before the page is refused.
constexpr float k_Tolerancia = 3;

Static<bool> s_Avisou;

void Avisar(std::string_view motivo) {
    if (s_Avisou) return;
    s_Avisou = true;
    Log::warning("[KelsaUI] CAMBIO DA MOTO: a aba CONTROLES nao foi migrada ({}). A opcao da moto fica no padrao "
                 "(AUTOMATICO) ate a tela ser remontada pelo Tools/UI/Montar tela de configuracoes.",
                 motivo);
}

void Largura(Ref<UiRect> peca, float largura) {
    if (peca) peca->setSize({largura, peca->size().y});
}

void Esconder(const UiRect& linha, std::string_view peca) {
    if (const Ref<Transform> filho = linha.transform()->find(peca)) filho->object()->setActive(false);
}

/// "Marcha" is feminine and "câmbio" masculine, so the options' words change with the label.
void Rotular(const UiRect& linha, std::string_view texto) {
    if (const Ref<Label> rotulo = PecaDe<Label>(linha, "Rotulo")) rotulo->setText(texto);
    for (const Ref<Label>& opcao : linha.getAllInChildren<Label>(Inactive::Include)) {
        // Testing only the two ends accepts the word with or without its accent, and leaves the
        // selector's other option alone.
        if (!opcao->text().starts_with("AUTOM") || !opcao->text().ends_with("TICA")) continue; // not translated
        opcao->setText("AUTOMÁTICO");
        const Ref<SceneObject> fundo = opcao->transform()->parent()->object();
        // The background's name follows the option's text, so that the two still match.
        if (fundo->name().starts_with("Fundo AUTOM")) fundo->setName("Fundo AUTOMÁTICO"); // not translated
    }
}

void SubirOPersonalizar(UiRect& linha, UiRect& botao) {
    // The row lands at 153 - 195 = -42.
    PorNaAltura(linha, k_PainelY - k_TopoDoPersonalizar);
    Esconder(linha, "Rotulo");
    // The button's x is relative to its row, hence 1600 - 589 = 1011.
    botao.setPosition({k_XDoPersonalizar - k_LinhaX, botao.position().y});
    Largura(&botao, k_LarguraDoPersonalizar);
    // The strip and the text are widened separately, as the button's new size is not counted on to
    // stretch them.
    for (const char* peca : {"Faixa", "Texto"}) Largura(PecaDe<UiRect>(botao, peca), k_LarguraDoPersonalizar);
}

/// Returns the bike's row, which takes the place of the car's.
Ref<UiRect> DividirAMarcha(Ref<UiRect> carro) {
    // Cloned before the car's row is moved or renamed, so the copy inherits the old position, and
    // the sibling index below puts it just ahead of the car.
    const Ref<UiRect> moto = clone(carro, carro->transform()->parent());
    moto->object()->setName(k_LinhaDaMoto);
    moto->transform()->setSiblingIndex(carro->transform()->siblingIndex());
    Rotular(*moto, "CÂMBIO DA MOTO");

    // Goes one step down, from -543 to -640, where the customise row was.
    PorNaAltura(*carro, carro->position().y - k_PassoDaLinha);
    carro->object()->setName(k_LinhaDoCarro);
    Rotular(*carro, "CÂMBIO DO CARRO");
    Esconder(*carro, "Divisor");
    return moto;
}

void MigrarSemGuarda(TelaControles& pagina) {
    // A page that already has a bike selector is done, which makes repeated sweeps harmless. One
    // lacking the car selector or the button is passed over without a warning.
    if (pagina.SeletorDaMoto() || !pagina.SeletorDoCarro() || !pagina.BotaoPersonalizar()) return;

    const Ref<UiRect> carro = pagina.SeletorDoCarro()->get<UiRect>();
    const Ref<Transform> painel = carro->transform()->parent();
    const Ref<UiRect> botao = pagina.BotaoPersonalizar()->uiRect();
    const Ref<UiRect> personalizar = botao->parentRect();
    // Both rows must share a parent, because their positions are compared and exchanged below.
    if (!painel || !personalizar || personalizar->transform()->parent() != painel)
        return Avisar("o PERSONALIZAR nao esta numa linha do mesmo painel da MARCHA"); // not translated

    // The row can exist while the page holds no reference to it. It is adopted instead of cloning
    // a second one.
    if (const Ref<Transform> pronta = painel->find(k_LinhaDaMoto))
        return pagina.PreencherCambioDaMoto(pronta->get<SeletorDeOpcao>());

    const float y = carro->position().y;
    // Expects the gearbox row at -543 and the customise row at -640, each within 3 units. It runs
    // before the first edit, so a refused page is untouched.
    if (math::abs(y - (k_PainelY - k_TopoDaMarcha)) > k_Tolerancia ||
        math::abs(personalizar->position().y - (y - k_PassoDaLinha)) > k_Tolerancia)
        return Avisar(
            fmt::format("as linhas nao estao onde o desenho de 6 linhas as poe (MARCHA y {})", k_PainelY - y));

    SubirOPersonalizar(*personalizar, *botao);
    pagina.PreencherCambioDaMoto(DividirAMarcha(carro)->get<SeletorDeOpcao>());
}

} // namespace

void CambioNaTelaDeControles::Garantir(Ref<SceneObject> raiz) {
    if (!raiz) return;
    for (const Ref<TelaControles>& pagina : raiz->getAllInChildren<TelaControles>(Inactive::Include)) Migrar(*pagina);
}

void CambioNaTelaDeControles::Migrar(TelaControles& pagina) {
    // An exception from one page becomes a warning, and the sweep goes on to the next.
    try {
        MigrarSemGuarda(pagina);
    } catch (const std::exception& erro) {
        Avisar(erro.what());
    }
}

void CambioNaTelaDeControles::NoBoot() {
    Varrer();
    // Removing first keeps a single subscription when this is called again.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

void CambioNaTelaDeControles::Varrer() {
    for (const Ref<TelaControles>& pagina : Find::all<TelaControles>(Inactive::Include)) Migrar(*pagina);
}

} // namespace KelsaUI
