/*
 * Draws the jet ski's speed readout and fades a full-screen black panel in and out. The static
 * entry points share one instance, which Garantir creates on demand and onCreate registers before
 * building the widgets. Mostrar shows or hides the readout and touches its label only when the
 * rounded speed changes. Escurecer and Clarear both run the Cortina coroutine, which starts from
 * the panel's current alpha, so a new fade picks up where an unfinished one stopped.
 */
#include "game/vehicles/jet/TelaDoJet.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaJet {
namespace {

Static<Ref<TelaDoJet>> s_Instancia;
Static<std::array<std::string, 400>> s_Numeros;

Ref<Label> Texto(std::string nome, const SceneEntity* pai, Asset<Font> fonte, float tamanho, Vec2 posicao, Vec2 caixa,
                 TextAlign alinhamento) {
    const Ref<Label> texto = ui::label(pai, std::move(nome), Placement::at(anchor::kBottom, posicao, caixa), "",
                                       tamanho, Color::white(), alinhamento, std::move(fonte));
    texto->setWrap(false);
    // Two pixels down and right at this size.
    texto->setShadow({.color = {0, 0, 0, 0.6f}, .offset = Vec2(2, -2) / tamanho, .blur = 0});
    return texto;
}

} // namespace

Ref<TelaDoJet> TelaDoJet::Garantir() {
    if (*s_Instancia) return *s_Instancia;
    // Relies on onCreate storing the instance while the component is added; the return below reads
    // it from there.
    SceneObject::create("Tela do jet")->add<TelaDoJet>();
    return *s_Instancia;
}

Ref<TelaDoJet> TelaDoJet::Instancia() {
    return *s_Instancia;
}

void TelaDoJet::NoBoot() {
    *s_Instancia = nullptr;
}

void TelaDoJet::Velocidade(float kmh) {
    // Hiding never builds the overlay: a negative speed only reaches an instance that already
    // exists.
    const Ref<TelaDoJet> tela = kmh >= 0 ? Garantir() : *s_Instancia;
    if (tela) tela->Mostrar(kmh);
}

void TelaDoJet::Mostrar(float kmh) {
    const bool mostrar = kmh >= 0;
    if (m_Painel && m_Painel->activeSelf() != mostrar) m_Painel->setActive(mostrar);
    if (!mostrar) return;
    const int n = math::roundToInt(kmh);
    // Compared after rounding, so 41.6 followed by 42.3 leaves the text "42" untouched.
    if (n == m_Mostrada) return;
    m_Mostrada = n;
    if (m_Velocidade) m_Velocidade->setText(Numero(n));
}

const std::string& TelaDoJet::Numero(int k) {
    if (k >= 0 && k < 400) {
        std::string& texto = (*s_Numeros)[size_t(k)];
        // Empty means not made yet, since a number's text has at least one character.
        if (texto.empty()) texto = std::to_string(k);
        return texto;
    }
    // Outside the table the result lives in one buffer per thread, so the next such call
    // overwrites the text an earlier caller still refers to.
    thread_local std::string avulso;
    avulso = std::to_string(k);
    return avulso;
}

Routine TelaDoJet::Escurecer(float segundos) {
    Routine fade = Garantir()->Cortina(1, segundos);
    co_await fade;
}

Routine TelaDoJet::Clarear(float segundos) {
    Routine fade = Garantir()->Cortina(0, segundos);
    co_await fade;
}

float TelaDoJet::Escuridao() {
    const Ref<TelaDoJet> tela = *s_Instancia;
    return tela && tela->m_Cortina && tela->m_Cortina->object()->activeSelf() ? tela->m_Cortina->color().a : 0.0f;
}

bool TelaDoJet::VelocimetroVisivel() const {
    return m_Painel && m_Painel->activeSelf();
}

std::string_view TelaDoJet::TextoDaVelocidade() const {
    return m_Velocidade ? std::string_view(m_Velocidade->text()) : std::string_view();
}

void TelaDoJet::onCreate() {
    *s_Instancia = this;
    Montar();
}

void TelaDoJet::Montar() {
    object()->setLayer(ui::kLayer);
    object()->add<UiRect>();
    const Ref<Canvas> tela = object()->add<Canvas>();
    tela->setSortOrder(k_Ordem);
    tela->setSortsItself(true);
    tela->setScaling(CanvasScaling::blend({1440, 810}, 0.5f));

    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    const Asset<Font> fonte = celular ? KelsaCelular::PecasDoMolejo::FonteDoCelular(celular) : nullptr;
    const Ref<UiRect> painel = ui::node(this, "Velocimetro", Placement::at(anchor::kBottom, {0, 26}, {260, 90}));
    m_Painel = painel->object();
    m_Velocidade = Texto("Numero", painel.get(), fonte, 64, {-18, 22}, {200, 70}, TextAlign::Right);
    m_Unidade = Texto("Unidade", painel.get(), fonte, 24, {98, 8}, {80, 30}, TextAlign::Left);
    m_Unidade->setText("KM/H");
    m_Painel->setActive(false);

    m_Cortina = ui::panel(this, "Cortina", Placement::between({0, 0}, {1, 1}), {0, 0, 0, 0});
    m_Cortina->object()->setActive(false);
}

void TelaDoJet::onDestroy() {
    // A newer instance may have registered since; only its own entry is cleared.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

Routine TelaDoJet::Cortina(float alvo, float segundos) {
    const Ref<Picture> cortina = m_Cortina;
    // With a duration of zero or less the loop is skipped and the target alpha is set at once.
    if (!cortina) co_return;
    cortina->object()->setActive(true);
    const float inicio = cortina->color().a;
    float passado = 0;
    while (passado < segundos) {
        // Unscaled time keeps the fade moving while the game clock is slowed or paused.
        passado += Time::unscaledDelta();
        // The panel can be destroyed during the wait below, so it is tested again after each
        // resume.
        if (!cortina) co_return;
        cortina->setAlpha(inicio + (alvo - inicio) * math::clamp01(passado / math::max(segundos, 0.01f)));
        co_await nextFrame();
    }
    if (!cortina) co_return;
    cortina->setAlpha(alvo);
    // A fully clear curtain is switched off, which Escuridao then reports as 0.
    if (alvo <= 0) cortina->object()->setActive(false);
}

} // namespace KelsaJet
