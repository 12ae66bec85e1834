#include "game/world/gates/CentralDosPortoes.h"

#include "engine/input/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/character/JogadorAtivo.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/Celular.h"
#include "game/world/Botoes.h"
#include "game/world/gates/PortaoBasculante.h"

namespace KelsaPortoes {
namespace {

constexpr Color k_Azul{0.15f, 0.45f, 0.85f, 0.92f};
constexpr Color k_Laranja{0.95f, 0.52f, 0.1f, 0.94f};
constexpr float k_Diametro = 100;
constexpr int kOrdemDoCanvas = 900;
/// The button keeps below the strips and notices across the top, as a share of the safe area's height.
constexpr float k_TopoDoBotao = 0.8f;
/// A piece this much of the screen or more is a frame round others, not one to keep off.
constexpr float k_PecaGrande = 0.25f;
constexpr int k_Aneis = 16;
constexpr int k_Direcoes = 16;
/// The box the player stands in on the screen, in metres up and as a share of his height to either side.
constexpr float k_AlturaDoJogador = 1.85f;
constexpr float k_LarguraDoJogador = 0.2f;
constexpr float k_Apagada = 0.01f;

Static<std::vector<Ref<PortaoBasculante>>> s_Portoes;
Static<Ref<CentralDosPortoes>> s_Central;
Static<std::vector<Rect>> s_PecasNaTela;

/// Infinite without a player.
float DistanciaHorizontal(const PortaoBasculante& portao) {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    return jogador ? distance(jogador->position().xz(), portao.Centro().xz()) : math::kInfinity;
}

Ref<PortaoBasculante> MaisPerto() {
    std::erase(*s_Portoes, nullptr);
    Ref<PortaoBasculante> escolhido;
    float menor = math::kInfinity;
    for (const Ref<PortaoBasculante>& portao : s_Portoes) {
        const float distancia = DistanciaHorizontal(*portao);
        if (portao->isActiveAndEnabled() && distancia <= portao->raioDoBotao && distancia <= menor) {
            menor = distancia;
            escolhido = portao;
        }
    }
    return escolhido;
}

/// Anticlockwise.
Vec2 Girado(Vec2 v, float graus) {
    const float c = std::cos(graus * math::kDegToRad), s = std::sin(graus * math::kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Acionar(PortaoBasculante& portao, std::string_view origem) {
    Log::info("[Portao] {}: {} {}", origem, portao.AbrindoOuAberto() ? "fechar" : "abrir", portao.name());
    portao.Alternar();
}

} // namespace

void CentralDosPortoes::Registrar(Ref<PortaoBasculante> portao) {
    if (!portao || std::ranges::count(*s_Portoes, portao) > 0) return;
    s_Portoes.push_back(portao);
    if (!s_Central) *s_Central = SceneObject::create("Portoes (sistema)")->add<CentralDosPortoes>();
}

void CentralDosPortoes::Tirar(Ref<PortaoBasculante> portao) {
    std::erase(*s_Portoes, portao);
}

bool CentralDosPortoes::JogadorPerto(Ref<PortaoBasculante> portao) {
    return portao && DistanciaHorizontal(*portao) <= portao->raioDoBotao;
}

bool CentralDosPortoes::Escondido() {
    const auto celular = KelsaCelular::Celular::Instancia();
    return KelsaMundo::JogoBloqueado() || (celular && celular->Ligado()) ||
           KelsaEletricista::EscadaDriveSource::Ativa();
}

bool CentralDosPortoes::BotaoNaTela() {
    return s_Central && (*s_Central)->m_Fundo && (*s_Central)->m_Fundo->object()->activeInHierarchy();
}

void CentralDosPortoes::Zerar() {
    s_Portoes.clear();
    *s_Central = nullptr;
}

void CentralDosPortoes::onUpdate() {
    const Ref<PortaoBasculante> portao = Escondido() ? nullptr : MaisPerto();
    if (portao && Keyboard::pressed(portao->tecla)) Acionar(*portao, "tecla " + std::string(keyName(portao->tecla)));
    Mostrar(portao);
}

void CentralDosPortoes::onDestroy() {
    destroy(m_Canvas);
}

void CentralDosPortoes::Mostrar(Ref<PortaoBasculante> portao) {
    m_Atual = portao;
    if (portao && !m_Fundo) Construir();
    if (m_Fundo) m_Fundo->object()->setActive(bool(portao));
    if (!portao) return;
    NaPorta(*portao);
    if (m_MostrandoAbrir == !portao->AbrindoOuAberto()) return;
    m_MostrandoAbrir = !portao->AbrindoOuAberto();
    m_Texto->setText(*m_MostrandoAbrir ? "ABRIR" : "FECHAR");
    m_Fundo->setColor(*m_MostrandoAbrir ? k_Azul : k_Laranja);
}

/// Over the middle of its door as the camera sees it, inside the safe area and off the HUD's pieces on show and the
/// player himself: where one is in the way it takes the nearest clear place round the door's, on the side it took
/// before where that is as near. A door off the screen or behind the camera keeps it at the screen's edge on the door's
/// side. Without a camera it stays where it was built.
void CentralDosPortoes::NaPorta(const PortaoBasculante& portao) {
    const Ref<Camera> camera = Camera::main();
    const Ref<UiRect> area = m_Lugar ? m_Lugar->parentRect() : nullptr;
    if (!camera || !area) return;
    const Rect tela = area->screenRect();
    if (tela.width < 1 || tela.height < 1) return;

    const Vec3 ponto = camera->worldToScreen(portao.Centro());
    const Vec2 meio = tela.center();
    const Vec2 tamanho = m_Fundo->uiRect()->screenRect().size();
    const Vec2 baixo = tela.min() + tamanho * 0.5f;
    const Vec2 alto = maxEach(baixo, Vec2(tela.xMax(), tela.y + k_TopoDoBotao * tela.height) - tamanho * 0.5f);
    const auto prender = [&](Vec2 centro) { return minEach(maxEach(centro, baixo), alto); };
    // Behind the lens the projection comes out mirrored about the middle of the screen.
    const Vec2 alvo = prender(ponto.z > 0 ? ponto.xy() : meio - (ponto.xy() - meio) * 1e4f);

    std::vector<Rect>& pecas = *s_PecasNaTela;
    pecas.clear();
    if (const Ref<KelsaHud::AplicadorDoHud> hud = KelsaHud::AplicadorDoHud::Instancia()) {
        for (const KelsaHud::Rastreado& r : hud->Rastreados()) {
            if (!r.Rt || r.Rt == m_Fundo->uiRect() || !r.Rt->object()->activeInHierarchy()) continue;
            if (r.Grupo && r.Grupo->opacity() < k_Apagada) continue;
            const Rect peca = r.Rt->screenRect();
            if (peca.width * peca.height < k_PecaGrande * tela.width * tela.height) pecas.push_back(peca);
        }
    }
    if (const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz()) {
        const Vec3 pes = camera->worldToScreen(jogador->position());
        const Vec3 cabeca = camera->worldToScreen(jogador->position() + Vec3::up() * k_AlturaDoJogador);
        const float altura = math::abs(cabeca.y - pes.y);
        if (pes.z > 0 && cabeca.z > 0)
            pecas.push_back(Rect::fromMinMax({pes.x - k_LarguraDoJogador * altura, math::min(pes.y, cabeca.y)},
                                             {pes.x + k_LarguraDoJogador * altura, math::max(pes.y, cabeca.y)}));
    }
    const auto livre = [&](Vec2 centro) {
        const Rect botao(centro - tamanho * 0.5f, tamanho);
        return std::ranges::none_of(pecas, [&](const Rect& peca) { return peca.overlaps(botao); });
    };

    // The nearest clear place on rings round the door's place; on each, the side it took last is tried first, so that
    // it does not hop from side to side, then the way towards the middle of the screen, then either way from that.
    Vec2 lugarNaTela = alvo;
    if (livre(alvo)) {
        m_Lado.reset();
    } else {
        const Vec2 rumo = (meio - alvo).lengthSquared() > 1 ? (meio - alvo).normalized() : Vec2::right();
        const float passo = 0.5f * math::min(tamanho.x, tamanho.y);
        bool achou = false;
        for (int anel = 1; anel <= k_Aneis && !achou; ++anel) {
            for (int i = m_Lado ? -1 : 0; i < k_Direcoes && !achou; ++i) {
                const float graus = 360.0f / k_Direcoes * float((i + 1) / 2) * (i % 2 == 1 ? 1.0f : -1.0f);
                const Vec2 lado = i < 0 ? *m_Lado : Girado(rumo, graus);
                const Vec2 candidato = prender(alvo + lado * (passo * float(anel)));
                if (!livre(candidato)) continue;
                lugarNaTela = candidato;
                m_Lado = lado;
                achou = true;
            }
        }
    }

    const std::optional<Vec2> local = area->fromScreen(lugarNaTela);
    const std::optional<Vec2> canto = area->fromScreen(tela.min());
    if (!local || !canto) return;
    const Vec2 lugar = *local - *canto;
    if ((m_Lugar->position() - lugar).lengthSquared() > 0.01f) m_Lugar->setPosition(lugar);
}

void CentralDosPortoes::Construir() {
    const Ref<Canvas> canvas = ui::overlay("Canvas dos Portoes", kOrdemDoCanvas, CanvasScaling::blend({1920, 1080}));
    m_Canvas = canvas->object();
    const Asset<Sprite> disco = KelsaMundo::Disco("Circulo do portao", 128);
    // The button's own place is left to the HUD's layout; the node it stands on follows the door.
    m_Lugar = ui::node(KelsaMundo::AreaSeguraDe(*canvas), "Lugar do portao",
                       Placement::at(anchor::kBottomLeft, anchor::kCenter, {}, {}));
    m_Fundo = ui::picture(m_Lugar, "Botao Portao",
                          Placement::at(anchor::kCenter, anchor::kCenter, {}, {k_Diametro, k_Diametro}), disco, k_Azul);
    ui::makeButton(m_Fundo, {this, &CentralDosPortoes::Apertou});
    m_Texto = ui::label(m_Fundo, "Texto", Placement::fill(), "", 20);
    m_Texto->setFont(KelsaTrabalhos::RecursosDaConclusao::Fonte());
    m_MostrandoAbrir.reset();
    KelsaHud::HudNq2::VestirAgora(m_Fundo->transform());
}

void CentralDosPortoes::Apertou() {
    Pointers::select(nullptr);
    if (m_Atual) Acionar(*m_Atual, "botao");
}

} // namespace KelsaPortoes
