// Opening and closing the vehicle screen, the cards, the vehicle on view and its model.

#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/ads/AnuncioDeTeste.h"
#include "game/economy/Carteira.h"
#include "game/menu/CoresDasTelas.h"
#include "game/menu/Montagem.h"
#include "game/menu/TelaDeVeiculos.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaJet::ProdutoDoJet;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

// In seconds, on the unscaled clock. A notice raised at 10.0 goes at the first update past 12.6.
constexpr float k_TempoDoAviso = 2.6f;
constexpr Color k_BrancoSuave{1, 1, 1, 0.8f};

} // namespace

using namespace cores;

// Only stores what it is given. The screen itself is built by the first Abrir, which also hands
// the font on to the test ad.
void TelaDeVeiculos::Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<Button> modeloDoVoltar,
                                Ref<SceneObject> depoisDe, Callback<> aoFechar) {
    m_Canvas = canvas;
    m_Fonte = std::move(fonte);
    m_ModeloDoVoltar = modeloDoVoltar;
    m_DepoisDe = depoisDe;
    m_AoFechar = std::move(aoFechar);
}

// Fechar hides the screen and keeps it built, so a non-null m_Raiz alone does not mean that it is
// open.
bool TelaDeVeiculos::Aberta() const {
    return m_Raiz && m_Raiz->activeSelf();
}

// The jet is looked up apart from the catalogue, so it is found even when no catalogue was loaded.
// Null for an unknown id, so callers have to test the result.
const TelaDeVeiculos::Veiculo* TelaDeVeiculos::Achar(std::string_view id) const {
    if (ProdutoDoJet::Eh(id)) return ProdutoDoJet::Veiculo();
    return m_Catalogo ? m_Catalogo->Achar(id) : nullptr;
}

void TelaDeVeiculos::Abrir() {
    if (!m_Raiz) Montar();
    KelsaAnuncios::AnuncioDeTeste::Fonte = m_Fonte;
    Anuncios::Preparar();
    Assinar(true);
    m_Confirmando.reset();
    m_Aviso->object()->setActive(false);
    // Loaded before AplicarTema and Ver, because Achar and Atualizar both read m_Catalogo.
    m_Catalogo = CatalogoDeVeiculos::Carregar();
    const Veiculo* escolhido = m_Catalogo ? m_Catalogo->Escolhido() : nullptr;
    m_Raiz->setActive(true);
    if (!m_Previa) m_Previa = PreviaDeVeiculo::Criar(m_Vitrine, T(k_Cartao));
    // The showcase outlives the preview, which Fechar destroys, so the drag handler has to be
    // pointed at the new one on each opening.
    if (const Ref<ArrastarParaGirar> arrastar = m_Vitrine->get<ArrastarParaGirar>()) arrastar->Previa = m_Previa;
    AplicarTema();
    Ver(escolhido ? escolhido->Id : "");
}

void TelaDeVeiculos::Fechar() {
    // The screen stays while the full-screen ad it waits for is showing; Ver refuses to change
    // vehicle under the same condition.
    if (!Aberta() || (m_EsperandoAnuncio && Anuncios::MostrandoTelaCheia())) return;
    CancelarEsperaDoAnuncio();
    // Makes a load still under way stale: one started as request 4 wakes to find m_Pedido at 5 and
    // leaves without touching the screen.
    ++m_Pedido;
    Assinar(false);
    if (m_Previa) destroy(m_Previa->object());
    m_Previa = nullptr;
    m_Raiz->setActive(false);
    // What was loaded only to be shown goes; the chosen vehicle's model stays for the city.
    CatalogoDeVeiculos::SoltarModelosVistos(std::exchange(m_Vistos, {}));
    Resources::unloadUnused();
    // Called last, so that the owner finds the screen already hidden and unsubscribed.
    if (m_AoFechar) m_AoFechar();
}

// The two AoMudar events hold a pointer to this object, so it must be taken off them before it
// goes.
void TelaDeVeiculos::onDestroy() {
    CancelarEsperaDoAnuncio();
    Assinar(false);
    if (m_Previa) destroy(m_Previa->object());
}

void TelaDeVeiculos::Ver(const std::string& id) {
    if (m_EsperandoAnuncio && Anuncios::MostrandoTelaCheia()) return;
    // Choosing the vehicle already on view keeps a running wait for an ad; moving to another one
    // drops it.
    if (id != m_Vendo) CancelarEsperaDoAnuncio();
    m_Vendo = id;
    m_Confirmando.reset();
    const Veiculo* v = Achar(id);
    m_NomeGrande->setText(v ? v->Nome : "NENHUM VEÍCULO");
    m_TipoGrande->setText(v ? v->Tipo : "");
    Atualizar();
    // Clears the showcase before the load starts, so that the previous model does not stand under
    // the new name.
    if (m_Previa) m_Previa->Mostrar(nullptr);
    if (v) {
        startRoutine(Carregar(v->Id, ++m_Pedido));
    } else {
        // Blank when there is a catalogue but no such vehicle in it; the message is for a
        // catalogue that did not load.
        m_Carregando->setText(m_Catalogo ? "" : "GARAGEM NÃO INSTALADA");
        m_Carregando->object()->setActive(true);
    }
}

// The id is taken by value because the routine goes on after Ver has returned. The request number
// tells it, after each wait, whether its vehicle is still the one wanted.
Routine TelaDeVeiculos::Carregar(std::string id, int pedido) {
    m_Carregando->setText("CARREGANDO...");
    m_Carregando->object()->setActive(true);
    Ref<SceneObject> modelo;
    Ref<SceneObject> provisorio;
    // Runs at every way out, early returns included. It captures by reference because provisorio
    // is filled later, and only for the jet, whose model is made for this one showing; a catalogue
    // model is left to Fechar to release.
    const Finally descartar([&provisorio] { destroy(provisorio); });
    if (ProdutoDoJet::Eh(id)) {
        const auto carga = ProdutoDoJet::CarregarReceitaAsync();
        co_await carga;
        if (pedido != m_Pedido || !m_Previa) co_return;
        modelo = provisorio = ProdutoDoJet::ModeloDaVitrine(carga->result);
    } else {
        const auto carga = CatalogoDeVeiculos::CarregarModeloAsync(id);
        co_await carga;
        modelo = carga->result;
        // Noted before the stale check: a model that arrives after the player moved on was loaded
        // all the same, and Fechar has to release it. An id is listed once however often it is
        // viewed.
        if (modelo && std::ranges::find(m_Vistos, id) == m_Vistos.end()) m_Vistos.push_back(id);
        if (pedido != m_Pedido || !m_Previa) co_return;
    }
    if (!modelo) co_return m_Carregando->setText(fmt::format("NÃO ACHEI O {}", text::upper(id)));
    m_Previa->Mostrar(modelo);
    m_Carregando->object()->setActive(false);
}

void TelaDeVeiculos::AplicarTema() {
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(T(neutro.Cor));
    if (m_Previa) m_Previa->DefinirFundo(T(k_Cartao));
    // The cards' colours depend on the theme and on their state, so they are redone here and not
    // through m_Neutros.
    Atualizar();
}

void TelaDeVeiculos::Assinar(bool sim) {
    // Makes repeated calls harmless: a second Abrir does not register the handlers twice, and
    // onDestroy after Fechar removes nothing.
    if (sim == m_Assinado) return;
    m_Assinado = sim;
    if (sim) {
        Carteira::AoMudar.add(this, &TelaDeVeiculos::Atualizar);
        PosseDeVeiculos::AoMudar.add(this, &TelaDeVeiculos::Atualizar);
    } else {
        Carteira::AoMudar.remove(this, &TelaDeVeiculos::Atualizar);
        PosseDeVeiculos::AoMudar.remove(this, &TelaDeVeiculos::Atualizar);
    }
}

void TelaDeVeiculos::Avisar(const std::string& texto, Color cor) {
    if (!m_Aviso) return;
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    m_AvisoAte = Time::unscaledNow() + k_TempoDoAviso;
}

void TelaDeVeiculos::Atualizar() {
    if (!m_Raiz) return;
    // Kept so that onUpdate can tell whether anything shown has changed since this redraw. -1
    // stands for no wait for an ad.
    m_Relance = montagem::Relance::Agora(m_EsperandoAnuncio ? Anuncios::SegundosRestantesDaEspera() : -1);
    m_Saldo->setText(Carteira::Texto());
    const Veiculo* escolhido = m_Catalogo ? m_Catalogo->Escolhido() : nullptr;
    for (const Item& item : m_Itens) AtualizarItem(item, escolhido);
    AtualizarPainel();
}

void TelaDeVeiculos::AtualizarItem(const Item& item, const Veiculo* escolhido) {
    const Veiculo* v = Achar(item.Id);
    const bool visto = item.Id == m_Vendo;
    const bool emUso = escolhido && item.Id == escolhido->Id;
    item.Fundo->setColor(visto ? k_Roxo : T(k_Cartao));
    item.Nome->setColor(visto ? k_Branco : T(k_Tinta));
    item.Tipo->setColor(visto ? k_BrancoSuave : T(k_Cinza));

    // The first match wins: a vehicle in use reads "EM USO" even if it is also financed or rented.
    std::string_view palavra;
    if (emUso)
        palavra = "EM USO";
    else if (PosseDeVeiculos::BloqueadoPeloBanco(v))
        palavra = "BLOQUEADO";
    else if (PosseDeVeiculos::Financiado(v))
        palavra = "FINANCIADO";
    else if (PosseDeVeiculos::Alugado(v))
        palavra = "ALUGADO";
    // No text for a vehicle that is bought and has no special state, nor for an unknown one. The
    // latter is what keeps v->Preco() below from a null v.
    const bool semTexto = palavra.empty() && (!v || PosseDeVeiculos::Comprado(v));
    if (!palavra.empty())
        item.EmUso->setText(palavra);
    else if (!semTexto)
        item.EmUso->setText(Carteira::Formatar(v->Preco()));
    item.EmUso->setColor(visto ? k_Branco : !palavra.empty() ? k_Roxo : T(k_Tinta));
    item.EmUso->object()->setActive(!semTexto);
    // The card on view is already purple, so the strip marks the vehicle in use only while another
    // one is on view.
    item.Faixa->object()->setActive(emUso && !visto);
}

void TelaDeVeiculos::onUpdate() {
    if (!Aberta()) return;
    if (montagem::PediuParaVoltar()) return Fechar();
    const float agora = Time::unscaledNow();
    if (m_Confirmando && agora > m_ConfirmarAte) {
        m_Confirmando.reset();
        Atualizar();
    }
    if (m_Aviso->object()->activeSelf() && agora > m_AvisoAte) m_Aviso->object()->setActive(false);
    const int segundos = m_EsperandoAnuncio ? Anuncios::SegundosRestantesDaEspera() : -1;
    // The comparison runs about once a second, or at once when the ad's countdown moves, as from 5
    // to 4. The redraw follows only if the snapshot differs from the one Atualizar stored.
    if (agora >= m_ProximoRelogio || segundos != m_UltimosSegundosDoAnuncio) {
        m_UltimosSegundosDoAnuncio = segundos;
        m_ProximoRelogio = agora + 1;
        if (montagem::Relance::Agora(segundos) != m_Relance) Atualizar();
    }
}

} // namespace KelsaMenu
