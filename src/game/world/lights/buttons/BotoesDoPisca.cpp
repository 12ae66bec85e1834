/*
 * Manages the left, hazard and right buttons as one set with one owner at a time. `Mostrar` finds
 * or builds them, places them for the wanted layout and paints the signal's state. Presses come in
 * through `Apertou` and `Soltou`, wait in `s_Toques`, and are cleared as the `Consumir` methods
 * read them. Losing the hazard button resets the whole set, and the next `Mostrar` that shows it
 * starts again.
 */
#include "game/world/lights/buttons/BotoesDoPisca.h"

#include "engine/ui/Ui.h"
#include "game/controls/GavetaDoVeiculo.h"
#include "game/hud/HudNq2.h"
#include "game/world/Botoes.h"
#include "game/world/lights/buttons/BotaoDoPisca.h"
#include "game/world/lights/buttons/LugarDosBotoes.h"

namespace KelsaLuzes {
namespace {

constexpr int k_Lado = 96;
constexpr Vec2 kTamanho{100, 100};

struct Toques {
    bool esquerda = false;
    bool direita = false;
    bool alerta = false;
    float alertaDesde = -1; ///< Unscaled; negative while the button is up.
    bool alertaLongo = false;
};

struct Botoes {
    Ref<BotaoDoPisca> esquerda, alerta, direita;
    Ref<SceneObject> canvasProprio;
    // Kept as an id, not a pointer, so nothing here refers to a vehicle that may be gone; 0 while
    // the set is hidden.
    EntityId dono = 0;
    std::optional<bool> comSetas; ///< The layout that they have.
    bool tentou = false;          ///< A failed build is not retried until the set is lost.
};

Static<Toques> s_Toques;
Static<Botoes> s_Botoes;

/// The distance to the nearest side, negative outside.
float DentroDoTriangulo(Vec2 ponto, Vec2 a, Vec2 b, Vec2 c) {
    // The triangle's winding decides this sign, so the corners may be given in either order.
    const float sinal = math::sign(cross(b - a, c - a));
    const auto lado = [&](Vec2 de, Vec2 ate) { return cross((ate - de).normalized(), ponto - de) * sinal; };
    return std::min({lado(a, b), lado(b, c), lado(c, a)});
}

Asset<Sprite> Seta() {
    return KelsaMundo::Desenhar("Seta do pisca", k_Lado, [](Vec2 ponto) {
        // The half pixel centres the soft edge on the outline: alpha is 0.5 on the side itself and
        // 1 half a pixel inside.
        return Color::white().withAlpha(DentroDoTriangulo(ponto, {9.6f, 48}, {82.56f, 11.52f}, {82.56f, 84.48f}) +
                                        0.5f);
    });
}

Asset<Sprite> Triangulo() {
    return KelsaMundo::Desenhar("Triangulo do alerta", k_Lado, [](Vec2 ponto) {
        constexpr float kFaixa = 10.56f;
        const float dentro = DentroDoTriangulo(ponto, {48, 88.32f}, {5.76f, 13.44f}, {90.24f, 13.44f});
        // Positive only within 10.56 pixels of a side, which leaves the middle hollow: 20 pixels
        // in, the smaller term is -9.44.
        return Color::white().withAlpha(math::min(dentro, kFaixa - dentro) + 0.5f);
    });
}

/// Of several with that name, keeps the one in the vehicle's drawer.
Ref<SceneObject> SoUm(std::string_view nome) {
    const std::vector<Ref<SceneObject>> achados = AchadosNaUI(nome);
    if (achados.empty()) return nullptr;
    const auto naGaveta = std::ranges::find_if(achados, [](const Ref<SceneObject>& objeto) {
        return bool(objeto->getInParent<KelsaControles::GavetaDoVeiculo>(Inactive::Include));
    });
    const Ref<SceneObject> fica = naGaveta != achados.end() ? *naGaveta : achados.front();
    for (const Ref<SceneObject>& objeto : achados) {
        if (objeto == fica) continue;
        if (const Ref<BotaoDoPisca> botao = objeto->get<BotaoDoPisca>()) {
            // A plain destroy would reach `AoDestruir` without the mark of a duplicate, and could
            // take the set down.
            botao->Descartar();
        } else {
            destroy(objeto);
        }
    }
    return fica;
}

// Adopts the object of that name or builds one, and leaves it hidden either way. `espelhar` flips
// the icon sideways, so that one arrow sprite serves both directions.
Ref<BotaoDoPisca> Botao(Ref<Transform> pai, const char* nome, int qual, const Asset<Sprite>& icone, bool espelhar) {
    Ref<SceneObject> objeto = SoUm(nome);
    if (!objeto) {
        const Ref<Picture> fundo =
            ui::picture(pai, nome, {}, KelsaMundo::Disco("Circulo do pisca", k_Lado), BotaoDoPisca::k_Fundo);
        fundo->setTouchable(true);
        ui::picture(fundo, "Icone", Placement::between({0.24f, 0.24f}, {0.76f, 0.76f}), icone,
                    BotaoDoPisca::k_IconeApagado)
            ->transform()
            ->setLocalScale({espelhar ? -1 : 1, 1, 1});
        objeto = fundo->object();
    }
    // An adopted object may have the picture without the behaviour. If it has no "Icone" child the
    // icon stays null, and `Pintar` does nothing.
    const Ref<BotaoDoPisca> botao = objeto->getOrAdd<BotaoDoPisca>();
    const Ref<Transform> filho = objeto->transform()->find("Icone");
    botao->Iniciar(qual, objeto->get<Picture>(), filho ? filho->get<Picture>() : nullptr);
    KelsaHud::HudNq2::VestirAgora(objeto->transform());
    objeto->setActive(false);
    return botao;
}

void Colocar(Ref<BotaoDoPisca> botao, Vec2 ancora, Vec2 posicao) {
    if (botao) botao->get<UiRect>()->place(Placement::at(ancora, posicao, kTamanho));
}

void Posicionar(bool comSetas) {
    // Without arrows only the hazard moves, to its place at the top; the hidden arrows stay where
    // they are.
    if (!comSetas) return Colocar(s_Botoes.alerta, anchor::kTopLeft, {720, -20});
    Colocar(s_Botoes.esquerda, anchor::kBottomLeft, {230, 640});
    Colocar(s_Botoes.alerta, anchor::kBottomLeft, {345, 640});
    Colocar(s_Botoes.direita, anchor::kBottomLeft, {460, 640});
}

void Ativar(Ref<BotaoDoPisca> botao, bool ativo) {
    if (botao) botao->object()->setActive(ativo);
}

} // namespace

// `dono` must not be null. Call it every frame while showing, since the blink is painted from
// `aceso` as it is passed in.
void BotoesDoPisca::Mostrar(const Entity* dono, bool mostrar, bool comSetas, Pisca estado, bool aceso, bool conjugada) {
    Botoes& botoes = *s_Botoes;
    // A vehicle that hides late, after another has taken the buttons over, changes nothing.
    if (!mostrar && botoes.dono != dono->id()) return;
    if (mostrar && !botoes.alerta && !botoes.tentou) MontarNaCena();
    if (mostrar && !botoes.alerta) return;
    const EntityId novoDono = mostrar ? dono->id() : 0;
    // Any change of owner, hiding included, drops waiting presses and a hold in progress, so that
    // they do not act on the next vehicle.
    if (std::exchange(botoes.dono, novoDono) != novoDono) *s_Toques = {};
    Ativar(botoes.esquerda, mostrar && comSetas);
    Ativar(botoes.direita, mostrar && comSetas);
    Ativar(botoes.alerta, mostrar);
    if (!mostrar) return;

    // `comSetas` is empty after a build, so the first showing places the buttons in either layout.
    if (std::exchange(botoes.comSetas, comSetas) != comSetas) Posicionar(comSetas);
    const bool alerta = estado == Pisca::Alerta;
    for (const auto& [botao, lado] :
         {std::pair(botoes.esquerda, Pisca::Esquerda), std::pair(botoes.direita, Pisca::Direita)}) {
        // Under the hazard both arrows blink, but their discs stay dark, as neither is the signal
        // that was chosen.
        if (botao) botao->Pintar(estado == lado, estado == lado || alerta, aceso, false);
    }
    botoes.alerta->Pintar(alerta, alerta, aceso, conjugada);
}

bool BotoesDoPisca::ConsumirEsquerda() {
    return std::exchange(s_Toques.esquerda, false);
}

bool BotoesDoPisca::ConsumirDireita() {
    return std::exchange(s_Toques.direita, false);
}

bool BotoesDoPisca::ConsumirAlerta() {
    return std::exchange(s_Toques.alerta, false);
}

// True once per press, when the button has been down for `segundos`. With 0.8 and a press at 10.0,
// the first call from 10.8 on returns true and later ones false. It also sets `alertaLongo`, which
// keeps the release from counting as a tap.
bool BotoesDoPisca::ConsumirAlertaSegurado(float segundos) {
    if (s_Toques.alertaDesde < 0 || Time::unscaledNow() - s_Toques.alertaDesde < segundos) return false;
    return !std::exchange(s_Toques.alertaLongo, true);
}

std::array<Ref<BotaoDoPisca>, 3> BotoesDoPisca::MontarNaCena() {
    Botoes& botoes = *s_Botoes;
    // Set before the work starts, so that `Mostrar` does not search the interface every frame if
    // no hazard button results.
    botoes.tentou = true;
    const Ref<Transform> pai = GrupoDosControles("Controles do Pisca", botoes.canvasProprio);
    const Asset<Sprite> seta = Seta();
    botoes.esquerda = Botao(pai, "Botao Seta Esquerda", -1, seta, false);
    botoes.alerta = Botao(pai, "Botao Alerta", 0, Triangulo(), false);
    botoes.direita = Botao(pai, "Botao Seta Direita", 1, seta, true);
    botoes.comSetas.reset();
    return {botoes.esquerda, botoes.alerta, botoes.direita};
}

void BotoesDoPisca::Zerar() {
    *s_Botoes = {};
    *s_Toques = {};
}

void BotoesDoPisca::Apertou(int qual) {
    if (qual < 0) {
        s_Toques.esquerda = true;
    } else if (qual > 0) {
        s_Toques.direita = true;
    } else {
        // The hazard only starts its clock here, because a tap and a hold cannot be told apart
        // yet; the arrows count at once.
        s_Toques.alertaDesde = Time::unscaledNow();
        s_Toques.alertaLongo = false;
    }
}

void BotoesDoPisca::Soltou(int qual) {
    // The exchange ends the hold and tells whether there was one: after a change of owner it finds
    // -1, and the release is ignored. Testing `qual` first keeps an arrow's release from ending a
    // hold on the hazard.
    if (qual == 0 && std::exchange(s_Toques.alertaDesde, -1) >= 0 && !s_Toques.alertaLongo) s_Toques.alerta = true;
}

void BotoesDoPisca::AoDestruir(const BotaoDoPisca& botao) {
    // The hazard stands for the set, as it is in both layouts. Duplicates and arrows leave the set
    // as it is.
    if (botao.Sobra() || botao.id() != s_Botoes.alerta.id()) return;
    // Must precede `Zerar`, which forgets the canvas.
    destroy(s_Botoes.canvasProprio);
    Zerar();
}

} // namespace KelsaLuzes
