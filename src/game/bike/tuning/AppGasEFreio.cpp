/*
 * Builds and runs the phone screen that edits throttle and brake response. Montar creates the
 * widgets once; after that, the Preencher methods only rewrite them from the shared settings. Taps
 * and slider moves go to AjusteDoGasEFreio, and its AoMudar event brings the new values back
 * through Preencher, so input handlers that change a value draw nothing themselves. While
 * Preencher runs, m_Escrevendo makes those handlers ignore whatever the widgets report. AoHospedar
 * subscribes to the event, onDestroy unsubscribes, and AoFechar saves.
 */
#include "game/bike/tuning/AppGasEFreio.h"

#include "engine/core/Text.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/crime/AppDoDrone.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using namespace KelsaBikeIntegration::GasEFreio;
using enum TextAlign;
using KelsaBikeIntegration::AjusteDoMolejo;

using Ajuste = AjusteDoGasEFreio;

constexpr Vec2 k_Cubo{60, 52};
// The tip lies 31 units from the hub at 50 degrees: the offset is (19.93, 23.75). It therefore
// reaches just into the ring, which starts at 29.
constexpr Vec2 k_PontaDoPonteiro{79.926414f, 75.747375f};

/// A dial with its needle most of the way up, over the red of the app's square.
std::optional<Color> Mostrador(Vec2 p) {
    const float distancia = Vec2(p - k_Cubo).length();
    // The tests run from front to back and the first match wins, so the hub covers the needle and
    // the needle covers the ring.
    if (distancia < 8) return Color::hex(0x3A0A0A);
    if (Pintura::Segmento(p, k_Cubo, k_PontaDoPonteiro, 3.4f)) return Color::hex(0xFFFFFF);
    if (distancia >= 29 && distancia <= 38) {
        const float a = std::atan2(p.y - k_Cubo.y, p.x - k_Cubo.x) * math::kRadToDeg;
        // The ring stays open between -150 and -30 degrees. From there up to 12 degrees it is
        // yellow and the rest is pale; an angle of 0 gives yellow, 90 gives pale.
        if (!(a > -150 && a < -30)) return a > -30 && a < 12 ? Color::hex(0xFFD23F) : Color::hex(0xFFEDEA);
    }
    return std::nullopt;
}

// Any index other than 0 means the brake, so the order here must match k_Abas.
AppGasEFreio::Parte ParteDa(int aba) {
    return aba == 0 ? ParteDoGasEFreio::Gas : ParteDoGasEFreio::Freio;
}

} // namespace

Asset<Sprite> AppGasEFreio::Icone() {
    return Pintura::IconeDeApp("app_gas_e_freio (desenhado)", "Gas e Freio icone", Color::hex(0xFF6A4D),
                               Color::hex(0xC0141C), Mostrador);
}

void AppGasEFreio::Instalar() {
    const Ref<Celular> celular = CelularSem<AppGasEFreio>();
    // A null phone ends the installation, which makes repeated calls from scene loads harmless to
    // an app already in place.
    if (!celular) return;
    KelsaDrone::AppDoDrone::Instalar(); // Its icon comes first.
    const Ref<AppGasEFreio> app = NovoApp<AppGasEFreio>(*celular, "App Gas e Freio", NomeDoApp, CorDoFundo);
    app->Montar(celular);
    // The icon art is applied only after a registration that returned 0 or more.
    if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
        VestirOIcone(celular->AreaDosApps(), NomeDoApp, Icone());
}

void AppGasEFreio::AoCarregar() {
    // Removing before adding keeps one subscription even if AoCarregar is called again.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppGasEFreio::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

void AppGasEFreio::Reiniciar() {
    Scenes::loaded.remove(AoCarregarCena);
}

// ---- Building ---------------------------------------------------------------------------------------------------

void AppGasEFreio::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 12, k_Dentro, 48, "GÁS E FREIO", 44, CorDoTexto, Left);
    m_Subtitulo = Encolher(Texto(m_Fonte, "Subtitulo", this, k_Margem, 57, k_Dentro, 32, "-", 22, CorFraca, Left), 17);
    for (int i = 0; i < 2; ++i) {
        // Two tabs of 231 with a pitch of 237 fill the inner width exactly: 237 + 231 = 468.
        const Ref<Picture> aba = Imagem(std::string("Aba ") + k_Abas[size_t(i)], this, k_Margem + 237.0f * float(i),
                                        100, 231, 60, CorDoCartao, 10);
        Botao(aba, {this, [this, i] { MostrarAba(i); }});
        m_TextosDasAbas[size_t(i)] =
            Texto(m_Fonte, "Texto", aba, 0, 0, 231, 56, k_Abas[size_t(i)], 26, CorDoTexto, Center);
        m_Sublinhados[size_t(i)] = Imagem("Sublinhado", aba, 10, 54, 211, 4, Laranja);
    }

    const Ref<UiRect> pagina = Novo("Pagina", this);
    Por(pagina, 0, k_TopoDaPagina, k_Largura, k_AlturaDaPagina);
    // Six cards in two rows of three. Card 4, for example, is in column 1 of row 1, at x = 26 +
    // 159 = 185 and y = 58.
    for (int i = 0; i < 6; ++i) {
        const Ref<Picture> cartao = Imagem("Perfil " + std::to_string(i), pagina, k_Margem + 159.0f * float(i % 3),
                                           58.0f * float(i / 3), 150, k_AlturaDoPerfil, CorDoBotao, 12);
        // The index is captured by value because the button outlives the loop variable.
        Botao(cartao, {this, [this, i] { UsarPerfil(i); }});
        m_FundosDosPerfis[size_t(i)] = cartao;
        m_TextosDosPerfis[size_t(i)] =
            Encolher(Texto(m_Fonte, "Texto", cartao, 4, 0, 142, k_AlturaDoPerfil, "-", 24, CorDoTexto, Center), 17);
    }

    const Ref<Picture> desenho =
        Imagem("Desenho", pagina, k_Margem, k_TopoDoDesenho, k_Dentro, k_AlturaDoDesenho, CorDoLadrilho, 12);
    m_EmUso = Encolher(Texto(m_Fonte, "Em uso", desenho, 12, 4, 300, 30, "EM USO: -", 21, Laranja, Left), 16);
    Texto(m_Fonte, "Legenda", desenho, 232, 4, 224, 30, "SEGURA E SOLTA", 19, CorFraca, Right);
    Imagem("Chao", desenho, k_XDasColunas, k_FundoDasColunas, 442, 2, CorApagada);
    // The release mark, centred on 1.6 s of the 2.2 s that the columns span.
    Imagem("Soltou", desenho, k_XDasColunas + k_Colunas * k_PassoDaColuna * k_Segura / k_Janela - 1,
           k_FundoDasColunas - k_AlturaDasColunas, 2, k_AlturaDasColunas, CorFraca);
    for (int i = 0; i < k_Colunas; ++i) {
        m_ColunasDoDesenho[size_t(i)] =
            Imagem("Coluna " + std::to_string(i), desenho, k_XDasColunas + k_PassoDaColuna * float(i),
                   k_FundoDasColunas, 10, 0, Laranja);
        // No real bar height is -1, so the first PreencherDesenho places each column even when its
        // height is 0.
        m_AlturasDesenhadas[size_t(i)] = -1;
    }

    for (int i = 0; i < k_Linhas; ++i) MontarLinha(i, pagina);

    m_FaixaDoGas = Imagem("Faixa do gas", pagina, k_Margem, k_TopoDaFaixa, k_Dentro, k_AlturaDaFaixa, CorDoCartao, 12);
    m_TemposDoGas = Encolher(Texto(m_Fonte, "Tempos", m_FaixaDoGas, 12, 0, 444, 44, "-", 22, CorDoTexto, Center), 16);
    m_FaixaDoFreio = Novo("Faixa do freio", pagina);
    // Occupies the same rectangle as the throttle band; PreencherFaixa shows one and hides the
    // other.
    Por(m_FaixaDoFreio, k_Margem, k_TopoDaFaixa, k_Dentro, k_AlturaDaFaixa);
    Texto(m_Fonte, "Rotulo", m_FaixaDoFreio, 8, 0, 200, 44, "TRAVA A RODA", 24, CorDoTexto, Left);
    constexpr std::array<const char*, 2> opcoes{"DESLIGADO", "LIGADO"};
    for (int k = 0; k < 2; ++k) {
        const Ref<Picture> opcao = Imagem(std::string("Opcao ") + opcoes[size_t(k)], m_FaixaDoFreio,
                                          212 + 132.0f * float(k), 0, 124, 44, CorDoBotao, 10);
        Botao(opcao, {this, [this, k] { UsarTrava(k); }});
        m_OpcoesDaTrava[size_t(k)] = opcao;
        m_TextosDaTrava[size_t(k)] =
            Encolher(Texto(m_Fonte, "Texto", opcao, 4, 0, 116, 44, opcoes[size_t(k)], 24, CorFraca, Center), 17);
    }
    Ligar(m_FaixaDoFreio, false);
    m_Nota =
        Encolher(Texto(m_Fonte, "Nota", pagina, k_Margem, k_TopoDaNota, k_Dentro, 26, k_Nota, 18, CorFraca, Left), 15);

    // Keeps a pointer into the settings list, so that list's elements must stay in place while the
    // app lives. If several items are on/off switches, the last one found is used; with none, the
    // pointer stays null and the lock buttons do nothing.
    for (const ItemDoGasEFreio& item : Ajuste::Itens())
        if (item.LigaDesliga()) m_ItemDaTrava = &item;
    m_Aba = Parte::Gas;
    PintarAbas();
}

// Builds an empty row. Its handlers hold only the row index and look up the item when they fire,
// because the same row serves different items as the tab changes.
void AppGasEFreio::MontarLinha(int i, const Ref<UiRect>& pagina) {
    Linha& linha = m_Linhas[size_t(i)];
    linha.Raiz = Imagem("Linha", pagina, k_Margem, k_TopoDasLinhas + (k_AlturaDaLinha + k_VaoDaLinha) * float(i),
                        k_Dentro, k_AlturaDaLinha, CorDoCartao, 12);
    linha.Rotulo = Encolher(Texto(m_Fonte, "Rotulo", linha.Raiz, 16, 1, 290, 34, "-", 24, CorDoTexto, Left), 19);
    linha.Valor = Encolher(Texto(m_Fonte, "Valor", linha.Raiz, 300, -2, 156, 41, "-", 28, Laranja, Right), 18);
    const Ref<Picture> menos = Imagem("Menos", linha.Raiz, 8, 36, 72, 46, CorApagada, 10);
    BotaoDePasso(menos, {this, [this, i] { Passo(i, -1); }});
    Texto(m_Fonte, "Texto", menos, 0, 0, 72, 46, "-", 36, CorDoTexto, Center);
    linha.Deslizante = Deslizante("Deslizante", linha.Raiz, 88, 36, 292, 46, 38, 8);
    linha.Deslizante->changed.add(this, [this, i](float valor) { AoDeslizar(i, valor); });
    const Ref<Picture> mais = Imagem("Mais", linha.Raiz, 388, 36, 72, 46, CorApagada, 10);
    BotaoDePasso(mais, {this, [this, i] { Passo(i, 1); }});
    Texto(m_Fonte, "Texto", mais, 0, 0, 72, 46, "+", 36, CorDoTexto, Center);
}

// ---- The phone's calls ------------------------------------------------------------------------------------------

void AppGasEFreio::AoHospedar() {
    // Hosting again must not leave two subscriptions, hence the removal first.
    Ajuste::AoMudar.remove(this, &AppGasEFreio::AoMudar);
    Ajuste::AoMudar.add(this, &AppGasEFreio::AoMudar);
    m_Assinado = true;
}

void AppGasEFreio::AoAbrir() {
    // Changes made while the app was hidden were skipped by AoMudar, so opening refills
    // everything.
    PintarAbas();
    Preencher();
}

void AppGasEFreio::AoFechar() {
    Ajuste::Gravar();
}

void AppGasEFreio::Atualizar() {
    PreencherCabecalho();
}

void AppGasEFreio::onDestroy() {
    // The event belongs to the shared settings and can outlive this object; leaving the handler
    // there would have it call a destroyed app.
    if (m_Assinado) Ajuste::AoMudar.remove(this, &AppGasEFreio::AoMudar);
}

void AppGasEFreio::AoMudar() {
    // A hidden app skips the work; AoAbrir catches up.
    if (isActiveAndEnabled()) Preencher();
}

// ---- Input ------------------------------------------------------------------------------------------------------

void AppGasEFreio::MostrarAba(int aba) {
    // The tab must change first, since both calls below read m_Aba.
    m_Aba = ParteDa(aba);
    PintarAbas();
    Preencher();
}

void AppGasEFreio::UsarPerfil(int indice) {
    // The index is that of the card, which PreencherPerfis also uses to pick the name, so card and
    // preset stay matched.
    if (!m_Escrevendo) Ajuste::UsarPerfil(m_Aba, indice);
}

void AppGasEFreio::Passo(int linha, int sinal) {
    const Item* item = m_Linhas[size_t(linha)].ItemMostrado;
    if (m_Escrevendo || !item) return;
    // Moves by one step of the item itself: with a Passo of 5, a value of 40 and a sign of -1 ask
    // for 35. The sum is passed on without clamping.
    Ajuste::Mudar(item, Ajuste::Valor(item) + float(sinal) * item->Passo);
}

void AppGasEFreio::AoDeslizar(int linha, float valor) {
    const Item* item = m_Linhas[size_t(linha)].ItemMostrado;
    if (m_Escrevendo || !item) return;
    Ajuste::Mudar(item, valor);
}

void AppGasEFreio::UsarTrava(int k) {
    // The button index is the value itself: 0 for off, 1 for on.
    if (!m_Escrevendo && m_ItemDaTrava) Ajuste::Mudar(m_ItemDaTrava, float(k));
}

// ---- Filling ----------------------------------------------------------------------------------------------------

void AppGasEFreio::Preencher() {
    // The last row stands for all of them: without it, Montar has not got far enough for anything
    // to be filled.
    if (!m_Linhas.back().Raiz) return;
    m_Escrevendo = true;
    // Clears the flag on every way out of the function, so that an early exit cannot leave the
    // input handlers blocked.
    const Finally liberar([this] { m_Escrevendo = false; });
    PreencherCabecalho();
    PreencherPerfis();
    PreencherDesenho();
    PreencherLinhas();
    PreencherFaixa();
}

void AppGasEFreio::PreencherCabecalho() {
    m_Cabecalho.Escrever(m_Subtitulo, k_SemMoto);
}

void AppGasEFreio::PreencherPerfis() {
    // The loop below reads six names, one per card, so the catalogue must supply at least six for
    // either part.
    const std::span<const char* const> nomes = CatalogoDoGasEFreio::Perfis(m_Aba);
    const std::string atual = Ajuste::PerfilAtual(m_Aba);
    for (size_t i = 0; i < m_FundosDosPerfis.size(); ++i) {
        const bool aceso = atual == nomes[i];
        Escrever(m_TextosDosPerfis[i], nomes[i]);
        Cor(m_FundosDosPerfis[i], aceso ? Laranja : CorDoBotao);
        Cor(m_TextosDosPerfis[i], aceso ? CorNoLaranja : CorDoTexto);
    }
    Escrever(m_EmUso, text::format("EM USO: {0}", atual));
}

void AppGasEFreio::PreencherDesenho() {
    const ConfigDoGasEFreio& c = Ajuste::Config();
    // The brake output from which a bar turns red. It applies the maximum and the curve to the
    // press k_ApertoQueTrava: with a maximum of 80, a press of 0.5 and an exponent of 2, that is
    // 0.8 * 0.25 = 0.2. Subtracting 0.0001 keeps a bar exactly at the limit from missing it by
    // rounding. For the throttle, or with the lock off, infinity leaves no finite value red.
    const float trava = m_Aba == Parte::Freio && c.FreioTrava >= 0.5f
                            ? math::clamp(c.FreioMaximo / 100, 0.0f, 1.0f) *
                                      std::pow(Ajuste::k_ApertoQueTrava, Ajuste::Expoente(c.FreioCurva)) -
                                  0.0001f
                            : std::numeric_limits<float>::infinity();
    for (int i = 0; i < k_Colunas; ++i) {
        // Samples the middle of each column. Column 26 falls at about 1.576 s, still held, and
        // column 27 at about 1.635 s, after the release at 1.6 s.
        const float t = (float(i) + 0.5f) * k_Janela / float(k_Colunas);
        const float v = Ajuste::NaLinhaDoTempo(m_Aba, t, k_Segura);
        // A full output of 1 gives 60 units, 2 less than the release mark, and 0.5 gives 30.
        const float h = math::round(v * 60);
        const Ref<Picture>& coluna = m_ColunasDoDesenho[size_t(i)];
        // Colour is set before the height check because the lock limit can change while the bar
        // keeps its height.
        Cor(coluna, t > k_Segura ? k_ColunaSolta : v >= trava ? Vermelho : Laranja);
        if (std::abs(h - m_AlturasDesenhadas[size_t(i)]) < 0.001f) continue;
        m_AlturasDesenhadas[size_t(i)] = h;
        // The top moves up by the same amount as the height, which keeps the foot of the bar on
        // the floor line.
        Por(coluna->uiRect(), k_XDasColunas + k_PassoDaColuna * float(i), k_FundoDasColunas - h, 10, h);
    }
}

void AppGasEFreio::PreencherLinhas() {
    m_DaAba.clear();
    // On/off items are left out; the brake's switch has its own band. Rows follow the order of
    // DaParte and only the first k_Linhas items get one.
    for (const Item* item : Ajuste::DaParte(m_Aba))
        if (!item->LigaDesliga()) m_DaAba.push_back(item);
    for (size_t i = 0; i < m_Linhas.size(); ++i) {
        Linha& linha = m_Linhas[i];
        linha.ItemMostrado = i < m_DaAba.size() ? m_DaAba[i] : nullptr;
        // A spare row is hidden and its item cleared, so its handlers return without changing
        // anything.
        Ligar(linha.Raiz, linha.ItemMostrado != nullptr);
        const Item* item = linha.ItemMostrado;
        if (!item) continue;
        // Label and range depend only on the item, so they are rewritten just when the row
        // receives another one. The range goes in before the value, which must be read against the
        // new limits.
        if (item != linha.Montado) {
            linha.Montado = item;
            Escrever(linha.Rotulo, item->Rotulo);
            linha.Deslizante->setRange(item->Minimo, item->Maximo);
        }
        const float valor = Ajuste::Valor(item);
        Escrever(linha.Valor, item->Formatar(valor));
        // Set silently: this value came from the settings and should not be sent back as if the
        // player had dragged the slider.
        linha.Deslizante->setValueSilently(valor);
    }
}

void AppGasEFreio::PreencherFaixa() {
    const bool gas = m_Aba == Parte::Gas;
    Ligar(m_FaixaDoGas, gas);
    Ligar(m_FaixaDoFreio, !gas);
    if (gas) {
        Escrever(m_TemposDoGas,
                 text::format("METADE: {0} · TUDO: {1}", Item::FormatarTempo(Ajuste::TempoAte(Parte::Gas, 0.5f)),
                              Item::FormatarTempo(Ajuste::TempoAte(Parte::Gas, 1))));
        return;
    }
    // The stored number is read as a switch with its threshold at 0.5; a missing item shows as
    // off.
    const int ligada = m_ItemDaTrava && Ajuste::Valor(m_ItemDaTrava) >= 0.5f ? 1 : 0;
    for (size_t k = 0; k < 2; ++k) {
        const bool aceso = int(k) == ligada;
        Cor(m_OpcoesDaTrava[k], aceso ? Laranja : CorDoBotao);
        Cor(m_TextosDaTrava[k], aceso ? CorNoLaranja : CorFraca);
    }
}

void AppGasEFreio::PintarAbas() {
    for (size_t i = 0; i < 2; ++i) {
        const bool escolhida = ParteDa(int(i)) == m_Aba;
        Cor(m_TextosDasAbas[i], escolhida ? Color::white() : CorFraca);
        Ligar(m_Sublinhados[i], escolhida);
    }
}

} // namespace KelsaCelular
