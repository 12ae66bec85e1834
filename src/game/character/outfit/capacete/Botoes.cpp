// The helmet's button, its three part buttons, the key N and the helmet's shadow in first person.

#include "engine/animation/Animator.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindFirstWhere.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/hud/HudNq2.h"
#include "game/phone/Celular.h"

namespace KelsaPersonagem {
namespace {

// Ten searches at least one second apart; once they are used up, AcharBotao returns at once.
constexpr int k_MaximoDeProcuras = 10;
constexpr float k_EntreProcuras = 1;

// Takes a null object, so a part button the scene lacks needs no check by the caller.
void Mudar(const Ref<SceneObject>& objeto, bool ativo) {
    if (objeto && objeto->activeSelf() != ativo) objeto->setActive(ativo);
}

} // namespace

bool Capacete::TeclaN() {
    return Keyboard::pressed(Key::N);
}

bool Capacete::CelularAberto() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return celular && celular->Ligado();
}

bool Capacete::TelaPorCima() {
    return TelaDoGuardaRoupa::Aberta() || m_Botoes.Telas.TelaPorCima();
}

void Capacete::AtualizarBotao() {
    const bool visivel = JogadorAtivo::Objeto() && !CelularAberto() && !TelaDoGuardaRoupa::Aberta();
    if (!m_Botoes.Botao) AcharBotao();
    if (!m_Botoes.Botao) return;
    Mudar(m_Botoes.Botao, visivel);

    // Part buttons show only with the helmet on the head and no gesture running except a part's
    // own. The test of m_Objeto.Pecas also guards its use in the loop below.
    const bool pecas = visivel && m_Estado.Posto && m_Estado.NaCabeca && m_Objeto.Pecas &&
                       (m_Estado.Atual == Acao::Nada || m_Estado.Atual == Acao::Peca);
    for (int i = 0; i < 3; ++i) Mudar(m_Botoes.DasPecas[size_t(i)], pecas && m_Objeto.Pecas->Tem(Parte(i)));
}

void Capacete::AcharBotao() {
    Botoes& b = m_Botoes;
    // Unscaled time, so the searches keep their pace when game time is slowed or stopped.
    if (b.Procuras >= k_MaximoDeProcuras || Time::unscaledNow() < b.ProximaProcura) return;
    ++b.Procuras;
    b.ProximaProcura = Time::unscaledNow() + k_EntreProcuras;

    // Inactive objects are included because the button may be hidden when the search runs.
    const Ref<Button> achado = Find::firstWhere<Button>(
        [](const Button& botao) {
            return botao.object()->name() == k_NomeDoBotao && botao.object()->scene().isValid();
        },
        Inactive::Include);
    if (!achado) {
        // The exchange makes this warning appear once, not at every search.
        if (!std::exchange(b.AvisouSemBotao, true))
            Log::warning("[Capacete] a cena nao tem o Botao CAPACETE (Tools/HUD/Gravar o botao do capacete na cena).");
        return;
    }
    // Removed before being added, so a button found again does not call the handler twice for one
    // touch.
    achado->clicked.remove(&Capacete::AoTocar);
    achado->clicked.add(&Capacete::AoTocar);
    b.Botao = achado->object();
    KelsaHud::HudNq2::VestirAgora(achado->transform());

    // The part buttons are looked for by name under the main button's parent. A missing one is
    // logged and its slot stays empty, and the others still work.
    const Ref<Transform> pai = achado->transform()->parent();
    for (int i = 0; i < 3; ++i) {
        const Ref<Transform> filho = pai ? pai->find(NomesDosBotoesDasPecas[size_t(i)]) : nullptr;
        const Ref<Button> botao = filho ? filho->get<Button>() : nullptr;
        if (!botao) {
            Log::warning("[Capacete] a cena nao tem o {} (Tools/HUD/Gravar o botao do capacete na cena).",
                         NomesDosBotoesDasPecas[size_t(i)]);
            continue;
        }
        botao->clicked.clear();
        // The index is captured by value, since the loop variable is gone by the time of the
        // touch.
        botao->clicked.add(this, [i] { AoTocarNaPeca(Parte(i)); });
        b.DasPecas[size_t(i)] = botao->object();
        botao->object()->setActive(false);
        KelsaHud::HudNq2::VestirAgora(botao->transform());
    }
}

void Capacete::AoTocar() {
    Pointers::select(nullptr);
    Alternar();
}

void Capacete::AoTocarNaPeca(Parte parte) {
    Pointers::select(nullptr);
    AlternarParte(parte);
}

// True only while the neck bone, or the head when there is no neck, is shrunk to almost nothing
// and the helmet is at a stage that counts: before k_TemposTirar[1] when coming off, from
// k_TemposPor[3] when going on, and throughout otherwise.
bool Capacete::PassaPelaLenteDaMoto() const {
    if (!m_Animador) return false;
    Ref<Transform> osso = m_Animador->bone(HumanBone::Neck);
    if (!osso) osso = m_Animador->bone(HumanBone::Head);
    if (!osso || osso->localScale().x >= 0.01f) return false;
    const float t = Tau(Time::now());
    if (m_Estado.Atual == Acao::Tirar) return t < k_TemposTirar[1];
    if (m_Estado.Atual == Acao::Por) return t >= k_TemposPor[3];
    return true;
}

// The order of the cases decides: a view of the body from outside wins over first person.
// ShadowsOnly leaves the helmet undrawn but keeps its shadow, and on the motorcycle this applies
// only to a visible helmet that is not marked as on the head.
void Capacete::AtualizarSombras() {
    ShadowMode modo = ShadowMode::On;
    if (PrimeiraPessoa::VendoOCorpoDeFora())
        modo = ShadowMode::On;
    else if (PrimeiraPessoa::Ligada() && !PrimeiraPessoa::Suspensa() && !MotoMontada())
        modo = ShadowMode::ShadowsOnly;
    else if (PrimeiraPessoa::NaMotoAgora() && !m_Estado.NaCabeca && m_Objeto.Objeto &&
             m_Objeto.Objeto->object()->activeSelf() && PassaPelaLenteDaMoto())
        modo = ShadowMode::ShadowsOnly;
    for (const Ref<Renderer>& r : m_Objeto.Pinturas)
        if (r && r->shadowMode() != modo) r->setShadowMode(modo);
}

} // namespace KelsaPersonagem
