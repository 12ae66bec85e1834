/*
 * Builds the phone's licence app once and refills it from the game's police, economy and vehicle
 * state. Instalar creates the app, hands it a font and lets Montar lay out a header and four
 * overlapping pages, of which MarcarAba lights one. Opening the app, choosing a tab or a change
 * event leads to Preencher, which refreshes the header and then the current page alone. The tick
 * of the last infraction seen and the licence's issue date live in Settings; the first is also
 * cached in a static that Zerar resets. Widgets must be built before any fill, because the fills
 * write straight into them.
 */
#include "game/phone/apps/cnh/AppCnhDigital.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/ScrollView.h"
#include "game/bike/tuning/AppCameraDaMoto.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Financiamento.h"
#include "game/economy/GerenteDoBanco.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/cnh/DesenhosDaCnh.h"
#include "game/phone/apps/cnh/FotoDoCondutor.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaCnh {
namespace {

using namespace KelsaCelular::PecasDoMolejo;
using enum TextAlign;
using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;
using KelsaCelular::Celular;
using KelsaEconomia::Financiamento;
using KelsaVeiculos::PosseDeVeiculos;
using App = AppCnhDigital;

// Indexed by the k_Aba constants, so the order must match theirs: entry 1 names the page at
// k_AbaPontos.
constexpr std::array<const char*, 4> k_NomesDasPaginas{"Pagina CNH", "Pagina PONTOS", "Pagina VEICULOS",
                                                       "Pagina MULTAS"}; // not translated

// Tick of the newest infraction already seen. -1 means not read from Settings yet, which makes the
// next VistoAte load it.
Static<int64_t> s_VistoAte{-1};

// Reads Settings once and answers from the cache afterwards. Text that is no number, or a value
// below zero, becomes 0, so a stored value can't be mistaken for the -1 that means unread, and any
// dated infraction then counts as new.
int64_t VistoAte() {
    if (s_VistoAte < 0) {
        const std::optional<int64_t> lido = text::parseInt64(Settings::getString(App::k_ChaveDoVisto, "0"));
        s_VistoAte = lido && *lido > 0 ? *lido : 0;
    }
    return s_VistoAte;
}

// Takes the front entry as the latest, so it relies on the list being kept newest first. An empty
// history gives 0, which TemAviso reads as nothing to announce.
int64_t UltimaInfracao() {
    const auto& infracoes = Prontuario::Infracoes();
    return infracoes.empty() ? 0 : infracoes.front().Quando;
}

// Moves the mark forward and not back. With 500 seen, a latest of 500 or an emptied history
// returns without touching Settings, while a latest of 800 is cached and saved.
void MarcarVisto() {
    const int64_t ultima = UltimaInfracao();
    if (ultima <= VistoAte()) return;
    s_VistoAte = ultima;
    Settings::setString(App::k_ChaveDoVisto, std::to_string(ultima));
    Settings::save();
}

/// Midnight of the licence's issue, stored on first need.
DateTime Emissao() {
    const std::string guardado = Settings::getString(App::k_ChaveDaEmissao);
    const std::optional<int64_t> lido = text::parseInt64(guardado);
    // The range is checked before the ticks become a date, so a damaged value falls through to
    // today's date instead of reaching fromTicks.
    if (lido && *lido > 0 && *lido <= DateTime::kMaxTicks) return DateTime::fromTicks(*lido);
    // An absent date is the normal first run and passes silently; text that is present but
    // unusable gets the warning.
    if (!guardado.empty())
        Log::warning("[CNH] a data de emissao guardada '{}' nao e uma data: fica a de hoje.", guardado);
    // Stored at once, so the licence keeps this date on later days; without the save each new day
    // would show a new issue date.
    const DateTime hoje = DateTime::today();
    Settings::setString(App::k_ChaveDaEmissao, std::to_string(hoje.ticks()));
    Settings::save();
    return hoje;
}

// Both passes give "AB", one gives its own letter, and neither gives a dash.
std::string Categorias() {
    const bool moto = Habilitacao::Tem(TipoDeAula::Moto);
    const bool carro = Habilitacao::Tem(TipoDeAula::Carro);
    return moto && carro ? "AB" : moto ? "A" : carro ? "B" : "-";
}

/// A tab's index kept within the four.
int NaFaixa(int aba) {
    return std::clamp(aba, App::k_AbaCnh, App::k_AbaMultas);
}

// Tries three sources in turn: a ready sprite, the same resource as a plain texture wrapped in a
// sprite, and last the icon painted in code, so the app has an icon even with no art in the
// resources.
Asset<Sprite> ArteDoIcone() {
    if (Asset<Sprite> arte = Resources::load<Sprite>("CelularNq2/app_cnh")) return arte;
    if (const Asset<Texture> textura = Resources::load<Texture>("CelularNq2/app_cnh")) {
        Asset<Sprite> arte = Sprite::create(textura);
        arte->setName("app_cnh");
        return arte;
    }
    return DesenhosDaCnh::Icone();
}

} // namespace

// The first lookup serves as a test, and its result is dropped. The phone is looked up again after
// the camera app's install, so that the enabled check sees the state which that install left
// behind.
void AppCnhDigital::Instalar() {
    if (!CelularSem<AppCnhDigital>()) return;
    KelsaCelular::AppCameraDaMoto::Instalar(); // Its icon comes first.
    const Ref<Celular> celular = CelularSem<AppCnhDigital>();
    if (!celular || !celular->enabled()) return;
    const Ref<AppCnhDigital> app = NovoApp<AppCnhDigital>(*celular, "App CNH Digital", k_Titulo, k_Fundo);
    // The font has to be in place before Montar, because each text built there is given m_Fonte.
    app->m_Fonte = FonteDoCelular(celular);
    app->Montar();
    const int indice = celular->RegistrarApp(app, Color::white(), nullptr);
    // A negative index means there is no icon to dress, so the art isn't even loaded; the log line
    // still shows the index.
    if (indice >= 0) VestirOIcone(celular->AreaDosApps(), k_Titulo, ArteDoIcone());
    Log::info("[CNH] app CNH Digital instalado no celular (icone {}).", indice);
}

// Overwrites the date without looking at the old one, unlike Emissao, which keeps a valid one.
// Passing the exam for a second category therefore also restarts the ten years shown on the card.
void AppCnhDigital::AoAprovarNaAutoescola(TipoDeAula) {
    Settings::setString(k_ChaveDaEmissao, std::to_string(DateTime::today().ticks()));
    Settings::save();
}

// Suspension is asked first, since a suspended driver may still hold a category and would
// otherwise show as regular.
AppCnhDigital::Situacao AppCnhDigital::SituacaoAtual() {
    if (Prontuario::Suspensa()) return Situacao::Suspensa;
    return Habilitacao::TemAlguma() ? Situacao::Regular : Situacao::SemCnh;
}

// The order of the tests matters: a suspended driver with 0 points gets red, because the first
// test comes before the one for zero. The red threshold follows Prontuario, while the step from
// yellow to orange is fixed here, so 13 is yellow and 14 orange.
Color AppCnhDigital::CorDosPontos(int pontos, bool suspensa) {
    if (suspensa || pontos >= Prontuario::LimiteDePontos) return k_Vermelho;
    if (pontos <= 0) return k_Verde;
    return pontos <= 13 ? k_Amarelo : k_Laranja;
}

// Drops the cached mark but leaves Settings alone, so the next VistoAte reads the saved value
// again.
void AppCnhDigital::Zerar() {
    s_VistoAte = -1;
    ZerarPlacas();
}

// Removing the listener before adding it keeps a single subscription when this runs more than
// once.
void AppCnhDigital::NoBoot() {
    const Event<TipoDeAula>::Listener ouvinte(&AppCnhDigital::AoAprovarNaAutoescola);
    Habilitacao::AoAprovar.remove(ouvinte);
    Habilitacao::AoAprovar.add(ouvinte);
}

// True while the newest infraction is later than the mark. With an empty history the first
// comparison fails, and Settings isn't read at all.
bool AppCnhDigital::TemAviso() {
    const int64_t ultima = UltimaInfracao();
    return ultima > 0 && ultima > VistoAte();
}

// Dropping earlier subscriptions first keeps a repeated hosting from running each handler twice
// per change. Four sources share one handler that refills the page; the photo has its own, since a
// new portrait touches a single picture.
void AppCnhDigital::AoHospedar() {
    Desassinar();
    m_Assinado = true;
    Prontuario::AoMudar.add(this, &AppCnhDigital::AoMudarAlgo);
    Financiamento::AoMudar.add(this, &AppCnhDigital::AoMudarAlgo);
    PosseDeVeiculos::AoMudar.add(this, &AppCnhDigital::AoMudarAlgo);
    VeiculosApreendidos::AoMudar.add(this, &AppCnhDigital::AoMudarAlgo);
    FotoDoCondutor::AoMudar.add(this, &AppCnhDigital::AoMudarAFoto);
}

// The exchange clears the flag and tells whether there was anything to remove, so a second call
// returns at once. The list must mirror the one in AoHospedar, or an event would go on calling an
// app that is gone.
void AppCnhDigital::Desassinar() {
    if (!std::exchange(m_Assinado, false)) return;
    Prontuario::AoMudar.remove(this, &AppCnhDigital::AoMudarAlgo);
    Financiamento::AoMudar.remove(this, &AppCnhDigital::AoMudarAlgo);
    PosseDeVeiculos::AoMudar.remove(this, &AppCnhDigital::AoMudarAlgo);
    VeiculosApreendidos::AoMudar.remove(this, &AppCnhDigital::AoMudarAlgo);
    FotoDoCondutor::AoMudar.remove(this, &AppCnhDigital::AoMudarAFoto);
}

// The events hold a pointer to this app, so they must let go of it before it disappears.
void AppCnhDigital::onDestroy() {
    Desassinar();
}

// A hidden app ignores the change, because AoAbrir reads everything afresh. While it is on screen,
// a new infraction is marked as seen straight away and so raises no notice later.
void AppCnhDigital::AoMudarAlgo() {
    if (!object()->activeInHierarchy()) return;
    MarcarVisto();
    Preencher();
}

// Skipped while hidden, as AoAbrir calls MostrarFoto itself.
void AppCnhDigital::AoMudarAFoto() {
    if (object()->activeInHierarchy()) MostrarFoto();
}

void AppCnhDigital::AoAbrir() {
    // Must be read before MarcarVisto, which moves the mark up to the newest infraction and would
    // make this false.
    const bool novidade = TemAviso();
    MarcarVisto();
    FotoDoCondutor::Pedir();
    // Shows whatever portrait exists now; one that comes later arrives through AoMudarAFoto.
    MostrarFoto();
    for (const Ref<ScrollView>& lista : {m_ListaDeVeiculos, m_ListaDeMultas})
        if (lista) lista->setVerticalFraction(1);
    // An unseen infraction leads to the fines tab; otherwise the app reopens on the tab it was
    // left on.
    MostrarAba(novidade ? k_AbaMultas : m_Aba);
}

// The tab is set first, because Preencher chooses which page to fill from m_Aba.
void AppCnhDigital::MostrarAba(int aba) {
    MarcarAba(aba);
    Preencher();
}

// The index is clamped before use, so -1 lands on the licence and 7 on the fines. Montar calls
// this alone, to pick a first page without reading any game state.
void AppCnhDigital::MarcarAba(int aba) {
    m_Aba = NaFaixa(aba);
    for (int i = 0; i < 4; ++i) {
        const bool atual = i == m_Aba;
        Ligar(m_Paginas[size_t(i)], atual);
        Cor(m_RotulosDasAbas[size_t(i)], atual ? Color::white() : k_Fraco);
        Ligar(m_Sublinhados[size_t(i)], atual);
    }
}

// The seal and the fines count sit in the header, visible from every tab, so they are refreshed
// before the switch. The other three pages may go stale meanwhile; MostrarAba refills each one
// when it is chosen.
void AppCnhDigital::Preencher() {
    const Situacao situacao = SituacaoAtual();
    Escrever(m_TextoDoSelo, situacao == Situacao::Regular    ? "REGULAR"
                            : situacao == Situacao::Suspensa ? "SUSPENSA"
                                                             : "SEM CNH");
    Cor(m_Selo, situacao == Situacao::Regular ? k_VerdeSelo : situacao == Situacao::Suspensa ? k_Vermelho : k_Cinza);
    const size_t multas = Prontuario::Infracoes().size();
    Ligar(m_Contagem, multas > 0);
    // Capped at two digits for the 18-unit badge: 120 infractions show as 99.
    if (multas > 0) Escrever(m_TextoDaContagem, std::to_string(std::min<size_t>(multas, 99)));

    switch (m_Aba) {
    case k_AbaCnh: return PreencherCnh(situacao);
    case k_AbaPontos: return PreencherPontos(situacao);
    case k_AbaVeiculos: return PreencherVeiculos();
    default: return PreencherMultas();
    }
}

void AppCnhDigital::PreencherCnh(Situacao situacao) {
    // The card is painted on the first fill and skipped afterwards, once the sprite is set.
    if (m_Cartao && !m_Cartao->sprite()) m_Cartao->setSprite(DesenhosDaCnh::Cartao());
    const std::string& numero = Prontuario::Numero();
    // The code and the signature depend on nothing but the number, so they are replaced when it
    // changes and not on every refresh.
    if (numero != m_NumeroDesenhado) {
        m_NumeroDesenhado = numero;
        m_Codigo->setTexture(DesenhosDaCnh::Qr(numero));
        m_Assinatura->setSprite(DesenhosDaCnh::Assinatura(numero));
    }
    Escrever(m_Nome, FotoDoCondutor::NomeDoCondutor());
    Escrever(m_Registro, numero);
    Escrever(m_Categoria, Categorias());
    // Emissao stores today's date when it finds none, so it is asked only for a valid licence;
    // calling it for someone without one would date a licence not yet earned.
    if (situacao == Situacao::Regular) {
        const DateTime emissao = Emissao();
        Escrever(m_Emissao, emissao.format("dd/MM/yyyy"));
        Escrever(m_Validade, emissao.plusYears(10).format("dd/MM/yyyy"));
    } else {
        Escrever(m_Emissao, "-");
        Escrever(m_Validade, "-");
    }

    // The stamp covers the card in both irregular states. Its frame is painted white, so frame and
    // text take the same tint here.
    Ligar(m_Carimbo, situacao != Situacao::Regular);
    if (situacao != Situacao::Regular) {
        const Color tinta = situacao == Situacao::Suspensa ? k_CarimboVermelho : k_CarimboCinza;
        Escrever(m_TextoDoCarimbo, situacao == Situacao::Suspensa ? "SUSPENSA" : "NÃO HABILITADO");
        Cor(m_TextoDoCarimbo, tinta);
        Cor(m_Carimbo, tinta);
    }

    const Color corDaSituacao = situacao == Situacao::Regular    ? k_Verde
                                : situacao == Situacao::Suspensa ? k_Vermelho
                                                                 : k_Fraco;
    Cor(m_Ponto, corDaSituacao);
    Cor(m_ValorDaSituacao, corDaSituacao);
    Escrever(m_ValorDaSituacao, situacao == Situacao::Regular    ? "REGULAR"
                                : situacao == Situacao::Suspensa ? "SUSPENSA"
                                                                 : "SEM HABILITAÇÃO");

    const int pontos = Prontuario::Pontos();
    // The total takes the label's colour from CorDosPontos, while the limit carries its own colour
    // and size tags and stays small and grey. That grey is k_Fraco written out, so a change to the
    // constant must be repeated here.
    Escrever(m_LadrilhoDePontos,
             fmt::format("{}<size=55%><color=#8E9A92>/{}</color></size>", pontos, Prontuario::LimiteDePontos));
    Cor(m_LadrilhoDePontos, CorDosPontos(pontos, situacao == Situacao::Suspensa));
    Escrever(m_LadrilhoDeInfracoes, std::to_string(Prontuario::Infracoes().size()));
    // Each vehicle adds 0 or 1: it must be unlocked and also bought, financed or rented, and
    // holding it in two of these ways still counts once. Without a catalogue the tile shows 0.
    int veiculos = 0;
    if (const auto catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar())
        for (const auto& v : catalogo->Veiculos())
            veiculos +=
                PosseDeVeiculos::Desbloqueado(&v) &&
                (PosseDeVeiculos::Comprado(&v) || PosseDeVeiculos::Financiado(&v) || PosseDeVeiculos::Alugado(&v));
    Escrever(m_LadrilhoDeVeiculos, std::to_string(veiculos));

    Escrever(m_Nota, situacao == Situacao::Regular
                         ? "Documento digital do condutor: apresente quando a polícia pedir na blitz."
                     : situacao == Situacao::Suspensa
                         ? "CNH suspensa por pontos: refaça o exame na autoescola para voltar a dirigir habilitado."
                         : "Você ainda não tem habilitação: faça o exame de moto ou de carro na autoescola.");
    Ligar(m_AutoescolaNaCnh, situacao != Situacao::Regular);
}

// Falls back to the silhouette when there is no portrait, and sets the texture only if it differs
// from the one shown.
void AppCnhDigital::MostrarFoto() {
    if (!m_Foto) return;
    Asset<Texture> foto = FotoDoCondutor::Foto();
    if (!foto) foto = DesenhosDaCnh::Silhueta();
    if (m_Foto->texture() != foto) m_Foto->setTexture(foto);
}

// Tries the blitz manager when the GPS exists, and otherwise asks the bank manager for a route.
// The first way counts as found once its call returns; the second goes by its result, and it alone
// plays the click here.
void AppCnhDigital::MarcarAutoescola() {
    bool achou = false;
    const bool correu = guarded("the driving school on the GPS", [&] {
        const Ref<KelsaBlitz::GerenteDaBlitz> blitz = KelsaBlitz::GerenteDaBlitz::Instancia();
        if (blitz && KelsaMapa::GpsDoMapa::Instancia()) {
            blitz->MarcarAutoescola();
            achou = true;
            return;
        }
        achou = KelsaEconomia::GerenteDoBanco::RotaAteAAutoescola();
        if (achou) KelsaSom::Som::Tocar("ui.clique", KelsaSom::CategoriaDeSom::Interface);
    });
    // A failed run and a route not found end alike: error sound, notice, and the phone stays open
    // so the player can read it.
    if (!correu || !achou) {
        KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface);
        AvisarNoCelular("Autoescola não encontrada no mapa");
        return;
    }
    Log::info("[CNH] autoescola marcada no GPS pelo app.");
    // On success the phone closes before the notice is shown over the game.
    if (m_Celular && m_Celular->Ligado()) FecharOCelular();
    KelsaTrabalhos::AvisoDeAcao::Segurar("AUTOESCOLA MARCADA NO GPS", 2.5f);
}

// Building.

void AppCnhDigital::Montar() {
    MontarCabecalho();
    // The four pages share one rectangle, so exactly one may be lit at a time; MarcarAba sees to
    // that.
    for (int i = 0; i < 4; ++i) {
        const Ref<UiRect> pagina = Novo(k_NomesDasPaginas[size_t(i)], this);
        Por(pagina, 0, k_TopoDasPaginas, 520, k_AlturaDasPaginas);
        m_Paginas[size_t(i)] = pagina->object();
    }
    MontarPaginaCnh(m_Paginas[k_AbaCnh]);
    MontarPaginaPontos(m_Paginas[k_AbaPontos]);
    // The header and empty-list labels are passed by reference and assigned inside the call, so
    // their texts can be written only after it.
    m_ListaDeVeiculos =
        MontarPaginaDeLista(m_Paginas[k_AbaVeiculos], "Lista de veiculos", m_CabecalhoDosVeiculos, m_SemVeiculos);
    Escrever(m_SemVeiculos, KelsaBoot::ProximaAtualizacao::Financiamento
                                ? "Nenhum veículo no seu nome.\nCompre ou financie na garagem e no Vidiz Uvo."
                                : "Nenhum veículo no seu nome.\nCompre na garagem.");
    m_ListaDeMultas = MontarPaginaDeLista(m_Paginas[k_AbaMultas], "Lista de multas", m_CabecalhoDasMultas, m_SemMultas);
    Escrever(m_SemMultas, "Nenhuma infração registrada.\nDirija com a CNH em dia e as parcelas pagas.");
    // Filled on opening: the drawings wait for the first look.
    MarcarAba(k_AbaCnh);
}

void AppCnhDigital::MontarCabecalho() {
    Texto(m_Fonte, "Titulo", this, k_Margem, 12, 300, 48, "<color=#F2C230>CNH</color> DIGITAL", 44, k_Texto, Left);
    Texto(m_Fonte, "Subtitulo", this, k_Margem, 57, 320, 32, "Carteira Nacional de Habilitação", 22, k_Fraco, Left);
    m_Selo = Imagem("Situacao", this, 354, 28, 140, 44, k_VerdeSelo, 22);
    m_TextoDoSelo = Encolher(Texto(m_Fonte, "Texto", m_Selo, 4, 0, 132, 44, "REGULAR", 22, Color::white(), Center), 15);

    // Four tabs with three gaps of 4 fill the inner width: (468 - 12) / 4 = 114. The step of 118
    // used below is that width plus one gap, so the last tab ends at 26 + 354 + 114 = 494, the
    // right margin.
    constexpr float largura = (k_Dentro - 4 * (4 - 1)) / 4;
    for (int i = 0; i < 4; ++i) {
        const Ref<Picture> aba = Imagem(std::string("Aba ") + k_Abas[size_t(i)], this, k_Margem + float(i) * 118, 100,
                                        largura, 60, k_Cartao, 10);
        // The index is captured by value, because the click comes long after the loop variable is
        // gone.
        Botao(aba, {this, [this, i] { MostrarAba(i); }});
        m_RotulosDasAbas[size_t(i)] =
            Texto(m_Fonte, "Texto", aba, 0, 0, largura, 56, k_Abas[size_t(i)], 24, k_Fraco, Center);
        m_Sublinhados[size_t(i)] = Imagem("Sublinhado", aba, 10, 54, 94, 4, k_Amarelo)->object();
        // The count badge belongs to the fines tab alone and stays hidden until Preencher finds an
        // infraction.
        if (i != k_AbaMultas) continue;
        m_Contagem = Imagem("Contagem", aba, 93, 4, 18, 18, k_Vermelho, 9);
        m_TextoDaContagem = Texto(m_Fonte, "Texto", m_Contagem, 0, 0, 18, 18, "0", 13, Color::white(), Center);
        Ligar(m_Contagem, false);
    }
}

// Lays a small caption over its value and returns the value's label, which shows a dash until it
// is written.
Ref<Label> AppCnhDigital::Campo(const SceneEntity* cartao, std::string_view rotulo, float x, float y, float largura,
                                float tamanho) {
    Texto(m_Fonte, "Rotulo " + std::string(rotulo), cartao, x, y, largura, 18, rotulo, 14, k_TintaDoRotulo, Left);
    // The box grows with the text size, rounded up: size 28 gives 40.6 and so 41 units.
    const float altura = std::ceil(tamanho * 1.45f);
    return Encolher(
        Texto(m_Fonte, "Valor " + std::string(rotulo), cartao, x, y + 15, largura, altura, "-", tamanho, k_Tinta, Left),
        14);
}

// Starts hidden, so a page shows the button only after its fill has decided that the driver needs
// the school.
Ref<Picture> AppCnhDigital::BotaoDaAutoescola(const SceneEntity* pagina, float y) {
    const Ref<Picture> botao = Imagem("Marcar autoescola", pagina, k_Margem, y, k_Dentro, 66, k_Amarelo, 16);
    Botao(botao, {this, &AppCnhDigital::MarcarAutoescola});
    Texto(m_Fonte, "Texto", botao, 0, 0, k_Dentro, 66, "MARCAR AUTOESCOLA NO GPS", 26, k_NoAmarelo, Center);
    Ligar(botao, false);
    return botao;
}

void AppCnhDigital::MontarPaginaCnh(const SceneEntity* pagina) {
    // Created without a sprite, which is what PreencherCnh tests for when it decides whether to
    // paint the card.
    m_Cartao = Imagem("Cartao", pagina, k_Margem, 6, DesenhosDaCnh::LarguraDoCartao, DesenhosDaCnh::AlturaDoCartao,
                      Color::white());
    const Ref<Picture> bandeira = Imagem("Bandeira", m_Cartao, 14, 15, 46, 32, Color::white());
    bandeira->setSprite(DesenhosDaCnh::Bandeira());
    Texto(m_Fonte, "Republica", m_Cartao, 72, 8, 382, 24, "REPÚBLICA FEDERATIVA DO BRASIL", 16, k_Amarelo, Left);
    Encolher(Texto(m_Fonte, "Carteira", m_Cartao, 72, 27, 386, 34, "CARTEIRA NACIONAL DE HABILITAÇÃO", 23,
                   Color::white(), Left),
             17);

    const Ref<Picture> moldura = Imagem("Moldura da foto", m_Cartao, 14, 78, 108, 142, Color::white(), 6);
    // Inset by 3 on each side of the 108 by 142 frame, leaving 102 by 136. That is the 3 to 4
    // shape of the 120 by 160 silhouette, so it isn't stretched.
    const Ref<UiRect> foto = Novo("Foto", moldura);
    Por(foto, 3, 3, 102, 136);
    m_Foto = foto->object()->add<RawPicture>();
    m_Foto->setTexture(DesenhosDaCnh::Silhueta());
    m_Assinatura = Imagem("Assinatura", m_Cartao, 14, 224, 108, 30, Color::white());
    Imagem("Linha da assinatura", m_Cartao, 14, 254, 108, 1.5f, k_TintaDoRotulo.withAlpha(0.6f));
    Texto(m_Fonte, "Rotulo da assinatura", m_Cartao, 14, 256, 108, 18, "ASSINATURA", 12, k_TintaDoRotulo, Center);

    // The fields stand in two columns, at 136 and 296, and both NOME and the right column end at
    // 454, so a wider field would break the card's right edge.
    m_Nome = Campo(m_Cartao, "NOME", 136, 76, 318, 28);
    m_Registro = Campo(m_Cartao, "Nº REGISTRO", 136, 128, 150, 23);
    m_Categoria = Campo(m_Cartao, "CAT. HAB.", 296, 128, 158, 26);
    m_Emissao = Campo(m_Cartao, "EMISSÃO", 136, 180, 150, 22);
    m_Validade = Campo(m_Cartao, "VALIDADE", 296, 180, 158, 22);
    // The issuing body is fixed text, so its label isn't kept for later fills.
    Escrever(Campo(m_Cartao, "ÓRGÃO EMISSOR", 136, 232, 236, 20), "DETRAN Nq2");
    Texto(m_Fonte, "Validade nacional", m_Cartao, 136, 278, 236, 18, "VÁLIDA EM TODO O TERRITÓRIO NACIONAL", 12.5f,
          k_TintaDoRotulo, Left);
    const Ref<Picture> qr = Imagem("QR", m_Cartao, 384, 226, 70, 70, Color::white(), 4);
    const Ref<UiRect> codigo = Novo("Codigo", qr);
    Por(codigo, 2, 2, 66, 66);
    m_Codigo = codigo->object()->add<RawPicture>();

    // Placed by its centre: (296, 168) less half of 262 by 74 puts the corner at (165, 131). The
    // slicing lets the frame stretch to this size without thickening its corners.
    m_Carimbo = ui::panel(m_Cartao, "Carimbo", Placement::topLeft(296 - 131, 168 - 37, 262, 74), k_CarimboVermelho);
    m_Carimbo->setSliced(DesenhosDaCnh::Moldura());
    m_Carimbo->transform()->setLocalEulerAngles({0, 0, 11});
    m_TextoDoCarimbo =
        Encolher(Texto(m_Fonte, "Texto", m_Carimbo, 8, 0, 246, 74, "SUSPENSA", 46, k_CarimboVermelho, Center), 24);
    Ligar(m_Carimbo, false);

    const Ref<Picture> situacao = Imagem("Situacao", pagina, k_Margem, 318, k_Dentro, 64, k_Cartao, 16);
    m_Ponto = Imagem("Ponto", situacao, 20, 22, 20, 20, k_Verde, 10);
    Texto(m_Fonte, "Rotulo", situacao, 52, 0, 200, 64, "SITUAÇÃO DA CNH", 21, k_Fraco, Left);
    m_ValorDaSituacao = Encolher(Texto(m_Fonte, "Valor", situacao, 200, 0, 250, 64, "REGULAR", 28, k_Verde, Right), 18);

    // Three tiles with two gaps of 10 share the inner width, about 149.3 each, so the third also
    // ends at the right margin.
    constexpr float lado = (k_Dentro - 2 * 10) / 3;
    // The tile's place and the tab it opens are separate arguments, since they differ: the
    // infractions tile stands second but opens tab 3.
    const auto ladrilho = [&](const char* rotulo, int i, int aba) {
        const Ref<Picture> fundo = Imagem(std::string("Ladrilho ") + rotulo, pagina, k_Margem + float(i) * (lado + 10),
                                          394, lado, 112, k_Cartao, 16);
        Botao(fundo, {this, [this, aba] { MostrarAba(aba); }});
        Texto(m_Fonte, "Rotulo", fundo, 0, 72, lado, 30, rotulo, 19, k_Fraco, Center);
        return Texto(m_Fonte, "Valor", fundo, 0, 10, lado, 66, "-", 46, k_Texto, Center);
    };
    m_LadrilhoDePontos = ladrilho("PONTOS", 0, k_AbaPontos);
    m_LadrilhoDeInfracoes = ladrilho("INFRAÇÕES", 1, k_AbaMultas);
    m_LadrilhoDeVeiculos = ladrilho("VEÍCULOS", 2, k_AbaVeiculos);

    m_Nota = Quebrar(Texto(m_Fonte, "Nota", pagina, k_Margem, 520, k_Dentro, 62, "", 21, k_Fraco, TopLeft));
    m_AutoescolaNaCnh = BotaoDaAutoescola(pagina, 590);
}

// Lays out the points panel, the rule and the state box with blank or provisional texts; the real
// values are written when the tab is filled.
void AppCnhDigital::MontarPaginaPontos(const SceneEntity* pagina) {
    const Ref<Picture> painel = Imagem("Pontos", pagina, k_Margem, 6, k_Dentro, 262, k_Cartao, 18);
    Texto(m_Fonte, "Rotulo", painel, 20, 12, 260, 32, "PONTOS NA CARTEIRA", 22, k_Fraco, Left);
    m_Suspensoes = Texto(m_Fonte, "Suspensoes", painel, 248, 12, 200, 32, "", 20, k_Fraco, Right);
    m_Numero = Texto(m_Fonte, "Numero", painel, 20, 40, 428, 128, "0", 112, k_Verde, Left);
    Imagem("Trilho", painel, 20, 172, k_LarguraDaBarra, 24, k_Apagado, 12);
    // Starts with no width, on top of the track and with the same left edge, so that setting its
    // width alone makes the bar grow.
    m_Cheio = Imagem("Cheio", painel, 20, 172, 0, 24, k_Verde, 12);
    // The bar is scaled to 20 points, 21.4 units each. For 5 the mark falls 107 units in, at 127
    // with the track's offset of 20; the 19 centres its 2-unit width there.
    for (const int n : {5, 10, 15})
        Imagem("Marca " + std::to_string(n), painel, float(n) * k_LarguraDaBarra / 20 + 19, 172, 2, 24, k_Cartao);
    m_Faltam = Encolher(Texto(m_Fonte, "Faltam", painel, 20, 208, 428, 40, "", 25, k_Texto, Left), 17);

    const Ref<Picture> regra = Imagem("Como funciona", pagina, k_Margem, 282, k_Dentro, 172, k_Cartao, 18);
    // The figures in the rule come from Prontuario, so the text follows a change of the limits.
    Texto(m_Fonte, "Rotulo", regra, 20, 12, 300, 30, "COMO FUNCIONA", 20, k_Fraco, Left);
    Quebrar(Texto(m_Fonte, "Texto", regra, 20, 44, 428, 122,
                  fmt::format("Cada infração gravíssima soma {0} pontos. Com {1} pontos a CNH é suspensa: você refaz o "
                              "exame na autoescola e, aprovado, os pontos zeram. O histórico de multas fica.",
                              Prontuario::PontosGravissima, Prontuario::LimiteDePontos),
                  21, k_Texto, TopLeft));

    const Ref<Picture> estado = Imagem("Estado", pagina, k_Margem, 466, k_Dentro, 116, k_Cartao, 18);
    m_TituloDoEstado = Encolher(Texto(m_Fonte, "Titulo", estado, 20, 10, 428, 42, "", 28, k_Verde, Left), 20);
    m_TextoDoEstado = Quebrar(Texto(m_Fonte, "Texto", estado, 20, 52, 428, 60, "", 21, k_Texto, TopLeft));
    m_AutoescolaNosPontos = BotaoDaAutoescola(pagina, 594);
}

// Hands back the list and, through the two references, its header and the text for an empty list.
// That text overlaps the list's area and starts hidden.
Ref<ScrollView> AppCnhDigital::MontarPaginaDeLista(const SceneEntity* pagina, std::string nomeDaLista,
                                                   Ref<Label>& cabecalho, Ref<Label>& vazio) {
    cabecalho = Encolher(Texto(m_Fonte, "Cabecalho", pagina, k_Margem, 0, k_Dentro, 36, "", 20, k_Fraco, Left), 15);
    const Ref<ScrollView> lista =
        Lista(std::move(nomeDaLista), pagina, Placement::topLeft(k_Margem, k_TopoDaLista, k_Dentro, 622));
    vazio = Quebrar(Texto(m_Fonte, "Vazio", pagina, 36, 70, 448, 120, "", 22, k_Fraco, Top));
    Ligar(vazio, false);
    return lista;
}

} // namespace KelsaCnh
