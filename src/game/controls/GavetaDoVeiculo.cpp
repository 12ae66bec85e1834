/*
 * Gathers the vehicle's buttons, found by name or handed in through Adotar, into one row in a
 * drawer that slides up from the bottom of the screen. The update searches for missing buttons and
 * moves the slide; the late update then swaps in reserves, plans the row again when its signature
 * changes, and puts back any planned button that was moved or resized. Each place, numbered as in
 * k_Botoes, has one button in use, and duplicates wait as reserves.
 */
#include "game/controls/GavetaDoVeiculo.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ui/InterfacePronta.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/BotoesDeMontar.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/phone/photo/CameraDrone.h"

namespace KelsaControles {
namespace {

/// In their order in the row.
constexpr std::array<std::string_view, GavetaDoVeiculo::k_Lugares> k_Botoes = {
    "Botao Ligar Moto", "Botao Ligar Carro",  "Botao Farol",  "Botao Seta Esquerda",
    "Botao Alerta",     "Botao Seta Direita", "Botao Buzina", "Botao Som do Carro"};
/// The size of each one's art, which gives its proportions.
constexpr Vec2 k_Arte[] = {{74, 93}, {74, 93}, {113, 88}, {85, 111}, {86, 75}, {80, 106}, {140, 75}, {112, 112}};

constexpr int k_Ordem = 61;
constexpr float k_Lado = 72;
constexpr float k_LarguraMaxima = 1.9f * k_Lado;
constexpr float k_Espaco = 10;
constexpr float k_Margem = 14;
constexpr float k_AlturaDoPainel = 100;
constexpr float k_AlturaDaAlca = 40;
constexpr float k_LarguraDaAlca = 130;
constexpr float k_DoRodape = 16;
constexpr Color k_Fundo(0.08f, 0.08f, 0.1f, 0.82f);
constexpr Color k_Alca(0.08f, 0.08f, 0.1f, 0.88f);
constexpr float k_AberturasPorSegundo = 5;
constexpr float k_EsperaCurta = 0.5f;
constexpr float k_EsperaLonga = 4;

Static<Ref<GavetaDoVeiculo>> s_Instancia;

bool PodeNascer(std::string_view nome, bool emCarro) {
    return emCarro ? nome != "Botao Ligar Moto" : nome != "Botao Ligar Carro" && nome != "Botao Som do Carro";
}

bool Ligado(Ref<UiRect> botao) {
    return botao && botao->object()->activeSelf();
}

Asset<Sprite> CantoRedondo(int raio) {
    return KelsaHud::SpriteDeCantos("Canto da gaveta", raio, 8, raio);
}

Asset<Sprite> Chevron() {
    // The line is a V with y = 6 at the middle, x = 31.5, and about 25.5 at x = 0. The value
    // passed on falls from 4 on the line to 0 at four units above or below it.
    return KelsaHud::SpriteDesenhado("Chevron", 64, 36, [](Vec2 ponto) {
        return KelsaHud::Branco(4 - math::abs(ponto.y - (0.62f * math::abs(ponto.x - 31.5f) + 6)));
    });
}

} // namespace

void GavetaDoVeiculo::CriarSozinho() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (!s_Instancia) KelsaUI::InterfacePronta::Criar<GavetaDoVeiculo>("GavetaDoVeiculo", "Gaveta do Veiculo");
}

void GavetaDoVeiculo::Adotar(Ref<UiRect> botao) {
    if (s_Instancia && botao) s_Instancia->AdotarAgora(botao);
}

// The order matters: Montar makes the row that Recolher fills, and the plan needs the buttons
// found. Taking the signature here spares the first late update a second plan.
void GavetaDoVeiculo::onCreate() {
    s_Instancia = Ref(this);
    Montar();
    Recolher(true);
    m_Assinatura = Assinatura();
    Planejar();
    Impor();
}

void GavetaDoVeiculo::Montar() {
    m_Canvas = ui::overlay("Canvas Gaveta", k_Ordem, CanvasScaling::expand(ui::kReferenceSize), this);
    const Asset<Sprite> canto = CantoRedondo(26);

    const Ref<Picture> painel =
        ui::panel(m_Canvas, "Painel da Gaveta", Placement::at(anchor::kBottom, {}, {600, k_AlturaDoPainel}), k_Fundo);
    painel->setSliced(canto);
    painel->setTouchable(true);
    m_Painel = painel->uiRect();
    m_Fileira = ui::node(painel, "Botoes");

    const Ref<Picture> alca =
        ui::panel(painel, "Alca da Gaveta",
                  Placement::at(anchor::kTop, anchor::kBottom, {}, {k_LarguraDaAlca, k_AlturaDaAlca}), k_Alca);
    alca->setSliced(canto);
    ui::makeButton(alca, {this, &GavetaDoVeiculo::Alternar});
    m_Alca = alca->uiRect();
    m_Seta = ui::picture(alca, "Seta", Placement::centered({}, {34, 20}), Chevron(), {1, 1, 1, 0.9f})->transform();
}

void GavetaDoVeiculo::onUpdate() {
    ProcurarOQueFalta();
    const float alvo = m_Aberta ? 1 : 0;
    if (m_Desloc == alvo) return;
    // At 5 per second a full slide takes 0.2 s. The step lands exactly on the target, so the
    // equality test above ends the movement.
    m_Desloc = math::moveTowards(m_Desloc, alvo, k_AberturasPorSegundo * Time::unscaledDelta());
    Deslizar();
}

void GavetaDoVeiculo::onLateUpdate() {
    // Goes before the signature, which is computed from the buttons in use.
    TrocarPeloLigado();
    if (const int assinatura = Assinatura(); assinatura != m_Assinatura) {
        m_Assinatura = assinatura;
        Planejar();
    }
    if (m_Canvas->enabled() && math::abs(FaixaDoHome() - m_FaixaDoHome) > 0.5f) Deslizar();
    Impor();
}

void GavetaDoVeiculo::ProcurarOQueFalta() {
    const bool emVeiculo = BotoesDeMontar::EmMotoOuCarro();
    const bool entrouOuSaiu = std::exchange(m_EmVeiculoAntes, emVeiculo) != emVeiculo;
    const bool trocouDeTipo = std::exchange(m_EmCarroAntes, BotoesDeMontar::EmCarro()) != BotoesDeMontar::EmCarro();
    if (entrouOuSaiu) m_Espera = k_EsperaCurta;
    // A change between car and motorcycle matters only if the last search skipped a name that the
    // other kind can have. Those names then count as missing, or the search below would not run.
    if (entrouOuSaiu || (trocouDeTipo && m_FaltaNoOutro)) {
        m_Proxima = 0;
        m_Faltando = m_Faltando || m_FaltaNoOutro;
    }
    if (!emVeiculo || !m_Faltando || Time::unscaledNow() < m_Proxima) return;

    // The wait doubles while nothing turns up: after entering a vehicle, fruitless searches are
    // followed by waits of 1, 2, 4 and again 4 seconds. A find brings it back to 0.5.
    m_Espera = Recolher(false) ? k_EsperaCurta : math::min(m_Espera * 2, k_EsperaLonga);
    m_Proxima = Time::unscaledNow() + m_Espera;
}

bool GavetaDoVeiculo::Recolher(bool todos) {
    m_Faltando = m_FaltaNoOutro = false;
    std::array<bool, k_Lugares> procurar{};
    for (int i = 0; i < k_Lugares; ++i) {
        if (m_PorIndice[i]) continue;
        procurar[i] = todos || PodeNascer(k_Botoes[i], BotoesDeMontar::EmCarro());
        if (!procurar[i]) m_FaltaNoOutro = true;
    }
    std::array<Ref<UiRect>, k_Lugares> achados;
    AcharNaUI::PorNomes(k_Botoes, procurar, achados);

    bool achouAlgum = false;
    for (int i = 0; i < k_Lugares; ++i) {
        if (procurar[i] && !achados[i]) m_Faltando = true;
        // One that is in the row already is a reserve.
        if (!achados[i] || achados[i]->parentRect() == m_Fileira) continue;
        PorNaFileira(*achados[i]);
        m_PorIndice[i] = achados[i];
        achouAlgum = true;
    }
    return achouAlgum;
}

void GavetaDoVeiculo::AdotarAgora(Ref<UiRect> botao) {
    const int indice = int(std::ranges::find(k_Botoes, botao->name()) - k_Botoes.begin());
    if (indice == k_Lugares || m_PorIndice[indice] == botao) return;
    if (std::ranges::any_of(m_Reservas, [&](const Reserva& reserva) { return reserva.Botao == botao; })) return;

    PorNaFileira(*botao);
    if (m_PorIndice[indice]) {
        // Hidden by scale rather than switched off, because TrocarPeloLigado reads the button's
        // own active state to choose which one to show.
        botao->transform()->setLocalScale({});
        m_Reservas.push_back({botao, indice});
    } else {
        m_PorIndice[indice] = botao;
    }
}

// Anchored to the row's left edge by its centre, as the positions in the plan assume. Impor calls
// this every frame for the planned buttons, so values are set only where they differ.
void GavetaDoVeiculo::PorNaFileira(UiRect& botao) const {
    if (botao.parentRect() != m_Fileira) botao.transform()->setParent(m_Fileira->transform(), Keep::Local);
    if (botao.anchorMin() != anchor::kLeft || botao.anchorMax() != anchor::kLeft) botao.setAnchor(anchor::kLeft);
    if (botao.pivot() != anchor::kCenter) botao.setPivot(anchor::kCenter);
}

void GavetaDoVeiculo::TrocarPeloLigado() {
    // Goes backwards because entries are erased on the way. A reserve takes over an empty place,
    // or one whose button is off while its own is on; if both are on, nothing changes. The button
    // replaced stays as a reserve and can return later.
    for (int i = int(m_Reservas.size()) - 1; i >= 0; --i) {
        Ref<UiRect>& reserva = m_Reservas[i].Botao;
        Ref<UiRect>& titular = m_PorIndice[m_Reservas[i].Indice];
        if (reserva && reserva != titular && (!titular || (!Ligado(titular) && Ligado(reserva)))) {
            std::swap(reserva, titular);
            if (reserva) reserva->transform()->setLocalScale({});
            m_Assinatura = -1; // The same signature may now stand for another button.
        }
        if (!reserva || reserva == titular) m_Reservas.erase(m_Reservas.begin() + i);
    }
}

int GavetaDoVeiculo::Assinatura() const {
    // Bit 0 says whether he is in a vehicle; each place then has two bits: 0 for no button, 1 for
    // one that is off, 2 for one that is on. In a vehicle with place 0 on and place 1 off, that is
    // 1 + 4 + 8 = 13. The result is never negative, so -1 always forces a new plan.
    int assinatura = BotoesDeMontar::EmMotoOuCarro();
    for (int i = 0; i < k_Lugares; ++i) assinatura |= (bool(m_PorIndice[i]) + Ligado(m_PorIndice[i])) << (2 * i + 1);
    return assinatura;
}

void GavetaDoVeiculo::Planejar() {
    m_Plano.clear();
    float x = k_Margem;
    for (int i = 0; i < k_Lugares; ++i) {
        if (!Ligado(m_PorIndice[i])) continue;
        // Fits the art into the height and the maximum width, keeping its proportions: 74 by 93 is
        // scaled by 72 / 93 to about 57.3 by 72. If first in the row, its centre is at 14 + 28.6 =
        // 42.6 and the next button starts at 81.3.
        const Vec2 tamanho = k_Arte[i] * math::min(k_Lado / k_Arte[i].y, k_LarguraMaxima / k_Arte[i].x);
        if (!m_Plano.empty()) x += k_Espaco;
        m_Plano.push_back({m_PorIndice[i], tamanho, {x + tamanho.x / 2, 0}});
        x += tamanho.x;
    }

    const bool visivel = !m_Plano.empty() && BotoesDeMontar::EmMotoOuCarro() && !KelsaCelular::CameraDrone::Aberta() &&
                         !KelsaBikeIntegration::Dinamometro::NoDinamometro();
    m_Canvas->setEnabled(visivel);
    if (visivel) {
        m_Painel->setSize({x + k_Margem, k_AlturaDoPainel});
    } else {
        // Hidden, the drawer closes at once, so it comes back closed.
        m_Aberta = false;
        m_Desloc = 0;
    }
    Deslizar();
}

void GavetaDoVeiculo::Impor() {
    if (!m_Canvas->enabled()) return;
    for (const auto& [botao, tamanho, lugar] : m_Plano) {
        if (!botao) continue;
        PorNaFileira(*botao);
        Transform& t = *botao->transform();
        if (t.localScale() != Vec3::one()) t.setLocalScale(Vec3::one());
        // The squared limit of 0.01 ignores differences up to 0.1 units.
        if ((botao->size() - tamanho).lengthSquared() > 0.01f) botao->setSize(tamanho);
        if ((botao->position() - lugar).lengthSquared() > 0.01f) botao->setPosition(lugar);
        if (t.localRotation() != Quat::identity()) t.setLocalRotation(Quat::identity());
    }
}

/// Half the strip that the system keeps for its home gesture, in canvas units.
float GavetaDoVeiculo::FaixaDoHome() const {
    if (Window::height() < 1) return 0;
    // Turns pixels into canvas units: with a canvas 1080 high, a window of 2160 and a safe area
    // that starts at 96, it gives 1080 * 96 / 2160 / 2 = 24.
    return math::max(0, m_Canvas->rect().height) * math::max(0, Device::current().safeArea().y) / Window::height() / 2;
}

void GavetaDoVeiculo::Deslizar() {
    m_FaixaDoHome = FaixaDoHome();
    // Closed, the panel is lowered by its whole height and the handle raised by the strip. As it
    // opens, the handle's offset shrinks to 0 while the panel rises to the strip or 16, whichever
    // is greater.
    m_Painel->setPosition({0, math::lerp(-m_Painel->height(), math::max(m_FaixaDoHome, k_DoRodape), m_Desloc)});
    m_Alca->setPosition({0, m_FaixaDoHome * (1 - m_Desloc)});
    m_Seta->setLocalEulerAngles({0, 0, m_Desloc * 180});
}

} // namespace KelsaControles
