#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

namespace engine {
class ScrollView;
class Slider;
} // namespace engine

namespace KelsaBikeIntegration {
class ItemDoMolejo;
} // namespace KelsaBikeIntegration

namespace KelsaCelular {

class Celular;

/// The component T of a direct child, or null.
template <class T> Ref<T> Filho(const SceneEntity* pai, std::string_view nome) {
    const Ref<Transform> filho = pai ? pai->transform()->find(nome) : nullptr;
    return filho ? filho->get<T>() : nullptr;
}

/// The kit for screens built in code. Positions are from the parent's top-left corner, with y down; pictures and texts
/// let touches through until they are made buttons.
namespace PecasDoMolejo {

constexpr Color CorDoFundo = Color::hex(0x141210);
constexpr Color CorDoCartao = Color::hex(0x1E1B18);
constexpr Color CorDoEscolhido = Color::hex(0x35271A);
constexpr Color CorDoLadrilho = Color::hex(0x191715);
constexpr Color CorApagada = Color::hex(0x3A342E);
constexpr Color CorDoBotao = Color::hex(0x27231F);
constexpr Color Laranja = Color::hex(0xFF9F1C);
constexpr Color CorNoLaranja = Color::hex(0x1C1307);
constexpr Color Vermelho = Color::hex(0xE63028);
constexpr Color CorDoTexto = Color::hex(0xEFEAE4);
constexpr Color CorFraca = Color::hex(0x958D84);
constexpr Color CorDaBarra{0.07f, 0.06f, 0.05f, 0.84f};

Ref<UiRect> Novo(std::string nome, const SceneEntity* pai);
void Por(Ref<UiRect> rt, float x, float y, float largura, float altura);
void Esticar(Ref<UiRect> rt);
Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, float x, float y, float w, float h, Color cor,
                    int raio = 0);
/// On one line, which may overflow its box.
Ref<Label> Texto(Asset<Font> fonte, std::string nome, const SceneEntity* pai, float x, float y, float w, float h,
                 std::string_view conteudo, float tamanho, Color cor, TextAlign alinhamento);
/// Lets a text shrink from its size down to `minimo` to fit its box. Returns it.
Ref<Label> Encolher(Ref<Label> t, float minimo);
/// Lets a text wrap. Returns it.
Ref<Label> Quebrar(Ref<Label> t);
Ref<Button> Botao(Ref<Picture> fundo, Callback<> acao = nullptr);
/// A tap runs the action once; holding repeats it.
Ref<Button> BotaoDePasso(Ref<Picture> fundo, Callback<> acao);
/// From 0 to 1. `pegador` is the knob's side and `trilho` the track's height.
Ref<Slider> Deslizante(std::string nome, const SceneEntity* pai, float x, float y, float w, float h, float pegador,
                       float trilho);
/// A vertical list that stops at its ends. Its rows go in `content()`, which hangs from the top.
Ref<ScrollView> Lista(std::string nome, const SceneEntity* pai, const Placement& lugar);

/// The font of the phone's own texts.
Asset<Font> FonteDoCelular(Ref<Celular> celular);
/// "RRGGBB".
Color Hexa(std::string_view hexa);
/// A white rounded square for slicing, made once for each radius.
Asset<Sprite> Canto(int raio);

// These ignore a null target and cost nothing when the value stays, so a screen may call them at every tick.
void Escrever(const Ref<Label>& t, std::string_view texto);
void Cor(const Ref<Graphic>& g, Color cor);
void Ligar(const SceneEntity* go, bool ligado);
void Interativo(const Ref<Control>& s, bool sim);

void FaixaDoItem(Ref<Slider> slider, const KelsaBikeIntegration::ItemDoMolejo* item);

/// A tuning app's subtitle: "AO VIVO: " and the paired bike's name in orange, or `semMoto`. It writes only when the
/// pairing or the name changed since it last wrote.
struct SubtituloAoVivo {
    bool Escrito = false;
    bool NaMoto = false;
    std::string Nome;

    void Escrever(const Ref<Label>& subtitulo, std::string_view semMoto);
    /// The pairing or the name differs from what it last wrote.
    bool Mudou() const;
};
/// Moves a setting by one step, up for `sinal` 1 and down for -1.
void Passo(const KelsaBikeIntegration::ItemDoMolejo* item, int sinal);

} // namespace PecasDoMolejo

} // namespace KelsaCelular
