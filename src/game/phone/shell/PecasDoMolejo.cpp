/*
 * Builds the widgets of screens made in code and refreshes them afterwards. The builders rest on
 * one another: a step button starts as a plain `Botao`, a slider starts as an `Imagem`, and
 * rounded shapes take their sprite from `Canto`, which keeps one for each radius. The tuning
 * helpers go through `AjusteDoMolejo`: `FaixaDoItem` fits a slider to a setting, `Passo` changes
 * its value, and `SubtituloAoVivo` remembers what it last wrote to spare needless updates.
 */
#include "game/phone/shell/PecasDoMolejo.h"

#include "engine/core/Text.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/BotaoQueRepete.h"
#include "game/phone/shell/CelularNq2.h"

#include <map>

namespace KelsaCelular::PecasDoMolejo {
namespace {

using KelsaBikeIntegration::AjusteDoMolejo;
using KelsaBikeIntegration::ItemDoMolejo;

constexpr int k_MenorRaioDoPegador = 6;

Static<std::map<int, Asset<Sprite>>> s_Cantos;

} // namespace

Ref<UiRect> Novo(std::string nome, const SceneEntity* pai) {
    return ui::node(pai, std::move(nome), {});
}

void Por(Ref<UiRect> rt, float x, float y, float largura, float altura) {
    rt->place(Placement::topLeft(x, y, largura, altura));
}

void Esticar(Ref<UiRect> rt) {
    rt->stretch();
}

Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, float x, float y, float w, float h, Color cor, int raio) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::topLeft(x, y, w, h), cor);
    if (raio > 0) imagem->setSliced(Canto(raio));
    return imagem;
}

Ref<Label> Texto(Asset<Font> fonte, std::string nome, const SceneEntity* pai, float x, float y, float w, float h,
                 std::string_view conteudo, float tamanho, Color cor, TextAlign alinhamento) {
    return ui::label(pai, std::move(nome), Placement::topLeft(x, y, w, h), conteudo, tamanho, cor, alinhamento,
                     std::move(fonte));
}

// The text's present size becomes the upper limit, so set the font size before calling this.
Ref<Label> Encolher(Ref<Label> t, float minimo) {
    if (t) t->setAutoSize(minimo, t->fontSize());
    return t;
}

Ref<Label> Quebrar(Ref<Label> t) {
    if (t) t->setWrap(true);
    return t;
}

Ref<Button> Botao(Ref<Picture> fundo, Callback<> acao) {
    return ui::makeButton(fundo, std::move(acao));
}

// The button is made without an action, because the click has to ask `EngolirClique` first.
// Passing `acao` to `Botao` as well would run it twice on a tap.
Ref<Button> BotaoDePasso(Ref<Picture> fundo, Callback<> acao) {
    const Ref<Button> botao = Botao(fundo);
    const Ref<BotaoQueRepete> repete = fundo->add<BotaoQueRepete>();
    repete->AoRepetir = acao;
    botao->clicked.add(repete, [repete, acao] {
        if (!repete->EngolirClique() && acao) acao();
    });
    return botao;
}

// The track and the knob's travel are both inset by half a knob, so the knob stays inside the box
// at either end. With a width of 200 and a knob of 20, they run from 10 to 190.
Ref<Slider> Deslizante(std::string nome, const SceneEntity* pai, float x, float y, float w, float h, float pegador,
                       float trilho) {
    const float metade = pegador / 2;
    const Ref<Picture> raiz = Imagem(std::move(nome), pai, x, y, w, h, Color::clear());
    raiz->setTouchable(true);

    const Placement faixa =
        Placement::between(anchor::kLeft, anchor::kRight, {metade, -trilho / 2}, {-metade, trilho / 2});
    ui::panel(raiz, "Trilho", faixa, CorApagada);
    const Ref<Picture> cheio = ui::panel(ui::node(raiz, "Area cheia", faixa), "Cheio", Placement::fill(), Laranja);

    const Ref<UiRect> curso = ui::node(raiz, "Area do pegador", Placement::fill({metade, 0, metade, 0}));
    // The height is a difference from the travel's height `h`: for an `h` of 40 and a knob of 24
    // it is -16, which leaves 24.
    const Ref<Picture> bola = ui::panel(curso, "Pegador", {.size = {pegador, pegador - h}}, Color::white());
    bola->setSliced(Canto(std::max(k_MenorRaioDoPegador, math::roundToInt(metade))));

    const Ref<Slider> slider = raiz->add<Slider>();
    slider->setFill(cheio->uiRect());
    slider->setHandle(bola->uiRect());
    slider->setTarget(bola);
    return slider;
}

// The clear background takes touches, so a drag that starts between rows still reaches the list.
// The content starts with no height of its own; whoever adds the rows has to size it.
Ref<ScrollView> Lista(std::string nome, const SceneEntity* pai, const Placement& lugar) {
    const Ref<Picture> fundo = ui::panel(pai, std::move(nome), lugar, Color::clear());
    fundo->setTouchable(true);
    const Ref<UiRect> janela = ui::node(fundo, "Janela");
    janela->add<RectClip>();
    const Ref<ScrollView> lista = fundo->add<ScrollView>();
    lista->edges = ScrollView::Edges::Clamped;
    lista->setViewport(janela);
    lista->setContent(ui::node(janela, "Conteudo", {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {}, {}}));
    return lista;
}

// Borrows the font of the first text found under the apps' area. Inactive ones count too, since
// the apps may all be closed when a screen is built. Without a phone, an area or a text, the
// standard font serves.
Asset<Font> FonteDoCelular(Ref<Celular> celular) {
    const Ref<Transform> area = celular ? celular->AreaDosApps() : nullptr;
    const Ref<Label> texto = area ? area->getInChildren<Label>(Inactive::Include) : nullptr;
    return texto ? texto->font() : Font::standard();
}

// Takes the digits without "#". Text that can't be parsed gives a fully transparent colour, not an
// error.
Color Hexa(std::string_view hexa) {
    return Color::parse("#" + std::string(hexa)).value_or(Color::clear());
}

Asset<Sprite> Canto(int raio) {
    Asset<Sprite>& canto = s_Cantos[raio];
    if (!canto) canto = CelularNq2::CantoRedondo(raio, false);
    return canto;
}

void Escrever(const Ref<Label>& t, std::string_view texto) {
    if (t) t->setText(texto);
}

void Cor(const Ref<Graphic>& g, Color cor) {
    if (!g) return;
    const Vec4 diferenca = g->color().rgba() - cor.rgba();
    // Compares the squared distance, so a change under about 0.00001 across the channels is not
    // written.
    if (dot(diferenca, diferenca) >= 1e-10f) g->setColor(cor);
}

void Ligar(const SceneEntity* go, bool ligado) {
    if (go && go->object()->activeSelf() != ligado) go->object()->setActive(ligado);
}

void Interativo(const Ref<Control>& s, bool sim) {
    if (s) s->setInteractable(sim);
}

void FaixaDoItem(Ref<Slider> slider, const ItemDoMolejo* item) {
    if (!slider || !item) return;
    const auto [menor, maior] = std::minmax(item->Minimo, item->Maximo);
    // The limits may come in either order. A range narrower than 0.00001 is widened to 1, so that
    // the slider has a width to divide by: 5 to 5 becomes 5 to 6.
    slider->setRange(menor, maior - menor < 0.00001f ? menor + 1 : maior);
}

// `Escrito` forces the first write, even when the pairing and the name equal the defaults. After
// that, a different `semMoto` alone does not rewrite the text.
void SubtituloAoVivo::Escrever(const Ref<Label>& subtitulo, std::string_view semMoto) {
    const bool naMoto = AjusteDoMolejo::NaMoto();
    std::string nome = AjusteDoMolejo::NomeDaMoto();
    if (Escrito && naMoto == NaMoto && nome == Nome) return;
    Escrito = true;
    NaMoto = naMoto;
    Nome = std::move(nome);
    // The calls below name the namespace because this method's own name hides the free `Escrever`.
    if (naMoto)
        PecasDoMolejo::Escrever(subtitulo,
                                Nome.empty() ? "AO VIVO NA MOTO" : text::format("AO VIVO: {0}", text::upper(Nome)));
    else
        PecasDoMolejo::Escrever(subtitulo, semMoto);
    Cor(subtitulo, naMoto ? Laranja : CorFraca);
}

// Ignores `Escrito`: before the first write it compares with the defaults, so an unpaired bike
// with no name counts as unchanged.
bool SubtituloAoVivo::Mudou() const {
    return AjusteDoMolejo::NaMoto() != NaMoto || AjusteDoMolejo::NomeDaMoto() != Nome;
}

void Passo(const ItemDoMolejo* item, int sinal) {
    if (!item) return;
    // Without a positive step of its own, a setting moves by a hundredth of its range, and by no
    // less than 0.0001: a range from 0 to 50 gives 0.5.
    const float passo =
        item->Passo > 0 ? item->Passo : std::max(std::abs(item->Maximo - item->Minimo) * 0.01f, 0.0001f);
    AjusteDoMolejo::Mudar(*item, AjusteDoMolejo::Valor(*item) + passo * float(sinal));
}

} // namespace KelsaCelular::PecasDoMolejo
