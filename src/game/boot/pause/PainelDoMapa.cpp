/*
 * Builds the map panel once, then moves and relabels the same widgets to switch between its small
 * and large sizes. Montar leaves the panel, footer and button without a place and their changing
 * texts empty, so Mostrar has to run before the panel is seen. Each change of size ends by
 * refreshing the map and centring it again. A tap on the map goes to the GPS, and the view is then
 * framed on what the GPS holds.
 */
#include "game/boot/pause/PainelDoMapa.h"

#include "framework/minimap/HalvikMarksSystem.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/boot/pause/EstiloDoPause.h"
#include "game/boot/sound/Som.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/map/MapaInterativo.h"

namespace KelsaUI {
namespace {

using namespace EstiloDoPause;
using namespace KelsaMapa;
using namespace KelsaTrabalhos;
using KelsaSom::ZonaDoJogador;

constexpr Color k_FundoDoMapa = Color::bytes(193, 200, 196);
constexpr Color k_CorDoJogador = Color::bytes(22, 143, 255);

constexpr float k_Margem = 38;
constexpr float k_TopoDoMapa = 155;
constexpr float k_RodapeA = 93;
constexpr float k_AbrirMapaL = 573;
constexpr float k_LocalL = 526;
constexpr float k_LocalDaBorda = 74;

/// The panel in one of its two sizes.
struct Tamanho {
    // Unlike this one, the other measures are relative: the map's size and the footer's top are
    // taken inside the panel.
    Rect Painel; ///< From the stage's top-left corner.
    Vec2 Mapa;
    float TopoDoRodape;
    const char* Titulo;
    const char* Botao;
};

// Measures must fit together: 38 of margin plus 1523 of map leaves 39 at the right of 1600, and
// the map ends at 155 + 588 = 743, above the footer, which runs from 775 to 868 within 889.
constexpr Tamanho k_Minimapa{{k_PainelX, k_PainelY, k_PainelL, k_PainelA}, {1523, 588}, 775, "MINIMAPA", "ABRIR MAPA"};
constexpr Tamanho k_MapaCheio{{40, 40, 2120, 1000}, {2044, 725}, 890, "MAPA", "FECHAR MAPA"};

// Both the legend's dot and the map's marker take their colour from here, so the two agree.
Color CorDoDestino() {
    return CatalogoDeIconesDoMapa::Atual().Pegar(CategoriaDoMapa::DestinoMarcado).CorDoFundo;
}

void Legenda(const UiRect& rodape, const std::string& texto, float x, Color cor) {
    ui::picture(&rodape, "Ponto " + texto, Placement::topLeft(x, 26, 22, 22), Sprite::circle(), cor);
    Texto(&rodape, texto, Placement::topLeft(x + 36, 8, 400, 58), texto, 40);
}

} // namespace

Ref<PainelDoMapa> PainelDoMapa::Montar(const SceneEntity* palco, std::vector<Ref<SceneObject>> cobertos) {
    const Ref<PainelDoMapa> painel = ui::panel(palco, "Painel do mapa", {}, k_Branco)->add<PainelDoMapa>();
    painel->m_Cobertos = std::move(cobertos);
    painel->m_TituloDoPainel = Texto(painel, "Titulo", Placement::topLeft(43, 22, 900, 90), "", 78);
    ui::panel(painel, "Faixa do titulo", Placement::topLeft(k_Margem, 113, 303, 14), k_Verde);
    // Hung from the right corner, the place name follows the panel's edge as it grows;
    // MostrarMapaCheio need not place it again.
    painel->m_Local = Texto(painel, "Local", Placement::at(anchor::kTopRight, {-k_LocalDaBorda, -47}, {k_LocalL, 60}),
                            "", 40, k_Escuro, TextAlign::Right);

    const Placement lugar = Placement::topLeft(k_Margem, k_TopoDoMapa, k_Minimapa.Mapa.x, k_Minimapa.Mapa.y);
    const Ref<Picture> area = ui::panel(painel, "Area do mapa", lugar, k_FundoDoMapa);
    area->setTouchable(true);
    painel->m_AreaDoMapa = area->uiRect();
    painel->m_Mapa = area->add<MapaInterativo>();
    painel->m_Mapa->AoEscolherDestino = {painel.get(), &PainelDoMapa::EscolheuDestino};
    painel->MontarRodape();
    return painel;
}

void PainelDoMapa::MontarRodape() {
    m_Rodape = ui::node(this, "Rodape");
    Legenda(*m_Rodape, "VOCÊ", 0, k_CorDoJogador);
    Legenda(*m_Rodape, "DESTINO", 191, CorDoDestino());

    const Ref<Picture> botao = ui::panel(m_Rodape, "Abrir mapa", {}, k_Escuro);
    ui::makeButton(botao, {this, &PainelDoMapa::AlternarMapa});
    // Strip and text split the footer's height: 81 + 12 = 93, which is k_RodapeA. A change to that
    // height has to be carried into these numbers.
    ui::panel(botao, "Faixa", Placement::topLeft(0, 81, k_AbrirMapaL, 12), k_Verde);
    m_TextoAbrirMapa = Texto(botao, "Texto", Placement::topLeft(60, 0, 413, 81), "", 48, k_Branco, TextAlign::Center);
    ui::picture(botao, "Seta", Placement::topLeft(503, 28, 30, 38), Arte("seta_abrir"));
    m_BotaoAbrirMapa = botao->uiRect();
}

void PainelDoMapa::Mostrar() {
    // Starts small whatever size it was left in, which also brings the covered objects back.
    MostrarMapaCheio(false);
    AtualizarLocal();
}

void PainelDoMapa::SetMapaLigado(bool ligado) {
    if (m_Mapa) m_Mapa->setEnabled(ligado);
}

void PainelDoMapa::AtualizarLocal() {
    const bool naMata = ZonaDoJogador::Mata() > ZonaDoJogador::Cidade();
    // The tunnel wins over the other two. A tie between them, as when both are 0, reads as the
    // city.
    m_Local->setText(ZonaDoJogador::NoTunel() ? "TÚNEL" : naMata ? "ESTRADA" : "CIDADE");
}

void PainelDoMapa::MostrarMapaCheio(bool cheio) {
    m_MapaCheio = cheio;
    // Shrinking switches every covered object on, even one that was off before the map grew, so an
    // object with a visibility of its own should not be listed itself.
    for (const Ref<SceneObject>& coberto : m_Cobertos) coberto->setActive(!cheio);

    const auto& [painel, mapa, topoDoRodape, titulo, botao] = cheio ? k_MapaCheio : k_Minimapa;
    uiRect()->place(Placement::topLeft(painel.x, painel.y, painel.width, painel.height));
    m_AreaDoMapa->place(Placement::topLeft(k_Margem, k_TopoDoMapa, mapa.x, mapa.y));
    m_Rodape->place(Placement::topLeft(k_Margem, topoDoRodape, mapa.x, k_RodapeA));
    // Placed inside the footer, which is as wide as the map, so the button ends flush with the
    // map's right edge: 1523 - 573 = 950 when small, 2044 - 573 = 1471 when large.
    m_BotaoAbrirMapa->place(Placement::topLeft(mapa.x - k_AbrirMapaL, 0, k_AbrirMapaL, k_RodapeA));
    m_TituloDoPainel->setText(titulo);
    m_TextoAbrirMapa->setText(botao);
    // Comes after the area has been placed, so that the map is centred in its new size.
    AtualizarMapa();
}

void PainelDoMapa::AtualizarMapa() {
    if (!m_Mapa) return;
    const Ref<minimap::HalvikMarksSystem> sistema = minimap::HalvikMarksSystem::Instance();
    const Asset<minimap::HmkMapProfile> perfil = sistema ? sistema->minimapProfile : nullptr;
    // Without a profile or its texture the map is not built again, but it is still centred below.
    if (perfil && perfil->MapTexture)
        m_Mapa->Montar(perfil->MapTexture, perfil->MapBounds, nullptr, Sprite::circle(), CorDoDestino());
    m_Mapa->Recentralizar(true);
}

void PainelDoMapa::EscolheuDestino(Vec3 mundo) {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Instancia();
    // Without a GPS the tap is dropped before the sound, so nothing suggests that a mark was set.
    if (!gps || !m_Mapa) return;
    KelsaSom::Som::Tocar("ui.mapa.marcar");
    gps->DefinirDestino(mundo);
    // Asked only after the destination is set. With no route the span is empty, and the
    // destination alone is left to frame.
    const std::span<const Vec3> rota = gps->TemRota() ? std::span(gps->Rota()) : std::span<const Vec3>();
    m_Mapa->Enquadrar(rota, gps->Destino(), k_Margem, k_Margem);
}

} // namespace KelsaUI
