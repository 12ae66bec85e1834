/*
 * Runs a single bar at the top of the screen that edits one AjusteDoMolejo item at a time with the
 * phone closed. Garantir creates and builds it, Mostrar chooses an item and enables updates, and
 * Esconder stops them and calls Gravar. Widget callbacks send edits to AjusteDoMolejo::Mudar,
 * while the AoMudar event leads to Preencher, which repaints with m_Escrevendo set so the widgets
 * don't write back. Being active is separate from being visible: while active, onUpdate hides the
 * panel whenever FaixaDoTopo::Coberta says so and shows it again afterwards.
 */
#include "game/bike/tuning/BarraDoMolejo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/controls/AvisoDoMouse.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaBikeIntegration::AjusteDoMolejo;
using KelsaBikeIntegration::ItemDoMolejo;

// Set by onCreate, and cleared by Zerar or by the registered instance's own onDestroy.
Static<Ref<BarraDoMolejo>> s_Instancia;

/// An image button with its text filling it.
Ref<Button> BotaoComTexto(const Asset<Font>& fonte, std::string nome, const SceneEntity* pai, float x, float y, float w,
                          float h, std::string_view texto, float tamanho, Color fundo, Color cor, Callback<> acao,
                          Ref<Label>* rotulo = nullptr) {
    const Ref<Picture> imagem = Imagem(std::move(nome), pai, x, y, w, h, fundo, 14);
    const Ref<Button> botao = Botao(imagem, std::move(acao));
    const Ref<Label> t = Encolher(Texto(fonte, "Texto", imagem, 0, 0, w, h, texto, tamanho, cor, Center), 18);
    // Hands the label back so a caller can recolour it later, as the option and test buttons need.
    if (rotulo) *rotulo = t;
    return botao;
}

} // namespace

Ref<BarraDoMolejo> BarraDoMolejo::Instancia() {
    return s_Instancia;
}

void BarraDoMolejo::Zerar() {
    *s_Instancia = nullptr;
}

bool BarraDoMolejo::PodeTestar() {
    return AppMolejo::PodeTestarAgora();
}

// Returns the existing bar if there is one. Otherwise it needs a phone, given or current, and
// returns null without one, so callers must check the result.
Ref<BarraDoMolejo> BarraDoMolejo::Garantir(Ref<Celular> celular) {
    if (*s_Instancia) return s_Instancia;
    if (!celular) celular = Celular::Instancia();
    if (!celular) return nullptr;
    const Ref<BarraDoMolejo> barra =
        FaixaDoTopo::NovaTela("Barra do Molejo", k_Ordem, celular)->object()->add<BarraDoMolejo>();
    if (barra) barra->Montar(celular);
    return barra;
}

void BarraDoMolejo::onCreate() {
    // A second bar destroys its whole object and leaves before m_Registrada is set, so its
    // onDestroy touches neither the event subscriptions nor the first bar's registration.
    if (*s_Instancia && s_Instancia->object() != object()) {
        destroy(object().get());
        return;
    }
    s_Instancia = Ref<BarraDoMolejo>(this);
    m_Registrada = true;
    // Removing before adding keeps one subscription per event even if this handler was already
    // attached.
    AjusteDoMolejo::AoMudar.remove(this, &BarraDoMolejo::AoMudarOMolejo);
    AjusteDoMolejo::AoMudar.add(this, &BarraDoMolejo::AoMudarOMolejo);
    KelsaUI::TelaConfiguracoes::AoAbrir.remove(this, &BarraDoMolejo::AoAbrirConfiguracoes);
    KelsaUI::TelaConfiguracoes::AoAbrir.add(this, &BarraDoMolejo::AoAbrirConfiguracoes);
    setEnabled(false);
}

void BarraDoMolejo::onDestroy() {
    if (!m_Registrada) return;
    AjusteDoMolejo::AoMudar.remove(this, &BarraDoMolejo::AoMudarOMolejo);
    KelsaUI::TelaConfiguracoes::AoAbrir.remove(this, &BarraDoMolejo::AoAbrirConfiguracoes);
    m_Cursor.Devolver();
    if (m_Visivel) KelsaControles::AvisoDoMouse::AbaixoDaFaixa(0);
    // Clears the pointer only if it is still this bar, so a late destruction can't unregister a
    // newer one.
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

// Keeps the settings screen so that Coberta can be asked about it on later frames.
void BarraDoMolejo::AoAbrirConfiguracoes(Ref<KelsaUI::TelaConfiguracoes> tela) {
    m_Configuracoes = tela;
}

void BarraDoMolejo::AoMudarOMolejo() {
    // A hidden bar can skip this, because AplicarVisibilidade calls Preencher whenever it shows
    // the panel.
    if (m_Visivel) Preencher();
}

// ---- Building ---------------------------------------------------------------------------------------------------

void BarraDoMolejo::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    const Ref<Picture> painel =
        ui::panel(this, "Barra", Placement::at(anchor::kTop, {0, -k_DoTopo}, {k_Largura, k_Altura}), CorDaBarra);
    painel->setSliced(Canto(24));
    painel->setTouchable(true);
    // Visibility is switched on this child object and not on the component's own, so onUpdate
    // keeps running while the panel is hidden and can bring it back.
    m_Painel = painel->object();

    m_Anterior = BotaoComTexto(m_Fonte, "Anterior", painel, 12, 12, 90, 70, "<", 40, CorApagada, CorDoTexto,
                               {this, [this] { TrocarItem(-1); }});
    m_Rotulo = Encolher(Texto(m_Fonte, "Rotulo", painel, 116, 12, 366, 70, "-", 30, CorDoTexto, Left), 20);
    m_Valor = Encolher(Texto(m_Fonte, "Valor", painel, 486, 12, 160, 70, "-", 34, Laranja, Right), 20);
    m_Proximo = BotaoComTexto(m_Fonte, "Proximo", painel, 658, 12, 90, 70, ">", 40, CorApagada, CorDoTexto,
                              {this, [this] { TrocarItem(1); }});

    const Ref<Picture> menos = Imagem("Menos", painel, 12, 90, 90, 70, CorApagada, 14);
    m_Menos = BotaoDePasso(menos, {this, [this] { PassoDoItem(-1); }});
    Texto(m_Fonte, "Texto", menos, 0, 0, 90, 70, "-", 44, CorDoTexto, Center);
    // Fits between the step buttons with a gap of 10 on each side: the left one ends at 12 + 90 =
    // 102, and the slider spans 112 to 648, before the right one at 658.
    m_Deslizante = Deslizante("Deslizante", painel, 112, 90, 536, 70, 46, 10);
    m_Deslizante->changed.add(this, [this](float valor) {
        // Changes that arrive while Preencher is writing are dropped, so setting up the range for
        // another item can't overwrite that item's value.
        if (!m_Escrevendo && m_Item) AjusteDoMolejo::Mudar(*m_Item, valor);
    });
    const Ref<Picture> mais = Imagem("Mais", painel, 658, 90, 90, 70, CorApagada, 14);
    m_Mais = BotaoDePasso(mais, {this, [this] { PassoDoItem(1); }});
    Texto(m_Fonte, "Texto", mais, 0, 0, 90, 70, "+", 44, CorDoTexto, Center);

    const Ref<UiRect> seletor = Novo("Seletor", painel);
    // Takes the same rectangle as the slider. Preencher shows one or the other, depending on the
    // item's LigaDesliga.
    Por(seletor, 112, 90, 536, 70);
    m_Seletor = seletor->object();
    constexpr std::array<const char*, 2> opcoes{"DESLIGADO", "LIGADO"};
    // The index is both position and value: option 0 starts at x 0 and writes 0, option 1 starts
    // at 272 and writes 1. Each is 264 wide, leaving a gap of 8 and ending at 536, the full width.
    for (int k = 0; k < 2; ++k) {
        const Ref<Button> opcao =
            BotaoComTexto(m_Fonte, std::string("Opcao ") + opcoes[size_t(k)], seletor, 272.0f * float(k), 0, 264, 70,
                          opcoes[size_t(k)], 28, CorDoBotao, CorFraca,
                          {this,
                           [this, k] {
                               if (!m_Escrevendo && m_Item) AjusteDoMolejo::Mudar(*m_Item, float(k));
                           }},
                          &m_TextosDasOpcoes[size_t(k)]);
        m_Opcoes[size_t(k)] = opcao->get<Picture>();
    }
    Ligar(m_Seletor, false);

    // The numbers passed to Testar are cast to TesteDoMolejo, so they must stay in step with that
    // enum's values.
    m_Buraco = BotaoComTexto(m_Fonte, "Buraco", painel, 12, 168, 178, 70, "BURACO", 28, CorDoBotao, CorDoTexto,
                             {this, [this] { Testar(0); }}, &m_TextoDoBuraco);
    m_Freada = BotaoComTexto(m_Fonte, "Freada", painel, 198, 168, 178, 70, "FREADA", 28, CorDoBotao, CorDoTexto,
                             {this, [this] { Testar(1); }}, &m_TextoDaFreada);
    BotaoComTexto(m_Fonte, "Celular", painel, 384, 168, 178, 70, "CELULAR", 28, CorDoBotao, CorDoTexto,
                  {this, &BarraDoMolejo::VoltarAoCelular});
    BotaoComTexto(m_Fonte, "Fechar", painel, 570, 168, 178, 70, "FECHAR", 28, Laranja, CorNoLaranja,
                  {this, &BarraDoMolejo::Esconder});
    Ligar(m_Painel, false);
}

// ---- Opening and closing ----------------------------------------------------------------------------------------

void BarraDoMolejo::Mostrar(const ItemDoMolejo* item) {
    // A null item means the one currently selected in EscolhaDoMolejo, which may itself be null;
    // Preencher then shows the bar with no adjustment.
    m_Item = item ? item : EscolhaDoMolejo::Item();
    if (m_Item) EscolhaDoMolejo::Escolher(m_Item);
    m_Ativa = true;
    setEnabled(true);
    // Zero makes the next visible update check PodeTestar at once instead of waiting out an old
    // interval.
    m_ProximaOlhada = 0;
    // The phone is told to close before Coberta is evaluated, so the first visibility decision is
    // made after that request.
    if (const Ref<Celular> celular = Celular::Instancia(); celular && celular->Ligado()) celular->Fechar();
    AplicarVisibilidade(!FaixaDoTopo::Coberta(m_Configuracoes));
}

void BarraDoMolejo::Esconder() {
    m_Ativa = false;
    m_Visivel = false;
    Ligar(m_Painel, false);
    KelsaControles::AvisoDoMouse::AbaixoDaFaixa(0);
    m_Cursor.Devolver();
    setEnabled(false);
    // Called on closing, not from the bar's edit callbacks, so dragging the slider doesn't call it
    // for every movement.
    AjusteDoMolejo::Gravar();
}

void BarraDoMolejo::VoltarAoCelular() {
    // The bar goes first, which gives back the cursor and the notice offset before the phone
    // opens. If the phone is absent, stays off or has no AppMolejo, the bar is still closed.
    Esconder();
    const Ref<Celular> celular = Celular::Instancia();
    if (!celular) return;
    celular->Abrir();
    if (!celular->Ligado()) return;
    if (const Ref<Transform> area = celular->AreaDosApps())
        if (const Ref<AppMolejo> app = area->getInChildren<AppMolejo>(Inactive::Include))
            celular->AbrirApp(Ref<AppDoCelular>(app));
}

void BarraDoMolejo::onUpdate() {
    if (!m_Ativa) {
        setEnabled(false);
        return;
    }
    // Acts only on a change, so the panel isn't refilled every frame.
    if (const bool visivel = !FaixaDoTopo::Coberta(m_Configuracoes); visivel != m_Visivel) AplicarVisibilidade(visivel);
    if (!m_Visivel) return;
    m_Cursor.Manter();
    // Uses unscaled time, so the check goes on even when game time is slowed or stopped.
    if (Time::unscaledNowPrecise() >= m_ProximaOlhada) {
        m_ProximaOlhada = Time::unscaledNowPrecise() + k_IntervaloDaOlhada;
        if (!m_TestesPintados || PodeTestar() != m_PodeTestar) PintarTestes();
    }
}

void BarraDoMolejo::AplicarVisibilidade(bool visivel) {
    m_Visivel = visivel;
    Ligar(m_Painel, visivel);
    // The mouse notice is pushed below the bar's bottom edge, and back to 0 when the bar is
    // hidden.
    KelsaControles::AvisoDoMouse::AbaixoDaFaixa(visivel ? k_DoTopo + k_Altura : 0);
    if (!visivel) return;
    m_Cursor.Soltar();
    Preencher();
    PintarTestes();
}

// ---- Values -----------------------------------------------------------------------------------------------------

void BarraDoMolejo::Preencher() {
    if (!m_Painel) return;
    // The held pointer may have left the catalogue, so it is checked before use and replaced by
    // the current selection.
    if (!m_Item || !EscolhaDoMolejo::NoCatalogo(m_Item)) m_Item = EscolhaDoMolejo::Item();
    m_Escrevendo = true;
    // Lowers the flag on every exit, including the early return for no item. Left raised, it would
    // make the bar ignore all further edits.
    const Finally liberar([this] { m_Escrevendo = false; });
    const ItemDoMolejo* item = m_Item;
    const bool chave = item && item->LigaDesliga;
    // Label, control type and range are redone only when the item changes; the value below is
    // refreshed on every call. The range comes first so that the new value is set within the right
    // limits.
    if (!item || item != m_ItemMontado) {
        m_ItemMontado = item;
        Escrever(m_Rotulo, item ? std::string_view(item->Rotulo) : "NENHUM AJUSTE");
        Ligar(m_Deslizante, item && !chave);
        Ligar(m_Seletor, chave);
        if (item && !chave) FaixaDoItem(m_Deslizante, item);
    }
    Interativo(m_Menos, item != nullptr);
    Interativo(m_Mais, item != nullptr);
    const bool varios = AjusteDoMolejo::Itens().size() > 1;
    Interativo(m_Anterior, varios);
    Interativo(m_Proximo, varios);
    if (!item) {
        Escrever(m_Valor, "");
        return;
    }
    const float v = AjusteDoMolejo::Valor(*item);
    Escrever(m_Valor, item->Formatar(v));
    if (chave) {
        // Switch values are floats split at one half: 0.5 selects LIGADO, 0.49 selects DESLIGADO.
        const int ligada = v >= 0.5f ? 1 : 0;
        for (size_t k = 0; k < 2; ++k) {
            Cor(m_Opcoes[k], int(k) == ligada ? Laranja : CorDoBotao);
            Cor(m_TextosDasOpcoes[k], int(k) == ligada ? CorNoLaranja : CorFraca);
        }
    } else {
        m_Deslizante->setValueSilently(v);
    }
}

void BarraDoMolejo::TrocarItem(int sinal) {
    const std::span<const ItemDoMolejo> itens = AjusteDoMolejo::Itens();
    const int c = int(itens.size());
    if (c == 0) return;
    int i = -1;
    for (int k = 0; k < c; ++k)
        if (&itens[size_t(k)] == m_Item) i = k;
    // Wraps at both ends. With 4 items, going back from 0 gives (0 - 1 + 4) % 4 = 3, and forward
    // from 3 gives 8 % 4 = 0. Adding c matters because % keeps a negative sign in C++. If the
    // current item isn't in the list, forward starts at 0 and back at the last.
    i = i < 0 ? (sinal < 0 ? c - 1 : 0) : (i + sinal + c) % c;
    m_Item = &itens[size_t(i)];
    EscolhaDoMolejo::Escolher(m_Item);
    Preencher();
}

void BarraDoMolejo::PassoDoItem(int sinal) {
    if (!m_Escrevendo && m_Item) Passo(m_Item, sinal);
}

void BarraDoMolejo::Testar(int teste) {
    // Asks again at the press, since the buttons may be out of date by up to one check interval.
    // On refusal it repaints them instead of starting the test.
    if (PodeTestar())
        AjusteDoMolejo::Testar(KelsaBikeIntegration::TesteDoMolejo(teste));
    else
        PintarTestes();
}

void BarraDoMolejo::PintarTestes() {
    if (!m_Buraco) return;
    m_TestesPintados = true;
    // Remembers the state that was painted, which onUpdate compares with a new answer to decide
    // whether to repaint.
    m_PodeTestar = PodeTestar();
    Interativo(m_Buraco, m_PodeTestar);
    Interativo(m_Freada, m_PodeTestar);
    Cor(m_TextoDoBuraco, m_PodeTestar ? CorDoTexto : CorFraca);
    Cor(m_TextoDaFreada, m_PodeTestar ? CorDoTexto : CorFraca);
}

} // namespace KelsaCelular
