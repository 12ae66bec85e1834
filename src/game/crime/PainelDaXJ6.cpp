/*
 * Runs the screen side of the stolen-bike job: it writes the objective on the shared prompt strip,
 * offers place actions with a matching description, and builds and drives the card that sells a
 * dismantled lot. Opening the card stores a seller and a closing callback; the buttons call the
 * seller with false for the plain price or, after a completed advert, with true for double. The
 * seller answers with nothing or with a refusal, which the card shows in red. While the modal is
 * open, objectives and place actions are held back. Closing the card cancels a pending advert wait
 * and returns the pointer.
 */
#include "game/crime/PainelDaXJ6.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/ads/ProvedorDoSdk.h"
#include "game/boot/sound/Som.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/crime/BotaoDeAnuncioXJ6.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"

#include <cmath>

namespace KelsaXJ6 {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaTrabalhos::AvisoDeAcao;

// A percentage, printed as it stands in the MERCADO NEGRO line; nothing in this panel calculates
// with it.
constexpr int k_TaxaDaLavagem = 25;

} // namespace

Ref<UiRect> PainelDaXJ6::Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho) {
    return ui::node(pai, std::move(nome), Placement::centered(posicao, tamanho));
}

Ref<Picture> PainelDaXJ6::Imagem(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::centered(posicao, tamanho), cor);
    imagem->setTouchable(false);
    return imagem;
}

Ref<Label> PainelDaXJ6::Texto(std::string nome, std::string_view texto, const SceneEntity* pai, bool centrado,
                              Vec2 posicao, Vec2 tamanho, float corpo, Color cor) {
    const Ref<Label> rotulo = ui::label(pai, std::move(nome), Placement::centered(posicao, tamanho), texto, corpo, cor,
                                        centrado ? TextAlign::Center : TextAlign::Left);
    // Labels are laid over buttons, so a touchable one would take the press meant for the button
    // beneath.
    rotulo->setTouchable(false);
    return rotulo;
}

// True for whatever the modal shows, not just the sale; NaVenda is the narrower test.
bool PainelDaXJ6::Aberto() const {
    return m_Modal && m_Modal->activeSelf();
}

void PainelDaXJ6::Aviso(std::string_view texto, bool) {
    AvisoDeAcao::Segurar(texto, 4);
    KelsaTrabalhos::Avisos::Publicar(std::string(texto));
    // Forgetting the last objective makes Hud say it again once the notice has left the strip;
    // otherwise the unchanged text would count as already said.
    m_HudMensagem.clear();
}

void PainelDaXJ6::Hud(std::string_view titulo, std::string_view descricao) {
    if (Aberto()) return;
    // The text is joined again only when a part changes. An empty title gives an empty text even
    // if a description came with it, which asks for the strip to be cleared.
    if (!m_TemHudTexto || titulo != m_HudTitulo || descricao != m_HudDescricao) {
        m_HudTitulo = titulo;
        m_HudDescricao = descricao;
        m_TemHudTexto = true;
        if (titulo.empty())
            m_HudTexto.clear();
        else if (descricao.empty())
            m_HudTexto = titulo;
        else
            m_HudTexto = fmt::format("{}\n{}", titulo, descricao);
    }
    const std::string_view atual = AvisoDeAcao::MensagemAtual();
    // A message on the strip that is not the last one said here belongs to someone else and is
    // left alone. The objective is retried on later calls, because m_HudMensagem is updated only
    // past this point.
    if ((!atual.empty() && atual != m_HudMensagem) || m_HudTexto == m_HudMensagem) return;
    if (!m_HudTexto.empty())
        AvisoDeAcao::Dizer(m_HudTexto);
    else if (atual == m_HudMensagem && !AvisoDeAcao::Segurando())
        AvisoDeAcao::Limpar();
    m_HudMensagem = m_HudTexto;
}

// The returned reference is to a member, so it holds only until a call with another label or
// figure rewrites it.
const std::string& PainelDaXJ6::Descricao(std::string_view rotulo) {
    // Only the labels whose line carries a figure are keyed by it; the others never change.
    int chave = 0;
    if (rotulo == "COMPRAR T") {
        const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        chave = missao && missao->Locais ? missao->Locais->PrecoMicha() : 0;
    } else if (rotulo == "VENDER PEÇAS") {
        // Packs both figures into one key, distinct while the percentage stays between 0 and 100:
        // a value of 5000 at 40% gives 505040, and at 41% gives 505041.
        chave = RegistroDaXJ6::ValorDoLote() * 101 + RegistroDaXJ6::PorcentagemDoLote();
    } else if (rotulo.starts_with("REMOVER ")) {
        chave = RegistroDaXJ6::Pecas();
    }
    // Label and key must both match, since several labels share the key 0.
    if (rotulo == m_RotuloDaOferta && chave == m_ChaveDaOferta) return m_DescricaoDaOferta;
    m_RotuloDaOferta = rotulo;
    m_ChaveDaOferta = chave;
    if (rotulo == "MERCADO NEGRO")
        m_DescricaoDaOferta =
            fmt::format("VozozuRovo • Ts, bombas e lavagem de dinheiro (taxa de {}%).", k_TaxaDaLavagem);
    else if (rotulo == "COMPRAR T")
        m_DescricaoDaOferta = "VozozuRovo • T por " + Carteira::Formatar(chave);
    else if (rotulo == "T NO INVENTÁRIO")
        m_DescricaoDaOferta = "Você já tem um T. Procure uma moto estacionada.";
    else if (rotulo == "INICIAR")
        m_DescricaoDaOferta = "Moto trancada • Encaixe o T no miolo: seis batidas na marca. Errou três, a polícia vem.";
    else if (rotulo == "TIRAR A BATERIA")
        m_DescricaoDaOferta = "Alarme tocando • Tire a bateria da moto para calar o alarme.";
    else if (rotulo == "VENDER PEÇAS")
        m_DescricaoDaOferta = "Desmanche concluído • Venda o lote por " +
                              Carteira::Formatar(RegistroDaXJ6::ValorDoLote()) + " sujos (" +
                              std::to_string(RegistroDaXJ6::PorcentagemDoLote()) + "% do valor da moto)";
    else if (rotulo.starts_with("REMOVER "))
        m_DescricaoDaOferta = "Desmanche • " + std::to_string(chave) + " de 8 peças removidas.";
    else
        m_DescricaoDaOferta = "Desmanche da favela • Pare a moto e desça para desmontar.";
    return m_DescricaoDaOferta;
}

void PainelDaXJ6::Contexto(std::string_view rotulo, Callback<> acao) {
    if (Aberto() || rotulo.empty() || !acao) return;
    KelsaTrabalhos::AcaoNoLugar::Oferecer(this, 50, Descricao(rotulo), rotulo, std::move(acao));
}

Ref<Picture> PainelDaXJ6::Redondo(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Color cor) {
    const Ref<Picture> forma = Imagem(std::move(nome), pai, posicao, tamanho, cor);
    // Without a borrowed sprite the shape stays a plain rectangle, so the card can still be built.
    if (m_Botao && m_Botao->sprite()) forma->setSliced(m_Botao->sprite(), m_Botao->borderDensity());
    return forma;
}

void PainelDaXJ6::Montar() {
    if (!m_Modal) return;
    // A card left from an earlier build is removed first, so that the modal never holds two under
    // the same name.
    if (const Ref<Transform> velha = m_Modal->transform()->find(NomeDaVenda)) destroyNow(velha->object().get());
    const Asset<Font> fonte = m_Titulo ? m_Titulo->font() : nullptr;
    const auto texto = [&](std::string nome, std::string_view conteudo, const SceneEntity* pai, bool centrado,
                           Vec2 posicao, Vec2 tamanho, float corpo, Color cor) {
        const Ref<Label> l = Texto(std::move(nome), conteudo, pai, centrado, posicao, tamanho, corpo, cor);
        if (fonte) l->setFont(fonte);
        return l;
    };
    const auto botao = [&](const Ref<Picture>& forma) {
        // Imagem turns touches off, so a picture that becomes a button has to turn them on again.
        forma->setTouchable(true);
        return ui::makeButton(forma);
    };

    m_VendaCartao = Ret(std::string(NomeDaVenda), m_Modal.get(), {}, {500, 410});
    m_Venda = m_VendaCartao->object();
    const SceneEntity* cartao = m_VendaCartao.get();
    // Shadow, outline and panel are made from back to front. The outline is 504 by 414 around a
    // panel of 500 by 410, which leaves a 2-unit border on each side.
    Redondo("Sombra", cartao, {0, -8}, {508, 418}, {0, 0, 0, 0.3f});
    Redondo("Contorno", cartao, {0, 0}, {504, 414}, {0.21f, 0.31f, 0.32f, 1});
    const Ref<Picture> painel = Redondo("Painel", cartao, {0, 0}, {500, 410}, Fundo);
    const SceneEntity* p = painel.get();
    Imagem("Detalhe", p, {-228, 166}, {3, 50}, Ambar);
    texto("Subtitulo", "VENDA DAS PEÇAS", p, false, {-30, 182}, {380, 18}, 13, Ambar);
    texto("Titulo", "DESMANCHE CONCLUÍDO", p, false, {-30, 158}, {380, 36}, 27, Color::white());
    const Ref<Picture> sair = Redondo("Sair", p, {188, 170}, {84, 40}, Cartao);
    botao(sair)->clicked.add(this, [this] {
        const Callback<>& fechar = m_Fechar;
        // Leaving is ignored while a full-screen advert is up. The button hides nothing itself;
        // closing is up to the callback given to Venda.
        if (!Anuncios::MostrandoTelaCheia() && fechar) fechar();
    });
    texto("Rotulo sair", "SAIR", sair.get(), true, {0, 0}, {80, 36}, 16, Color::white());
    m_VendaDescricao = texto("Descricao", "", p, false, {0, 120}, {444, 26}, 16, Cinza);
    const Ref<Picture> lote = Redondo("Lote", p, {0, 68}, {444, 74}, Cartao);
    texto("Rotulo lote", "VALOR DO LOTE", lote.get(), false, {-54, 17}, {300, 20}, 13, Cinza);
    m_VendaValor = texto("Valor", "", lote.get(), false, {-54, -9}, {300, 40}, 30, Sujo);
    texto("Sujo", "DINHEIRO SUJO", lote.get(), false, {122, 0}, {160, 24}, 13, Cinza)->setAlign(TextAlign::Right);

    m_VendaEfeito = BotaoDeAnuncioXJ6::Criar(p, 0, -38, 444, 96, "2X", m_Botao ? m_Botao->sprite() : nullptr,
                                             m_Botao ? m_Botao->borderDensity() : 1, fonte);
    // If the advert button could not be made, its references stay null and the card offers only
    // the plain sale, which is why later uses test them.
    if (m_VendaEfeito) {
        m_VendaPremiado = m_VendaEfeito->Botao;
        m_VendaChamada = m_VendaEfeito->Chamada;
        m_VendaDobro = m_VendaEfeito->Valor;
        if (m_VendaPremiado) m_VendaPremiado->clicked.add(this, &PainelDaXJ6::AssistirDobro);
    }
    const Ref<Picture> vender = Redondo("Vender", p, {0, -138}, {444, 54}, Cartao);
    m_VendaVender = botao(vender);
    m_VendaVender->clicked.add(this, &PainelDaXJ6::VenderNormal);
    m_VendaNormal = texto("Rotulo vender", "", vender.get(), true, {0, 0}, {420, 44}, 18, {0.86f, 0.92f, 0.92f, 1});
    m_VendaRecado = texto("Recado", "", p, true, {0, -180}, {444, 26}, 15, Cinza);
    m_Venda->setActive(false);
}

void PainelDaXJ6::Venda(std::string_view nomeDaMoto, int centavos, Vender vender, Callback<> fechar) {
    if (!m_Modal) return;
    if (!m_Venda) Montar();
    // The old wait ends before the callbacks are replaced, so an advert begun for the previous lot
    // cannot pay through the new seller.
    CancelarEspera();
    static_cast<Callback<>&>(m_Fechar) = std::move(fechar);
    static_cast<Vender&>(m_Vender) = std::move(vender);
    // Unscaled time keeps the entrance and the shake moving when game time is slowed or stopped.
    m_Entrada = Time::unscaledNow();
    m_ErroAte = 0;
    m_Modal->setActive(true);
    // The flag is set only on a desktop and only once, so reopening an open card does not free the
    // pointer twice and Fechar gives it back a single time.
    if (KelsaControles::ModoPC::Ativo() && !std::exchange(m_SoltouCursor, true))
        KelsaControles::CursorComF1::Liberar(true);
    for (Transform* filho : m_Modal->transform()->children()) filho->object()->setActive(filho->object() == m_Venda);
    m_VendaDescricao->setText(fmt::format("As 8 peças da {} estão prontas para o comprador.", nomeDaMoto));
    m_VendaValor->setText(Carteira::Formatar(centavos));
    // Doubled in 64 bits and capped for the label: 1,200,000,000 would give 2,400,000,000, beyond
    // an int, and shows as 2,147,483,647. The amount really paid is the seller's business.
    if (m_VendaDobro)
        m_VendaDobro->setText("RECEBER " + Carteira::Formatar(int(std::min<int64_t>(2LL * centavos, INT32_MAX))));
    m_VendaNormal->setText("VENDER POR " + Carteira::Formatar(centavos));
    Recado({}, false);
    Carregando(false);
    if (!Anuncios::Pronto())
        if (KelsaAnuncios::ProvedorDoSdk* sdk = Anuncios::ProvedorReal()) sdk->PriorizarRecompensado();
}

void PainelDaXJ6::onDestroy() {
    // Covers a panel destroyed with its card still open, when Fechar never ran.
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
}

void PainelDaXJ6::Fechar() {
    if (m_Modal) m_Modal->setActive(false);
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    static_cast<Callback<>&>(m_Fechar) = nullptr;
    CancelarEspera();
}

void PainelDaXJ6::CancelarEspera() {
    // The wait is cancelled by the same test it was started with, so this has to come before the
    // test is cleared.
    if (m_EsperandoAnuncio) Anuncios::CancelarEsperaRecompensado(m_ValidadeDoAnuncio);
    m_EsperandoAnuncio = false;
    static_cast<KelsaAnuncios::TesteDeValidade&>(m_ValidadeDoAnuncio) = {};
}

bool PainelDaXJ6::NaVenda() const {
    return Aberto() && m_Venda && m_Venda->activeSelf();
}

void PainelDaXJ6::VenderNormal() {
    const Vender& vender = m_Vender;
    if (m_EsperandoAnuncio || !vender) return;
    // Success closes nothing here; the seller has to do that through Fechar.
    if (const std::optional<std::string> erro = vender(false)) Recado(*erro, true);
}

void PainelDaXJ6::AssistirDobro() {
    const Vender& vender = m_Vender;
    if (m_EsperandoAnuncio || !vender || Anuncios::MostrandoTelaCheia()) return;
    m_EsperandoAnuncio = true;
    Carregando(true);
    Recado({}, false);
    // The test holds while this wait is the panel's own and the card is up; a new wait or a cancel ends it.
    const int numero = ++m_NumeroDaEspera;
    const Ref<PainelDaXJ6> eu(this);
    const KelsaAnuncios::TesteDeValidade esta(
        [eu, numero] { return eu && eu->m_EsperandoAnuncio && eu->m_NumeroDaEspera == numero && eu->NaVenda(); });
    static_cast<KelsaAnuncios::TesteDeValidade&>(m_ValidadeDoAnuncio) = esta;
    // Unlike the test above, this does not ask whether the card is visible, so a finished advert
    // still pays if the modal was hidden without Fechar.
    const auto atual = [this, numero] { return m_EsperandoAnuncio && m_NumeroDaEspera == numero; };
    Callback<bool> fim(this, [this, atual](bool ganhou) {
        if (!atual()) return;
        // Ending the wait before selling makes a second answer fail the check above, and lets the
        // seller close or reopen the card from a settled state.
        CancelarEspera();
        std::optional<std::string> texto;
        if (ganhou) {
            // A copy, because the seller may lead to a new Venda that replaces m_Vender while the
            // call is still running.
            const Vender vender = static_cast<const Vender&>(m_Vender);
            if (vender) texto = vender(true);
        } else {
            texto =
                Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : "ANÚNCIO NÃO CONCLUÍDO: SEM O DOBRO";
        }
        // The sale may have closed the card, and then there is nothing left to restore or report.
        if (!NaVenda()) return;
        Carregando(false);
        if (texto) Recado(*texto, true);
    });
    Callback<> indisponivel(this, [this, atual] {
        if (!atual()) return;
        CancelarEspera();
        Carregando(false);
        Recado(Anuncios::MensagemDeFalha, true);
    });
    startRoutine(Anuncios::AguardarRecompensado(std::move(fim), std::move(indisponivel), esta, 8));
}

void PainelDaXJ6::Carregando(bool sim) {
    if (m_VendaEfeito) m_VendaEfeito->Animar = !sim;
    if (m_VendaChamada) m_VendaChamada->setText(sim ? "CARREGANDO ANÚNCIO..." : "ASSISTIR ANÚNCIO");
    // Only the plain sale button is disabled; presses on the advert button are turned away by
    // m_EsperandoAnuncio in AssistirDobro.
    if (m_VendaVender) m_VendaVender->setInteractable(!sim);
}

void PainelDaXJ6::Recado(std::string_view texto, bool erro) {
    if (!m_VendaRecado) return;
    m_VendaRecado->setText(texto);
    m_VendaRecado->setColor(erro ? Vermelho : Cinza);
    if (!erro) return;
    // onUpdate shakes the card until this moment.
    m_ErroAte = Time::unscaledNow() + 0.4f;
    KelsaSom::Som::Tocar("ui.erro");
}

void PainelDaXJ6::onUpdate() {
    if (!Aberto() || !m_VendaCartao) return;
    const Ref<UiRect> raiz = m_Modal->get<UiRect>();
    float caber = 1;
    // The 500 by 410 card keeps a margin of 20 on each side, hence 540 by 450. A root 432 wide and
    // 450 high gives 0.8; a larger one never enlarges the card.
    if (raiz) caber = std::min({raiz->width() / 540, raiz->height() / 450, 1.0f});
    const float agora = Time::unscaledNow();
    const float t = (agora - m_Entrada) / 0.18f;
    const float e = math::clamp01(t);
    // Grows from 94% to full size in 0.18 s, fast at first: halfway, at 0.09 s, it is 0.94 + 0.06
    // * 0.875 = 0.9925.
    const float fator = t < 0 ? 0.94f : 0.94f + 0.06f * (1 - (1 - e) * (1 - e) * (1 - e));
    const float escala = caber * fator;
    m_VendaCartao->transform()->setLocalScale(Vec3(escala, escala, escala));
    // The shake swings up to 4 units sideways; afterwards the position returns to the centre.
    m_VendaCartao->setPosition(agora < m_ErroAte ? Vec2(std::sin(agora * 90) * 4, 0) : Vec2());
}

} // namespace KelsaXJ6
