// The special equipment of a bike: the antenna's adjustments, the accessories that come only in black or silver, and
// the engine-control module's row and page, where it is bought, fitted again for free or taken out.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Slider.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/Vibracao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/IconesDasPecas.h"

namespace KelsaVadarez {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaEconomia::Carteira;
using KelsaZevova::ModuloZevova;

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface, 1);
}

// Upper-cased to match the capitals of the row names and notices it is joined into.
std::string Marca() {
    return text::upper(ModuloZevova::NomeDeExibicao);
}

/// A row that only tells: drawn as the others, but no tap lands on it.
void Informacao(const Ref<SceneObject>& linha) {
    // A missing row, or one without a Button, is passed over, so what Item returns can be handed
    // straight in.
    if (const Ref<Button> botao = linha ? linha->get<Button>() : nullptr) botao->setInteractable(false);
}

} // namespace

// Static and independent of the open bike, so the row, its icon lookup and the exit reminder share
// one wording.
std::string PainelDaVadarez::NomeDoModulo() {
    return "MÓDULO " + Marca();
}

// Looks on the bike's own object first, then up through its parents, inactive ones included. Null
// when no bike is open or none is found, so callers test the result before use.
Ref<LqmBikeDriveSource> PainelDaVadarez::PonteDaMotoAberta() const {
    if (!m_Moto) return nullptr;
    if (const Ref<LqmBikeDriveSource> ponte = m_Moto->get<LqmBikeDriveSource>()) return ponte;
    return m_Moto->getInParent<LqmBikeDriveSource>(Inactive::Include);
}

// True for a module that is owned, fitted or not. The null test comes first because the later
// calls all take the bridge. The import page uses this to decide whether a file's module settings
// may be applied.
bool PainelDaVadarez::ZevovaComprado() const {
    const Ref<LqmBikeDriveSource> ponte = PonteDaMotoAberta();
    return ponte && ModuloZevova::DaGaragem(ponte) && ModuloZevova::Compativel(ponte) &&
           ModuloZevova::Comprado(ModuloZevova::Id(ponte));
}

// Draws nothing unless the part is the antenna and one of its options is mounted; an option index
// of 0 or less counts as not mounted. The sliders run from 0 to 1 and two of them are the inverse
// of what the record holds: Recolhida 0 is fully stretched and puts the height slider at 1.
void PainelDaVadarez::AjustesDaAntena(PecaDaMoto& peca, PinturaDaPeca& registro) {
    if (!m_Moto || peca.Id != AcessoriosDoGuidao::IdAntena || m_Moto->IndiceDaOpcao(&peca) <= 0) return;
    Titulo("Ajustes da antena");
    const Ref<Slider> altura = Barra("Altura", 1 - std::clamp(registro.Recolhida, 0.0f, 1.0f));
    // Dobra is 0 to 90 degrees, upright to lying down. A record of 22.5 gives 1 - 0.25 = 0.75, and
    // the handler turns it back with (1 - 0.75) * 90 = 22.5.
    const Ref<Slider> abertura = Barra("Abertura", 1 - std::clamp(registro.Dobra, 0.0f, 90.0f) / 90);
    // Wraps the angle into 0 to 360 with the half turn as offset, so Giro 0 sits mid-slider. fmod
    // keeps the sign of its input, hence the correction below: -270 becomes -90, then 270, which
    // puts the slider at 0.75 and reads back as 90, the same direction.
    float giro = std::fmod(registro.Giro + 180, 360.0f);
    if (giro < 0) giro += 360;
    const Ref<Slider> volta = Barra("Giro", giro / 360);
    Nota("Altura: estica ou recolhe. Abertura: em pé (aberta) ou deitada (fechada). Giro: para que lado ela deita.");

    const Ref<PecasDaMoto> moto = m_Moto;
    const std::string id = peca.Id;
    // One handler serves the three sliders: it ignores the value it is given and reads them all
    // again. It keeps the part's id and looks the part up on each change, and a change that comes
    // after another bike was opened is dropped.
    const auto mudou = [this, moto, id, altura, abertura, volta](float) {
        if (!moto || moto != m_Moto || !altura || !abertura || !volta) return;
        const PecaDaMoto* antena = moto->Peca(id);
        if (!antena) return;
        PinturaDaPeca& r = moto->Estado(*antena);
        r.Recolhida = 1 - altura->value();
        r.Dobra = (1 - abertura->value()) * 90;
        r.Giro = volta->value() * 360 - 180;
        AcessoriosDoGuidao::AplicarAjustes(moto.get());
        // Each change sets this half a second ahead again, so it keeps moving for as long as a
        // slider is dragged.
        m_SalvarMotoAte = Time::unscaledNow() + 0.5f;
    };
    for (const Ref<Slider>& barra : {altura, abertura, volta})
        if (barra) barra->changed.add(this, mudou);
}

// True means the colour block was drawn here, be it the three buttons or just the note. False
// means no bike is open or the part is not one of the black-or-silver accessories, and nothing was
// drawn.
bool PainelDaVadarez::CorPretaOuPrata(PecaDaMoto& peca, PinturaDaPeca& registro) {
    if (!m_Moto || !AcessoriosDoGuidao::PretoOuPrata(m_Moto.get(), &peca)) return false;
    // A part that cannot be removed but has options, with none of them mounted, has nothing to
    // paint yet.
    if (!peca.Removivel && peca.TemOpcoes() && m_Moto->IndiceDaOpcao(&peca) <= 0) {
        Nota("Monte a peça para escolher a cor.");
        return true;
    }
    const Ref<PecasDaMoto> moto = m_Moto;
    // Holds the part by reference, which relies on the open bike's part list not changing while
    // its page is up.
    const auto pintar = [moto, &peca](bool pintar, Color cor, int acabamento) {
        PinturaDaPeca& r = moto->Estado(peca);
        r.Pintar = pintar;
        // ORIGINAL clears only the paint flag and the finish; the last colour stays in the record.
        if (pintar) r.Cor = cor;
        r.Acabamento = acabamento;
        moto->Aplicar(&peca);
    };
    // Looks at the colour alone, so the buttons also test Pintar. A painted part in a colour other
    // than black shows PRATA as chosen.
    const bool preto = AcessoriosDoGuidao::EhPreto(registro.Cor);
    Titulo("Cor");
    const Ref<GridLayout> grade = Grade(3, 58, 3);
    Botao(
        grade.get(), "ORIGINAL", !registro.Pintar, true, [pintar] { pintar(false, {}, 0); }, 22);
    // The bag's fabric is matte; the hard accessories shine.
    const int brilhoDoPreto = peca.Id == "bolsa" ? 1 : 2;
    Botao(
        grade.get(), "PRETO", registro.Pintar && preto, true,
        [pintar, brilhoDoPreto] { pintar(true, AcessoriosDoGuidao::Preto, brilhoDoPreto); }, 22);
    Botao(
        grade.get(), "PRATA", registro.Pintar && !preto, true, [pintar] { pintar(true, AcessoriosDoGuidao::Prata, 3); },
        22);
    return true;
}

void PainelDaVadarez::ItemDoZevova() {
    const Ref<LqmBikeDriveSource> ponte = PonteDaMotoAberta();
    if (!ponte) return;
    Item(
        NomeDoModulo(), ValorDoZevova(ponte), [this] { Ir(Pagina::MotoZevova); },
        IconesDasPecas::Carregar("modulo", NomeDoModulo()));
}

// The order decides the text: garage and compatibility come before the id is asked for, and a
// module both bought and fitted reads "Instalado", not "Guardado". The price shows only when none
// of these apply.
std::string PainelDaVadarez::ValorDoZevova(Ref<LqmBikeDriveSource> ponte) {
    if (!ModuloZevova::DaGaragem(ponte)) return "Só na garagem";
    if (!ModuloZevova::Compativel(ponte)) return "Incompatível";
    const std::string id = ModuloZevova::Id(ponte);
    if (ModuloZevova::Instalado(id)) return "Instalado";
    if (ModuloZevova::Comprado(id)) return "Guardado";
    return Carteira::Formatar(ModuloZevova::PrecoEmCentavos);
}

// One page for each state of the module, tested from the least to the most usable: outside the
// garage, incompatible, fitted, owned but stored, not bought. Each state draws its own button and
// returns, so only one action is ever offered.
void PainelDaVadarez::MotoZevova() {
    NotaAlta(
        "Central M250-X: corte de giro, Two Step com pipoco e fogo, mapas de potência. Ajuste pelo app no celular.",
        k_TextoApagado, 60);
    const Ref<LqmBikeDriveSource> ponte = PonteDaMotoAberta();
    if (!ponte || !ModuloZevova::DaGaragem(ponte)) {
        NotaAlta("O módulo só pode ser instalado nas motos da sua garagem.", k_Aviso, 52);
        Botao(m_Conteudo.get(), "INDISPONÍVEL", false, false, [] {});
        return;
    }
    if (!ModuloZevova::Compativel(ponte)) {
        NotaAlta("O M250-X é feito para motos Honda de um cilindro. Esta moto não aceita o módulo.", k_Aviso, 60);
        Botao(m_Conteudo.get(), "INCOMPATÍVEL", false, false, [] {});
        return;
    }
    const std::string id = ModuloZevova::Id(ponte);
    const bool comprado = ModuloZevova::Comprado(id);
    const bool instalado = ModuloZevova::Instalado(id);
    // The same time mark serves buying and removing. While it lies ahead, the button asks for
    // confirmation and changes colour, and the next tap carries the action out.
    const bool confirmando = Time::unscaledNow() < m_ConfirmarAte;

    Informacao(Item("SITUAÇÃO", instalado ? "Instalado" : comprado ? "Guardado" : "Não instalado", {}));
    if (!comprado) Informacao(Item("SEU SALDO", Carteira::Texto(), {}));
    Espaco(10);

    if (instalado) {
        NotaAlta("Instalado. Saia da oficina e abra o app " + Marca() + " no celular para configurar.", k_Verde, 52);
        Botao(
            m_Conteudo.get(), confirmando ? "CONFIRMAR: REMOVER O MÓDULO?" : "REMOVER MÓDULO", false, true,
            [this, ponte] { RemoverOZevova(ponte); }, 24, confirmando ? &k_Vermelho : &k_Botao);
        return;
    }
    if (comprado) {
        NotaAlta("O módulo já é seu e está guardado com o ajuste de antes: reinstalar é grátis.", k_TextoApagado, 52);
        Botao(
            m_Conteudo.get(), "INSTALAR (JÁ É SEU)", false, true, [this, ponte] { InstalarOZevova(ponte); }, 24,
            &k_Verde);
        return;
    }
    if (ModuloZevova::Alugada(id))
        NotaAlta("Moto alugada: o módulo fica guardado para a " + ModuloZevova::NomeDaMoto(id) + " e só funciona nela.",
                 k_Aviso, 52);
    const std::string preco = Carteira::Formatar(ModuloZevova::PrecoEmCentavos);
    Botao(
        m_Conteudo.get(), confirmando ? "CONFIRMAR COMPRA DE " + preco + "?" : "COMPRAR E INSTALAR - " + preco, false,
        true, [this, ponte] { ComprarOZevova(ponte); }, 24, confirmando ? &k_Laranja : &k_Verde);
}

// Buying takes two taps. The first, if the balance covers the price, opens a three-second window;
// the second, inside it, buys. A tap at 10.0 sets the mark to 13.0, so one at 12.5 buys and one at
// 13.0 only opens a new window.
void PainelDaVadarez::ComprarOZevova(Ref<LqmBikeDriveSource> ponte) {
    constexpr int preco = ModuloZevova::PrecoEmCentavos;
    if (Time::unscaledNow() >= m_ConfirmarAte) {
        if (Carteira::Tem(preco)) {
            m_ConfirmarAte = Time::unscaledNow() + 3;
            return;
        }
        Avisar("SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(preco - Carteira::Centavos()), k_Laranja, 3);
        Tocar("ui.erro");
        m_ConfirmarAte = 0;
        return;
    }
    // Closed before the purchase, so a refused one also needs two fresh taps.
    m_ConfirmarAte = 0;
    std::string erro;
    if (ModuloZevova::Comprar(ponte, erro)) {
        AvisarQueInstalou();
        return;
    }
    Avisar(erro, k_Laranja, 3);
    Tocar("ui.erro");
}

// No confirmation here, since fitting an owned module again costs nothing.
void PainelDaVadarez::InstalarOZevova(Ref<LqmBikeDriveSource> ponte) {
    ModuloZevova::Instalar(ponte);
    AvisarQueInstalou();
}

// Uses the same two-tap window as the purchase.
void PainelDaVadarez::RemoverOZevova(Ref<LqmBikeDriveSource> ponte) {
    if (Time::unscaledNow() >= m_ConfirmarAte) {
        m_ConfirmarAte = Time::unscaledNow() + 3;
        return;
    }
    m_ConfirmarAte = 0;
    ModuloZevova::Remover(ponte);
    // Otherwise leaving the workshop would announce as ready a module that was just taken out.
    m_ZevovaAvisarAoSair = false;
    Avisar("MÓDULO REMOVIDO. REINSTALAR É GRÁTIS.", k_TextoApagado, 3);
    Tocar("ui.notificacao");
}

void PainelDaVadarez::AvisarQueInstalou() {
    Avisar("MÓDULO INSTALADO! CONFIGURE PELO APP " + Marca(), k_Verde, 3);
    Tocar("ui.notificacao");
    KelsaUI::Vibracao::Tocar();
    m_ZevovaAvisarAoSair = true;
}

// The flag drops before the app is checked, so the reminder comes at most once per installation,
// and is discarded, not postponed, when the app is not available.
void PainelDaVadarez::AvisarZevovaAoSair() {
    if (!m_ZevovaAvisarAoSair) return;
    m_ZevovaAvisarAoSair = false;
    if (ModuloZevova::AppDisponivel())
        KelsaTrabalhos::AvisoDeAcao::Segurar(NomeDoModulo() + " PRONTO: ABRA O APP NO CELULAR", 3.5f);
}

} // namespace KelsaVadarez
