/*
 * Builds and runs the dialog that asks whether to abandon a getaway. Montar creates the canvas,
 * card, texts and buttons once and leaves them hidden; Mostrar then stores the caller's callback,
 * fills in the money at stake and shows the object. Continuar, Escape or the end of the pending
 * money close it without running the callback, while Sair closes it and then runs it. Both buttons
 * ignore taps during a short lock after opening.
 */
#include "game/boot/menu/AvisoDaFuga.h"

#include "engine/input/Keyboard.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/Pecas.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/crime/DinheiroSujo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaUI {
namespace {

using KelsaXJ6::DinheiroSujo;

constexpr int k_Ordem = 4000;
constexpr float k_Raio = 22;
constexpr float k_Trava = 0.35f; ///< Seconds.

constexpr Color k_Vermelho{0.86f, 0.16f, 0.16f};
constexpr Color k_Verde{0.063f, 0.788f, 0.333f};
constexpr Color k_Escuro = Color::grey(0.141f);
constexpr Color k_Tinta = Color::grey(0.149f);
constexpr Color k_Cinza = Color::grey(0.46f);

Ref<Label> Texto(const Picture& pai, std::string nome, const Placement& lugar, std::string_view texto, float tamanho,
                 Color cor) {
    return ui::label(&pai, std::move(nome), lugar, texto, tamanho, cor, TextAlign::Center,
                     KelsaTrabalhos::RecursosDaConclusao::Fonte());
}

void NovoBotao(const Picture& pai, std::string nome, const Placement& lugar, Color cor, std::string_view rotulo,
               Callback<> acao) {
    const Ref<Picture> face = ui::panel(&pai, std::move(nome), lugar, cor, k_Raio);
    // The label shrinks from 54 down to 28 to fit between side margins of 24, so a longer
    // translation can still stay on the button.
    Texto(*face, "Rotulo", Placement::fill({24, 0, 24, 0}), rotulo, 54, Color::white())->setAutoSize(28, 54);
    BotaoSemRealce(face, [] { KelsaSom::Som::Tocar("ui.clique"); })->clicked.add(std::move(acao));
}

} // namespace

Ref<AvisoDaFuga> AvisoDaFuga::Montar(const SceneEntity* pai) {
    const Ref<Canvas> canvas = ui::overlay("Aviso da fuga", k_Ordem, CanvasScaling::blend(ui::kReferenceSize), pai);
    // The dimmed backdrop covers the whole canvas and takes touches, so that they don't reach the
    // screen underneath.
    ui::panel(canvas, "Fundo", Placement::fill(), Color::black().withAlpha(0.62f))->setTouchable(true);
    const Ref<Picture> cartao =
        ui::panel(AjusteDoBloco::Criar(AreaSegura::Criar(canvas)), "Cartao", Placement::topLeft(450, 120, 1300, 840),
                  TemaDaInterface::Cor(Color::white()), k_Raio);
    ui::panel(cartao, "Faixa", Placement::topLeft(0, 0, 1300, 22), k_Vermelho, k_Raio);

    const Ref<AvisoDaFuga> aviso = canvas->add<AvisoDaFuga>();
    // Sets m_ValorDoAviso, which Mostrar uses without a null check, so it has to run before the
    // dialog is first shown.
    aviso->MontarTextos(*cartao);
    aviso->MontarBotoes(*cartao);
    aviso->Fechar();
    return aviso;
}

void AvisoDaFuga::MontarTextos(const Picture& cartao) {
    const Color tinta = TemaDaInterface::Cor(k_Tinta);
    Texto(cartao, "Selo", Placement::topLeft(0, 60, 1300, 60), "FUGA EM ANDAMENTO", 40, k_Vermelho)->setBold(true);
    Texto(cartao, "Titulo", Placement::topLeft(0, 110, 1300, 150), "VOLTAR AO MENU?", 120, tinta);
    m_ValorDoAviso = Texto(cartao, "Valor", Placement::topLeft(0, 265, 1300, 90), "", 64, k_Verde);
    m_ValorDoAviso->setBold(true);

    const Ref<Label> corpo = Texto(cartao, "Texto", Placement::topLeft(110, 375, 1080, 250),
                                   "SE VOCÊ VOLTAR PARA O MENU OU SAIR DO JOGO, PERDERÁ O DINHEIRO DO ROUBO. CONCLUA A "
                                   "FUGA PARA COMPLETAR A MISSÃO E RECEBER A RECOMPENSA.",
                                   44, tinta);
    corpo->setAlign(TextAlign::Top);
    corpo->setWrap(true);
}

void AvisoDaFuga::MontarBotoes(const Picture& cartao) {
    // The two buttons share the card's 1300 units: 120 + 640 ends at 760, a gap of 40 follows, and
    // 800 + 380 ends at 1180, leaving 120 on the right as on the left. The captions below repeat
    // each button's x and width, so move them together.
    NovoBotao(cartao, "Continuar", Placement::topLeft(120, 650, 640, 130), k_Verde, "CONTINUAR A FUGA",
              {this, &AvisoDaFuga::Continuar});
    NovoBotao(cartao, "Menu", Placement::topLeft(800, 650, 380, 130), k_Escuro, "VOLTAR AO MENU",
              {this, &AvisoDaFuga::Sair});
    Texto(cartao, "Legenda continuar", Placement::topLeft(120, 785, 640, 50), "DESPISTE A POLÍCIA E FIQUE COM ELE", 32,
          TemaDaInterface::Cor(k_Cinza));
    Texto(cartao, "Legenda menu", Placement::topLeft(800, 785, 380, 50), "E PERDER O DINHEIRO", 32, k_Vermelho);
}

void AvisoDaFuga::Mostrar(Callback<> aoSair) {
    m_AoSairDoAviso = std::move(aoSair);
    m_ValorDoAviso->setText(
        fmt::format("DINHEIRO DO ROUBO: {}", KelsaEconomia::Carteira::Formatar(DinheiroSujo::Pendente())));
    // Starts the lock that AvisoTravado measures; each opening renews it.
    m_AvisoAbertoEm = Time::unscaledNow();
    object()->setActive(true);
}

void AvisoDaFuga::Fechar() {
    // Dropping the callback frees whatever it holds and keeps an old one from running at a later
    // opening.
    m_AoSairDoAviso = nullptr;
    object()->setActive(false);
}

void AvisoDaFuga::onUpdate() {
    // Escape is not subject to the lock. The money is checked again each frame because it can go
    // while the dialog is open, and then there is nothing left to warn about.
    if (Keyboard::pressed(Key::Escape) || DinheiroSujo::Pendente() <= 0) Fechar();
}

bool AvisoDaFuga::AvisoTravado() const {
    // Unscaled time lets the lock run out even with the game paused. Opened at 10.0 s, the dialog
    // ignores a tap at 10.2 s and accepts one at 10.4 s.
    return Time::unscaledNow() - m_AvisoAbertoEm < k_Trava;
}

void AvisoDaFuga::Continuar() {
    if (!AvisoTravado()) Fechar();
}

void AvisoDaFuga::Sair() {
    if (AvisoTravado()) return;
    // Copied first because Fechar clears the member; calling m_AoSairDoAviso after it would find
    // it empty.
    const Callback<> sair = m_AoSairDoAviso;
    Fechar();
    sair();
}

} // namespace KelsaUI
