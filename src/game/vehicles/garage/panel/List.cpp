// The garage screen's cards, the vehicle on view, and the redraw.

#include "engine/core/Text.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/vehicles/garage/panel/Estilo.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaVeiculos {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaBoot::ProximaAtualizacao;
using KelsaEconomia::Carteira;
using KelsaJet::ProdutoDoJet;

constexpr Color k_BrancoSuave{1, 1, 1, 0.8f};

// A vehicle gets a card when it has an id, is unlocked and is not entered as stolen. Failing one
// test is enough to leave it out.
bool NaLista(const CatalogoDeVeiculos::Veiculo& v) {
    return !v.Id.empty() && PosseDeVeiculos::Desbloqueado(&v) && !KelsaXJ6::RegistroDaXJ6::Furtada(v.Id);
}

} // namespace

// Null while there is no garage. PreencherLista and PrimeiroAVer use the result without a check,
// so they rely on Abrir having refused a null catalogue first.
const CatalogoDeVeiculos* PainelDaGaragem::Catalogo() const {
    return m_Garagem ? m_Garagem->Catalogo().get() : nullptr;
}

// The trailer is answered before the catalogue is asked, and only while its switch is on. An
// unknown id gives null, which Ver shows as an empty name with no preview.
const CatalogoDeVeiculos::Veiculo* PainelDaGaragem::Achar(std::string_view id) const {
    if (ProdutoDoJet::Eh(id)) return ProximaAtualizacao::CarretinhaJet ? ProdutoDoJet::Veiculo() : nullptr;
    return Catalogo() ? Catalogo()->Achar(id) : nullptr;
}

// Builds the cards anew only when the set or order of listed ids has changed. The ids are joined
// into one string, as in "a|b|", and compared with that of the last call, so reopening an
// unchanged garage keeps its cards. The catalogue must not be null here.
void PainelDaGaragem::PreencherLista() {
    std::vector<const Veiculo*> listados;
    std::string ids;
    for (const Veiculo& v : Catalogo()->Veiculos()) {
        if (!NaLista(v)) continue;
        listados.push_back(&v);
        ids += v.Id + "|";
    }
    if (std::exchange(m_IdsDaLista, ids) == ids) return;
    if (ProximaAtualizacao::CarretinhaJet) listados.push_back(ProdutoDoJet::Veiculo());

    for (const Item& item : std::exchange(m_Itens, {})) destroy(item.Fundo->object());
    float topo = 0;
    for (const Veiculo* v : listados) {
        m_Itens.push_back(MontarItem(*v, topo));
        topo += k_PassoDaLista;
    }
    // The last card needs no gap after it, so one gap is taken off: three cards take three steps
    // less the space between two. The list is at least as tall as its window.
    m_Lista->setHeight(math::max(k_AlturaDaLista, topo - (k_PassoDaLista - k_AlturaDoCartao)));
}

void PainelDaGaragem::Ver(const std::string& id) {
    if (AnuncioNaTela()) return;
    // Another vehicle ends a wait for an advert begun for the one before; a second tap on the same
    // card keeps it.
    if (id != m_Vendo) CancelarEsperaDoAnuncio();
    m_Vendo = id;
    m_Confirmando.clear();
    const Veiculo* v = Achar(id);
    m_NomeGrande->setText(v ? v->Nome : "");
    // Its card is shown whole, as the list opens on a vehicle far down it or a tap picks one half out of view.
    const auto card = std::ranges::find(m_Itens, id, &Item::Id);
    if (const Ref<ScrollView> rolagem = m_Lista->getInParent<ScrollView>(); rolagem && card != m_Itens.end())
        rolagem->reveal(*card->Fundo->uiRect());
    // Forced, as tapping the card already on view can leave the signature as it was.
    Atualizar(true);
    m_Previa->Mostrar(nullptr);
    m_Carregando->object()->setActive(v != nullptr);
    if (v) startRoutine(Carregar(v->Id, ++m_Pedido));
}

// The id is taken by value because the routine outlives the call that started it. `pedido` is the
// number of the request that started it; a later Ver or Fechar raises m_Pedido, and an old load
// then ends without touching the preview.
Routine PainelDaGaragem::Carregar(std::string id, int pedido) {
    m_Carregando->setText("CARREGANDO...");
    Ref<SceneObject> modelo;
    Ref<SceneObject> provisorio;
    // Only the trailer's model is put in `provisorio`, so it is destroyed however the routine
    // ends. Catalogue models are noted in m_Vistos instead and let go by Fechar.
    const Finally descartar([&provisorio] { destroy(provisorio); });
    if (ProdutoDoJet::Eh(id)) {
        const auto carga = ProdutoDoJet::CarregarReceitaAsync();
        co_await carga;
        modelo = provisorio = ProdutoDoJet::ModeloDaVitrine(carga->result);
    } else {
        const auto carga = CatalogoDeVeiculos::CarregarModeloAsync(id);
        co_await carga;
        modelo = carga->result;
        // Looked at is likely taken: its sound is made meanwhile.
        if (modelo) CatalogoDeVeiculos::PrepararOSom(*modelo);
    }
    // Noted before the request is checked: a model that arrives too late to be shown was still
    // loaded and must be let go at a close.
    if (modelo) m_CarregouPrevia = true;
    if (modelo && std::ranges::find(m_Vistos, id) == m_Vistos.end()) m_Vistos.push_back(id);
    if (pedido != m_Pedido || !m_Previa) co_return;
    if (!modelo) co_return m_Carregando->setText(fmt::format("NÃO ACHEI O PREFAB {}", text::upper(id)));
    m_Previa->Mostrar(modelo);
    m_Carregando->object()->setActive(false);
}

// NaGaragem refreshes m_Meus, which the signature and the cards read through Onde, so it has to
// come first. The new signature is stored even on a forced redraw, so the next plain call compares
// with what is drawn.
void PainelDaGaragem::Atualizar(bool forcar) {
    if (!m_Tela || !Catalogo()) return;
    const int outros = m_Garagem->NaGaragem(&m_Meus);
    const std::string anterior = std::exchange(m_Assinatura, Assinatura(outros));
    if (!forcar && anterior == m_Assinatura) return;

    m_Saldo->setText(Carteira::Texto());
    m_Situacao->setText(fmt::format("NA RUA: {}{}", VeiculoDaGaragem::Todos().size(),
                                    outros > 0 ? "   -   VEÍCULO DE TRABALHO NA GARAGEM" : ""));
    m_Situacao->setColor(outros > 0 ? k_Laranja : NoTema(k_Cinza));
    for (const Item& item : m_Itens) DesenharItem(item);
    DesenharAcoes();
}

/// Changes whenever anything on the screen would.
std::string PainelDaGaragem::Assinatura(int outros) const {
    std::string assinatura =
        fmt::format("{}|{}|{}|{}|{}|{:d}{:d}{:d}{:d}|{}", m_Vendo, outros, Carteira::Centavos(), m_Confirmando,
                    VeiculoDaGaragem::Todos().size(), Anuncios::Pronto(), KelsaUI::TemaDaInterface::Escuro(), m_Ocupado,
                    Anuncios::MostrandoTelaCheia(), m_Ocupado ? Anuncios::SegundosRestantesDaEspera() : -1);
    for (const Ref<VeiculoDaGaragem>& meu : m_Meus) assinatura += "|" + meu->Id();
    for (const Item& item : m_Itens) {
        const Veiculo* v = Achar(item.Id);
        // Ownership is added beside the label because buying a rented car that stands in the
        // garage leaves the label at "NA GARAGEM".
        if (v) assinatura += fmt::format("|{}{:d}", Onde(*v).Etiqueta, PosseDeVeiculos::Comprado(v));
    }
    return assinatura;
}

void PainelDaGaragem::DesenharItem(const Item& item) {
    const Veiculo* v = Achar(item.Id);
    if (!v) return;
    const Paradeiro onde = Onde(*v);
    const bool visto = item.Id == m_Vendo;
    const Color daEtiqueta = onde.NaGaragem || PosseDeVeiculos::PodeUsar(v) ? k_Roxo : NoTema(k_Tinta);
    item.Fundo->setColor(visto ? k_Roxo : NoTema(k_Cartao));
    item.Nome->setColor(visto ? k_Branco : NoTema(k_Tinta));
    item.Tipo->setColor(visto ? k_BrancoSuave : NoTema(k_Cinza));
    item.Etiqueta->setColor(visto ? k_Branco : daEtiqueta);
    item.Etiqueta->setText(onde.Etiqueta);
    item.Etiqueta->object()->setActive(!onde.Etiqueta.empty());
    item.Faixa->object()->setActive(!visto && onde.NaGaragem);
}

// The first state that fits gives the label, so the order is the rule: a financed car out in town
// reads "NA RUA", and a bank block beats everything. An owned vehicle that is not out keeps an
// empty label, which DesenharItem hides.
PainelDaGaragem::Paradeiro PainelDaGaragem::Onde(const Veiculo& v) const {
    Paradeiro onde;
    const bool carretinha = ProdutoDoJet::Eh(v.Id);
    // The trailer is kept out of this test; its place comes from Carretinha.NaRua(), and counts
    // only once it is bought. A rented one standing outside therefore reads "ALUGADA".
    if (const Ref<VeiculoDaGaragem> vivo = VeiculoDaGaragem::Achar(v.Id); vivo && !carretinha) {
        onde.NaGaragem = std::ranges::count(m_Meus, vivo) > 0;
        onde.NaRua = !onde.NaGaragem;
    }
    if (PosseDeVeiculos::BloqueadoPeloBanco(&v)) {
        onde.Etiqueta = "BLOQUEADO";
    } else if (onde.NaGaragem) {
        onde.Etiqueta = "NA GARAGEM";
    } else if (onde.NaRua || (carretinha && ProdutoDoJet::Comprado() && Carretinha.NaRua())) {
        onde.Etiqueta = "NA RUA";
    } else if (PosseDeVeiculos::Financiado(&v)) {
        onde.Etiqueta = "FINANCIADO";
    } else if (PosseDeVeiculos::Alugado(&v)) {
        onde.Etiqueta = carretinha ? "ALUGADA" : "ALUGADO";
    } else if (!PosseDeVeiculos::Comprado(&v)) {
        onde.Etiqueta = Carteira::Formatar(v.Preco());
        onde.EhPreco = true;
    }
    return onde;
}

} // namespace KelsaVeiculos
