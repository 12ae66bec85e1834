#include "game/world/gates/CentralDosPortoes.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "game/character/JogadorAtivo.h"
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
constexpr Vec2 k_Posicao{-80, 40};
constexpr float k_Diametro = 100;
constexpr int kOrdemDoCanvas = 900;

Static<std::vector<Ref<PortaoBasculante>>> s_Portoes;
Static<Ref<CentralDosPortoes>> s_Central;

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
    if (!portao || m_MostrandoAbrir == !portao->AbrindoOuAberto()) return;
    m_MostrandoAbrir = !portao->AbrindoOuAberto();
    m_Texto->setText(*m_MostrandoAbrir ? "ABRIR" : "FECHAR");
    m_Fundo->setColor(*m_MostrandoAbrir ? k_Azul : k_Laranja);
}

void CentralDosPortoes::Construir() {
    const Ref<Canvas> canvas = ui::overlay("Canvas dos Portoes", kOrdemDoCanvas, CanvasScaling::blend({1920, 1080}));
    m_Canvas = canvas->object();
    const Asset<Sprite> disco = KelsaMundo::Disco("Circulo do portao", 128);
    m_Fundo =
        ui::picture(KelsaMundo::AreaSeguraDe(*canvas), "Botao Portao",
                    Placement::at(anchor::kRight, anchor::kCenter, k_Posicao, {k_Diametro, k_Diametro}), disco, k_Azul);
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
