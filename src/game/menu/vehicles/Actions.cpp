// The vehicle screen's panel: the type line, the two buttons, and what they do to the vehicle on view.

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"
#include "game/economy/Carteira.h"
#include "game/menu/CoresDasTelas.h"
#include "game/menu/Montagem.h"
#include "game/menu/TelaDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaJet::ProdutoDoJet;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

constexpr float k_EsperaPeloAnuncio = 8;
// m_Confirmando holds a bare id for a purchase awaiting its second press and this prefix plus the
// id for a swap, so that neither press can confirm the other.
constexpr std::string_view k_Troca = "troca:";

} // namespace

using namespace cores;

// The buttons hold no action of their own: they run whatever the last refresh of the panel stored,
// so each branch there must set the action along with the label.
void TelaDeVeiculos::AoPrincipal() {
    Fazer(m_AcaoPrincipal);
}

void TelaDeVeiculos::AoSegundo() {
    Fazer(m_AcaoSegunda);
}

void TelaDeVeiculos::Botao(Ref<Button> b, Ref<Picture> fundo, Ref<Label> rotulo, std::string_view texto, Color cor,
                           Color corDoTexto, bool ativo) {
    b->setInteractable(ativo);
    fundo->setColor(cor);
    rotulo->setColor(corDoTexto);
    rotulo->setText(texto);
}

// The label follows the state that Comprar keeps: once the first press has stored this id, the
// button asks for the second. Without the money it only looks faded and stays pressable, so that a
// press reaches Comprar and tells how much is missing.
void TelaDeVeiculos::BotaoDeCompra(Ref<Button> b, Ref<Picture> fundo, Ref<Label> rotulo, const Veiculo& v, Color cor) {
    if (m_Confirmando == v.Id) return Botao(b, fundo, rotulo, "CONFIRMAR COMPRA?", k_Verde, k_Branco, true);
    const std::string texto = fmt::format("COMPRAR  <size=70%>{}</size>", Carteira::Formatar(v.Preco()));
    if (Carteira::Tem(v.Preco()))
        Botao(b, fundo, rotulo, texto, cor, k_Branco, true);
    else
        Botao(b, fundo, rotulo, texto, T(k_Apagado), T(k_Cinza), true);
}

void TelaDeVeiculos::MostrarSegundo(bool mostrar) {
    m_SegundoFundo->object()->setActive(mostrar);
    // The type line takes the room that a hidden second button leaves, as a jet ski's long place does.
    m_TipoGrande->uiRect()->setWidth(mostrar ? k_LarguraDoTipo : k_XDoPrincipal - 20 - k_XDoTipo);
}

// Call it after Botao has coloured the second label, because the indicator takes the colour the
// label has at that moment.
void TelaDeVeiculos::Anuncio(bool mostrar) {
    KelsaUI::IndicadorDeAnuncio::Configurar(m_Segundo, m_SegundoRotulo, mostrar,
                                            mostrar ? m_SegundoRotulo->color() : T(k_Cinza));
}

// Chooses the panel by the first case that fits: nothing on view, an ad awaited, the jet product,
// blocked, already held, and last for sale. The order matters, since a vehicle may fit several
// cases. The type line is written before the split, and AtualizarCarretinha writes its own over
// it.
void TelaDeVeiculos::AtualizarPainel() {
    const Veiculo* v = Achar(m_Vendo);
    if (!v) {
        Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "SELECIONAR", T(k_Apagado), T(k_Tinta), false);
        Anuncio(false);
        MostrarSegundo(false);
        // Both actions are cleared so that a press cannot run what was stored for the vehicle seen
        // before.
        m_AcaoPrincipal = m_AcaoSegunda = Acao::Nada;
        return;
    }
    const bool comprado = PosseDeVeiculos::Comprado(v);
    const bool alugado = PosseDeVeiculos::Alugado(v);
    const bool financiado = PosseDeVeiculos::Financiado(v);
    const bool bloqueado = PosseDeVeiculos::BloqueadoPeloBanco(v);

    if (alugado)
        m_TipoGrande->setText(fmt::format("{}  -  ALUGADO ATÉ VOCÊ TROCAR", v->Tipo));
    else if (bloqueado)
        m_TipoGrande->setText(fmt::format("{}  -  BLOQUEADO: PAGUE AS PARCELAS NO APP DO VIDIZ UVO", v->Tipo));
    else if (financiado)
        m_TipoGrande->setText(fmt::format("{}  -  FINANCIADO NO VIDIZ UVO", v->Tipo));
    else
        m_TipoGrande->setText(v->Tipo);

    // The stored actions stay as they were, which does no harm: both buttons are off here and
    // Fazer refuses everything during the wait.
    if (m_EsperandoAnuncio) {
        Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "COMPRAR", T(k_Apagado), T(k_Cinza), false);
        MostrarSegundo(true);
        Botao(m_Segundo, m_SegundoFundo, m_SegundoRotulo,
              Anuncios::MostrandoTelaCheia() ? "ASSISTINDO..." : Anuncios::TextoDeCarregamento(), T(k_Apagado),
              T(k_Cinza), false);
        return Anuncio(true);
    }
    if (ProdutoDoJet::Eh(v->Id)) return AtualizarCarretinha(*v);

    // Tested before the held case, which would otherwise offer a blocked vehicle for selection.
    if (bloqueado) {
        Anuncio(false);
        Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "BLOQUEADO", T(k_Apagado), T(k_Cinza), false);
        MostrarSegundo(false);
        m_AcaoPrincipal = m_AcaoSegunda = Acao::Nada;
        return;
    }
    if (comprado || alugado || financiado) {
        Anuncio(false);
        const Veiculo* escolhido = m_Catalogo ? m_Catalogo->Escolhido() : nullptr;
        if (escolhido && escolhido->Id == v->Id) {
            Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "SELECIONADO", T(k_Apagado), T(k_Tinta), false);
            m_AcaoPrincipal = Acao::Nada;
        } else {
            // For an id "x" the swap key is "troca:x": the prefix is checked first, then what
            // follows its six characters is compared with the id on view.
            const bool trocando =
                m_Confirmando && m_Confirmando->starts_with(k_Troca) && m_Confirmando->substr(k_Troca.size()) == v->Id;
            Botao(m_Usar, m_UsarFundo, m_UsarRotulo, trocando ? "CONFIRMAR TROCA?" : "SELECIONAR",
                  trocando ? k_Laranja : k_Roxo, k_Branco, true);
            m_AcaoPrincipal = Acao::Selecionar;
        }
        // A rented vehicle can still be bought, so the second button turns into the purchase; a
        // bought or financed one has no second action.
        MostrarSegundo(alugado);
        if (alugado) BotaoDeCompra(m_Segundo, m_SegundoFundo, m_SegundoRotulo, *v, k_Laranja);
        m_AcaoSegunda = alugado ? Acao::Comprar : Acao::Nada;
        return;
    }

    ComprarOuAlugar(*v);
}

// Shared by ordinary vehicles and the trailer. The rent button stays pressable while no ad is
// ready, as Alugar is able to wait for one.
void TelaDeVeiculos::ComprarOuAlugar(const Veiculo& v) {
    BotaoDeCompra(m_Usar, m_UsarFundo, m_UsarRotulo, v, k_Roxo);
    m_AcaoPrincipal = Acao::Comprar;
    MostrarSegundo(true);
    if (Anuncios::Pronto())
        Botao(m_Segundo, m_SegundoFundo, m_SegundoRotulo, "ALUGAR  <size=70%>ANÚNCIO</size>", k_Verde, k_Branco, true);
    else
        Botao(m_Segundo, m_SegundoFundo, m_SegundoRotulo, "ALUGAR  <size=70%>CARREGANDO</size>", T(k_Apagado),
              T(k_Cinza), true);
    Anuncio(true);
    m_AcaoSegunda = Acao::Alugar;
}

// The one product is sold either with the jet ski or as the trailer alone, and ComJet decides the
// wording and the choices. Bought with the jet ski it leaves nothing to choose; the bare trailer
// can be taken along or left behind.
void TelaDeVeiculos::AtualizarCarretinha(const Veiculo& v) {
    const bool comJet = ProdutoDoJet::ComJet();
    if (PosseDeVeiculos::Comprado(&v)) {
        Anuncio(false);
        if (comJet) {
            MostrarSegundo(false);
            m_AcaoSegunda = Acao::Nada;
            m_TipoGrande->setText(fmt::format("{}  -  NA CARRETINHA AO LADO DA SUA GARAGEM", v.Tipo));
            Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "É SEU", T(k_Apagado), T(k_Tinta), false);
            m_AcaoPrincipal = Acao::Nada;
        } else if (ProdutoDoJet::Selecionada()) {
            m_TipoGrande->setText(fmt::format("{}  -  AO LADO DA SUA GARAGEM", v.Tipo));
            Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "SELECIONADA", T(k_Apagado), T(k_Tinta), false);
            m_AcaoPrincipal = Acao::Nada;
            MostrarSegundo(true);
            Botao(m_Segundo, m_SegundoFundo, m_SegundoRotulo, "NÃO LEVAR", k_Laranja, k_Branco, true);
            m_AcaoSegunda = Acao::NaoLevar;
        } else {
            m_TipoGrande->setText(fmt::format("{}  -  GUARDADA: PEGUE NA GARAGEM", v.Tipo));
            Botao(m_Usar, m_UsarFundo, m_UsarRotulo, "SELECIONAR", k_Roxo, k_Branco, true);
            m_AcaoPrincipal = Acao::Selecionar;
            MostrarSegundo(false);
            m_AcaoSegunda = Acao::Nada;
        }
        return;
    }
    if (PosseDeVeiculos::Alugado(&v)) {
        Anuncio(false);
        m_TipoGrande->setText(comJet ? "ALUGADO ATÉ VOLTAR AO MENU" : "ALUGADA ATÉ VOLTAR AO MENU");
        Botao(m_Usar, m_UsarFundo, m_UsarRotulo, comJet ? "ALUGADO" : "ALUGADA", T(k_Apagado), T(k_Tinta), false);
        m_AcaoPrincipal = Acao::Nada;
        MostrarSegundo(true);
        BotaoDeCompra(m_Segundo, m_SegundoFundo, m_SegundoRotulo, v, k_Laranja);
        m_AcaoSegunda = Acao::Comprar;
        return;
    }
    m_TipoGrande->setText("SÓ CARRO PUXA A CARRETINHA");
    ComprarOuAlugar(v);
}

// Looks the vehicle up again at the press, since the stored action carries no vehicle. An awaited
// ad blocks every action, so that a purchase or a swap cannot cross a rental under way.
void TelaDeVeiculos::Fazer(Acao acao) {
    const Veiculo* v = Achar(m_Vendo);
    if (m_EsperandoAnuncio || !v) return;
    // The trailer is taken along beside the chosen vehicle and not in its place, so it skips
    // Selecionar, the catalogue's choice and the question about a rental.
    if (ProdutoDoJet::Eh(v->Id) && (acao == Acao::Selecionar || acao == Acao::NaoLevar)) {
        ProdutoDoJet::SetSelecionada(acao == Acao::Selecionar);
        Avisar(acao == Acao::Selecionar ? "CARRETINHA SELECIONADA: ELA FICA AO LADO DA GARAGEM"
                                        : "A CARRETINHA FICA GUARDADA: PEGUE NA GARAGEM DE CASA",
               k_Verde);
        return Atualizar();
    }
    switch (acao) {
    case Acao::Alugar: return Alugar(*v);
    case Acao::Comprar: return Comprar(*v);
    case Acao::Selecionar: return Selecionar(*v);
    case Acao::Nada:
    case Acao::NaoLevar: return;
    }
}

// Needs two presses: the first stores the id and a time limit, the second pays. The balance is
// checked on both, so money spent in between drops the confirmation instead of leaving it pending.
void TelaDeVeiculos::Comprar(const Veiculo& v) {
    const int preco = v.Preco();
    if (!Carteira::Tem(preco)) {
        Avisar(fmt::format("SALDO INSUFICIENTE: FALTAM {}", Carteira::Formatar(preco - Carteira::Centavos())),
               k_Laranja);
        m_Confirmando.reset();
        return Atualizar();
    }
    // An empty m_Confirmando, another vehicle's id and a swap key all differ from this id, so each
    // of them starts the question afresh.
    if (m_Confirmando != v.Id) {
        m_Confirmando = v.Id;
        m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
        return Atualizar();
    }
    m_Confirmando.reset();
    std::optional<std::string> devolvido;
    bool comprou = false;
    {
        // The payment, the vehicle and what it changes reach the disk together.
        const Settings::OneSave juntos;
        // The purchase may still fail after the balance check above, so everything that follows
        // depends on its result.
        comprou = PosseDeVeiculos::Comprar(&v);
        // A bare trailer is selected as soon as it is bought. Other vehicles become the chosen one
        // below, and that may give back a rental, which the message then names.
        if (comprou && ProdutoDoJet::Eh(v.Id) && !ProdutoDoJet::ComJet()) ProdutoDoJet::SetSelecionada(true);
        if (comprou && !ProdutoDoJet::Eh(v.Id)) devolvido = CatalogoDeVeiculos::Escolher(v.Id);
    }
    if (!comprou)
        Avisar("SALDO INSUFICIENTE", k_Laranja);
    else if (ProdutoDoJet::Eh(v.Id))
        Avisar(ProdutoDoJet::ComJet() ? "JET SKI AGORA É SEU! ELE ESPERA NA CARRETINHA AO LADO DA GARAGEM"
                                      : "CARRETINHA AGORA É SUA! ELA ESPERA AO LADO DA GARAGEM",
               k_Verde);
    else
        AvisarDevolvido(devolvido, fmt::format("{} AGORA É SEU!", text::upper(v.Nome)));
    Atualizar();
}

// Asks first only when the choice would give back a rented vehicle other than this one. The key
// holds the new vehicle's id, so turning to a third vehicle asks again.
void TelaDeVeiculos::Selecionar(const Veiculo& v) {
    const Veiculo* escolhido = m_Catalogo ? m_Catalogo->Escolhido() : nullptr;
    const std::string chave = std::string(k_Troca) + v.Id;
    if (escolhido && escolhido->Id != v.Id && PosseDeVeiculos::Alugado(escolhido) && m_Confirmando != chave) {
        m_Confirmando = chave;
        m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
        Avisar(fmt::format("TROCAR DEVOLVE O {} ALUGADO", text::upper(escolhido->Nome)), k_Laranja);
        return Atualizar();
    }
    m_Confirmando.reset();
    // No success text is passed, so a plain selection shows a message only if a rental went back.
    AvisarDevolvido(CatalogoDeVeiculos::Escolher(v.Id), std::nullopt);
    Atualizar();
}

// Joins both facts in one message, as in "X AGORA É SEU!  -  Y DEVOLVIDO", and stays silent when
// there is neither.
void TelaDeVeiculos::AvisarDevolvido(const std::optional<std::string>& devolvido,
                                     const std::optional<std::string>& sucesso) {
    if (devolvido && sucesso)
        Avisar(fmt::format("{}  -  {} DEVOLVIDO", *sucesso, text::upper(*devolvido)), k_Verde);
    else if (devolvido)
        Avisar(fmt::format("{} DEVOLVIDO", text::upper(*devolvido)), k_Verde);
    else if (sucesso)
        Avisar(*sucesso, k_Verde);
}

void TelaDeVeiculos::Alugar(const Veiculo& v) {
    // A copy, because the callbacks run later, when the reference may no longer hold.
    const std::string id = v.Id;
    // Set before the routine starts, since the validity test and the callbacks rely on it.
    m_EsperandoAnuncio = true;
    // The wait counts only while the screen is alive and open, still waiting, and showing the
    // vehicle it was asked for.
    m_ValidadeDoAnuncio = KelsaAnuncios::TesteDeValidade([tela = Ref<TelaDeVeiculos>(this), id] {
        return tela && tela->Aberta() && tela->m_EsperandoAnuncio && tela->m_Vendo == id;
    });
    Atualizar();
    const Callback<bool> fim(this, [this, id](bool ganhou) { AluguelAcabou(id, ganhou); });
    const Callback<> indisponivel(this, &TelaDeVeiculos::AluguelIndisponivel);
    const RoutineHandle espera =
        startRoutine(Anuncios::AguardarRecompensado(fim, indisponivel, m_ValidadeDoAnuncio, k_EsperaPeloAnuncio));
    // A callback may already have ended the wait inside startRoutine; storing the handle then
    // would leave one for a wait that is over.
    if (!m_EsperandoAnuncio) return;
    m_EsperaDoAnuncio = espera;
    Atualizar();
}

void TelaDeVeiculos::AluguelIndisponivel() {
    // The wait ends before the refresh, or the panel would be drawn as still waiting.
    montagem::EncerrarEspera(m_EsperandoAnuncio, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
    Avisar(Anuncios::MensagemDeFalha, k_Laranja);
    Atualizar();
}

// Goes by the id given when the ad was asked for, not by the vehicle on view. Without the reward,
// or if the id is no longer found, nothing is rented.
void TelaDeVeiculos::AluguelAcabou(const std::string& id, bool ganhou) {
    montagem::EncerrarEspera(m_EsperandoAnuncio, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
    const Veiculo* v = Achar(id);
    if (!ganhou || !v) {
        Avisar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : "ANÚNCIO NÃO CONCLUÍDO: SEM ALUGUEL",
               k_Laranja);
    } else if (ProdutoDoJet::Eh(id)) {
        // The product keeps its own rental and leaves the chosen vehicle as it is, so nothing is
        // given back here.
        ProdutoDoJet::Alugar();
        Avisar(ProdutoDoJet::ComJet() ? "JET SKI ALUGADO! ELE ESPERA NA CARRETINHA AO LADO DA GARAGEM"
                                      : "CARRETINHA ALUGADA! ELA ESPERA AO LADO DA GARAGEM",
               k_Verde);
    } else {
        std::optional<std::string> devolvido;
        {
            // Rented and chosen in one save, so that a kill between never leaves a rental nobody rides.
            const Settings::OneSave juntos;
            PosseDeVeiculos::Alugar(v);
            devolvido = CatalogoDeVeiculos::Escolher(id);
        }
        AvisarDevolvido(devolvido, fmt::format("{} ALUGADO ATÉ VOCÊ TROCAR", text::upper(v->Nome)));
    }
    Atualizar();
}

void TelaDeVeiculos::CancelarEsperaDoAnuncio() {
    montagem::CancelarEspera(m_EsperandoAnuncio, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
}

} // namespace KelsaMenu
