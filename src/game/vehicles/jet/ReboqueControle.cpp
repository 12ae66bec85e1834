/*
 * Lets the player hitch and unhitch a trailer from the car being driven. Each frame the update
 * picks at most one trailer and whether it would be hitched or released, shows the matching button
 * and listens to the key and the pad. All of these end in the same press handler, which acts on
 * the target, mode and car that the last update stored. Hitch nodes are remembered per car and
 * button nodes per name, and both are looked up again if they turn null.
 */
#include "game/vehicles/jet/ReboqueControle.h"

#include "engine/core/Text.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/workshop/car/AbrirPortaMalasNaMao.h"

namespace KelsaReboque {
namespace {

// These names both create the buttons and find them again in PorPorCima, so the two uses must stay
// the same.
constexpr std::string_view k_BotaoEngatar = "Botao Engatar Carretinha";
constexpr std::string_view k_BotaoSoltar = "Botao Soltar Carretinha";
constexpr Color k_CorEngatar{0.15f, 0.45f, 0.85f, 0.92f};
constexpr Color k_CorSoltar{0.9f, 0.5f, 0.1f, 0.92f};

// Builds the path from the root down by putting each parent in front, as in "Canvas/Painel/Botao",
// so that a log line tells apart objects of the same name.
std::string Caminho(const Transform& objeto) {
    std::string caminho = objeto.name();
    for (Ref<Transform> pai = objeto.parent(); pai; pai = pai->parent()) caminho = pai->name() + "/" + caminho;
    return caminho;
}

} // namespace

Static<Ref<ReboqueControle>> ReboqueControle::s_Instancia;

// Can be called repeatedly: while an instance lives nothing happens, and after onDestroy has
// cleared it a new one is made.
void ReboqueControle::Garantir() {
    if (*s_Instancia) return;
    s_Instancia = SceneObject::create(std::string(k_NomeDoObjeto))->add<ReboqueControle>();
}

void ReboqueControle::NoBoot() {
    *s_Instancia = nullptr;
}

void ReboqueControle::onDestroy() {
    // Clears the shared reference only if it points here, so that destroying a leftover instance
    // does not unhook the current one.
    if (*s_Instancia == Ref<ReboqueControle>(this)) *s_Instancia = nullptr;
    // Both buttons stay null until the first onUpdate.
    if (m_BotaoEngatar) m_BotaoEngatar->Destruir();
    if (m_BotaoSoltar) m_BotaoSoltar->Destruir();
}

Ref<Vekt_CarController> ReboqueControle::CarroDoJogador() {
    if (!m_Gerente && Time::now() >= m_ProximaProcuraDoGerente) {
        // While the manager is missing it is looked for once every 2 s rather than each frame: a
        // search that fails at 10 s is repeated from 12 s on.
        m_ProximaProcuraDoGerente = Time::now() + 2;
        m_Gerente = KelsaVeiculos::Frota::GerenteVkt();
    }
    if (!m_Gerente) return nullptr;
    const Ref<Vekt_CarController> carro = m_Gerente->activePlayerVehicle;
    if (!carro) return nullptr;
    const Ref<KelsaCarIntegration::VektDriveSource> ponte = carro->get<KelsaCarIntegration::VektDriveSource>();
    // A car without the bridge counts as driven; one with it must say that it is being driven.
    return !ponte || ponte->Dirigindo() ? carro : nullptr;
}

void ReboqueControle::onUpdate() {
    // The choice is made afresh each frame, so a trailer that is out of reach or a car that was
    // left cannot stay as the target.
    m_Alvo = nullptr;
    m_Soltando = false;
    // Its canvas lies over the pause screen, the phone and the workshop, so it stands aside while they are up.
    m_Carro = KelsaVadarez::AbrirPortaMalasNaMao::Bloqueado() ? nullptr : CarroDoJogador();

    if (m_Carro) {
        const float kmh = m_Carro->absoluteSpeed();
        const Ref<Transform> engate = EngateDoCarro(*m_Carro);
        float melhor = std::numeric_limits<float>::infinity();
        for (const Ref<CarretinhaAvulsa>& carretinha : CarretinhaAvulsa::Todas()) {
            if (!carretinha || !carretinha->Pronta()) continue;
            if (carretinha->Engatada()) {
                // A trailer towed by another car is no candidate, either to hitch or to release.
                if (carretinha->CarroQuePuxa() != m_Carro) continue;
                if (kmh > m_VelocidadeParaSoltar) continue;
                m_Alvo = carretinha;
                m_Soltando = true;
                // The car's own trailer ends the search and replaces any free one already picked,
                // so releasing goes before hitching.
                break;
            }
            if (!engate || kmh > m_VelocidadeParaEngatar) continue;
            std::string motivo;
            // Asked before the distance is measured; the reason for a refusal is not shown, the
            // trailer is simply not offered.
            if (!KelsaTrabalhos::VeiculosDeTrabalho::PodeUsar(carretinha->object(), motivo)) continue;
            const Vec3 ponto = carretinha->PontoDoEngate();
            const Vec3 meu = engate->position();
            const float d = distance(ponto.xz(), meu.xz());
            // Ground distance and height have separate limits. With the defaults, a hitch 0.5 m
            // away but 1.2 m higher is out, and of two at 0.6 m and 0.8 m the nearer wins. The
            // strict comparison keeps the first of two equals.
            if (d <= m_Alcance && math::abs(ponto.y - meu.y) <= m_AlturaMaxima && d < melhor) {
                m_Alvo = carretinha;
                melhor = d;
            }
        }
    }

    // Made once, on the first update. The two can share anchor, position and size because engatar
    // and soltar are never true together.
    if (!m_BotaoEngatar) {
        m_BotaoEngatar = std::make_unique<KelsaVeiculos::BotaoDeIgnicao>(std::string(k_BotaoEngatar), "ENGATAR",
                                                                         Callback<>(this, &ReboqueControle::Apertar),
                                                                         m_Ancora, m_Posicao, m_Tamanho, k_CorEngatar);
        m_BotaoSoltar = std::make_unique<KelsaVeiculos::BotaoDeIgnicao>(std::string(k_BotaoSoltar), "SOLTAR",
                                                                        Callback<>(this, &ReboqueControle::Apertar),
                                                                        m_Ancora, m_Posicao, m_Tamanho, k_CorSoltar);
        m_BotaoEngatar->BotaoDoPad = m_BotaoSoltar->BotaoDoPad = k_NomeDoBotaoDoPad;
    }
    const bool engatar = m_Alvo && !m_Soltando;
    const bool soltar = m_Alvo && m_Soltando;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // Both are updated each frame, with false too, so that the button no longer on offer hears of
    // it.
    m_BotaoEngatar->Atualizar(engatar, jogador);
    m_BotaoSoltar->Atualizar(soltar, jogador);
    if (engatar) PorPorCima(k_BotaoEngatar);
    if (soltar) PorPorCima(k_BotaoSoltar);

    // The pad's button stands for the key, nitro too as G is; only a real pad's, so that a thumb on the screen's
    // nitro hitches nothing.
    if (m_Alvo && (Keyboard::pressed(m_Tecla) || (Gamepad::inUse() && Gamepad::pressed(m_BotaoDoPad)))) Apertar();
}

// Returns the stored node while it is alive. Otherwise it searches the car by name, and failing
// that builds a node from the car's renderers and wheels.
Ref<Transform> ReboqueControle::EngateDoCarro(Vekt_CarController& carro) {
    const Ref<Vekt_CarController> chave(&carro);
    if (const auto guardado = m_Engates.find(chave); guardado != m_Engates.end() && guardado->second)
        return guardado->second;

    Ref<Transform> engate;
    // Walks depth first and stops at the first match. Case is ignored and only the start must
    // agree, so "F_Hitch_01" matches "f_hitch".
    const std::function<void(Transform&)> procurar = [&](Transform& t) {
        if (engate) return;
        if (text::startsWithIgnoreCase(t.name(), m_NomeDoEngateDoCarro)) {
            engate = &t;
            return;
        }
        for (Transform* filho : t.children()) procurar(*filho);
    };
    procurar(*carro.transform());

    if (!engate) {
        // Its rear bumper's middle, at the height of the wheels' centres.
        float traseira = std::numeric_limits<float>::infinity();
        for (const Ref<Renderer>& renderer : carro.getAllInChildren<Renderer>(Inactive::Include)) {
            // Hidden parts, particles and trails are left out, since they could reach behind the
            // visible body and push the hitch away from it.
            if (!renderer->enabled() || !renderer->object()->activeInHierarchy()) continue;
            if (renderer->kind() == RendererKind::Particles || renderer->kind() == RendererKind::Trail) continue;
            // Its own box turned with it: the world box of a car that stands askew reaches far behind its bumper.
            const Bounds caixa = renderer->localBounds();
            // All eight corners go through world space into the car's space, because a part may be
            // turned against the car and any corner may then be the rearmost, the one with the
            // lowest z.
            for (int i = 0; i < 8; ++i) {
                const Vec3 canto = renderer->transform()->transformPoint(caixa.corner(i));
                traseira = std::min(traseira, carro.transform()->inverseTransformPoint(canto).z);
            }
        }
        float altura = 0;
        const std::vector<Ref<WheelCollider>> rodas = carro.getAllInChildren<WheelCollider>(Inactive::Include);
        for (const Ref<WheelCollider>& roda : rodas)
            altura += carro.transform()->inverseTransformPoint(roda->transform()->position()).y - roda->travel() * 0.5f;
        // The mean over the wheels, each lowered by half its travel: a collider at 0.5 with 0.2 of
        // travel counts as 0.4. A car without wheels keeps 0.
        if (!rodas.empty()) altura /= float(rodas.size());
        const Ref<SceneObject> automatico = SceneObject::create("Engate (automatico)", &carro);
        // Set 5 cm behind the rearmost corner, so -2.10 gives -2.15. If no renderer counted,
        // traseira is still infinite and the fixed -2.05 is used.
        automatico->transform()->setLocalPose({0, altura, std::isfinite(traseira) ? traseira - 0.05f : -2.05f},
                                              Quat::identity());
        engate = automatico->transform();
        Log::info("[Reboque] {} nao tem '{}': engate criado no meio do para-choque traseiro.", carro.name(),
                  m_NomeDoEngateDoCarro);
    }
    // Stores the built node too, so the next call returns it instead of adding another to the car.
    m_Engates[chave] = engate;
    return engate;
}

void ReboqueControle::Apertar() {
    // The button's callback can arrive when the last update found no target or no car, so both are
    // checked here again.
    if (!m_Alvo || !m_Carro) {
        Log::info("[Reboque] botao apertado sem carretinha ao alcance (carro: {}).",
                  m_Carro ? m_Carro->name() : "nenhum");
        return;
    }
    if (m_Soltando) {
        m_Alvo->Soltar();
        Log::info("[Reboque] SOLTAR: '{}' solta de {}.", m_Alvo->Nome(), m_Carro->name());
        KelsaTrabalhos::AvisoDeAcao::Segurar("Carretinha solta.", 1.5f);
        return;
    }
    const Ref<Transform> engate = EngateDoCarro(*m_Carro);
    if (!engate) {
        Log::warning("[Reboque] ENGATAR: o carro {} ficou sem engate.", m_Carro->name());
        return;
    }
    // Measured before Engatar, so the log gives the gap as it was at the press. It includes
    // height, unlike the test in onUpdate: 0.8 m across and 0.6 m up reads 1.00 m.
    const float d = distance(engate->position(), m_Alvo->PontoDoEngate());
    std::optional<std::string> motivo;
    // The detailed reason goes to the log only; the player gets a general request to try again.
    if (!m_Alvo->Engatar(m_Carro, engate->position(), motivo)) {
        Log::warning("[Reboque] ENGATAR recusado: {}.", motivo.value_or(""));
        KelsaTrabalhos::AvisoDeAcao::Segurar("Não deu para engatar agora. Tente de novo em um segundo.", 2);
        return;
    }
    Log::info("[Reboque] ENGATAR: '{}' presa em {} (engates a {:.2f} m).", m_Alvo->Nome(), m_Carro->name(), d);
    KelsaTrabalhos::AvisoDeAcao::Segurar("Carretinha engatada!", 1.5f);
}

// Moves the named button onto this controller's own canvas. It runs each frame the button is
// offered, so the node is cached and the parent is changed only when it differs.
void ReboqueControle::PorPorCima(std::string_view nome) {
    auto guardado = m_Botoes.find(nome);
    if (guardado == m_Botoes.end() || !guardado->second) {
        const Ref<SceneObject> achado = Find::byName(nome, Inactive::Include);
        // Nothing is stored on a miss, so the search is repeated on the next frame that offers the
        // button.
        if (!achado) return;
        guardado = m_Botoes.insert_or_assign(std::string(nome), achado->transform()).first;
    }
    const Ref<Transform> botao = guardado->second;
    if (!m_Canvas) m_Canvas = ui::overlay("Canvas do Reboque", 900, CanvasScaling::blend({1920, 1080}, 0.5f));
    if (botao->parent() != m_Canvas->transform()) botao->setParent(m_Canvas->transform(), Keep::Local);
    if (!m_Conferidos.contains(nome)) {
        // Entered before the test, so each name is tested once whatever the result, and the log is
        // not filled every frame.
        m_Conferidos.emplace(nome);
        TestarOClique(nome, *botao);
    }
}

// Only a diagnosis for the log. It asks what lies under the centre of the button and changes
// nothing.
void ReboqueControle::TestarOClique(std::string_view nome, Transform& botao) {
    if (!Pointers::enabled()) {
        Log::warning("[Reboque] a cena nao tem sistema de eventos: o botao '{}' nao recebe clique.", nome);
        return;
    }
    const Ref<UiRect> area = botao.get<UiRect>();
    if (!area) return;
    const Vec2 ponto = area->screenRect().center();
    std::vector<UiHit> alvos;
    Pointers::hitsAt(ponto, alvos);
    const Ref<SceneObject> primeiro = alvos.empty() ? nullptr : alvos.front().object;
    // A hit on a child, such as a label inside the button, counts as the button itself.
    if (primeiro && (primeiro->transform() == Ref<Transform>(&botao) || primeiro->transform()->isChildOf(&botao))) {
        Log::info("[Reboque] botao '{}' na tela em ({:.2f}, {:.2f}): recebe o clique.", nome, ponto.x, ponto.y);
        return;
    }
    Log::warning("[Reboque] botao '{}' na tela em ({:.2f}, {:.2f}): o clique cai em '{}' ({} alvos no ponto). Use a "
                 "tecla {} enquanto isso.",
                 nome, ponto.x, ponto.y, primeiro ? Caminho(*primeiro->transform()) : "nada", alvos.size(),
                 keyName(m_Tecla));
}

} // namespace KelsaReboque
