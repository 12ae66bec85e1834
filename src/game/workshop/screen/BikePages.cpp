// The bike's list of parts and the page of one part: taking it off, its models, repairs, paint, finish and picture.
// Edits go into the bike's shared configuration and show at once; the footer saves. Repairs and deleting a picture
// act for good at once.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/Vibracao.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/IconesDasPecas.h"

#include <set>

namespace KelsaVadarez {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::MotorEstragado;
using KelsaBikeIntegration::ParaBarroDanificavel;
using KelsaBikeIntegration::PlacaDoParaBarro;
using KelsaEconomia::Carteira;
using KelsaSom::CategoriaDeSom;

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, CategoriaDeSom::Interface, 1);
}

// Compares with a tolerance of 0.01 a channel, since a colour that went through the HSV bars
// rarely comes back exact: 0.800 and 0.805 match, 0.80 and 0.82 do not. Alpha is ignored.
bool MesmaCor(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

/// Outlines the swatches of the grid whose colour is the one painted, and only those.
void MarcarAmostras(const Transform& grade, Color pintada) {
    // A cell is a frame picture with a child "Miolo" that carries the colour; cells built
    // otherwise are passed over.
    for (Transform* celula : grade.children()) {
        const Ref<Picture> moldura = celula->get<Picture>();
        const Ref<Transform> miolo = celula->find("Miolo");
        const Ref<Picture> cor = miolo ? miolo->get<Picture>() : nullptr;
        if (moldura && cor)
            moldura->setColor(MesmaCor(cor->color(), pintada) ? Color::white() : PainelDaVadarez::k_Apagado);
    }
}

/// "a", "a ou b", "a, b ou c".
std::string Juntar(const std::vector<std::string>& nomes) {
    std::string texto;
    for (std::size_t i = 0; i < nomes.size(); i++) {
        if (i > 0) texto += i + 1 == nomes.size() ? " ou " : ", ";
        texto += nomes[i];
    }
    return texto;
}

// Hue strip for the colour bar, built by Matiz() on first use and then reused.
Static<Asset<Sprite>> s_Matiz;

/// A name of the bike's data shown in capitals once translated, as the page title shows it.
void EmMaiusculas(const Ref<SceneObject>& botao) {
    if (!botao) return;
    if (const Ref<Transform> texto = botao->transform()->find("Texto"))
        if (const Ref<Label> rotulo = texto->get<Label>()) rotulo->setUpperCase(true);
}

} // namespace

std::string PainelDaVadarez::NomeDaMoto(const PecasDaMoto* moto) {
    return moto ? NomeDaMoto(moto->Id()) : std::string();
}

// Takes the catalogue's name and falls back to the raw id when the catalogue, the vehicle or its
// name is lacking.
std::string PainelDaVadarez::NomeDaMoto(std::string_view idDaMoto) {
    if (const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        if (const auto* veiculo = catalogo->Achar(idDaMoto); veiculo && !veiculo->Nome.empty()) return veiculo->Nome;
    return std::string(idDaMoto);
}

// Short state of a part for the list. Being taken off wins over everything; after that come the
// model and, for painted parts, the paint, or for unpainted parts without a model, the fender's
// wear.
std::string PainelDaVadarez::ValorDaPeca(const PecaDaMoto& peca) {
    if (!m_Moto) return {};
    PinturaDaPeca& registro = m_Moto->Estado(peca);
    if (peca.Removivel && registro.Removida) return "Tirada";
    std::optional<std::string> modelo;
    if (peca.TemOpcoes())
        if (const OpcaoDaPeca* opcao = m_Moto->OpcaoAtual(peca.Id)) modelo = opcao->Nome;

    if (peca.SemPintura) {
        if (modelo) return *modelo;
        bool placa = false;
        const Ref<ParaBarroDanificavel> paraBarro = ParaBarroDa(*m_Moto, peca, &placa);
        if (!paraBarro) return "Original";
        // The part is the plate, not the fender that carries it, so it reports whether it fell
        // rather than a percentage.
        if (placa) {
            if (paraBarro->Tirado()) return "Sem o para-barro";
            return paraBarro->PrecisaDeConserto() ? "Caiu" : "Original";
        }
        if (paraBarro->Arrancado()) return "Arrancado";
        // Wear is told before a lost plate: a fender 30% worn whose plate also fell reads "30%
        // gasto".
        if (paraBarro->Dano() > 0) return std::to_string(PorCentoGasto(*paraBarro)) + "% gasto";
        if (paraBarro->PecaPresaCaiu) return "Placa caiu";
        return "Inteiro";
    }

    if (!modelo) return ValorDaPintura(peca, registro);
    // Paint is added to the model's name only if it can be seen on the model now fitted. A model X
    // with a picture reads "X, Imagem"; with original paint it reads just "X".
    if (PintaAgora(*m_Moto, peca, nullptr)) {
        const std::string pintura = ValorDaPintura(peca, registro);
        return pintura == "Original" ? *modelo : *modelo + ", " + pintura;
    }
    return *modelo;
}

// A picture comes before a colour, and a colour before a finish, so a red part with finish 2 shows
// only the colour's name.
std::string PainelDaVadarez::ValorDaPintura(const PecaDaMoto& peca, const PinturaDaPeca& registro) {
    if (peca.AceitaImagem && !registro.Imagem.empty()) return registro.Pintar ? "Imagem tingida" : "Imagem";
    if (registro.Pintar) return NomeDaCor(registro.Cor);
    if (registro.Acabamento == 0) return "Original";
    // The clamp keeps a stored finish outside 0 to 3 from reading past the names.
    return k_AcabamentosDaMoto[std::clamp(registro.Acabamento, 0, 3)];
}

// Answers false only when the part has renderers and each of them is hidden or disabled. Parts
// without paint, targets or renderers answer true, so the page does not blame the model for them.
// The name is cleared first and filled only on a false answer.
bool PainelDaVadarez::PintaAgora(PecasDaMoto& moto, const PecaDaMoto& peca, std::string* nomeDoModelo) {
    if (nomeDoModelo) nomeDoModelo->clear();
    if (peca.SemPintura || peca.Alvos.empty()) return true;
    bool algumRenderer = false;
    for (const AlvoDaPeca& alvo : peca.Alvos) {
        if (!alvo.Renderer) continue;
        algumRenderer = true;
        if (alvo.Renderer->object()->activeInHierarchy() && alvo.Renderer->enabled()) return true;
    }
    if (!algumRenderer) return true;
    if (nomeDoModelo)
        if (const std::string* modelo = ModeloQuePinta(moto, peca)) *nomeDoModelo = *modelo;
    return false;
}

// Finds the first model whose objects contain one of the painted renderers. The pointer belongs to
// peca.Opcoes; null means no model accounts for the paint.
const std::string* PainelDaVadarez::ModeloQuePinta(PecasDaMoto& moto, const PecaDaMoto& peca) {
    for (const OpcaoDaPeca& opcao : peca.Opcoes)
        for (const Ref<SceneObject>& objeto : opcao.Objetos) {
            if (!objeto) continue;
            for (const AlvoDaPeca& alvo : peca.Alvos)
                if (alvo.Renderer && alvo.Renderer->transform()->isChildOf(objeto->transform().get()))
                    return &opcao.Nome;
        }
    return nullptr;
}

// Looks for the fender on the painted targets, then on the part's objects, and only then above a
// hanging plate. placa becomes true in that last case alone.
Ref<ParaBarroDanificavel> PainelDaVadarez::ParaBarroDa(PecasDaMoto& moto, const PecaDaMoto& peca, bool* placa) {
    if (placa) *placa = false;
    for (const AlvoDaPeca& alvo : peca.Alvos)
        if (alvo.Renderer)
            if (const Ref<ParaBarroDanificavel> paraBarro = alvo.Renderer->get<ParaBarroDanificavel>())
                return paraBarro;
    // The fender's part holds the plate that hangs on it among its objects: the fender itself tells its own wear.
    for (const Ref<Renderer>& renderer : peca.Objetos)
        if (renderer)
            if (const Ref<ParaBarroDanificavel> paraBarro = renderer->get<ParaBarroDanificavel>()) return paraBarro;
    for (const Ref<Renderer>& renderer : peca.Objetos) {
        if (!renderer || !renderer->get<PlacaDoParaBarro>()) continue;
        // Inactive objects are included so that the plate still finds its fender while the fender
        // is taken off.
        if (const Ref<ParaBarroDanificavel> paraBarro =
                renderer->getInParent<ParaBarroDanificavel>(Inactive::Include)) {
            if (placa) *placa = true;
            return paraBarro;
        }
    }
    return nullptr;
}

int PainelDaVadarez::PorCentoGasto(const ParaBarroDanificavel& paraBarro) {
    // Never below 1, as a worn fender must not read 0%: wear of 0.002 is 0.2%, which rounds to 0
    // and shows as 1.
    return std::max(1, math::roundToInt(paraBarro.Dano() * 100.0));
}

// Strips a picture from the paint and stickers of listed bikes and from the stickers of listed
// cars, saving whatever changed. Returns whether anything wore it.
bool PainelDaVadarez::TirarImagemDeTodas(std::string_view id) {
    // Own copy, because id may view the very string that gets cleared in the loop.
    const std::string imagem(id);
    const auto daImagem = [&imagem](const std::shared_ptr<AdesivoDaMoto>& a) { return a && a->Imagem == imagem; };
    bool algum = false;

    // Twins share one configuration: the first to look changes it for all, so each configuration is cleaned once,
    // and then every bike on a configuration that held the picture rebuilds its own stickers.
    std::set<const ConfiguracaoDaMoto*> vistas, comAdesivo;
    // A copy of the list, so components enabled or disabled while parts are applied do not disturb
    // the loops.
    const std::vector<Ref<PecasDaMoto>> motos = PecasDaMoto::Todas();
    for (const Ref<PecasDaMoto>& moto : motos) {
        if (!moto) continue;
        ConfiguracaoDaMoto& config = moto->Config();
        if (!vistas.insert(&config).second) continue;
        bool mudou = false;
        const std::size_t antes = config.Adesivos.size();
        std::erase_if(config.Adesivos, daImagem);
        if (config.Adesivos.size() != antes) {
            comAdesivo.insert(&config);
            mudou = true;
        }
        for (const std::shared_ptr<PinturaDaPeca>& registro : config.Pecas) {
            if (!registro || registro->Imagem != imagem) continue;
            registro->Imagem.clear();
            // The template flag describes the picture, so it goes with it.
            registro->Molde = false;
            mudou = true;
            // Applied on the twins too, whose part still wears the picture.
            if (const PecaDaMoto* peca = moto->Peca(registro->Id)) moto->Aplicar(peca);
        }
        if (mudou) {
            moto->Salvar();
            algum = true;
        }
    }
    // Stickers are rebuilt in a second pass, once the shared lists are final. Two twins with the
    // picture mean one cleaning and one save above, but two rebuilds here.
    for (const Ref<PecasDaMoto>& moto : motos)
        if (moto && comAdesivo.contains(&moto->Config()))
            if (const Ref<AdesivosDaMoto> adesivos = moto->Adesivos()) adesivos->Montar(false);

    // Each car is cleaned and saved on its own, with no grouping by configuration. A car without a
    // sticker component still has its list changed and saved.
    for (const Ref<TuningDoCarro>& carro : TuningDoCarro::Todos()) {
        if (!carro) continue;
        const std::size_t antes = carro->Config.Adesivos.size();
        std::erase_if(carro->Config.Adesivos, daImagem);
        if (carro->Config.Adesivos.size() == antes) continue;
        if (carro->Adesivos) carro->Adesivos->Montar(false);
        carro->Salvar();
        algum = true;
    }
    return algum;
}

// One row of 256 pixels at full saturation and brightness, with the hue running from 0 to 1: pixel
// 85 has hue 85/255, a third of the circle, which is green. Both ends are red.
Asset<Sprite> PainelDaVadarez::Matiz() {
    if (*s_Matiz) return *s_Matiz;
    TextureOptions opcoes;
    opcoes.wrap = TextureWrap::Clamp;
    opcoes.mipmaps = false;
    opcoes.keepPixels = false; // never read back
    const Asset<Texture> textura = Texture::create(256, 1, opcoes);
    textura->setName("Matiz da oficina");
    for (int i = 0; i < 256; i++) textura->setPixel(i, 0, Color32(Color::fromHsv(i / 255.0f, 1, 1)));
    return *s_Matiz = Sprite::create(textura, {}, Sprite::kStandardPixelsPerUnit);
}

void PainelDaVadarez::MotoPrincipal() {
    if (!m_Moto) return;
    // The repair block needs both the open bike's drive source and a broken engine, and stands
    // above the parts list.
    if (const Ref<LqmBikeDriveSource> ponte = PonteDaMotoAberta(); ponte && MotorEstragado::Estragado(ponte))
        BlocoDoMotor(ponte);

    Titulo("Peças e pintura");
    bool alguma = false;
    for (PecaDaMoto& peca : m_Moto->Pecas) {
        // Records are kept by id, so a part without one has nowhere to store its state and is not
        // listed.
        if (peca.Id.empty()) continue;
        alguma = true;
        // Points into the bike's own Pecas and is kept in m_PecaAtual, so that list must not be
        // resized while the screen uses it.
        PecaDaMoto* escolhida = &peca;
        const Ref<SceneObject> linha = Item(
            peca.Nome, ValorDaPeca(peca),
            [this, escolhida] {
                m_PecaAtual = escolhida;
                // A part picked from the list opens on its colours, whatever tab was used last.
                m_AbaDaPeca = AbaDaPeca::Cor;
                Ir(Pagina::MotoPeca);
            },
            IconesDasPecas::Carregar(peca.Id, peca.Nome));
        EmMaiusculas(linha);
    }
    if (!alguma) Nota("Esta moto não tem peças configuradas (PecasDaMoto).", k_Aviso);

    Titulo("Personalizar");
    ItemDosAdesivos();
    ItemDoZevova();
    BlocoDoCompartilhar();

    Espaco(14);
    // The label is settled when the page is built, but the press checks the clock again, so a
    // stale "CONFIRMAR" cannot act after its time.
    const bool confirmando = Time::unscaledNow() < m_ConfirmarAte;
    Botao(
        m_Conteudo.get(), confirmando ? "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?" : "RESTAURAR TUDO", false,
        !m_Moto->Config().Original(),
        [this] {
            // The first press only arms the button for 3 seconds. Armed at 10.0, a press at 12.9
            // restores, while one at 13.0 just arms it again.
            if (Time::unscaledNow() >= m_ConfirmarAte) {
                m_ConfirmarAte = Time::unscaledNow() + 3;
                return;
            }
            m_ConfirmarAte = 0;
            // Passing false leaves the disk alone: the original look shows at once but stays
            // unsaved.
            m_Moto->Restaurar(false);
            Avisar("A moto voltou ao original.", k_TextoApagado, 3);
        },
        22, confirmando ? &k_Vermelho : &k_Apagado, 50);
}

void PainelDaVadarez::BlocoDoMotor(Ref<LqmBikeDriveSource> ponte) {
    Titulo("Mecânica");
    NotaAlta(
        "Motor estragado de tanto cortar giro: luz de injeção piscando, vazando óleo, soltando fumaça e sem força.",
        k_Aviso, 52);
    const std::string preco = Carteira::Formatar(MotorEstragado::PrecoDoConsertoEmCentavos);
    // Same two-step press as the restore button, with a deadline of its own so that arming one
    // does not arm the other.
    const bool confirmando = Time::unscaledNow() < m_ConsertoAte;
    Botao(
        m_Conteudo.get(), confirmando ? "CONFIRMAR CONSERTO DE " + preco + "?" : "CONSERTAR MOTOR - " + preco, false,
        true, [this, ponte] { ConsertarOMotor(ponte); }, 24, confirmando ? &k_Laranja : &k_Verde);
    Espaco(10);
}

// First press checks the balance and arms; a second within 3 seconds pays and mends.
void PainelDaVadarez::ConsertarOMotor(Ref<LqmBikeDriveSource> ponte) {
    constexpr int preco = MotorEstragado::PrecoDoConsertoEmCentavos;
    if (Time::unscaledNow() >= m_ConsertoAte) {
        // Only an affordable repair gets armed. With a price of 5000 centavos and 3200 in the
        // wallet, the message reports 1800 missing.
        if (Carteira::Tem(preco)) {
            m_ConsertoAte = Time::unscaledNow() + 3;
            return;
        }
        Avisar("SALDO INSUFICIENTE: FALTAM " + Carteira::Formatar(preco - Carteira::Centavos()), k_Laranja, 3);
        Tocar("ui.erro");
        m_ConsertoAte = 0;
        return;
    }
    // Disarmed before the payment is tried, so whether it succeeds or fails, another repair needs
    // two new presses.
    m_ConsertoAte = 0;
    const std::string id = KelsaZevova::ModuloZevova::Id(ponte);
    {
        // The payment and the mended engine reach the disk in one save: a kill between them would keep the money
        // and the broken engine.
        const engine::Settings::OneSave junto;
        // The balance may have dropped since the first press, so the debit's own answer decides;
        // on refusal the engine stays broken.
        if (!Carteira::Debitar(preco, "Vadarez: conserto do motor (" + id + ")",
                               KelsaEconomia::TipoDeLancamento::Compra)) {
            Avisar("SALDO INSUFICIENTE", k_Laranja, 3);
            Tocar("ui.erro");
            return;
        }
        MotorEstragado::Consertar(id);
    }
    Avisar("MOTOR CONSERTADO! A MOTO VOLTOU AO NORMAL.", k_Verde, 3);
    Tocar("ui.notificacao");
    KelsaUI::Vibracao::Tocar();
}

// Builds the page from top to bottom: removal, repair, models, then the paint tabs. Several blocks
// return early when what follows would make no sense for the part's present state.
void PainelDaVadarez::MotoPeca() {
    if (!m_Moto) return;
    if (!m_PecaAtual) {
        Nota("Escolha uma peça.");
        return;
    }
    PecaDaMoto& peca = *m_PecaAtual;
    PinturaDaPeca& registro = m_Moto->Estado(peca);
    // Callbacks hold this reference rather than m_Moto, so they keep acting on the bike for which
    // the page was built.
    const Ref<PecasDaMoto> moto = m_Moto;

    if (peca.Removivel) {
        std::string motivo;
        // Asks about the opposite of the present state, since that is what the button would do.
        const bool pode = m_Moto->PodeMudarRemocao(&peca, !registro.Removida, motivo);
        const bool tirada = registro.Removida;
        Botao(
            m_Conteudo.get(), tirada ? "COLOCAR A PEÇA" : "TIRAR A PEÇA", false, pode,
            [this, moto, &peca, tirada] {
                std::string porque;
                // The rule is checked again on the press, because the bike may have changed since
                // the button was drawn as enabled.
                if (moto->DefinirRemovida(&peca, !tirada, porque)) {
                    Tocar("ui.notificacao");
                    AvisarTiradas(moto);
                    return;
                }
                if (!porque.empty()) Avisar(porque, k_Aviso, 3);
                Tocar("ui.erro");
            },
            27, tirada ? &k_Verde : &k_Vermelho, 64);
        if (!pode && !motivo.empty()) {
            Nota(motivo, k_Aviso);
            // A refusal also offers a shortcut to the Vornisk panel's page when the bike has that
            // part.
            if (PecaDaMoto* painel = m_Moto->Peca("painelvornisk"))
                Botao(
                    m_Conteudo.get(), "REMOVER PAINEL VORNISK", false, true,
                    [this, painel] {
                        m_PecaAtual = painel;
                        Ir(Pagina::MotoPeca);
                    },
                    24, &k_Botao);
        }
        // With the part off, its models and paint are not offered; only putting it back is.
        if (registro.Removida) {
            Nota("A peça está tirada. Coloque de volta para pintar.");
            return;
        }
    }

    bool placa = false;
    const Ref<ParaBarroDanificavel> paraBarro = ParaBarroDa(*m_Moto, peca, &placa);
    if (paraBarro && paraBarro->PrecisaDeConserto()) {
        std::string texto;
        if (placa)
            texto = "CONSERTAR  (A PLACA CAIU)";
        else if (paraBarro->Arrancado())
            texto = "CONSERTAR (FOI ARRANCADO)";
        else if (paraBarro->Dano() <= 0)
            texto = "CONSERTAR  (A PLACA CAIU)";
        else
            texto = "CONSERTAR  (" + std::to_string(PorCentoGasto(*paraBarro)) + "% gasto)";
        Botao(
            m_Conteudo.get(), texto, false, true,
            [this, paraBarro, placa] {
                // The fender may be destroyed between drawing the button and the press.
                if (!paraBarro) return;
                paraBarro->Reparar();
                Avisar(placa ? "Placa nova no lugar." : "Para-barro consertado.", k_TextoApagado, 3);
            },
            24, &k_Verde);
        if (placa) Nota("A placa vai presa no para-barro e cai na raspada: o conserto deixa os dois novos.");
    } else if (paraBarro && placa && paraBarro->Tirado()) {
        Nota("A placa vai presa no para-barro: coloque o para-barro de volta para ela aparecer.", k_Aviso);
    }

    if (peca.TemOpcoes()) OpcoesDaPeca(peca, registro);
    AjustesDaAntena(peca, registro);
    // A true answer ends the page here, before the notes and the general paint tabs.
    if (CorPretaOuPrata(peca, registro)) return;

    if (peca.SemPintura) {
        // "Inteira" is said only of a fender that is whole and, for a plate, on the bike. With no
        // fender and no models, the note explains why the page is empty.
        if (paraBarro && !paraBarro->PrecisaDeConserto() && !(placa && paraBarro->Tirado()))
            Nota("Peça inteira: nada para consertar.");
        else if (!paraBarro && !peca.TemOpcoes())
            Nota("Esta peça não é pintada.");
        return;
    }
    std::string modelo;
    // Colours for hidden renderers would show no effect, so the page names the model that takes
    // paint, or says there is none.
    if (!PintaAgora(*m_Moto, peca, &modelo)) {
        if (!modelo.empty())
            Nota("Só o modelo " + modelo + " é pintado: monte ele aqui em cima para escolher a cor.");
        else
            Nota("Com este modelo montado não há nada para pintar nesta peça.");
        return;
    }

    const bool podeImagem = PecasDaMoto::PodeTerImagem(&peca);
    // The shortcuts to another part keep the current tab. Coming from a part with pictures to one
    // without, the picture tab would have no button, so it falls back to colours.
    if (!podeImagem && m_AbaDaPeca == AbaDaPeca::Imagem) m_AbaDaPeca = AbaDaPeca::Cor;
    Espaco(4);
    const Ref<GridLayout> abas = Grade(podeImagem ? 3 : 2, 52, podeImagem ? 3 : 2);
    BotaoDaAba(abas, "COR", AbaDaPeca::Cor);
    BotaoDaAba(abas, "ACABAMENTO", AbaDaPeca::Acabamento);
    if (podeImagem) BotaoDaAba(abas, "IMAGEM", AbaDaPeca::Imagem);

    if (m_AbaDaPeca == AbaDaPeca::Imagem) {
        Imagens(peca, registro);
        return;
    }
    if (m_AbaDaPeca == AbaDaPeca::Acabamento) {
        const Ref<GridLayout> grade = Grade(2, 58, 4);
        // The position in the names table is the value stored in Acabamento, so the order of that
        // table must match the saved numbers.
        for (int i = 0; i < 4; i++)
            Botao(grade.get(), text::upper(k_AcabamentosDaMoto[i]), registro.Acabamento == i, true, [moto, &peca, i] {
                moto->Estado(peca).Acabamento = i;
                moto->Aplicar(&peca);
            });
        return;
    }

    // With a picture on, taking off the paint shows the picture untinted instead of the factory
    // colour, and the label says so.
    const bool comImagem = peca.AceitaImagem && !registro.Imagem.empty();
    const Ref<SceneObject> original =
        Botao(m_Conteudo.get(), comImagem ? "SEM TINTA (A IMAGEM COMO É)" : "COR ORIGINAL", !registro.Pintar, true,
              [moto, &peca] {
                  // Only the switch goes off; Cor keeps the last colour, though the swatches and
                  // bars stop treating it as chosen.
                  moto->Estado(peca).Pintar = false;
                  moto->Aplicar(&peca);
              });
    const Ref<GridLayout> cores = Grade(6, 58, static_cast<int>(std::size(Paletas::Pintura)));
    for (const Paletas::Cor& cor : Paletas::Pintura) {
        const Color valor = cor.Valor;
        Amostra(cores, valor, registro.Pintar && MesmaCor(registro.Cor, valor), "", [moto, &peca, valor] {
            PinturaDaPeca& r = moto->Estado(peca);
            r.Pintar = true;
            r.Cor = valor;
            moto->Aplicar(&peca);
        });
    }
    // Takes the swatch grid and the original-colour button so that the bars can update their marks
    // without rebuilding the page.
    CorPersonalizada(peca, registro, cores, original);
    if (peca.Modo == ModoDePintura::Plastico) Nota("Pinta só o plástico: refletor, cromado e lanternas ficam.");
}

// Offers the part's models, and for those refused explains why and leads to the part that stands
// in the way.
void PainelDaVadarez::OpcoesDaPeca(PecaDaMoto& peca, PinturaDaPeca& registro) {
    const Ref<PecasDaMoto> moto = m_Moto;
    const int atual = m_Moto->IndiceDaOpcao(&peca);
    Titulo("Modelo");
    const Ref<GridLayout> grade = Grade(2, 58, static_cast<int>(peca.Opcoes.size()));
    std::vector<const OpcaoDaPeca*> recusadas;
    for (int i = 0; i < static_cast<int>(peca.Opcoes.size()); i++) {
        const OpcaoDaPeca& opcao = peca.Opcoes[i];
        // Blank entries are hidden but keep their place: i remains the index in Opcoes that
        // EscolherModelo() expects.
        if (opcao.Id.empty() && opcao.Nome.empty()) continue;
        std::string motivo;
        // The fitted model stays enabled without asking, since pressing it changes nothing.
        const bool pode = i == atual || m_Moto->PodeEscolher(&peca, i, motivo);
        EmMaiusculas(Botao(
            grade.get(), opcao.Nome, i == atual, pode,
            [this, moto, &peca, i, atual] {
                if (i != atual) EscolherModelo(moto, peca, i);
            },
            22));
        if (pode) continue;
        // Models refused for the same part and with the same text share one note: three such
        // refusals give a single explanation and a single button.
        const bool jaDita = std::any_of(recusadas.begin(), recusadas.end(), [&](const OpcaoDaPeca* outra) {
            return outra->RequerPeca == opcao.RequerPeca && m_Moto->Motivo(outra) == m_Moto->Motivo(&opcao);
        });
        if (!jaDita) recusadas.push_back(&opcao);
    }
    // The index is checked on both sides before use, so one outside the list simply shows no note.
    if (atual >= 0 && atual < static_cast<int>(peca.Opcoes.size()) && !peca.Opcoes[atual].Nota.empty())
        Nota(peca.Opcoes[atual].Nota);
    for (const OpcaoDaPeca* opcao : recusadas) {
        Nota(m_Moto->Motivo(opcao), k_Aviso);
        PecaDaMoto* requerida = opcao->RequerPeca.empty() ? nullptr : m_Moto->Peca(opcao->RequerPeca);
        // No shortcut for a requirement without a part, for one this bike lacks, or for the page
        // already open.
        if (!requerida || requerida == &peca) continue;
        EmMaiusculas(Botao(
            m_Conteudo.get(), (opcao->RequerRemovida ? "REMOVER " : "ESCOLHER ") + requerida->Nome, false, true,
            [this, requerida] {
                m_PecaAtual = requerida;
                Ir(Pagina::MotoPeca);
            },
            24, &k_Botao));
    }
    NotaDosDependentes(peca);
}

void PainelDaVadarez::BotaoDaAba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDaPeca aba) {
    Botao(
        grade.get(), rotulo, m_AbaDaPeca == aba, true, [this, aba] { m_AbaDaPeca = aba; }, 21);
}

// Picture tab: no picture, import, the gallery, how the picture lies on the part and, for imported
// ones, deleting it.
void PainelDaVadarez::Imagens(PecaDaMoto& peca, PinturaDaPeca& registro) {
    const Ref<PecasDaMoto> moto = m_Moto;
    Botao(m_Conteudo.get(), "SEM IMAGEM", registro.Imagem.empty(), true, [moto, &peca] {
        PinturaDaPeca& r = moto->Estado(peca);
        r.Imagem.clear();
        r.Molde = false;
        moto->Aplicar(&peca);
    });
    if (ImagensDaVadarez::PodeImportar())
        Botao(
            m_Conteudo.get(), m_Importando ? "ESCOLHENDO A IMAGEM..." : "+ IMPORTAR IMAGEM", false, !m_Importando,
            [this, &peca] { Importar(peca); }, 25, &k_Verde);

    // The list depends on the bike's id and on whether the part is tinted or plastic, so two parts
    // of one bike may offer different pictures.
    const std::vector<ImagemDaVadarez> imagens =
        ImagensDaVadarez::Lista(m_Moto->Id(), peca.Modo == ModoDePintura::Tinta, ImagensDaVadarez::SecaoPintura);
    if (imagens.empty()) {
        Nota("Nenhuma imagem ainda: importe uma, ou ponha PNG/JPG em assets/art/TexturasDaMoto.");
    } else {
        const Ref<GridLayout> grade = Grade(2, 124, static_cast<int>(imagens.size()));
        for (const ImagemDaVadarez& imagem : imagens) {
            // Copied out of the entry, because the gallery list is gone by the time a thumbnail is
            // pressed.
            const std::string id = imagem.Id;
            const bool molde = imagem.Molde;
            Miniatura(grade, imagem, imagem.Id == registro.Imagem, [moto, &peca, id, molde] {
                PinturaDaPeca& r = moto->Estado(peca);
                r.Imagem = id;
                r.Molde = molde;
                moto->Aplicar(&peca);
            });
        }
    }

    if (!registro.Imagem.empty()) {
        // Plastic parts get no choice between stretching and template, only a note on how the
        // picture is laid.
        if (peca.Modo == ModoDePintura::Plastico) {
            Nota("A imagem vai no plástico, vista de cada lado.");
        } else {
            const Ref<GridLayout> grade = Grade(2, 50, 2);
            const auto molde = [moto, &peca](bool ligado) {
                moto->Estado(peca).Molde = ligado;
                moto->Aplicar(&peca);
            };
            Botao(
                grade.get(), "ESTICAR NA PEÇA", !registro.Molde, true, [molde] { molde(false); }, 21);
            Botao(
                grade.get(), "MOLDE DA MOTO", registro.Molde, true, [molde] { molde(true); }, 21);
        }
    }

    // Only imported pictures can be deleted; for others, or with none chosen, the page ends here.
    if (!ImagensDaVadarez::EhImportada(registro.Imagem)) return;
    const bool confirmando = Time::unscaledNow() < m_ConfirmarAte;
    // The id is held by value: the record's own string is emptied by the deletion.
    const std::string id = registro.Imagem;
    Botao(
        m_Conteudo.get(), confirmando ? "CONFIRMAR: APAGAR DO APARELHO?" : "APAGAR ESTA IMAGEM", false, true,
        [this, id] {
            if (Time::unscaledNow() >= m_ConfirmarAte) {
                m_ConfirmarAte = Time::unscaledNow() + 3;
                return;
            }
            m_ConfirmarAte = 0;
            // The picture comes off the vehicles before its file goes, so none is left saved with
            // a picture that no longer exists.
            TirarImagemDeTodas(id);
            if (ImagensDaVadarez::Apagar(id)) {
                Avisar("Imagem apagada.", k_TextoApagado, 3);
                return;
            }
            // The vehicles no longer wear it, but the file stays: say so rather than claim it went.
            Avisar("Não deu para apagar a imagem do aparelho.", k_Aviso, 3);
            Tocar("ui.erro");
        },
        22, confirmando ? &k_Vermelho : &k_Botao);
}

// Three HSV bars with a preview. A move edits the part and updates the marks in place, as a
// rebuild would replace the bar under the finger.
void PainelDaVadarez::CorPersonalizada(PecaDaMoto& peca, PinturaDaPeca& registro, const Ref<GridLayout>& amostras,
                                       const Ref<SceneObject>& original) {
    // Without a painted colour the bars start from a red: hue 0, saturation 0.9375 (0.75 / 0.8)
    // and brightness 0.8. Nothing is stored until a bar moves.
    const Color inicio = registro.Pintar ? registro.Cor : Color{0.8f, 0.05f, 0.05f, 1};
    const Vec3 hsv = inicio.toHsv();
    Titulo("Cor personalizada");
    const Ref<UiRect> linha = Linha(44);
    const Ref<UiRect> amostra = Retangulo("Previa", linha.get());
    Encaixar(amostra, {0, 0}, {1, 1}, {4, 4}, {-4, -4});
    const Ref<Picture> previa = amostra->object()->add<Picture>();
    previa->setColor(Color::fromHsv(hsv.x, hsv.y, hsv.z));
    previa->setTouchable(false);

    const Ref<Slider> matiz = Barra("Matiz", hsv.x, Matiz());
    const Ref<Slider> saturacao = Barra("Saturação", hsv.y);
    const Ref<Slider> brilho = Barra("Brilho", hsv.z);
    const Ref<PecasDaMoto> moto = m_Moto;
    // Kept as an id and looked up on each move, so the callback does not rely on a part pointer
    // staying valid.
    const std::string idDaPeca = peca.Id;
    const auto mudou = [this, moto, idDaPeca, matiz, saturacao, brilho, previa, amostras, original](float) {
        // Ignores a late change once the screen has moved to another bike or a bar is gone.
        if (!moto || moto != m_Moto || !matiz || !saturacao || !brilho) return;
        const PecaDaMoto* alvo = moto->Peca(idDaPeca);
        if (!alvo) return;
        const Color cor = Color::fromHsv(matiz->value(), saturacao->value(), brilho->value());
        PinturaDaPeca& r = moto->Estado(*alvo);
        r.Cor = {cor.r, cor.g, cor.b, 1};
        // Moving a bar turns painting on, even if the part had its original colour.
        r.Pintar = true;
        moto->Aplicar(alvo);
        if (previa) previa->setColor(r.Cor);
        // The page is not rebuilt while the bars move: the outline follows the colour, not the last tap.
        if (amostras) MarcarAmostras(*amostras->transform(), r.Cor);
        // The original-colour button loses its highlight, as the part is now painted.
        if (const Ref<Picture> fundo = original ? original->get<Picture>() : nullptr) fundo->setColor(k_Botao);
        // Each move pushes the deadline half a second on: moves at 10.0 and 10.3 leave it at 10.8.
        m_SalvarMotoAte = Time::unscaledNow() + 0.5f;
    };
    // Connected only after the bars have their starting values, so filling them in does not count
    // as an edit.
    for (const Ref<Slider>& barra : {matiz, saturacao, brilho})
        if (barra) barra->changed.add(this, mudou);
}

// Warns which fitted models on other parts would come off if this part changed to a model they do
// not accept.
void PainelDaVadarez::NotaDosDependentes(PecaDaMoto& peca) {
    for (PecaDaMoto& outra : m_Moto->Pecas) {
        if (&outra == &peca || !outra.TemOpcoes()) continue;
        const int indice = m_Moto->IndiceDaOpcao(&outra);
        // The first model, or none, is passed over; only a model chosen beyond it is checked for
        // what it needs.
        if (indice < 1 || indice >= static_cast<int>(outra.Opcoes.size())) continue;
        const OpcaoDaPeca& escolhida = outra.Opcoes[indice];
        if (escolhida.RequerPeca != peca.Id) continue;
        std::vector<std::string> nomes;
        for (int i = 0; i < static_cast<int>(peca.Opcoes.size()); i++) {
            const OpcaoDaPeca& opcao = peca.Opcoes[i];
            if (opcao.Id.empty() && opcao.Nome.empty()) continue;
            // Gathers the models of this part that the dependent one refuses. If it refuses A and
            // C, the note ends "se trocar para A ou C."
            if (!PecasDaMoto::Aceita(&escolhida, &peca, i, false)) nomes.push_back(opcao.Nome);
        }
        if (!nomes.empty()) Nota(escolhida.Nome + " sai junto se trocar para " + Juntar(nomes) + ".");
    }
}

// Fits a model and tells what came off with it. On refusal it asks PodeEscolher() for the reason,
// shows it if there is one, and returns false.
bool PainelDaVadarez::EscolherModelo(Ref<PecasDaMoto> moto, const PecaDaMoto& peca, int opcao) {
    if (!moto) return false;
    if (moto->EscolherOpcao(&peca, opcao)) {
        Tocar("ui.notificacao");
        AvisarTiradas(moto);
        return true;
    }
    std::string motivo;
    moto->PodeEscolher(&peca, opcao, motivo);
    if (!motivo.empty()) Avisar(motivo, k_Aviso, 3);
    Tocar("ui.erro");
    return false;
}

// Reports what the last choice took off with it. The two lists run in parallel: the part's id in
// one, and in the other the model it lost, or no value when no model is given.
void PainelDaVadarez::AvisarTiradas(Ref<PecasDaMoto> moto) {
    if (!moto) return;
    const std::vector<std::string>& tiradas = moto->TiradasPelaUltimaEscolha();
    const std::vector<std::optional<std::string>>& opcoes = moto->OpcoesTiradasPelaUltimaEscolha();
    if (opcoes.empty()) return;
    const auto opcaoTirada = [&](std::size_t i) -> const OpcaoDaPeca* {
        // The lists may differ in length, so both are checked before position i is read.
        if (i >= opcoes.size() || !opcoes[i] || i >= tiradas.size()) return nullptr;
        const PecaDaMoto* peca = moto->Peca(tiradas[i]);
        if (!peca) return nullptr;
        for (const OpcaoDaPeca& o : peca->Opcoes)
            if (o.Id == *opcoes[i]) return &o;
        return nullptr;
    };
    // Prefers the lost model's name, then the part's name, and is empty when the part cannot be
    // found.
    const auto nome = [&](std::size_t i) -> std::string {
        if (const OpcaoDaPeca* opcao = opcaoTirada(i)) return opcao->Nome;
        if (i < tiradas.size())
            if (const PecaDaMoto* peca = moto->Peca(tiradas[i])) return peca->Nome;
        return {};
    };
    // A single loss has room for its reason: the model's own when one was lost, otherwise the
    // part's support.
    if (opcoes.size() == 1) {
        std::string motivo;
        if (const OpcaoDaPeca* opcao = opcaoTirada(0))
            motivo = moto->Motivo(opcao);
        else if (!tiradas.empty())
            if (const PecaDaMoto* peca = moto->Peca(tiradas[0])) motivo = moto->MotivoDoApoio(*peca);
        Avisar(nome(0) + " saiu junto. " + motivo, k_Aviso, 3);
        return;
    }
    // With several, only the names are given, as in "Saíram junto: A, B."
    std::vector<std::string> nomes;
    for (std::size_t i = 0; i < opcoes.size(); i++) nomes.push_back(nome(i));
    std::string texto = "Saíram junto: ";
    for (std::size_t i = 0; i < nomes.size(); i++) texto += (i ? ", " : "") + nomes[i];
    Avisar(texto + ".", k_Aviso, 3);
}

// Starts choosing a picture for the part. The answer comes through a callback, so whatever it
// needs is captured as references and an id instead of the part itself.
void PainelDaVadarez::Importar(const PecaDaMoto& peca) {
    // One import at a time; the flag also disables the button in Imagens().
    if (m_Importando) return;
    m_Importando = true;
    Avisar("Escolha a imagem...", k_TextoApagado, 3);
    const Ref<PecasDaMoto> moto = m_Moto;
    const std::string idDaPeca = peca.Id;
    const Ref<PainelDaVadarez> painel(this);
    ImagensDaVadarez::Importar(
        [painel, moto, idDaPeca](std::string id, std::string erro) {
            if (!painel) return;
            // Cleared before the bike is compared: if the player changed bikes meanwhile,
            // returning first would leave importing blocked.
            painel->m_Importando = false;
            // Taps are ignored for 0.35 seconds after the answer, so one meant for the picture
            // chooser does not press something on this page.
            painel->m_IgnorarCliquesAte = static_cast<float>(Time::real()) + 0.35f;
            if (!moto || moto != painel->m_Moto) return;
            if (id.empty()) {
                // No id and no error means no picture was chosen: the waiting message is cleared
                // without an error sound.
                if (erro.empty()) {
                    painel->Avisar("", k_TextoApagado, 3);
                } else {
                    painel->Avisar("Não deu para usar essa imagem: " + KelsaIdioma::FalhaDeArquivo(erro), k_Aviso, 3);
                    Tocar("ui.erro");
                }
            } else if (const PecaDaMoto* alvo = moto->Peca(idDaPeca)) {
                PinturaDaPeca& r = moto->Estado(*alvo);
                r.Imagem = id;
                // A new picture starts stretched over the part; the template is chosen afterwards
                // on the page.
                r.Molde = false;
                moto->Aplicar(alvo);
                painel->Avisar("Imagem importada. Toque em SALVAR para gravar.", k_TextoApagado, 3);
                Tocar("ui.notificacao");
            }
            // Redrawn after success, error or cancelling alike, so the import button becomes
            // usable again and the page shows the part's current picture.
            painel->Redesenhar(false);
        },
        ImagensDaVadarez::SecaoPintura);
}

} // namespace KelsaVadarez
