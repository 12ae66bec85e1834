/*
 * Adds a "JOGO" tab to each settings screen by copying the screen's last tab and page. InstalarEm
 * strips the copied page down to one three-option row, has Linha make the new rows from it, and
 * then hands the enlarged tab list back to the bar. Each row shows a value from OpcoesDoJogo and
 * writes the player's choice back to it. The work is repeated on every scene load, and screens
 * that already have the tab are skipped.
 */
#include "game/police/options/AbaDoJogo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/boot/settings/NavegacaoDeAbas.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/police/OpcoesDoJogo.h"

namespace ZavivuvAzuv {
namespace {

using KelsaUI::NavegacaoDeAbas;
using KelsaUI::SeletorDeOpcao;

constexpr const char* k_IconeDaAba = "Interface/jogo";

Static<Ref<Label>> s_RotuloDasViaturas;

template <class T> Ref<T> Componente(const SceneEntity* raiz, std::string_view nome) {
    const Ref<SceneObject> achado = AbaDoJogo::Achar(raiz, nome);
    return achado ? achado->get<T>() : nullptr;
}

} // namespace

void AbaDoJogo::NoBoot() {
    Scenes::loaded.remove(AoCarregar);
    Scenes::loaded.add(AoCarregar);
    // Screens that are already there get their tab now, without waiting for the next scene load.
    Instalar();
}

void AbaDoJogo::AoCarregar(Scene, LoadMode) {
    Instalar();
}

void AbaDoJogo::Zerar() {
    *s_RotuloDasViaturas = nullptr;
}

void AbaDoJogo::Instalar() {
    for (const Ref<KelsaUI::TelaConfiguracoes>& tela : Find::all<KelsaUI::TelaConfiguracoes>(Inactive::Include)) {
        // Caught for each screen, so that one that cannot be built does not keep the others from
        // getting their tab.
        try {
            InstalarEm(*tela);
        } catch (const std::exception& erro) {
            Log::warning("[ZavivuvAzuv] aba JOGO nao montada em {}: {}", tela->object()->name(), erro.what());
        }
    }
}

Ref<SceneObject> AbaDoJogo::Clonar(SceneObject& objeto, const SceneEntity* pai) {
    // The copy starts switched off, so that nothing of it runs before it is put together.
    const bool ativo = objeto.activeSelf();
    if (ativo) objeto.setActive(false);
    const Ref<SceneObject> copia = clone(&objeto, pai);
    if (ativo) objeto.setActive(true);
    // The copy takes the state the source had before the call, so a hidden source gives a hidden
    // copy.
    copia->setActive(ativo);
    return copia;
}

Ref<SceneObject> AbaDoJogo::Achar(const SceneEntity* raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    // The root itself counts as a match, before its descendants are searched.
    if (raiz->object()->name() == nome) return raiz->object();
    const Ref<Transform> achado = raiz->transform()->findDeep(nome);
    return achado ? achado->object() : nullptr;
}

void AbaDoJogo::Pintar(const SceneObject* objeto) {
    if (!objeto) return;
    if (const Ref<Picture> imagem = objeto->get<Picture>()) imagem->setColor(KelsaUI::TemaDaInterface::Cor(k_Azul));
}

std::vector<SeletorDeOpcao::Opcao> AbaDoJogo::Opcoes(const SeletorDeOpcao* seletor) {
    return seletor ? seletor->m_Opcoes : std::vector<SeletorDeOpcao::Opcao>{};
}

void AbaDoJogo::InstalarEm(KelsaUI::TelaConfiguracoes& tela) {
    const Ref<NavegacaoDeAbas> barra = tela.object()->getInChildren<NavegacaoDeAbas>(Inactive::Include);
    if (!barra || barra->m_Abas.empty()) return;
    // The tab's own label marks a screen as done. Without this test each scene load would add
    // another tab to a screen that stays alive.
    for (const NavegacaoDeAbas::Aba& aba : barra->m_Abas)
        if (aba.Nome && aba.Nome->text() == "JOGO") return; // not translated
    const NavegacaoDeAbas::Aba ultima = barra->m_Abas.back();
    // The button and the page are both copied from the last tab, so nothing can be built without
    // either.
    if (!ultima.Fundo || !ultima.Painel) return;

    // The new tab's button, under the last one.
    const Ref<SceneObject> botao = Clonar(*ultima.Fundo->object(), ultima.Fundo->transform()->parent().get());
    botao->setName("Aba JOGO");
    const UiRect& lugarDaUltima = *ultima.Fundo->uiRect();
    // The step down is the button's height plus a gap of 12: under a button 80 high at y -300, the
    // new one sits at y -392.
    botao->get<UiRect>()->setPosition(lugarDaUltima.position() - Vec2{0, lugarDaUltima.size().y + 12});
    Pintar(Achar(botao, "Faixa").get());
    const Ref<Label> nome = Componente<Label>(botao, "Nome");
    if (nome) nome->setText("JOGO");
    // The copy's icon is the last tab's: the time, the weather and the streets are told by one of their own.
    if (const Ref<Picture> icone = Componente<Picture>(botao, "Icone"))
        icone->setSprite(Resources::load<Sprite>(k_IconeDaAba));

    // Its page, from the last page, without that page's own screen logic.
    const Ref<SceneObject> painel = Clonar(*ultima.Painel, ultima.Painel->transform()->parent().get());
    painel->setName("Painel Jogo");
    painel->setActive(false);
    // Picked by type name, so a component whose name begins with "Tela" must not be needed on the
    // copied page. They are destroyed while the page is still switched off.
    for (const Ref<Component>& parte : painel->getAll<Component>())
        if (parte->typeName().starts_with("Tela")) destroyNow(parte.get());
    if (const Ref<Label> titulo = Componente<Label>(painel, "Titulo da secao")) titulo->setText("JOGO");
    const Ref<SceneObject> sublinhado = Achar(painel, "Sublinhado");
    if (sublinhado) {
        sublinhado->get<UiRect>()->setWidth(150);
        Pintar(sublinhado.get());
    }

    Ref<SeletorDeOpcao> molde;
    // The first selector with exactly three options becomes the pattern for every row.
    for (const Ref<SeletorDeOpcao>& seletor : painel->getAllInChildren<SeletorDeOpcao>(Inactive::Include))
        if (seletor->m_Opcoes.size() == 3) {
            molde = seletor;
            break;
        }
    if (!molde) {
        // The bar's tab list has not been touched yet, so removing the two copies leaves the
        // screen as it was.
        destroyNow(botao.get());
        destroyNow(painel.get());
        Log::warning("[ZavivuvAzuv] aba JOGO: o painel CONTROLES nao tem uma linha de 3 opcoes para copiar.");
        return;
    }
    const Ref<SceneObject> linhaDoMolde = molde->object();
    // Goes backwards because each destroyed child shifts the indices of those after it. The title,
    // its underline and the pattern row stay.
    for (int i = painel->transform()->childCount() - 1; i >= 0; --i) {
        const Ref<SceneObject> filho = painel->transform()->child(i)->object();
        if (filho->name() == "Titulo da secao" || filho == sublinhado || filho == linhaDoMolde) continue;
        destroyNow(filho.get());
    }

    constexpr std::array<std::string_view, 2> k_Viaturas{"DESLIGADO", "LIGADO"};
    // The first row maps index 0 to off and 1 to on; the others pass the index straight to their
    // setter.
    const std::array linhas{
        Linha(*molde, "VIATURAS", k_Viaturas, OpcoesDoJogo::ViaturasEscolhidas() ? 1 : 0,
              [](int i) { OpcoesDoJogo::SetViaturasLigadas(i == 1); }),
        Linha(*molde, "HORÁRIO", OpcoesDoJogo::NomesDoHorario, OpcoesDoJogo::Horario(), OpcoesDoJogo::SetHorario),
        Linha(*molde, "CLIMA", OpcoesDoJogo::NomesDoClima, OpcoesDoJogo::Clima(), OpcoesDoJogo::SetClima),
        Linha(*molde, "TRÁFEGO", OpcoesDoJogo::NomesDoTrafego, OpcoesDoJogo::Trafego(), OpcoesDoJogo::SetTrafego),
    };
    const Vec2 origem = molde->get<UiRect>()->position();
    for (size_t k = 0; k < linhas.size(); ++k) {
        // Row 0 takes the pattern's own place and each later row sits one k_PassoDasLinhas lower.
        // Moving each to the end in turn makes the sibling order match the order on screen.
        linhas[k]->get<UiRect>()->setPosition(origem - Vec2{0, k_PassoDasLinhas * float(k)});
        linhas[k]->transform()->setLastSibling();
    }
    // Destroyed only now, since the rows are cloned from it and its position is the origin of the
    // layout.
    destroyNow(linhaDoMolde.get());

    *s_RotuloDasViaturas = Componente<Label>(linhas[0], "Rotulo");
    // Taken off first, so that building several screens still leaves a single listener.
    OpcoesDoJogo::AoMudar.remove(AtualizarRotuloDasViaturas);
    OpcoesDoJogo::AoMudar.add(AtualizarRotuloDasViaturas);
    AtualizarRotuloDasViaturas();

    std::vector<NavegacaoDeAbas::Aba> abas = barra->m_Abas;
    const Ref<Button> botaoNovo = botao->get<Button>();
    abas.push_back({botaoNovo, botao->get<Picture>(), Componente<Picture>(botao, "Icone"), nome, painel});
    const int indice = int(abas.size()) - 1;
    // The bar gets the whole list again with the new tab last, and the current tab stays selected.
    barra->Preencher(std::move(abas), barra->Atual());
    if (botaoNovo) {
        // Drops whatever handlers the copied button holds, so that a click opens only the new
        // page.
        botaoNovo->clicked.clear();
        botaoNovo->clicked.add(barra.get(), [barra, indice] { barra->Mostrar(indice); });
    }
    // Shows the tab that was already selected, not the new one.
    barra->Mostrar(barra->Atual());
    Log::info("[ZavivuvAzuv] aba JOGO montada em {}.", tela.object()->scene().name());
}

Ref<SeletorDeOpcao> AbaDoJogo::Linha(const SeletorDeOpcao& molde, std::string_view rotulo,
                                     std::span<const std::string_view> textos, int selecionado,
                                     std::function<void(int)> aoEscolher) {
    const Ref<SceneObject> linha = Clonar(*molde.object(), molde.transform()->parent().get());
    linha->setName(fmt::format("Linha {}", rotulo));
    if (const Ref<Label> nome = Componente<Label>(linha, "Rotulo")) nome->setText(rotulo);
    const Ref<SeletorDeOpcao> seletor = linha->get<SeletorDeOpcao>();
    std::vector<SeletorDeOpcao::Opcao> opcoes = Opcoes(seletor.get());
    // Surplus options go from the end, each with its background object: the two texts of
    // "VIATURAS" drop the pattern's third option.
    while (opcoes.size() > textos.size()) {
        if (opcoes.back().Fundo) destroyNow(opcoes.back().Fundo->object().get());
        opcoes.pop_back();
    }
    // Missing options are cloned from the last one, which must have a background. An empty list
    // has nothing to clone and stays empty.
    while (!opcoes.empty() && opcoes.size() < textos.size()) {
        const Ref<SceneObject> fundo = Clonar(*opcoes.back().Fundo->object(), linha);
        const Ref<SceneObject> faixa = Achar(fundo, "Faixa");
        // The highlight may go by either name; "Faixa" is preferred when both exist.
        const Ref<SceneObject> indicador = faixa ? faixa : Achar(fundo, "Indicador");
        opcoes.push_back({fundo->get<Button>(), fundo->get<Picture>(), indicador ? indicador->get<Graphic>() : nullptr,
                          Componente<Label>(fundo, "Texto")});
    }
    const int n = int(opcoes.size());
    // The options share the column after the gaps are taken out: a column of 600 with gaps of 12
    // and four options would give (600 - 36) / 4 = 141 each.
    const float largura = (k_Coluna - k_Vao * float(n - 1)) / float(n);
    const float x0 = n > 0 && opcoes[0].Fundo ? opcoes[0].Fundo->uiRect()->position().x : 0;
    for (int k = 0; k < n; ++k) {
        SeletorDeOpcao::Opcao& opcao = opcoes[size_t(k)];
        if (opcao.Fundo) {
            UiRect& caixa = *opcao.Fundo->uiRect();
            // The first option keeps its x and the rest follow at one width plus one gap; y is
            // left as it was.
            caixa.setPosition({x0 + (largura + k_Vao) * float(k), caixa.position().y});
            caixa.setWidth(largura);
            opcao.Fundo->object()->setName(fmt::format("Fundo {}", textos[size_t(k)]));
        }
        if (opcao.Destaque) opcao.Destaque->uiRect()->setWidth(largura);
        if (opcao.Rotulo) {
            opcao.Rotulo->uiRect()->setWidth(largura);
            opcao.Rotulo->setText(textos[size_t(k)]);
            opcao.Rotulo->setAutoSize(30, opcao.Rotulo->fontSize());
        }
        if (opcao.Botao) {
            opcao.Botao->clicked.clear();
            // Captures k by value, so each button keeps its own index after the loop ends.
            opcao.Botao->clicked.add(seletor.get(), [seletor, k] { seletor->Escolher(k); });
        }
    }
    // Runs once the options are final, so that the stripes of options cloned above are tinted too.
    for (const Ref<Picture>& imagem : linha->getAllInChildren<Picture>(Inactive::Include))
        if (imagem->object()->name() == "Faixa" || imagem->object()->name() == "Indicador")
            Pintar(imagem->object().get());
    seletor->Preencher(std::move(opcoes));
    // Emptied before the stored choice is shown and filled only afterwards, so that showing it
    // cannot call the setter as if the player had chosen.
    seletor->AoEscolher.clear();
    // A stored index outside the row is brought back to its nearest end: 7 in a row of three
    // selects 2.
    seletor->Mostrar(math::clamp(selecionado, 0, n - 1));
    seletor->AoEscolher.add(seletor.get(), std::move(aoEscolher));
    return seletor;
}

void AbaDoJogo::AtualizarRotuloDasViaturas() {
    const Ref<Label> rotulo = *s_RotuloDasViaturas;
    // Empty until a row has been built, and again after Zerar.
    if (!rotulo) return;
    // Needed for the size tag in the longer text, which is shown while switching off is still
    // pending.
    rotulo->setMarkup(true);
    rotulo->setText(OpcoesDoJogo::DesligamentoPendente() ? "VIATURAS <size=55%>DESLIGA AO DESPISTAR</size>"
                                                         : "VIATURAS");
}

} // namespace ZavivuvAzuv
