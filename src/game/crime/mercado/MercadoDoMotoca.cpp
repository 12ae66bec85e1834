/*
 * Runs the seller's market card: it sells items for clean balance and a bike for dirty balance,
 * grants items for rewarded adverts, and launders dirty balance with or without a fee. Mostrar
 * wires the card through Ligar, keeps the opener's callback and shows the item page; from then on
 * onUpdate redraws through Atualizar, or runs that callback once the player walks off. Click
 * handlers check Perto, let the registries or DinheiroSujo decide, then show the outcome in the
 * message line. Adverts end later, so their callbacks cope with a closed or destroyed card.
 * m_Assistindo marks a running item advert; m_EsperandoLavagem and m_ValidadeDaLavagem mark the
 * current laundering wait.
 */
#include "game/crime/MercadoDoMotoca.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/ads/ProvedorDoSdk.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/crime/BotaoDeAnuncioXJ6.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"

#include <cmath>

namespace KelsaXJ6 {
namespace {

/// In English the amount is typed as the screen writes money there, "1,234.56"; elsewhere as "1.234,56".
bool PontoDecimal() {
    return KelsaIdioma::Idioma::Atual() == KelsaIdioma::Lingua::Ingles;
}

using KelsaAnuncios::Anuncios;
using KelsaBloqueador::RegistroDoBloqueador;
using KelsaDrone::RegistroDoDrone;
using KelsaEconomia::Carteira;

// Closes the tags that the format strings in Atualizar open, so an opening tag changed there needs
// its closing one changed here.
constexpr std::string_view k_FimCinza = "</color></size>";
constexpr std::string_view k_Comprar = "<size=12>COMPRAR</size>\n";
constexpr std::string_view k_Cheia = "<size=12>MOCHILA CHEIA</size>\n";
constexpr std::string_view k_NaMochila = "na mochila</color></size>";

// Sets the text just when it differs, since Atualizar passes the same strings several times a
// second. A null label is skipped, so a card built without some part still refreshes.
void Escrever(const Ref<Label>& rotulo, const std::string& texto) {
    if (rotulo && rotulo->text() != texto) rotulo->setText(texto);
}

void Ligado(const Ref<Button>& botao, bool ligado) {
    if (botao && botao->interactable() != ligado) botao->setInteractable(ligado);
}

// The price stays under the heading even when the item can't be bought; the flag only swaps the
// heading, for example "COMPRAR" for "MOCHILA CHEIA".
std::string Rotulo(bool cheio, std::string_view livre, std::string_view ocupado, int centavos) {
    return fmt::format("{}{}", cheio ? ocupado : livre, Carteira::Formatar(centavos));
}

/// The first label below the object, inactive ones included.
Ref<Label> PrimeiroTexto(const Ref<SceneObject>& raiz) {
    return raiz ? raiz->getInChildren<Label>(Inactive::Include) : nullptr;
}

// Nothing moves here: the price takes the Fundo colour while its button can be pressed and the
// Texto colour while it can't.
void AnimarPreco(const Ref<Label>& preco, bool ligado) {
    if (preco) preco->setColor(ligado ? MercadoDoMotoca::Fundo : MercadoDoMotoca::Texto);
}

// The views point into string literals, which is what lets TextosDe return them by value. Text
// built at run time would leave them dangling.
struct Textos {
    std::string_view sucesso, recusado, premio;
};

// The numbers must match the order of Item, because AssistirItem and FimDoAnuncio cast it to int:
// 0 Micha, 1 Bomba, 2 Drone, 3 Bloqueador. The buying methods pass the same numbers as literals.
Textos TextosDe(int item) {
    switch (item) {
    case 0:
        return {"T comprado. Procure uma moto estacionada.", "Mochila cheia.",
                "+1 T pelo anúncio. Procure uma moto estacionada."};
    case 1:
        return {"C4 comprada. Encontre um caixa eletrônico.", "Mochila cheia.",
                "+1 C4 pelo anúncio. Encontre um caixa eletrônico."};
    case 2:
        return {"Drone comprado! Ele está no seu celular: abra o app DRONE.", "Você já tem um drone.",
                "+1 drone pelo anúncio! Ele está no seu celular: abra o app DRONE."};
    // Also catches numbers without a case of their own, so a fifth item would speak with the
    // blocker's texts until it gets one.
    default:
        return {"Bloqueador comprado. Use a pé, perto da moto roubada, longe da vista da polícia.", "Mochila cheia.",
                "+1 bloqueador pelo anúncio. Use a pé, perto da moto roubada, longe da vista da polícia."};
    }
}

} // namespace

bool MercadoDoMotoca::Aberto() const {
    return m_Painel && m_Painel->activeSelf();
}

// May do nothing if the close button isn't set yet; Mostrar calls Ligar again.
void MercadoDoMotoca::onCreate() {
    Ligar();
}

// The opener's callback is not run here. The cursor is given back only if this card still holds
// it, so a Fechar just before doesn't release it twice.
void MercadoDoMotoca::onDestroy() {
    SoltarPrevia(false);
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
}

// Keeps the opener's callback, which the close button and onUpdate run. Neither of them hides the
// panel; that is done by Fechar.
void MercadoDoMotoca::Mostrar(Callback<> fechar) {
    // With no card to show, the opener gets its player back at once.
    if (!m_Painel) {
        if (fechar) fechar();
        return;
    }
    Ligar();
    static_cast<Callback<>&>(m_AoFechar) = std::move(fechar);
    if (m_Painel) m_Painel->setActive(true);
    // The exchange marks the cursor as taken and tells whether it already was, so a second Mostrar
    // without a Fechar between them doesn't ask for it again. Outside PC mode the flag is left
    // alone and Fechar has nothing to give back.
    if (KelsaControles::ModoPC::Ativo() && !std::exchange(m_SoltouCursor, true))
        KelsaControles::CursorComF1::Liberar(true);
    // Starts the opening animation that EscalarCartao works out from this time.
    m_Abriu = Time::unscaledNow();
    // Zero is always due, so the next onUpdate refreshes without waiting out the interval left
    // from an earlier opening.
    m_ProximaAtualizacao = 0;
    RecadoNeutro({}, Texto);
    if (m_Valor) m_Valor->setTextSilently("");
    MostrarPrevia();
    // Comes after MostrarPrevia because it also switches the previews in m_Previas on for the item
    // page. It ends in Atualizar, so the card has fresh numbers before its first frame.
    MostrarLavagem(false);
    EscalarCartao();
}

// Drops the callback and cancels a pending laundering wait. m_Assistindo stays as it is: an item
// advert already running still ends in FimDoAnuncio, which grants the item and clears the flag.
void MercadoDoMotoca::Fechar() {
    if (m_Painel) m_Painel->setActive(false);
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    static_cast<Callback<>&>(m_AoFechar) = nullptr;
    PararEsperaDaLavagem();
    SoltarPrevia(true);
}

// The gate in front of each purchase, advert and laundering: the player must be near the seller
// and on foot. A true result also proves that the mission instance exists, which Comprar relies
// on.
bool MercadoDoMotoca::Perto() const {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    return missao && jogador && missao->PertoDoVendedor(jogador->transform()->position(), PertoDoVendedor) &&
           KelsaVeiculos::GaragemDoJogador::JogadorAPe();
}

// Without a mission or its Locais the registry is handed 0 and settles the price from that. Label
// and purchase both come through here, so they agree.
int MercadoDoMotoca::PrecoDaXJ6() const {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    return RegistroDaXJ6::PrecoDaXJ6(missao && missao->Locais ? missao->Locais->PrecoXJ6() : 0);
}

// The set-up.

void MercadoDoMotoca::Ligar() {
    // Both onCreate and Mostrar call this, and the flag keeps the listeners from being added
    // twice. Without a close button it returns before setting the flag, so a later call can still
    // do the wiring.
    if (m_Ligado || !m_Fechar) return;
    m_Ligado = true;
    if (m_Valor && m_CursorDoValor) m_Valor->setCaretBar(m_CursorDoValor);

    m_Fechar->clicked.add(this, [this] {
        // Runs a copy, because the callback may lead to Fechar, which empties m_AoFechar while the
        // call is still going on.
        const Callback<> fechar = m_AoFechar;
        if (fechar) fechar();
    });
    if (m_Tudo)
        m_Tudo->clicked.add(this, [this] {
            if (!m_Valor) return;
            const int c = DinheiroSujo::Centavos();
            // Writes the whole dirty balance with the separator ValorSelecionado expects: 123456
            // centavos become "1234,56", or "1234.56" in English. Using the wrong one would make
            // the parser read the cents as a thousands group and refuse the amount.
            m_Valor->setText(fmt::format("{}{}{:02}", c / 100, PontoDecimal() ? '.' : ',', c % 100));
        });
    // Redraws on each edit, so fee, net amount and button follow the typing instead of waiting for
    // the next timed refresh.
    if (m_Valor) m_Valor->changed.add(this, [this](const std::string&) { Atualizar(); });
    if (m_Lavar) m_Lavar->clicked.add(this, &MercadoDoMotoca::Lavar);
    if (m_Micha) m_Micha->clicked.add(this, [this] { Comprar(false); });
    if (m_Bomba) m_Bomba->clicked.add(this, [this] { Comprar(true); });
    if (m_AnuncioMicha) m_AnuncioMicha->clicked.add(this, [this] { Assistir(false); });
    if (m_AnuncioBomba) m_AnuncioBomba->clicked.add(this, [this] { Assistir(true); });
    if (m_Moto) m_Moto->clicked.add(this, &MercadoDoMotoca::ComprarXJ6);
    if (m_AbaItens) m_AbaItens->clicked.add(this, [this] { MostrarLavagem(false); });
    if (m_AbaTroca) {
        m_AbaTroca->clicked.add(this, [this] { MostrarLavagem(true); });
        if (const Ref<Label> texto = PrimeiroTexto(m_AbaTroca->object()))
            texto->setText(fmt::format("LAVAGEM · {}%", EconomiaDoCrime::TaxaDaLavagem));
    }
    MontarLavagemSemTaxa();
    MontarLinhaDoDrone();
    MontarLinhaDoBloqueador();
}

// Places the fee-free advert button 90 units below the normal one, with the same x and width. It
// borrows the frame of m_Lavar and the font of the message label, so it matches the card's look.
void MercadoDoMotoca::MontarLavagemSemTaxa() {
    if (!m_Troca || !m_Lavar) return;
    // A child of this name already on the page is removed first, so it doesn't stay there beside
    // the new button.
    if (const Ref<Transform> velho = m_Troca->transform()->find("Premiado")) {
        velho->object()->setActive(false);
        destroyNow(velho->object().get());
    }
    const Ref<UiRect> lavar = m_Lavar->uiRect();
    const Ref<Picture> moldura = m_Lavar->object()->get<Picture>();
    const Asset<Font> fonte = m_Recado ? m_Recado->font() : nullptr;
    const Vec2 p = lavar->position();
    m_LavarSemTaxa =
        BotaoDeAnuncioXJ6::Criar(m_Troca.get(), p.x, p.y - 90, lavar->size().x, 84, "0%",
                                 moldura ? moldura->sprite() : nullptr, moldura ? moldura->borderDensity() : 1, fonte);
    if (m_LavarSemTaxa && m_LavarSemTaxa->Botao)
        m_LavarSemTaxa->Botao->clicked.add(this, &MercadoDoMotoca::LavarSemTaxa);
}

// Builds one more item row by cloning the pieces of the first row, the one of m_Micha, and
// shifting them by deslocamento. The names go in a fixed order: background, preview window, text,
// buy button, advert button. LinhaCopiada holds references to this class's fields, so the results
// land in them although the argument is const.
void MercadoDoMotoca::MontarLinha(std::string_view nomeDaLinha, const std::array<std::string_view, 5>& nomes,
                                  float deslocamento, const LinhaCopiada& linha) {
    if (!m_Itens || !m_Micha || !m_MichaTexto || !m_Cartao) return;
    // Emptied first, so a piece that can't be cloned leaves null behind and not a pointer into the
    // old row destroyed below.
    linha.vitrine = nullptr;
    linha.texto = linha.preco = nullptr;
    linha.comprar = linha.anuncio = nullptr;
    const Ref<Transform> itens = m_Itens->transform();
    // A row that already exists means the card has already grown for it, so only the row is
    // replaced. Growing again would stretch the card by one row more than it holds.
    if (const Ref<Transform> velha = itens->find(nomeDaLinha)) {
        velha->object()->setActive(false);
        destroyNow(velha->object().get());
    } else {
        // The card grows by one row; everything on it moves half a row up but the message line, half a row down.
        const Vec2 t = m_Cartao->size();
        m_Cartao->setSize({t.x, t.y + EntreLinhas});
        // Shadow and outline are siblings of the card, not children, so they don't follow its size
        // and are enlarged by name.
        if (const Ref<UiRect> pai = m_Cartao->parentRect())
            for (Transform* irmao : pai->transform()->children())
                if (irmao->object()->name() == "Sombra" || irmao->object()->name() == "Contorno")
                    if (const Ref<UiRect> r = irmao->object()->get<UiRect>())
                        r->setSize({r->size().x, r->size().y + EntreLinhas});
        // The 56 used below is a plain number that doesn't follow EntreLinhas; change one and the
        // other has to change with it.
        const Ref<Transform> recado = m_Recado ? m_Recado->transform() : nullptr;
        for (Transform* filho : m_Cartao->transform()->children())
            if (const Ref<UiRect> r = filho->object()->get<UiRect>())
                r->setPosition(r->position() + Vec2{0, recado && filho == recado.get() ? -56.0f : 56.0f});
    }
    const Ref<UiRect> pagina = m_Itens->get<UiRect>();
    // The row's root is centred and as large as the page, so a position copied from the first row
    // means the same spot here before the shift is added.
    const Ref<UiRect> raiz =
        ui::node(m_Itens.get(), std::string(nomeDaLinha), Placement::centered({}, pagina ? pagina->size() : Vec2{}));
    const Vec2 passo{0, deslocamento};
    // Returns null for a missing original, which lets the calls below leave out that piece and
    // carry on with the rest.
    const auto copiar = [&](const Ref<SceneObject>& original, std::string nome) -> Ref<SceneObject> {
        if (!original) return nullptr;
        const Ref<SceneObject> copia = clone(original.get(), raiz.get());
        copia->setName(std::move(nome));
        if (const Ref<UiRect> de = original->get<UiRect>(), para = copia->get<UiRect>(); de && para)
            para->setPosition(de->position() + passo);
        return copia;
    };
    const Ref<Transform> produto = itens->find("Produto 0");
    if (const Ref<SceneObject> fundo = copiar(produto ? produto->object() : nullptr, std::string(nomes[0])))
        fundo->transform()->setFirstSibling();
    if (const Ref<SceneObject> v = copiar(m_VitrineMicha ? m_VitrineMicha->object() : nullptr, std::string(nomes[1]))) {
        linha.vitrine = v->get<RawPicture>();
        if (linha.vitrine) {
            // The clone arrives with whatever picture the first row's window held, so it is
            // emptied and switched off until it gets one of its own.
            linha.vitrine->setTexture(nullptr);
            linha.vitrine->setEnabled(false);
        }
    }
    if (const Ref<SceneObject> t = copiar(m_MichaTexto->object(), std::string(nomes[2]))) linha.texto = t->get<Label>();
    if (const Ref<SceneObject> b = copiar(m_Micha->object(), std::string(nomes[3]))) {
        linha.comprar = b->get<Button>();
        linha.preco = PrimeiroTexto(b);
    }
    if (const Ref<SceneObject> a = copiar(m_AnuncioMicha ? m_AnuncioMicha->object() : nullptr, std::string(nomes[4])))
        linha.anuncio = a->get<Button>();
    if (linha.comprar) linha.comprar->clicked.add(this, linha.aoComprar);
    if (linha.anuncio) linha.anuncio->clicked.add(this, linha.aoAssistir);
}

void MercadoDoMotoca::MontarLinhaDoDrone() {
    // Three row heights below the first row, under the T, the C4 and the bike; the blocker comes
    // one further down, at four.
    MontarLinha("Linha do drone", {"Produto drone", "Vitrine drone", "Drone", "Comprar drone", "Anuncio drone"},
                -3 * EntreLinhas,
                {m_VitrineDrone, m_DroneTexto, m_PrecoDrone, m_Drone, m_AnuncioDrone, &MercadoDoMotoca::ComprarDrone,
                 &MercadoDoMotoca::AssistirDrone});
}

void MercadoDoMotoca::MontarLinhaDoBloqueador() {
    MontarLinha("Linha do bloqueador",
                {"Produto bloqueador", "Vitrine bloqueador", "Bloqueador", "Comprar bloqueador", "Anuncio bloqueador"},
                -4 * EntreLinhas,
                {m_VitrineBloqueador, m_BloqueadorTexto, m_PrecoBloqueador, m_Bloqueador, m_AnuncioBloqueador,
                 &MercadoDoMotoca::ComprarBloqueador, &MercadoDoMotoca::AssistirBloqueador});
}

// The refresh and the frame.

void MercadoDoMotoca::Atualizar() {
    // Without the balance label the whole refresh is skipped, button states included.
    if (!m_Saldos) return;
    Escrever(m_Saldos, fmt::format("<size=13><color=#A3BBB6>SALDO LIMPO</color></size>\n{}", Carteira::Texto()));
    Escrever(m_Sujo, fmt::format("<size=13><color=#A3BBB6>SALDO SUJO</color></size>\n{}",
                                 Carteira::Formatar(DinheiroSujo::Centavos())));

    const int michas = RegistroDaXJ6::Michas(), bombas = RegistroDaXJ6::Bombas();
    Escrever(m_MichaTexto, fmt::format("{}{} / {} {}", "T\n<size=15>Ignição de motos</size>\n<size=13><color=#A3BBB6>",
                                       michas, RegistroDaXJ6::MaximoDeMichas, k_NaMochila));
    Escrever(m_BombaTexto,
             fmt::format("{}{} / {} {}", "Carga C4\n<size=15>Caixas eletrônicos</size>\n<size=13><color=#A3BBB6>",
                         bombas, RegistroDaXJ6::MaximoDeBombas, k_NaMochila));
    // The mission's Locais supplies the prices. While it is absent the labels fall back on the two
    // DeFabrica constants, whereas Comprar takes its price from Locais alone.
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    const bool locais = missao && missao->Locais;
    const bool michaCheia = michas >= RegistroDaXJ6::MaximoDeMichas;
    const bool bombaCheia = bombas >= RegistroDaXJ6::MaximoDeBombas;
    Escrever(m_PrecoMicha,
             Rotulo(michaCheia, k_Comprar, k_Cheia, locais ? missao->Locais->PrecoMicha() : PrecoMichaDeFabrica));
    Escrever(m_PrecoBomba,
             Rotulo(bombaCheia, k_Comprar, k_Cheia, locais ? missao->Locais->PrecoBomba() : PrecoBombaDeFabrica));
    // A full bag greys the button, but lack of money doesn't: the purchase is tried and the
    // message line says why it failed.
    Ligado(m_Micha, !michaCheia);
    Ligado(m_Bomba, !bombaCheia);
    // One running item advert switches off the advert buttons of all four items, since
    // m_Assistindo is shared between them.
    Ligado(m_AnuncioMicha, !michaCheia && !m_Assistindo);
    Ligado(m_AnuncioBomba, !bombaCheia && !m_Assistindo);
    AnimarPreco(m_PrecoMicha, !michaCheia);
    AnimarPreco(m_PrecoBomba, !bombaCheia);

    // The bike's row is refreshed as a whole or not at all; it is the one row here paid with dirty
    // balance.
    if (m_MotoTexto && m_PrecoMoto && m_Moto) {
        const bool tem = RegistroDaXJ6::Tem(RegistroDaXJ6::Id);
        Escrever(m_MotoTexto, fmt::format("{}{}{}", "ZJ6\n<size=15>Moto sem documento</size>\n<size=13><color=#A3BBB6>",
                                          tem ? "Já está na sua garagem" : "Paga com saldo sujo", k_FimCinza));
        Escrever(m_PrecoMoto, Rotulo(tem, "<size=12>SALDO SUJO</size>\n", "<size=12>JÁ POSSUI</size>\n", PrecoDaXJ6()));
        Ligado(m_Moto, !tem);
        AnimarPreco(m_PrecoMoto, !tem);
    }

    const bool drone = RegistroDoDrone::Tem();
    Escrever(m_DroneTexto, fmt::format("{}{} / 1 na mochila · {} {}",
                                       "Drone\n<size=15>Ache as 5 chaves</size>\n<size=13><color=#A3BBB6>",
                                       drone ? 1 : 0, RegistroDoDrone::ChavesPegas(), "/ 5 chaves</color></size>"));
    // The bag holds one drone, so owning it counts as full.
    Escrever(m_PrecoDrone, Rotulo(drone, k_Comprar, k_Cheia, PrecoDoDrone));
    Ligado(m_Drone, !drone);
    Ligado(m_AnuncioDrone, !drone && !m_Assistindo);
    AnimarPreco(m_PrecoDrone, !drone);

    const int bloqueadores = RegistroDoBloqueador::Quantos();
    const bool bloqueadorCheio = bloqueadores >= RegistroDoBloqueador::Maximo;
    Escrever(m_BloqueadorTexto,
             fmt::format("{}{} / {} {}",
                         "Bloqueador de sinal\n<size=15>Despista a polícia</size>\n<size=13><color=#A3BBB6>",
                         bloqueadores, RegistroDoBloqueador::Maximo, k_NaMochila));
    Escrever(m_PrecoBloqueador, Rotulo(bloqueadorCheio, k_Comprar, k_Cheia, PrecoDoBloqueador));
    Ligado(m_Bloqueador, !bloqueadorCheio);
    Ligado(m_AnuncioBloqueador, !bloqueadorCheio && !m_Assistindo);
    AnimarPreco(m_PrecoBloqueador, !bloqueadorCheio);

    // An empty or unreadable field gives 0, so the summary shows the fee and net amount of nothing
    // instead of an error.
    const int v = ValorSelecionado();
    Escrever(m_Resumo, fmt::format("<size=15><color=#A3BBB6>Taxa de {}%: {}</color></size>\nRecebe "
                                   "<color=#4AE5CA>{} limpos</color>",
                                   EconomiaDoCrime::TaxaDaLavagem, Carteira::Formatar(DinheiroSujo::Taxa(v)),
                                   Carteira::Formatar(DinheiroSujo::Liquido(v))));
    const bool perseguido = DinheiroSujo::Perseguido();
    // 100 centavos are the R$ 1,00 minimum. With 5000 centavos of dirty balance, 100 and 5000 pass
    // while 99 and 5001 don't. LavarSemTaxa repeats these limits for itself.
    const bool podeLavar = v >= 100 && DinheiroSujo::Centavos() >= v && !perseguido;
    // Only the normal button is greyed. The fee-free one stays pressable and explains a refusal in
    // the message line.
    Ligado(m_Lavar, podeLavar);
    if (m_LavarSemTaxa && m_LavarSemTaxa->Valor)
        Escrever(m_LavarSemTaxa->Valor,
                 podeLavar ? fmt::format("RECEBER {} LIMPOS", Carteira::Formatar(v)) : std::string("LAVAR SEM TAXA"));
    // Written again at each refresh while the chase lasts on this page, so it replaces other
    // messages within a quarter of a second.
    if (m_Lavando && perseguido) RecadoNeutro("Despiste a polícia para liberar a lavagem.", Erro);
}

void MercadoDoMotoca::onUpdate() {
    if (!Aberto()) return;
    // Walking away, mounting a vehicle or being arrested ends the visit through the opener's
    // callback below, just as the close button does.
    if (Perto() && !ZavivuvAzuv::Captura::Prendendo()) {
        const float agora = Time::unscaledNow();
        if (agora >= m_ProximaAtualizacao) {
            Atualizar();
            // Four refreshes a second are enough for numbers that change outside the card, such as
            // balances and a police chase. Buying and typing call Atualizar themselves.
            m_ProximaAtualizacao = agora + 0.25f;
        }
        EscalarCartao();
        return;
    }
    const Callback<> fechar = m_AoFechar;
    if (fechar) fechar();
}

// Runs each frame, both for the opening animation and because the panel's size may change while
// the card is open.
void MercadoDoMotoca::EscalarCartao() {
    if (!m_Cartao || !m_Painel) return;
    const Ref<UiRect> painel = m_Painel->get<UiRect>();
    if (!painel) return;
    // Shrinks the card to fit but doesn't enlarge it. A panel 630 wide gives 0.9 if the height has
    // room; one 1400 wide gives 2 and is held at 1.
    const float encaixe = std::min({painel->width() / 700, painel->height() / (m_Cartao->size().y + 40), 1.0f});
    const float t = std::clamp((Time::unscaledNow() - m_Abriu) / 0.18f, 0.0f, 1.0f);
    // Grows from 96% to full size in 0.18 s, fast at first and slow at the end. Halfway, t = 0.5
    // gives e = 0.875 and a factor of 0.995.
    const float e = 1 - std::pow(1 - t, 3.0f);
    const Vec3 escala = Vec3::one() * (encaixe * (0.96f + 0.04f * e));
    m_Cartao->transform()->setLocalScale(escala);
    // Its shadow and outline stay the card's size.
    if (const Ref<Transform> pai = m_Cartao->transform()->parent())
        for (Transform* irmao : pai->children())
            if (irmao->object()->name() == "Sombra" || irmao->object()->name() == "Contorno")
                irmao->setLocalScale(escala);
}

// Adds the error sound to a failure. Callers that choose their own sound, or want none, use
// RecadoNeutro.
void MercadoDoMotoca::Recado(std::string_view texto, bool sucesso) {
    RecadoNeutro(texto, sucesso ? Destaque : Erro);
    if (!sucesso) KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
}

void MercadoDoMotoca::RecadoNeutro(std::string_view texto, Color cor) {
    if (!m_Recado) return;
    if (m_Recado->text() != texto) m_Recado->setText(texto);
    m_Recado->setColor(cor);
}

void MercadoDoMotoca::Aba(const Ref<Button>& aba, bool selecionada) {
    if (!aba) return;
    if (const Ref<Picture> imagem = aba->object()->get<Picture>()) imagem->setColor(selecionada ? Destaque : Campo);
    if (const Ref<Label> texto = PrimeiroTexto(aba->object())) texto->setColor(selecionada ? Fundo : Texto);
}

// Switches between the item page and the laundering page, and sets the starting page for Mostrar.
// m_Lavando must be set before Atualizar, which reads it to decide on the police warning.
void MercadoDoMotoca::MostrarLavagem(bool lavagem) {
    m_Lavando = lavagem;
    if (m_Itens) m_Itens->setActive(!lavagem);
    if (m_Troca) m_Troca->setActive(lavagem);
    RecadoNeutro({}, Texto);
    // A click on either tab cancels a pending laundering advert, even a click on the tab already
    // open.
    PararEsperaDaLavagem();
    // Asks for a rewarded advert as the page opens, ahead of a press on the fee-free button.
    if (lavagem && !Anuncios::Pronto())
        if (KelsaAnuncios::ProvedorDoSdk* sdk = Anuncios::ProvedorReal()) sdk->PriorizarRecompensado();
    for (const Ref<KelsaMenu::PreviaDeVeiculo>& previa : m_Previas)
        if (previa) previa->object()->setActive(!lavagem);
    Aba(m_AbaItens, !lavagem);
    Aba(m_AbaTroca, lavagem);
    // The field's own labels take no translation: its hint is written as the amount is typed.
    if (const Ref<Graphic> dica = m_Valor ? m_Valor->placeholder() : nullptr)
        if (const Ref<Label> texto = dica->object()->get<Label>()) texto->setText(PontoDecimal() ? "0.00" : "0,00");
    Atualizar();
}

// Buying.

void MercadoDoMotoca::Comprar(bool c4) {
    // Checked again here because the player may have moved since the last frame that looked.
    if (!Perto()) return;
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (!missao->Locais) return;
    const bool ok = c4 ? RegistroDaXJ6::ComprarBomba(missao->Locais->PrecoBomba())
                       : RegistroDaXJ6::ComprarMicha(missao->Locais->PrecoMicha());
    // The registry answers with a bare yes or no, so one message has to cover both lack of money
    // and a full bag.
    if (ok)
        Recado(TextosDe(c4 ? 1 : 0).sucesso, true);
    else
        Recado("Saldo limpo insuficiente ou mochila cheia.", false);
    Atualizar();
}

void MercadoDoMotoca::ComprarDrone() {
    if (!Perto()) return;
    // Ownership is ruled out first, so a failed Comprar can be reported as lack of money.
    // ComprarBloqueador follows the same order.
    if (RegistroDoDrone::Tem())
        Recado("Você já tem um drone.", false);
    else if (RegistroDoDrone::Comprar(PrecoDoDrone))
        Recado(TextosDe(2).sucesso, true);
    else
        Recado("Saldo limpo insuficiente.", false);
    Atualizar();
}

void MercadoDoMotoca::ComprarBloqueador() {
    if (!Perto()) return;
    if (RegistroDoBloqueador::Quantos() >= RegistroDoBloqueador::Maximo)
        Recado("Mochila cheia.", false);
    else if (RegistroDoBloqueador::Comprar(PrecoDoBloqueador))
        Recado(TextosDe(3).sucesso, true);
    else
        Recado("Saldo limpo insuficiente.", false);
    Atualizar();
}

void MercadoDoMotoca::ComprarXJ6() {
    if (!Perto()) return;
    bool ok = false;
    if (RegistroDaXJ6::Tem(RegistroDaXJ6::Id))
        RecadoNeutro("Você já tem a ZJ6.", Erro);
    else if (RegistroDaXJ6::ComprarXJ6(PrecoDaXJ6())) {
        ok = true;
        // The bike is handed over only after the payment went through, and the text
        // EntregarNaGaragem returns completes the message.
        RecadoNeutro("ZJ6 comprada! " + EntregarNaGaragem(), Destaque);
    } else
        RecadoNeutro("Saldo sujo insuficiente.", Erro);
    // One sound for either outcome. This is why the messages above go through RecadoNeutro; Recado
    // would add a second error sound.
    KelsaSom::Som::Tocar(ok ? "ui.notificacao" : "ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
    Atualizar();
}

// Items for an advert.

void MercadoDoMotoca::Assistir(bool c4) {
    AssistirItem(c4 ? Item::Bomba : Item::Micha);
}
void MercadoDoMotoca::AssistirDrone() {
    AssistirItem(Item::Drone);
}
void MercadoDoMotoca::AssistirBloqueador() {
    AssistirItem(Item::Bloqueador);
}

// Refuses a full bag before the advert, so the player doesn't watch one for an item that can't be
// taken. If no advert is ready, it asks for one and leaves m_Assistindo unset, so the player can
// try again.
void MercadoDoMotoca::AssistirItem(Item item) {
    if (!Perto() || m_Assistindo) return;
    bool cheio = false;
    switch (item) {
    case Item::Micha: cheio = RegistroDaXJ6::Michas() >= RegistroDaXJ6::MaximoDeMichas; break;
    case Item::Bomba: cheio = RegistroDaXJ6::Bombas() >= RegistroDaXJ6::MaximoDeBombas; break;
    case Item::Drone: cheio = RegistroDoDrone::Tem(); break;
    case Item::Bloqueador: cheio = RegistroDoBloqueador::Quantos() >= RegistroDoBloqueador::Maximo; break;
    }
    if (cheio) {
        Recado(TextosDe(int(item)).recusado, false);
        Atualizar();
        return;
    }
    if (Anuncios::Pronto()) {
        // Set before the advert is requested: if its end were reported from inside that call,
        // setting it afterwards would leave the buttons off.
        m_Assistindo = true;
        RecadoNeutro("Abrindo o anúncio...", Texto);
        // Owned by nobody: the reward is granted even when the screen is gone by the time the advert closes.
        const Ref<MercadoDoMotoca> eu(this);
        Anuncios::MostrarRecompensado(Callback<bool>([eu, item](bool ganhou) {
            // Tests false once the screen has been destroyed. The item is then granted straight
            // from the registries and announced as a notice, as there is no message line left.
            if (eu) {
                eu->FimDoAnuncio(item, ganhou);
                return;
            }
            bool ok = false;
            if (ganhou) switch (item) {
                case Item::Micha: ok = RegistroDaXJ6::GanharMicha(); break;
                case Item::Bomba: ok = RegistroDaXJ6::GanharBomba(); break;
                case Item::Drone: ok = RegistroDoDrone::Ganhar(); break;
                case Item::Bloqueador: ok = RegistroDoBloqueador::Ganhar(); break;
                }
            if (ok) KelsaTrabalhos::Avisos::Publicar(std::string(TextosDe(int(item)).premio));
        }));
        return;
    }
    if (KelsaAnuncios::ProvedorDoSdk* sdk = Anuncios::ProvedorReal()) sdk->PriorizarRecompensado();
    Recado("Anúncio indisponível agora. Tente de novo em instantes.", false);
    Atualizar();
}

// Grants the item before looking at the screen, so a card closed during the advert doesn't cost
// the player the reward.
void MercadoDoMotoca::FimDoAnuncio(Item item, bool ganhou) {
    m_Assistindo = false;
    bool ok = false;
    if (ganhou) switch (item) {
        case Item::Micha: ok = RegistroDaXJ6::GanharMicha(); break;
        case Item::Bomba: ok = RegistroDaXJ6::GanharBomba(); break;
        case Item::Drone: ok = RegistroDoDrone::Ganhar(); break;
        case Item::Bloqueador: ok = RegistroDoBloqueador::Ganhar(); break;
        }
    const Textos textos = TextosDe(int(item));
    // A closed screen's line would keep the news until the next opening wipes it.
    if (!m_Recado || !Aberto()) {
        // On a closed card only good news is published; an advert broken off ends in silence.
        if (ok) KelsaTrabalhos::Avisos::Publicar(std::string(textos.premio));
        return;
    }
    if (ok)
        Recado(textos.premio, true);
    else if (ganhou)
        Recado(textos.recusado, false);
    else
        Recado("Anúncio não concluído: nada ganho.", false);
    Atualizar();
}

// Laundering.

void MercadoDoMotoca::Lavar() {
    if (!Perto()) return;
    std::string mensagem;
    // DinheiroSujo checks the amount and writes the message for success and failure alike. The
    // last argument is false to charge the fee and true after an advert.
    const bool ok = DinheiroSujo::Lavar(ValorSelecionado(), mensagem, false);
    Recado(mensagem, ok);
    // Cleared only on success, so a refused amount stays there to be corrected.
    if (ok && m_Valor) m_Valor->setText("");
    Atualizar();
}

// Launders without the fee in return for an advert. The amount is read once, on the press, and
// travels with the callback, so editing the field during the advert doesn't change what is
// laundered.
void MercadoDoMotoca::LavarSemTaxa() {
    if (!Perto() || m_EsperandoLavagem || m_Assistindo) return;
    const int valor = ValorSelecionado();
    if (DinheiroSujo::Perseguido()) {
        Recado("Despiste a polícia para liberar a lavagem.", false);
        return;
    }
    if (valor < 100 || valor > DinheiroSujo::Centavos()) {
        Recado("ESCOLHA UM VALOR ENTRE R$ 1,00 E SEU SALDO SUJO.", false);
        return;
    }
    // Blocks a second press until PararEsperaDaLavagem clears it.
    m_EsperandoLavagem = true;
    if (m_LavarSemTaxa) {
        m_LavarSemTaxa->Animar = false;
        if (m_LavarSemTaxa->Chamada) m_LavarSemTaxa->Chamada->setText("CARREGANDO ANÚNCIO...");
    }
    RecadoNeutro({}, Texto);
    const Ref<MercadoDoMotoca> eu(this);
    // The test doubles as this attempt's identity: it holds while it equals the one stored in the
    // card and the laundering page is still open. It refers to itself through a weak pointer,
    // because a shared one would keep it alive in a cycle.
    auto teste = std::make_shared<KelsaAnuncios::TesteDeValidade>();
    *teste = KelsaAnuncios::TesteDeValidade([eu, teste = std::weak_ptr(teste)] {
        const auto meu = teste.lock();
        return eu && meu && static_cast<const KelsaAnuncios::TesteDeValidade&>(eu->m_ValidadeDaLavagem) == *meu &&
               eu->Aberto() && eu->m_Lavando;
    });
    // Makes this attempt the current one. Once PararEsperaDaLavagem empties the field, the
    // comparison in both lambdas fails and the old attempt counts as over.
    static_cast<KelsaAnuncios::TesteDeValidade&>(m_ValidadeDaLavagem) = *teste;
    // Asks only whether this attempt is still current, not whether the page is open.
    const auto dele = [eu, teste] {
        return eu && static_cast<const KelsaAnuncios::TesteDeValidade&>(eu->m_ValidadeDaLavagem) == *teste;
    };
    Callback<bool> fim([eu, dele, valor](bool ganhou) {
        // An attempt already replaced must not cancel the wait of a newer one. The laundering
        // below doesn't depend on this check, so a completed advert still counts after the card is
        // closed.
        if (dele()) eu->PararEsperaDaLavagem();
        std::string mensagem;
        bool ok = false;
        if (ganhou)
            ok = DinheiroSujo::Lavar(valor, mensagem, true);
        else
            mensagem =
                Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : "ANÚNCIO NÃO CONCLUÍDO: TAXA MANTIDA";
        if (eu && eu->Aberto()) {
            eu->Recado(mensagem, ok);
            if (ok && eu->m_Valor) eu->m_Valor->setText("");
            eu->Atualizar();
        } else if (ok) {
            KelsaTrabalhos::Avisos::Publicar(mensagem);
        }
    });
    Callback<> indisponivel([eu, dele] {
        // An attempt that was cancelled or replaced says nothing about a missing advert.
        if (!dele()) return;
        eu->PararEsperaDaLavagem();
        eu->Recado(Anuncios::MensagemDeFalha, false);
    });
    startRoutine(Anuncios::AguardarRecompensado(std::move(fim), std::move(indisponivel), *teste, 8));
}

// Ends the wait and restores the advert button. It can be called with no wait pending, as Fechar
// and MostrarLavagem do.
void MercadoDoMotoca::PararEsperaDaLavagem() {
    KelsaAnuncios::TesteDeValidade& teste = m_ValidadeDaLavagem;
    // The cancellation needs the stored test, so it comes before the field is emptied.
    if (teste) Anuncios::CancelarEsperaRecompensado(teste);
    m_EsperandoLavagem = false;
    teste = {};
    if (m_LavarSemTaxa) {
        m_LavarSemTaxa->Animar = true;
        if (m_LavarSemTaxa->Chamada) m_LavarSemTaxa->Chamada->setText("ASSISTIR ANÚNCIO");
    }
}

// The typed amount: "." only groups the integer part's thousands, "," starts the centavos.

int MercadoDoMotoca::ValorSelecionado() const {
    if (!m_Valor) return 0;
    std::string texto = m_Valor->text();
    if (PontoDecimal())
        for (char& c : texto) c = c == '.' ? ',' : c == ',' ? '.' : c;
    return ValorDoTexto(texto);
}

// Returns centavos, or 0 for text that is unreadable, negative or too large, which callers reject
// as below the minimum. "R$ 1.234,567" splits into 1234 and "567": 123400 + 56 centavos, then one
// more for the 7, gives 123457.
int MercadoDoMotoca::ValorDoTexto(std::string_view texto) {
    std::string s(texto);
    const auto aparar = [&s] {
        const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (!s.empty() && branco(s.front())) s.erase(s.begin());
        while (!s.empty() && branco(s.back())) s.pop_back();
    };
    aparar();
    for (size_t i; (i = s.find("R$")) != std::string::npos;) s.erase(i, 2);
    // Trimmed again because removing "R$" leaves the space that followed it.
    aparar();
    bool negativo = false, sinal = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativo = s.front() == '-';
        sinal = true;
        s.erase(s.begin());
    }
    // One sign is accepted, in front or behind. In "-5-" the second one stays in the text and
    // fails the digit test.
    if (!sinal && !s.empty() && (s.back() == '-' || s.back() == '+')) {
        negativo = s.back() == '-';
        s.pop_back();
    }
    const size_t virgula = s.find(',');
    const std::string inteiro = s.substr(0, virgula);
    // A second comma ends up in this part and fails the digit test too.
    const std::string fracao = virgula == std::string::npos ? std::string() : s.substr(virgula + 1);
    const auto digitos = [](std::string_view t) {
        return std::ranges::all_of(t, [](char c) { return c >= '0' && c <= '9'; });
    };
    // Either side of the comma may be empty, but not both: ",5" is 50 centavos and "5," is 500,
    // while "," alone gives 0.
    if (!digitos(fracao) || (inteiro.empty() && fracao.empty())) return 0;
    // Groups of exactly three digits after the first, which has one to three.
    std::string limpo;
    if (inteiro.find('.') != std::string::npos) {
        size_t inicio = 0;
        for (bool primeiro = true;; primeiro = false) {
            const size_t ponto = inteiro.find('.', inicio);
            const std::string_view grupo = std::string_view(inteiro).substr(inicio, ponto - inicio);
            // "1.234" passes, but "12.50" fails on its two-digit second group and gives 0, rather
            // than being taken for 1250 or for 12,50.
            if (!digitos(grupo) || grupo.empty() || (primeiro ? grupo.size() > 3 : grupo.size() != 3)) return 0;
            limpo += grupo;
            if (ponto == std::string::npos) break;
            inicio = ponto + 1;
        }
    } else {
        if (!digitos(inteiro)) return 0;
        limpo = inteiro;
    }
    while (limpo.size() > 1 && limpo.front() == '0') limpo.erase(limpo.begin());
    // Counted after the leading zeros are gone, so "0000000012" is still 12. Nine digits keep both
    // the conversion and the multiplication by 100 well inside 64 bits.
    if (limpo.size() > 9) return 0;
    const int64_t reais = limpo.empty() ? 0 : std::stoll(limpo);
    int64_t centavos = reais * 100;
    // The first decimal counts tens of centavos, so "5,5" is 550 and not 505.
    for (size_t i = 0; i < 2 && i < fracao.size(); ++i) centavos += (fracao[i] - '0') * (i == 0 ? 10 : 1);
    const bool resto = fracao.size() > 2 && fracao.find_first_not_of('0', 2) != std::string::npos;
    // The largest amount is 2147483647 centavos, and there a nonzero digit past the second decimal
    // is refused. That leaves room for the rounding step below to add one without leaving the int
    // range.
    if (centavos > INT32_MAX || (centavos == INT32_MAX && resto)) return 0;
    // Rounds half up on the third decimal alone: "0,005" becomes 1 centavo and "0,0049" stays 0.
    if (fracao.size() > 2 && fracao[2] >= '5') ++centavos;
    if (negativo || centavos <= 0) return 0;
    return int(centavos);
}

} // namespace KelsaXJ6
