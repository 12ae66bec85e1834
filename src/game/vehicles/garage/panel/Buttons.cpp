// What the garage screen's detail line and its two buttons say for the vehicle on view.

#include "engine/ui/Ui.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaVeiculos {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;

constexpr float k_LetraEmDuasLinhas = 38;
constexpr const char* k_Separador = "  -  ";

// The note follows on the same line at 70% of the label's size, by means of a rich text tag.
std::string ComNota(std::string_view texto, std::string_view nota) {
    return fmt::format("{}  <size=70%>{}</size>", texto, nota);
}

/// The text of a button that needs a rewarded advert.
std::string AEsperaDoAnuncio(const std::string& texto) {
    return Anuncios::Pronto() ? texto : ComNota(texto, "CARREGANDO");
}

} // namespace

// Sets the look and the action together. The click handler reads Faz at the moment of the tap, so
// the words on the button and what it does cannot drift apart.
void PainelDaGaragem::Botao(BotaoDeAcao& botao, Acao acao, const std::string& texto, const EstiloDoBotao& estilo) {
    botao.Faz = acao;
    botao.Fundo->object()->setActive(true);
    botao.Controle->setInteractable(estilo.Ativo);
    botao.Fundo->setColor(estilo.Cor);
    // The badge keeps the label's sizes to put back later, so it is taken off while they change.
    KelsaUI::IndicadorDeAnuncio::Configurar(botao.Controle, botao.Rotulo, false, estilo.CorDoTexto);
    botao.Rotulo->setColor(estilo.CorDoTexto);
    botao.Rotulo->setText(texto);
    // A line break lowers the largest letter size from 50 to 38, so that both lines fit; the
    // smallest stays at 28.
    const bool duasLinhas = texto.find('\n') != std::string::npos;
    botao.Rotulo->setAutoSize(k_MenorLetraDoBotao, duasLinhas ? k_LetraEmDuasLinhas : k_LetraDoBotao);
    KelsaUI::IndicadorDeAnuncio::Configurar(botao.Controle, botao.Rotulo, estilo.Anuncio, estilo.CorDoTexto);
}

// The first matching case wins, so the order matters: a pending advert comes before everything,
// then the trailer, then where the vehicle is, and last whether the player may use it. A vehicle
// that is out on the street is therefore offered for bringing back before ownership is even
// considered.
void PainelDaGaragem::DesenharAcoes() {
    m_Segundo.Faz = Acao::Nada;
    // Hidden last, and only if nothing was drawn on it: hiding it even briefly would drop a press in progress.
    const Finally esconderOSegundo([this] { m_Segundo.Fundo->object()->setActive(m_Segundo.Faz != Acao::Nada); });
    const Veiculo* v = Achar(m_Vendo);
    if (!v) {
        m_TipoGrande->setText("");
        return Botao(m_Principal, Acao::Nada, "", EstiloDoBotao::Desligado(k_Tinta));
    }

    const Paradeiro onde = Onde(*v);
    std::string detalhe = v->Tipo;
    // A price is left out of the detail line, because the buy button shows it.
    if (!onde.Etiqueta.empty() && !onde.EhPreco) detalhe += k_Separador + onde.Etiqueta;
    if (KelsaXJ6::RegistroDaXJ6::Eh(v->Id)) detalhe += "  -  SEM DOCUMENTO";
    m_TipoGrande->setText(detalhe);

    if (m_Ocupado) {
        DesenharEspera(*v, onde);
    } else if (KelsaJet::ProdutoDoJet::Eh(v->Id)) {
        AtualizarCarretinha(*v);
    } else if (onde.NaGaragem) {
        Botao(m_Principal, Acao::Guardar, "GUARDAR", EstiloDoBotao::Aceso(k_Azul));
    } else if (onde.NaRua) {
        DesenharTrazer(*v);
    } else if (PosseDeVeiculos::BloqueadoPeloBanco(v)) {
        Botao(m_Principal, Acao::Pegar, ComNota("BLOQUEADO", "PARCELA ATRASADA"), EstiloDoBotao::Aceso(k_Roxo, false));
    } else if (!PosseDeVeiculos::PodeUsar(v)) {
        DesenharComprar(m_Principal, *v);
        DesenharAlugar();
    } else {
        // A refusal only greys the button. The tap still reaches Pegar, which shows the reason.
        const bool pode = !m_Garagem->PorQueNaoPega(v, false);
        Botao(m_Principal, Acao::Pegar, "PEGAR", EstiloDoBotao::Aceso(k_Roxo, pode).ComAnuncio());
        // Renting does not rule out buying, so the second button offers the purchase.
        if (PosseDeVeiculos::Alugado(v)) DesenharComprar(m_Segundo, *v);
    }
}

// Both styles are inactive, so the kept Faz cannot be triggered. When the player can neither use
// the vehicle nor has it in the garage or street, the wait is for a rental, so its text goes on
// the second button and the first keeps its place as the buy button.
void PainelDaGaragem::DesenharEspera(const Veiculo& v, const Paradeiro& onde) {
    const std::string espera = Anuncios::MostrandoTelaCheia() ? "ASSISTINDO..." : Anuncios::TextoDeCarregamento();
    const EstiloDoBotao parado = EstiloDoBotao::Desligado(k_Cinza);
    if (PosseDeVeiculos::PodeUsar(&v) || onde.NaGaragem || onde.NaRua)
        return Botao(m_Principal, m_Principal.Faz, espera, parado.ComAnuncio());
    Botao(m_Principal, m_Principal.Faz, "COMPRAR", parado);
    Botao(m_Segundo, Acao::Alugar, espera, parado.ComAnuncio());
}

void PainelDaGaragem::DesenharTrazer(const Veiculo& v) {
    // Needs both a ready advert and the garage's consent; lacking either, the button turns grey
    // but still takes the tap.
    const bool pode = Anuncios::Pronto() && !m_Garagem->PorQueNaoTraz(&v);
    Botao(m_Principal, Acao::Trazer, AEsperaDoAnuncio(v.EhMoto() ? "TRAZER MOTO" : "TRAZER CARRO"),
          EstiloDoBotao::Aceso(k_Roxo, pode).ComAnuncio());
}

void PainelDaGaragem::DesenharComprar(BotaoDeAcao& botao, const Veiculo& v) {
    // Only the vehicle whose first tap is pending shows the question. It replaces the price, and
    // Comprar checks the balance again on the second tap.
    if (m_Confirmando == v.Id) return Botao(botao, Acao::Comprar, "CONFIRMAR COMPRA?", EstiloDoBotao::Aceso(k_Verde));
    Botao(botao, Acao::Comprar, ComNota("COMPRAR", Carteira::Formatar(v.Preco())),
          EstiloDoBotao::Aceso(k_Roxo, Carteira::Tem(v.Preco())));
}

void PainelDaGaragem::DesenharAlugar() {
    // Unlike DesenharTrazer, this asks only whether an advert is ready; the garage's refusal is
    // looked up on the tap, in EsperarAnuncio.
    Botao(m_Segundo, Acao::Alugar, AEsperaDoAnuncio("ALUGAR"),
          EstiloDoBotao::Aceso(k_Verde, Anuncios::Pronto()).ComAnuncio());
}

} // namespace KelsaVeiculos
