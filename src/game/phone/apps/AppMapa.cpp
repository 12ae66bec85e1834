/*
 * Puts an interactive city map on the phone and keeps it in step with the GPS. The first opening
 * that finds a map texture builds the map and its cards; later ones reuse them. A tap on the map
 * sets the GPS destination and frames the route, and each update then reads the GPS and the
 * current delivery to place the job's pin and fill in the cards. The GPS holds the destination and
 * the route, so this screen keeps no copy of either.
 */
#include "game/phone/apps/AppMapa.h"

#include "framework/minimap/HalvikMarksSystem.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/map/MapaInterativo.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/SetaDoJogador.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using KelsaDelivery::EntregaEstado;
using KelsaMapa::GpsDoMapa;

constexpr Color k_Fundo{0.09f, 0.1f, 0.12f, 1};
constexpr Color k_Branco{1, 1, 1, 0.97f};
constexpr Color k_TextoEscuro{0.13f, 0.14f, 0.18f, 1};
constexpr Color k_TextoCinza{0.42f, 0.44f, 0.5f, 1};
constexpr Color k_VermelhoDoBotao{0.9f, 0.19f, 0.16f, 1};
constexpr Color k_Azul{0.16f, 0.56f, 1, 1};

constexpr float k_Margem = 14;
constexpr float k_AlturaDoTopo = 72;
constexpr float k_AlturaDoCartao = 150;
// Height taken up by the route card with a margin below and above it: 150 + 28 = 178.
constexpr float k_AcimaDoCartao = k_AlturaDoCartao + 2 * k_Margem;

/// Along the top or the bottom edge, inside the margins.
Placement Faixa(Vec2 borda, float altura) {
    // The anchors span the parent's full width, so the size's x is an inset: -28 leaves 14 on each
    // side. The offset points inwards, down from the top edge and up from the bottom one.
    return {{0, borda.y}, {1, borda.y}, borda, {0, borda.y > 0 ? -k_Margem : k_Margem}, {-2 * k_Margem, altura}};
}

const char* TextoDoTopo(const GpsDoMapa& gps) {
    if (gps.SemSinal()) return "Sem sinal de GPS";
    if (!gps.TemDestino()) return "Toque no mapa para escolher o destino";
    return gps.FonteDoDestino() == GpsDoMapa::Fonte::Jogador ? "Indo para o destino marcado"
                                                             : "Indo para o destino do serviço";
}

std::pair<std::string, std::string> TextosDoCartao(const GpsDoMapa& gps) {
    // The order matters: a lost signal outranks any route, and arrival is what remains once every
    // other case is ruled out. The caller must therefore have checked that there is a destination,
    // or having none would read as having arrived.
    if (gps.SemSinal()) return {"Sem sinal", "Aguardando sair do túnel"};
    if (gps.TemRota())
        return {Numeros::Minutos(std::max(1, math::ceilToInt(gps.SegundosRestantes() / 60))),
                AppMapa::Distancia(gps.MetrosRestantes())};
    if (gps.SemCaminho()) return {"Sem rota", "Nenhum caminho pelas ruas"};
    if (gps.NaUltimaMilha()) return {"Quase lá", "Siga até o pino"};
    return {"Chegou", "Você está no destino"};
}

} // namespace

std::string AppMapa::Distancia(float metros) {
    if (metros >= 1000) return Numeros::ComVirgula(metros / 1000, 1) + " km até o destino";
    // Rounded to tens, so 347 reads as 350. Anything that would round to 0 is held at 10.
    return std::to_string(std::max(10, math::roundToInt(metros / 10) * 10)) + " m até o destino";
}

void AppMapa::AoAbrir() {
    if (const auto sistema = minimap::HalvikMarksSystem::Instance(); sistema && !m_Perfil)
        m_Perfil = sistema->profile();
    const bool temMapa = m_Perfil && m_Perfil->MapTexture && m_AreaDoMapa;
    Ligar(m_SemMapa, !temMapa);
    if (m_Cidade) m_Cidade->setEnabled(temMapa);
    if (!temMapa) return;
    // Built only once a texture and an area are known to exist, since Montar uses both unchecked.
    if (!m_Mapa) Montar();
    m_Mapa->Recentralizar(true);
    Atualizar();
}

void AppMapa::Montar() {
    const Ref<Label> titulo = Filho<Label>(this, "Titulo");
    m_Fonte = titulo ? titulo->font() : Font::standard();
    Ligar(titulo, false);
    Ligar(transform()->find("Legenda"), false);

    const Ref<UiRect> moldura = m_AreaDoMapa->parentRect();
    if (moldura) moldura->stretch();
    if (const Ref<Picture> fundo = moldura ? moldura->get<Picture>() : nullptr) {
        // The frame's sprite is kept before it is cleared, because Caixa reuses it for the corners
        // of the cards.
        m_Canto = fundo->sprite();
        fundo->setSprite(nullptr);
        fundo->setColor(k_Fundo);
    }
    m_AreaDoMapa->stretch();
    if (m_Cidade) {
        m_Cidade->setSprite(nullptr);
        m_Cidade->setColor(k_Fundo);
        m_Cidade->setTouchable(true);
    }
    // Taken before the cards are built, as the recentre button uses it for its shape.
    if (m_PontoDoJogador) m_Circulo = m_PontoDoJogador->sprite();
    Ligar(m_PontoDoJogador, false);
    Ligar(m_PontoDoAlvo, false);

    m_Mapa = m_AreaDoMapa->getOrAdd<KelsaTrabalhos::MapaInterativo>();
    m_Mapa->Montar(m_Perfil->MapTexture, m_Perfil->MapBounds, m_PontoDoAlvo ? m_PontoDoAlvo->sprite() : nullptr,
                   m_Circulo, GpsDoMapa::Instancia()->Cor());
    m_Mapa->AoEscolherDestino = {this, &AppMapa::EscolheuDestino};
    MontarCartoes(moldura ? *moldura : *m_AreaDoMapa);
}

Ref<Picture> AppMapa::Caixa(std::string nome, const SceneEntity* pai, const Placement& lugar, Color cor) const {
    const Ref<Picture> caixa = ui::panel(pai, std::move(nome), lugar, cor);
    if (m_Canto) caixa->setSliced(m_Canto);
    // A box takes its own touches, so that a tap on a card is not read as choosing a destination
    // on the map behind it.
    caixa->setTouchable(true);
    return caixa;
}

void AppMapa::MontarCartoes(const UiRect& pai) {
    const auto texto = [this](const char* nome, const SceneEntity* onde, const Placement& lugar, float tamanho,
                              Color cor, TextAlign alinhamento) {
        const Ref<Label> rotulo = ui::label(onde, nome, lugar, "", tamanho, cor, alinhamento, m_Fonte);
        rotulo->setOverflow(TextOverflow::Ellipsis);
        return rotulo;
    };
    const Ref<Picture> topo = Caixa("Barra do Destino", &pai, Faixa(anchor::kTop, k_AlturaDoTopo), k_Branco);
    m_TextoDoTopo = texto("Texto", topo, Placement::fill({24, 0, 20, 0}), 27, k_TextoEscuro, TextAlign::Left);

    // Splits the card's height: the time gets the upper 55% and the detail the lower 45%. Both
    // stop 200 short of the right edge, where the cancel button takes 164 + 20 = 184.
    constexpr float divisa = 0.45f;
    m_Cartao = Caixa("Cartao da Rota", &pai, Faixa(anchor::kBottom, k_AlturaDoCartao), k_Branco);
    m_Tempo = texto("Tempo", m_Cartao, Placement::between({0, divisa}, {1, 1}, {26, 0}, {-200, -8}), 56, k_TextoEscuro,
                    TextAlign::BottomLeft);
    m_Detalhe = texto("Detalhe", m_Cartao, Placement::between({0, 0}, {1, divisa}, {26, 8}, {-200, -2}), 27,
                      k_TextoCinza, TextAlign::TopLeft);

    const Ref<Picture> cancelar =
        Caixa("Botao Cancelar", m_Cartao, Placement::at(anchor::kRight, {-20, 0}, {164, 68}), k_VermelhoDoBotao);
    texto("Rotulo", cancelar, Placement::fill(), 27, Color::white(), TextAlign::Center)->setText("CANCELAR");
    m_BotaoCancelar = Botao(cancelar, {this, &AppMapa::Cancelou});

    // Created without an offset, because AtualizarCartoes places it according to whether the route
    // card is showing.
    const Ref<Picture> centralizar = ui::picture(
        &pai, "Botao Recentralizar", Placement::at(anchor::kBottomRight, {}, {86, 86}), m_Circulo, k_Branco);
    const Ref<SetaDoJogador> seta =
        ui::node(centralizar, "Seta", Placement::centered({}, {32, 40}))->add<SetaDoJogador>();
    seta->setColor(k_Azul);
    seta->SetBorda(k_Azul);
    // The arrow lies on top of the button and would otherwise catch the presses meant for it.
    seta->setTouchable(false);
    m_BotaoCentralizar = Botao(centralizar, {this, &AppMapa::Recentralizou});
}

void AppMapa::Atualizar() {
    if (!m_Mapa) return;
    const Ref<GpsDoMapa> gps = GpsDoMapa::Instancia();
    const auto entrega = m_Celular ? m_Celular->Entrega() : KelsaDelivery::EntregaManager::Instancia();
    const KelsaDelivery::CorridaDeEntrega* corrida = entrega ? entrega->Corrida() : nullptr;
    // A valid delivery under way decides the job's pin, and its target depends on whether the
    // order is already being carried. Otherwise the GPS destination is used, and shown as the
    // job's only if a job set it; one chosen by the player does not count.
    if (corrida && corrida->Valida() && EntregaEstado::EmCorrida(entrega->Estado()))
        m_Mapa->DefinirAlvoDoServico(true, corrida->Alvo(EntregaEstado::ComPedido(entrega->Estado())));
    else
        m_Mapa->DefinirAlvoDoServico(gps->FonteDoDestino() == GpsDoMapa::Fonte::Trabalho, gps->Destino());
    AtualizarCartoes(*gps);
}

void AppMapa::AtualizarCartoes(const GpsDoMapa& gps) {
    Escrever(m_TextoDoTopo, TextoDoTopo(gps));
    Ligar(m_Cartao, gps.TemDestino());
    if (gps.TemDestino()) {
        const auto [tempo, detalhe] = TextosDoCartao(gps);
        Escrever(m_Tempo, tempo);
        Escrever(m_Detalhe, detalhe);
        // Only a destination the player chose can be cancelled here; a job's stays.
        Ligar(m_BotaoCancelar, gps.FonteDoDestino() == GpsDoMapa::Fonte::Jogador);
    }
    Ligar(m_BotaoCentralizar, !m_Mapa->Seguindo());
    // Sits 14 above the bottom edge, or 178 when the route card is there to clear.
    m_BotaoCentralizar->uiRect()->setPosition({-k_Margem, gps.TemDestino() ? k_AcimaDoCartao : k_Margem});
}

void AppMapa::EscolheuDestino(Vec3 mundo) {
    KelsaSom::Som::Tocar("ui.mapa.marcar");
    const Ref<GpsDoMapa> gps = GpsDoMapa::Instancia();
    // Set before the route is read, so that the framing below uses the new destination. The span
    // only points at the GPS's own route and must not outlive a change to it.
    gps->DefinirDestino(mundo);
    const std::span<const Vec3> rota = gps->TemRota() ? std::span(gps->Rota()) : std::span<const Vec3>();
    // Without a route the span is empty and only the destination is left to frame. The paddings,
    // 72 + 28 = 100 at the top and 178 at the bottom, keep the view clear of both cards.
    m_Mapa->Enquadrar(rota, gps->Destino(), k_AlturaDoTopo + 2 * k_Margem, k_AcimaDoCartao);
    // Refreshes the cards at once instead of leaving the old texts up until the next update.
    Atualizar();
}

void AppMapa::Cancelou() {
    // Cancelled first, because Recentralizou ends by refreshing the cards and must find the GPS
    // already without the player's destination.
    GpsDoMapa::Instancia()->Cancelar();
    Recentralizou();
}

void AppMapa::Recentralizou() {
    m_Mapa->Recentralizar(false);
    Atualizar();
}

} // namespace KelsaCelular
