/*
 * Places, scales and fades the HUD pieces it tracks, in a pass on each late update. The pass works
 * out the context and what covers the game, drops destroyed pieces, searches for missing ones when
 * due, and then runs Acompanhar and Visibilidade over the rest. Acompanhar compares a piece with
 * what the HUD last wrote to it; a difference counts as the owner's doing and becomes the new
 * base, from which Rebase measures and places it again. The hide flag and the set of put-away ids
 * are static, so they can be set before the applier exists.
 */
#include "game/hud/AplicadorDoHud.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/controls/CarroDoJogador.h"
#include "game/hud/HudNq2.h"
#include "game/vehicles/jet/PilotoDoJet.h"

namespace KelsaHud {
namespace {

constexpr float k_EntreProcuras = 3;
/// Long enough for the new context's buttons to have been built.
constexpr float k_ProcuraAposTrocar = 0.3f;
constexpr float k_FolgaSobOMinimapa = 16;
constexpr float k_Opaco = 0.999f;

Static<Ref<AplicadorDoHud>> s_Instancia;
Static<bool> s_Escondendo;
Static<std::set<std::string>> s_Afastados;

ContextoDoHud Contexto() {
    // The jet rides on the bike's controls, so it takes the bike's layout.
    if (KelsaBikeIntegration::LqmBikeDriveSource::Montada() || KelsaJet::PilotoDoJet::Pilotando())
        return ContextoDoHud::Moto;
    const bool noCarro = KelsaControles::CarroDoJogador() || KelsaControles::EntrandoNoCarro();
    return noCarro ? ContextoDoHud::Carro : ContextoDoHud::APe;
}

bool Ativo(const Rastreado& r) {
    return r.Rt && r.Rt->object()->activeInHierarchy();
}

float FatorDoCanvas(const Rastreado& r) {
    const Ref<Canvas> canvas = r.Rt->rootCanvas();
    return canvas ? canvas->scaleFactor() : 1;
}

/// A piece gets a group only when it first needs one.
void Esmaecer(Rastreado& r, float opacidade) {
    if (r.GrupoAlheio) return;
    if (!r.Grupo && opacidade < k_Opaco) {
        r.Grupo = r.Rt->add<UiGroup>();
        // The marker lets Rastrear tell this group from a foreign one if the piece is tracked
        // anew.
        r.Rt->add<GrupoDoHud>();
    }
    if (r.Grupo) r.Grupo->setOpacity(opacidade);
}

/// The helmet and the balaclava are for riding and walking: in a car their buttons would only get in the way.
bool SoForaDoCarro(std::string_view id) {
    return id == "capacete" || id.starts_with("capacete.") || id == "balaclava";
}

} // namespace

Static<int> AplicadorDoHud::VersaoDaUi;

Ref<AplicadorDoHud> AplicadorDoHud::Instancia() {
    return *s_Instancia;
}

void AplicadorDoHud::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Hud (ajustes do jogador)");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<AplicadorDoHud>();
}

void AplicadorDoHud::onCreate() {
    AjustesDoHud::AoMudar.add(this, &AplicadorDoHud::ReaplicarTudo);
    Scenes::loaded.add(this, &AplicadorDoHud::AoCarregarCena);
}

void AplicadorDoHud::AoCarregarCena(Scene, LoadMode) {
    m_ProximaProcura = 0;
    VersaoDaUi += 1;
}

bool AplicadorDoHud::Escondendo() {
    return s_Escondendo;
}

// Fades the tracked pieces at once; touches follow in the next pass, through Visibilidade.
void AplicadorDoHud::Esconder(bool esconder) {
    s_Escondendo = esconder;
    if (!s_Instancia) return;
    for (Rastreado& r : s_Instancia->m_Rastreados)
        if (r.Rt) Esmaecer(r, esconder ? 0 : s_Instancia->Opacidade(*r.Def));
}

void AplicadorDoHud::Afastar(const std::string& id, bool afastar) {
    if (!afastar)
        s_Afastados.erase(id);
    else if (!id.empty())
        s_Afastados.insert(id);
}

void AplicadorDoHud::Avisar(Ref<UiRect> rt) {
    VersaoDaUi += 1;
    if (rt && s_Instancia) s_Instancia->RegistrarAgora(rt);
}

void AplicadorDoHud::Reaplicar(const Ref<UiRect>& rt) {
    if (!s_Instancia || !rt) return;
    // A piece shown after this frame's pass would otherwise keep the touches it lost while hidden for a frame, and
    // a tap on the button it now draws would be lost.
    for (Rastreado& r : s_Instancia->m_Rastreados)
        if (r.Rt == rt) {
            if (s_Instancia->Acompanhar(r, false)) Visibilidade(r, s_Instancia->Coberto(r));
            return;
        }
}

bool AplicadorDoHud::JogoAVista() {
    return s_Instancia && s_Instancia->m_JogoAVista;
}

void AplicadorDoHud::onLateUpdate() {
    const float agora = Time::unscaledNow();
    const ContextoDoHud contexto = Contexto();
    const Rect area = Device::current().safeArea();
    // m_Contexto starts empty, so the first pass counts as a change.
    const bool trocou = std::exchange(m_Contexto, contexto) != contexto;
    const bool tudoMudou = trocou || m_Tela != Window::size() || m_Area != area;
    m_Tela = Window::size();
    m_Area = area;
    if (trocou) {
        m_Busca.Esquecer();
        // The minimum can only bring the search forward: due at 12 with a switch at 10, it runs at
        // 10.3; due at 10.1, it stays there.
        m_ProximaProcura = math::min(m_ProximaProcura, agora + k_ProcuraAposTrocar);
    }

    // The phone's button stays over the open phone, which it closes.
    const bool cobrindo = m_Telas.TelaPorCima();
    const bool transicao = KelsaUI::TelaEmTransicao::Ativa();
    const bool celularSome = transicao || (cobrindo && !TelasPorCima::CelularAberto());
    m_JogoAVista = !cobrindo && !transicao && !s_Escondendo;
    m_Cobrindo = cobrindo;
    m_CelularSome = celularSome;

    // Destroyed pieces go before the search, so a rebuilt one can be tracked in the same pass.
    std::erase_if(m_Rastreados, [](const Rastreado& r) { return !r.Rt; });
    if (agora >= m_ProximaProcura) {
        m_ProximaProcura = agora + k_EntreProcuras;
        Procurar();
    }
    // A piece's canvas scale is looked at only when some canvas's may have changed.
    const uint64_t escalas = Canvas::scalesVersion();
    const bool escalasMudaram = std::exchange(m_VersaoDasEscalas, escalas) != escalas;
    for (auto r = m_Rastreados.rbegin(); r != m_Rastreados.rend(); ++r)
        if (Acompanhar(*r, tudoMudou, escalasMudaram)) Visibilidade(*r, Coberto(*r));
}

/// Places it again if anything calls for that. False while it is inactive.
bool AplicadorDoHud::Acompanhar(Rastreado& r, bool tudoMudou, bool escalasMudaram) {
    const bool estavaAtivo = std::exchange(r.EstavaAtivo, Ativo(r));
    if (!r.EstavaAtivo) return false;

    const Vec2 posicao = r.Rt->position();
    const Vec3 escala = r.Rt->transform()->localScale();
    // Compared with what the HUD last wrote, not with the base. With a base of 1 and a layout
    // scale of 2, the piece reads 2 and nothing happens; when its owner sets 1 again, that becomes
    // the base and Rebase brings it back to 2. The squared limits stand for 0.1 units of position
    // and 0.001 of scale.
    const bool moveu = !r.Aplicado || (posicao - r.UltimaPos).lengthSquared() > 0.01f;
    const bool escalou = !r.Aplicado || (escala - r.UltimaEscala).lengthSquared() > 0.000001f;
    const bool cresceu = (r.Rt->size() - r.UltimoTamanho).lengthSquared() > 0.01f;
    // Only a property that changed updates its base. Otherwise the HUD's own result would be taken
    // for the owner's and scaled again.
    if (moveu) r.BaseAncorada = posicao;
    if (escalou) r.BaseEscala = escala;
    if (moveu || escalou || cresceu || tudoMudou || !estavaAtivo ||
        (escalasMudaram && math::abs(FatorDoCanvas(r) - r.Fator) > 0.0001f))
        Rebase(r);
    return true;
}

void AplicadorDoHud::ProcurarJa() {
    m_Busca.Esquecer();
    Procurar();
}

void AplicadorDoHud::Procurar() {
    m_Busca.Comecar(VersaoDaUi);
    for (const ElementoDoCatalogo& def : CatalogoDoHud::Todos()) {
        for (const std::string& caminho : def.Caminhos) {
            // Paths are compared by address, so the catalogue's strings must stay where they are
            // while pieces are tracked.
            if (std::ranges::any_of(m_Rastreados, [&](const Rastreado& r) { return r.Caminho == &caminho && r.Rt; }))
                continue;
            if (const Ref<UiRect> rt = m_Busca.Achar(def, caminho)) Rastrear(def, caminho, rt);
        }
    }
}

// Considers only paths that begin with '*', matching them by name alone. The first in catalogue
// order wins.
void AplicadorDoHud::RegistrarAgora(Ref<UiRect> rt) {
    if (std::ranges::any_of(m_Rastreados, [&](const Rastreado& r) { return r.Rt == rt; })) return;
    for (const ElementoDoCatalogo& def : CatalogoDoHud::Todos())
        for (const std::string& caminho : def.Caminhos)
            if (caminho.starts_with('*') && CatalogoDoHud::NomeDoCaminho(caminho) == rt->name())
                return Rastrear(def, caminho, rt);
}

void AplicadorDoHud::Rastrear(const ElementoDoCatalogo& def, const std::string& caminho, Ref<UiRect> rt) {
    std::erase_if(m_Rastreados, [&](const Rastreado& r) { return r.Rt == rt; });
    // The older piece stays tracked, but only the new one answers for the path, so Procurar looks
    // for a replacement once the new one is gone.
    for (Rastreado& outro : m_Rastreados)
        if (outro.Caminho == &caminho) outro.Caminho = nullptr;

    Rastreado& r = m_Rastreados.emplace_back();
    r.Def = &def;
    r.Caminho = &caminho;
    r.Rt = rt;
    r.BaseAncorada = rt->position();
    r.BaseEscala = rt->transform()->localScale();
    // A group without the marker belongs to the owner, so Esmaecer leaves that piece alone.
    if (rt->get<GrupoDoHud>()) r.Grupo = rt->get<UiGroup>();
    r.GrupoAlheio = !r.Grupo && rt->get<UiGroup>();
}

// A piece that a pass saw inactive is skipped here and placed by Acompanhar when it returns.
void AplicadorDoHud::ReaplicarTudo() {
    for (Rastreado& r : m_Rastreados)
        if (Ativo(r)) Rebase(r);
}

// Starts from the owner's scale and place, so repeated calls do not add up. Dimensionar comes
// before Medir because the default layout and the clamping use the measured size.
void AplicadorDoHud::Rebase(Rastreado& r) {
    r.Rt->transform()->setLocalScale(r.BaseEscala);
    HudNq2::Dimensionar(r.Rt);
    Medir(r);

    const ContextoDoHud contexto = ContextoAtual();
    const DadosDoHud& dados = AjustesDoHud::Dados();
    const AjusteDoElemento* doJogador = dados.Achar(r.Def->Id, DadosDoHud::ChaveDe(*r.Def, contexto));
    const auto ajuste = doJogador ? *doJogador : HudNq2::Padrao(*r.Def, contexto, r.BaseTamanho);
    // The piece's scale and the context's multiply: 1.2 and 1.5 give 1.8. Sanear keeps one entry
    // in the list for each context.
    const float escala = (ajuste ? ajuste->Escala : 1) * dados.EscalaGeral[int(contexto)];

    // With no setting and a scale of 1, the piece stays where Medir put it back and is not held to
    // the safe area.
    if (ajuste || !math::approximately(escala, 1)) {
        const bool temPosicao = ajuste && ajuste->TemPosicao;
        Vec2 centro = temPosicao ? CentroDoAjuste(*ajuste) : r.BaseCentro;
        // Only a default position gives way to the minimap; one chosen by the player is kept.
        if (temPosicao && !doJogador && HudNq2::SobOMinimapa(r.Def->Id)) centro.y -= DescidaSobOMinimapa();
        Posicionar(r, escala, Prender(centro, r.BaseTamanho * escala));
    }
    r.Opacidade = Opacidade(*r.Def);
    Esmaecer(r, s_Escondendo ? 0 : r.Opacidade);

    // Read back after placing, as Acompanhar compares against these.
    r.UltimaPos = r.Rt->position();
    r.UltimaEscala = r.Rt->transform()->localScale();
    r.UltimoTamanho = r.Rt->size();
    r.Aplicado = true;
    r.Fator = FatorDoCanvas(r);

    if (r.Def->Id != "minimapa") return;
    // What hangs under the minimap depends on where it has just been placed, and Aplicado is
    // already set so that DescidaSobOMinimapa can find it. SobOMinimapa must be false for the
    // minimap itself, or this would recurse without end.
    for (Rastreado& outro : m_Rastreados)
        if (outro.Aplicado && Ativo(outro) && HudNq2::SobOMinimapa(outro.Def->Id)) Rebase(outro);
}

void AplicadorDoHud::Medir(Rastreado& r) {
    r.Rt->transform()->setLocalScale(r.BaseEscala);
    r.Rt->setPosition(r.BaseAncorada);

    // What these two draw comes and goes, so they are measured by their frame.
    const Rect retangulo = r.Rt->screenRect();
    const bool pelaMoldura =
        (r.Def->Id == "minimapa" || r.Def->Id == "tarja") && retangulo.width >= 4 && retangulo.height >= 4;
    const Rect desenho = pelaMoldura ? retangulo : Desenho(*r.Rt).value_or(retangulo);

    r.BaseCentro = desenho.center();
    r.BaseTamanho = desenho.size();
    r.BaseDesvio = retangulo.center() - desenho.center();
    const Vec2 origem = r.Rt->toScreen({});
    r.PixelPorUnidade = {distance(origem, r.Rt->toScreen(Vec2::right())), distance(origem, r.Rt->toScreen(Vec2::up()))};
    r.Medido = true;
}

void AplicadorDoHud::Posicionar(const Rastreado& r, float escala, Vec2 centroNaTela) {
    // Scaling can shift the rectangle's centre, so the centre is read afterwards and the move is
    // the difference in the parent's space. BaseDesvio, taken by Medir, grows with the scale: an
    // offset of 10 pixels at scale 2, with a target of 500, puts the rectangle's centre at 520 and
    // the drawing's at 500.
    r.Rt->transform()->setLocalScale(r.BaseEscala * escala);
    r.Rt->setPosition(r.BaseAncorada);
    const Ref<UiRect> pai = r.Rt->parentRect();
    if (!pai) return;
    const std::optional<Vec2> de = pai->fromScreen(r.Rt->screenRect().center());
    const std::optional<Vec2> para = pai->fromScreen(centroNaTela + r.BaseDesvio * escala);
    if (de && para) r.Rt->setPosition(r.BaseAncorada + *para - *de);
}

/// How much lower the minimap reaches than the layout allowed for.
float AplicadorDoHud::DescidaSobOMinimapa() const {
    const auto minimapa = std::ranges::find_if(
        m_Rastreados, [](const Rastreado& r) { return r.Def->Id == "minimapa" && r.Aplicado && Ativo(r); });
    if (minimapa == m_Rastreados.end()) return 0;
    const float unidade = Unidade() * HudNq2::Encolher();
    // Screen y grows upwards. With a planned top of 800, one pixel to the unit and the minimap's
    // lower edge at 790, the result is 800 - (790 - 16) = 26 pixels; with the edge at 830 it would
    // be -14, so 0.
    const float planejado = Device::current().safeArea().yMax() - HudNq2::TopoDaColunaDoCelular * unidade;
    return math::max(0, planejado - (minimapa->Rt->screenRect().y - k_FolgaSobOMinimapa * unidade));
}

float AplicadorDoHud::Opacidade(const ElementoDoCatalogo& def) const {
    const ContextoDoHud contexto = ContextoAtual();
    const DadosDoHud& dados = AjustesDoHud::Dados();
    const AjusteDoElemento* doJogador = dados.Achar(def.Id, DadosDoHud::ChaveDe(def, contexto));
    // The size can be left empty, since only the opacity is used.
    const auto ajuste = doJogador ? *doJogador : HudNq2::Padrao(def, contexto, {});
    return (ajuste ? ajuste->Opacidade : 1) * dados.OpacidadeGeral[int(contexto)];
}

void AplicadorDoHud::Visibilidade(Rastreado& r, bool coberto) {
    const bool noCarro = s_Instancia && s_Instancia->ContextoAtual() == ContextoDoHud::Carro;
    const bool oculto =
        coberto || s_Escondendo || s_Afastados.contains(r.Def->Id) || (noCarro && SoForaDoCarro(r.Def->Id));
    Esmaecer(r, oculto ? 0 : r.Opacidade);
    // No group means that the piece has been opaque since it was tracked, or that its group is
    // foreign; either way its touches are left alone.
    if (!r.Grupo) return;
    r.Grupo->setTouchable(!oculto);
    r.Grupo->setInteractable(!oculto);
}

} // namespace KelsaHud
