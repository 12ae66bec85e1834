/*
 * Builds and animates a small timer panel with a record banner hanging below it. Montar must run
 * first, since the other methods use the parts it creates. The caller then drives the fade and the
 * banner with its own alpha and elapsed time, because the methods are const and keep no clock.
 */
#include "game/police/PainelDeTempo.h"

#include "engine/audio/SoundSource.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace ZavivuvAzuv {
namespace {

Ref<UiGroup> Transparente(const SceneEntity* onde) {
    const Ref<UiGroup> grupo = onde->object()->add<UiGroup>();
    grupo->setOpacity(0);
    grupo->setInteractable(false);
    grupo->setTouchable(false);
    return grupo;
}

Ref<Label> Texto(std::string nome, const SceneEntity* pai, float tamanho, Color cor, float topo, float altura) {
    // Anchored to both top corners with zero extra width, so the text spans its parent and centres
    // within it.
    const Placement lugar{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, topo}, {0, altura}};
    const Ref<Label> texto = ui::label(pai, std::move(nome), lugar, "", tamanho, cor, TextAlign::Center,
                                       KelsaTrabalhos::RecursosDaConclusao::Fonte());
    texto->setWrap(false);
    texto->setOutline(0.15f, Color::black());
    return texto;
}

} // namespace

PainelDeTempo PainelDeTempo::Montar(const Medidas& m, const SceneEntity* dono) {
    PainelDeTempo p;
    p.Tela = ui::overlay(m.Tela, 941, CanvasScaling::blend({1920, 1080}, 0.5f), dono);
    p.Tela->setEnabled(false);
    p.Grupo = Transparente(p.Tela);

    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(p.Tela);
    const Ref<Picture> tempos =
        ui::panel(area, "Tempos", Placement::at(anchor::kTopRight, m.Posicao, m.Tamanho), Color::clear());
    p.Caixa = tempos->uiRect();
    ui::panel(tempos, "Fundo", Placement::fill(), {0, 0, 0, 0.4f});
    p.Tempo = Texto(m.NomeDoTempo, tempos, m.TamanhoDoTempo, m.CorDoTempo, -2, m.AlturaDoTempo);
    p.Melhor = Texto("Melhor tempo", tempos, m.TamanhoDoMelhor, k_Apagado, m.TopoDoMelhor, m.AlturaDoMelhor);

    // The pivot is the banner's top right corner, so scaling grows it down and to the left while
    // its gap to the panel stays fixed. FundoDoAviso relies on this.
    p.Aviso =
        ui::node(tempos, "Aviso de recorde",
                 Placement::at(anchor::kBottomRight, anchor::kTopRight, {0, -k_VaoDoAviso}, {380, k_AlturaDoAviso}));
    p.GrupoDoAviso = Transparente(p.Aviso);
    ui::panel(p.Aviso, "Faixa", Placement::fill(), {0, 0, 0, 0.55f});
    const Ref<Label> titulo = Texto("NOVO RECORDE", p.Aviso, 42, m.CorDoRecorde, 0, 50);
    titulo->uiRect()->place(Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, 12}, {0, 50}});
    titulo->setText(m.Titulo);
    titulo->setLetterSpacing(3);
    titulo->setOutline(0.2f, Color::bytes(120, 70, 0, 255));
    p.TemposDoAviso = Texto("Tempos do recorde", p.Aviso, 19, Color::white(), 0, 26);
    p.TemposDoAviso->uiRect()->place(Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {0, -22}, {0, 26}});

    p.Som = p.Tela->object()->add<SoundSource>();
    p.Som->setPlaysOnEnable(false);
    p.Som->setSpatialBlend(0);
    p.Som->setIgnoresPause(true);
    return p;
}

bool PainelDeTempo::Esmaecer(float& alpha, float alvo) const {
    // Unscaled time keeps the fade running while the game is paused. From 0 to 1 takes a third of
    // a second.
    alpha = math::moveTowards(alpha, alvo, 3 * Time::unscaledDelta());
    Grupo->setOpacity(alpha);
    Tela->setEnabled(alpha > 0.01f);
    return alpha > 0.01f;
}

bool PainelDeTempo::MostrarAviso(float e, float duracao) const {
    if (e >= duracao) {
        GrupoDoAviso->setOpacity(0);
        return false;
    }
    // At e = 0.125, a is 0.5 and q is 0.75, so the base scale is 1.0625 before the 4% pulse.
    // Opacity takes the lower of the two ramps, so a duration under 0.75 s never reaches full
    // opacity.
    const float a = math::clamp01(4 * e);
    GrupoDoAviso->setOpacity(math::min(a, math::clamp01(2 * (duracao - e))));
    const float q = 1 - (1 - a) * (1 - a);
    const float s = (1 + 0.04f * std::sin(12 * e)) * (1.25f - 0.25f * q);
    Aviso->transform()->setLocalScale({s, s, 1});
    return true;
}

float PainelDeTempo::FundoDoAviso() const {
    // The scale keeps its last value after the banner ends, so opacity decides whether it counts.
    // At scale 1 the result is 16 + 80 = 96.
    if (!GrupoDoAviso || GrupoDoAviso->opacity() <= 0) return 0;
    return k_VaoDoAviso + k_AlturaDoAviso * Aviso->transform()->localScale().y;
}

void PainelDeTempo::BaixarAviso(float abaixo) const {
    // Measured from the banner's own place, not its current one, so repeated calls don't add up
    // and 0 puts it back.
    const Vec2 lugar{0, -k_VaoDoAviso - abaixo};
    if (Aviso->position() != lugar) Aviso->setPosition(lugar);
}

} // namespace ZavivuvAzuv
