/*
 * Builds the backdrop of the start screen and animates it. Montar lays down the art and shading
 * first, then the logo, bar and light inside the safe area, and lastly creates the music.
 * Progresso merely sets a target; onUpdate moves the bar towards it and swings the light, both on
 * unscaled time.
 */
#include "game/boot/start/VisualDeCarregamento.h"

#include "engine/ui/UiGroup.h"
#include "game/boot/start/MusicaDoCarregamento.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/Pecas.h"

namespace KelsaInicio {
namespace {

constexpr Color k_Amarelo{1, 0.78f, 0};
constexpr float k_VelocidadeDaBarra = 0.65f; ///< Of its length, a second.

// Shares of the safe area.
constexpr Vec2 k_InicioDaLuz{0.055f, 0.095f};
constexpr Vec2 k_TamanhoDaLuz{0.04f, 0.005f};
// The light's left edge travels from 0.055 to 0.905; with its width of 0.04 the right edge stops
// at 0.945, where the bar's track ends.
constexpr float k_CursoDaLuz = 0.85f;
constexpr float k_VelocidadeDaLuz = 0.22f;

Asset<Sprite> Imagem(std::string_view nome) {
    return Resources::load<Sprite>(std::string(VisualDeCarregamento::k_Pasta).append(nome));
}

} // namespace

Ref<VisualDeCarregamento> VisualDeCarregamento::Montar(const SceneEntity* pai, Asset<SoundClip> faixa) {
    const Ref<VisualDeCarregamento> visual = ui::node(pai, "Visual Nq2")->add<VisualDeCarregamento>();
    visual->MontarFundo();
    visual->MontarFrente();
    visual->m_Musica = MusicaDoCarregamento::Criar(visual, std::move(faixa));
    return visual;
}

void VisualDeCarregamento::FinalizarMusica(float duracao) {
    // Without a track there is no music object, and the call does nothing.
    if (m_Musica) m_Musica->Finalizar(duracao);
}

void VisualDeCarregamento::onUpdate() {
    // Limits the speed, so a load that jumps from 0 to 1 still takes about 1.5 s to fill the bar.
    m_Atual = math::moveTowards(m_Atual, m_Alvo, k_VelocidadeDaBarra * Time::unscaledDelta());
    m_Barra->setFillAmount(m_Atual);

    m_Tempo += Time::unscaledDelta();
    // Depends on time alone, so the light keeps moving even when the load stands still. One
    // crossing takes 0.85 / 0.22, about 3.9 s.
    const Vec2 canto = k_InicioDaLuz + Vec2(math::pingPong(m_Tempo * k_VelocidadeDaLuz, k_CursoDaLuz), 0);
    m_Brilho->setAnchors(canto, canto + k_TamanhoDaLuz);
}

void VisualDeCarregamento::MontarFundo() {
    Renders = {Imagem("Garagem"), Imagem("Vadarez")};
    Arte = KelsaUI::ArteDeFundo(this, "Render", Renders[Random::rangeInt(0, int(Renders.size()))]);
    GrupoDaArte = Arte->add<UiGroup>();
    ui::panel(this, "Contraste", Placement::fill(), Color::black().withAlpha(0.22f));
    ui::panel(this, "Rodape", Placement::between({0, 0}, {1, 0.17f}), Color::grey(0.035f).withAlpha(0.9f));
}

void VisualDeCarregamento::MontarFrente() {
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);
    ui::picture(area, "Logo Nq2", Placement::between({0.035f, 0.64f}, {0.23f, 0.96f}), Imagem("Logo"));

    const Ref<Picture> trilho = ui::panel(area, "Trilho", Placement::between({0.055f, 0.065f}, {0.945f, 0.075f}),
                                          Color::white().withAlpha(0.15f));
    m_Barra = ui::panel(trilho, "Progresso real", Placement::fill(), k_Amarelo);
    m_Barra->setFill(Fill::from(Fill::Origin::Left));
    // Matches the initial m_Atual, so the bar is not seen full before the first update.
    m_Barra->setFillAmount(0);

    const Placement luz = Placement::between(k_InicioDaLuz, k_InicioDaLuz + k_TamanhoDaLuz);
    m_Brilho = ui::panel(area, "Luz de carregamento", luz, k_Amarelo.withAlpha(0.8f))->uiRect();
}

} // namespace KelsaInicio
