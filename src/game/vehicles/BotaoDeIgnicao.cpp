/*
 * Shows a round button on a shared canvas, or drives one handed over by its owner, and frees the
 * mouse pointer while the button needs it. Each Atualizar builds the button on first need,
 * switches its visibility, updates the pad badge, frees or relocks the pointer, and times how long
 * the button has been wanted but not clickable. Pointer and waiting state belong to each instance.
 * Destruir gives the pointer back and destroys only what was built here; a later showing builds
 * anew.
 */
#include "game/vehicles/BotaoDeIgnicao.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Device.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/input/CharacterInput.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/GavetaDoVeiculo.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"

namespace KelsaVeiculos {
namespace {

using KelsaControles::CursorComF1;

constexpr int k_Ordem = 70;
constexpr float k_EsperaMaxima = 2;
constexpr float k_TextoPorTamanho = 0.22f;
constexpr float k_TextoMinimoPorTamanho = 0.12f;
constexpr Color k_CorDesligado = Color::grey(0.45f);
constexpr Color k_CorDoSelo{0.08f, 0.09f, 0.11f, 0.95f};
constexpr float k_SeloPorTamanho = 0.38f;

Static<Ref<UiRect>> s_Area;

Ref<UiRect> AreaDoCanvas() {
    if (!s_Area)
        s_Area =
            KelsaUI::AreaSegura::Criar(ui::overlay("Canvas dos Veiculos", k_Ordem, CanvasScaling::blend({1920, 1080})));
    return *s_Area;
}

/// A pale disc with a brighter ring near its edge.
Asset<Sprite> CirculoSprite() {
    return KelsaHud::SpriteDesenhado("CirculoDoBotao", 128, 128, [](Vec2 ponto) {
        // Distances are from the centre of the 128-pixel square. Grey peaks at 255 at radius 58.5,
        // is 230 two pixels to either side and 205 from four pixels on. Alpha is full up to radius
        // 61 and fades to nothing at 62.5, which smooths the edge.
        const float raio = distance(ponto, {63.5f, 63.5f});
        const int cinza = math::roundToInt(205 + 50 * math::clamp01(1 - 0.25f * math::abs(raio - 58.5f)));
        return Color32(cinza, cinza, cinza, math::roundToInt(255 * math::clamp01((62.5f - raio) / 1.5f)));
    });
}

} // namespace

BotaoDeIgnicao::BotaoDeIgnicao(std::string nomeDoObjeto, std::string texto, Callback<> aoApertar, Vec2 ancora,
                               Vec2 posicao, float tamanho, Color cor)
    : m_NomeDoObjeto(std::move(nomeDoObjeto)), m_Texto(std::move(texto)), m_Ancora(ancora), m_Posicao(posicao),
      m_Tamanho(tamanho), m_Cor(cor), m_AoApertar(std::move(aoApertar)) {}

bool BotaoDeIgnicao::Atualizar(bool mostrar, Ref<SceneObject> piloto) {
    if (mostrar && !m_Botao) Construir();
    // Construir leaves the button hidden with m_Visivel false, so a button built just above is
    // switched on here in the same call.
    if (m_Botao && mostrar != m_Visivel) {
        m_Visivel = mostrar;
        m_Botao->object()->setActive(mostrar);
    }
    MostrarOBotaoDoPad();
    // The pad presses it by its own button, and the pointer stays with the camera.
    const bool querido = mostrar && !SemCursor && !(Gamepad::inUse() && !BotaoDoPad.empty());
    CuidarDoCursor(querido, piloto);
    // With SemCursor, or while the pad has its own button for this, `querido` is false, so the
    // wait is cleared and no timeout is reported.
    return EsperouDemais(querido && !ProntoParaClique());
}

bool BotaoDeIgnicao::ProntoParaClique() const {
    return m_Botao && m_Botao->isActiveAndEnabled() && m_Botao->interactable();
}

bool BotaoDeIgnicao::EsperouDemais(bool esperando) {
    if (esperando && !m_EsperandoDesde) m_EsperandoDesde = Time::now();
    // A wait begun at 10 s reports true at 12 s and clears its start; if the button is still
    // blocked, the next call starts a new 2 s wait. The start is read only while waiting, when the
    // line above has made sure that it is set.
    const bool demais = esperando && Time::now() - *m_EsperandoDesde >= k_EsperaMaxima;
    if (demais || !esperando) m_EsperandoDesde.reset();
    return demais;
}

void BotaoDeIgnicao::CuidarDoCursor(bool mostrar, Ref<SceneObject> piloto) {
    if (!mostrar) return DevolverCursor();
    // Runs on every call while the button is wanted, so a pointer that gets locked again meanwhile
    // is freed again. If the pointer was already free, nothing is recorded and DevolverCursor will
    // not lock it later.
    if (Device::current().isMobile() || !Mouse::locked() || CursorComF1::PresoPeloJogador()) return;
    LiberarCursor(piloto);
}

void BotaoDeIgnicao::LiberarCursor(Ref<SceneObject> piloto) {
    // The first input found that locks the pointer is remembered, so that DevolverCursor hands the
    // locking back to that same one. Later calls reuse it without searching.
    if (!m_EntradaDoPiloto && piloto) {
        for (const auto& entrada : piloto->getAllInChildren<onfoot::CharacterInput>(Inactive::Include)) {
            if (!entrada->locksPointer()) continue;
            m_EntradaDoPiloto = entrada;
            break;
        }
    }
    if (m_EntradaDoPiloto) m_EntradaDoPiloto->setLocksPointer(false);
    CursorComF1::Travar(false);
    m_CursorLiberado = true;
}

void BotaoDeIgnicao::DevolverCursor() {
    // Called on every hidden frame too, so it acts only if this button freed the pointer;
    // otherwise it would lock a pointer that something else had freed.
    if (!std::exchange(m_CursorLiberado, false)) return;
    CursorComF1::Travar(true);
    if (m_EntradaDoPiloto) m_EntradaDoPiloto->setLocksPointer(true);
    m_EntradaDoPiloto = nullptr;
}

void BotaoDeIgnicao::Construir() {
    const Ref<Picture> imagem = ui::picture(AreaDoCanvas(), m_NomeDoObjeto,
                                            Placement::at(m_Ancora, anchor::kCenter, m_Posicao, {m_Tamanho, m_Tamanho}),
                                            CirculoSprite(), m_Cor);
    m_Botao = ui::makeButton(imagem, m_AoApertar);
    m_Botao->tints.hovered = Color::white();
    m_Botao->tints.pressed = Color::grey(0.75f);
    m_Botao->tints.fadeSeconds = 0.05f;
    // A longer word than the switch is wide ("ENCENDER") is set smaller, on one line.
    const Ref<Label> texto = ui::label(imagem, "Texto", Placement::fill(), m_Texto, k_TextoPorTamanho * m_Tamanho);
    texto->setWrap(false);
    // For a button of size 100 the text starts at 22 and may shrink to 12.
    texto->setAutoSize(k_TextoMinimoPorTamanho * m_Tamanho, k_TextoPorTamanho * m_Tamanho);

    // Marks the object as built here, which is what lets Destruir destroy it.
    m_Criado = imagem->object();
    m_Visivel = false;
    KelsaHud::HudNq2::VestirAgora(imagem->transform());
    KelsaControles::GavetaDoVeiculo::Adotar(imagem->uiRect());
    m_Criado->setActive(false);
}

void BotaoDeIgnicao::MostrarOBotaoDoPad() {
    // The badge is a child of the button and disappears with it, so nothing needs doing while
    // hidden.
    if (!m_Visivel || BotaoDoPad.empty()) return;
    const bool mostrar = Gamepad::inUse();
    if (!m_SeloDoPad && mostrar) {
        // At the lower right of the disc, over its ring, as the pad's own button sits on its face.
        const float lado = k_SeloPorTamanho * m_Tamanho;
        // For a button of size 100 the badge is 38 wide, centred 12 in and 12 up from the lower
        // right corner. Its text is set once, so a later change of BotaoDoPad does not show on it.
        const Ref<Picture> selo =
            ui::picture(m_Botao->uiRect(), std::string(KelsaHud::HudNq2::k_PecaPropria),
                        Placement::at({1, 0}, anchor::kCenter, {-0.12f * m_Tamanho, 0.12f * m_Tamanho}, {lado, lado}),
                        CirculoSprite(), k_CorDoSelo);
        const Ref<Label> letra = ui::label(selo, "Texto", Placement::fill(), BotaoDoPad, 0.6f * lado);
        letra->setWrap(false);
        m_SeloDoPad = selo->object();
    }
    if (m_SeloDoPad && m_SeloDoPad->activeSelf() != mostrar) m_SeloDoPad->setActive(mostrar);
}

void BotaoDeIgnicao::MostrarLigado(bool ligado) {
    // The HUD keeps the last colour the owner wrote, so it is written only on a change.
    if (!m_Botao || m_LigadoMostrado == ligado) return;
    const Ref<Picture> fundo = m_Botao->get<Picture>();
    if (!fundo) return;
    m_LigadoMostrado = ligado;
    fundo->setColor(ligado ? m_Cor : k_CorDesligado.withAlpha(m_Cor.a));
}

void BotaoDeIgnicao::UsarBotaoExistente(Ref<Button> botao) {
    // Passing the same button again is harmless: without this test its listener would be removed
    // and added anew and the button hidden on each call.
    if (!botao || botao == m_Botao) return;
    Destruir();
    m_Botao = botao;
    m_LigadoMostrado.reset();
    m_Ouvinte = botao->clicked.add(m_AoApertar);
    botao->object()->setActive(false);
}

void BotaoDeIgnicao::Destruir() {
    DevolverCursor();
    // An adopted button outlives this object, so its listener must go, or a click would still run
    // the callback. The button itself is left in place, since m_Criado is null for it.
    if (m_Botao && m_Ouvinte) m_Botao->clicked.remove(*m_Ouvinte);
    m_Ouvinte.reset();
    destroy(m_Criado);
    m_Criado = nullptr;
    m_Botao = nullptr;
    m_Visivel = false;
    m_LigadoMostrado.reset();
}

} // namespace KelsaVeiculos
