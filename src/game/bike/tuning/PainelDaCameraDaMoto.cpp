/*
 * Builds and runs an on-screen strip of five sliders that edit the first-person camera setting of
 * the mounted bike, looked up by its key. Garantir creates and lays out the single panel, which
 * stays disabled until Mostrar. From then on onUpdate watches for a change of bike and for
 * anything covering the strip, and Preencher copies the stored setting into the sliders and
 * labels. Edits travel the other way, from slider or step button through MudarItem into
 * CameraPorMoto, whose AoMudar event brings the panel back to Preencher. Pending changes are
 * flushed on hiding, pausing and destruction.
 */
#include "game/bike/tuning/PainelDaCameraDaMoto.h"

#include "engine/core/Text.h"
#include "engine/ui/Slider.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/FaixaDoTopo.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/character/first_person/CameraPorMoto.h"
#include "game/controls/AvisoDoMouse.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaPersonagem::AjusteDaCameraDaMoto;
using KelsaPersonagem::CameraPorMoto;
using KelsaPersonagem::PrimeiraPessoa;

Static<Ref<PainelDaCameraDaMoto>> s_Instancia;

// Three columns between the side margins: (1180 - 2 * 24 - 2 * 16) / 3, about 366.67 wide.
constexpr float k_LarguraDaCelula =
    (PainelDaCameraDaMoto::k_Largura - 2 * PainelDaCameraDaMoto::k_Margem - 2 * PainelDaCameraDaMoto::k_Vao) / 3;

/// Whole centimetres, in the form for a positive and for a negative offset, or the text for none.
std::string Centimetros(float metros, const char* zero, const char* positivo, const char* negativo) {
    // Rounding comes before the sign test, so -0.004 m becomes 0 and takes the neutral text. The
    // format carries the sign or side itself, so the number goes in as an absolute value: -0.12
    // gives 12.
    const int c = math::roundToInt(double(metros) * 100.0);
    if (c == 0) return zero;
    return text::format(c > 0 ? positivo : negativo, std::abs(c));
}

} // namespace

Ref<PainelDaCameraDaMoto> PainelDaCameraDaMoto::Instancia() {
    return s_Instancia;
}

// This forgets the panel without destroying its object; the next one created can then register as
// the instance.
void PainelDaCameraDaMoto::Zerar() {
    *s_Instancia = nullptr;
}

// An existing panel is returned as it is and the phone argument is ignored. The phone matters only
// for a new one, as the parent of its screen and the source of its font.
Ref<PainelDaCameraDaMoto> PainelDaCameraDaMoto::Garantir(Ref<Celular> celular) {
    if (*s_Instancia) return s_Instancia;
    if (!celular) celular = Celular::Instancia();
    if (!celular) return nullptr;
    const Ref<SceneObject> raiz = FaixaDoTopo::NovaTela("Painel da Camera da Moto", k_Ordem, celular)->object();
    const Ref<PainelDaCameraDaMoto> painel = raiz->add<PainelDaCameraDaMoto>();
    if (painel) painel->Montar(celular);
    return painel;
}

void PainelDaCameraDaMoto::onCreate() {
    // A second panel on another object removes itself and leaves before m_Registrada is set, so
    // its onDestroy does not touch the first panel's state.
    if (*s_Instancia && s_Instancia->object() != object()) {
        destroy(object().get());
        return;
    }
    s_Instancia = Ref<PainelDaCameraDaMoto>(this);
    m_Registrada = true;
    // Removing before adding keeps one subscription for each event even if this runs again on the
    // same object.
    CameraPorMoto::AoMudar.remove(this, &PainelDaCameraDaMoto::AoMudarACamera);
    CameraPorMoto::AoMudar.add(this, &PainelDaCameraDaMoto::AoMudarACamera);
    KelsaUI::TelaConfiguracoes::AoAbrir.remove(this, &PainelDaCameraDaMoto::AoAbrirConfiguracoes);
    KelsaUI::TelaConfiguracoes::AoAbrir.add(this, &PainelDaCameraDaMoto::AoAbrirConfiguracoes);
    setEnabled(false);
}

void PainelDaCameraDaMoto::onDestroy() {
    // Only the registered panel has subscriptions, a cursor hold and a notice offset to give back.
    if (!m_Registrada) return;
    CameraPorMoto::AoMudar.remove(this, &PainelDaCameraDaMoto::AoMudarACamera);
    KelsaUI::TelaConfiguracoes::AoAbrir.remove(this, &PainelDaCameraDaMoto::AoAbrirConfiguracoes);
    m_Cursor.Devolver();
    if (m_Visivel) KelsaControles::AvisoDoMouse::AbaixoDaFaixa(0);
    CameraPorMoto::Gravar();
    // After Zerar another panel may have taken the slot, so it is cleared only while it still
    // points here.
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

void PainelDaCameraDaMoto::onPause(bool pausado) {
    // Flushed on pausing because a paused app can be ended without onDestroy running.
    if (pausado) CameraPorMoto::Gravar();
}

void PainelDaCameraDaMoto::AoAbrirConfiguracoes(Ref<KelsaUI::TelaConfiguracoes> tela) {
    // Kept so that onUpdate can hand the settings screen to FaixaDoTopo::Coberta, which decides
    // whether the strip must give way.
    m_Configuracoes = tela;
}

// ---- The strip --------------------------------------------------------------------------------------------------

void PainelDaCameraDaMoto::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    const Ref<Picture> painel =
        ui::panel(this, "Painel", Placement::at(anchor::kTop, {0, -k_DoTopo}, {k_Largura, k_Altura}), CorDaBarra);
    painel->setSliced(Canto(26));
    painel->setTouchable(true);
    m_Painel = painel->object();

    Imagem("Filete", painel, k_Margem, 0, 120, 5, Laranja, 2);
    Texto(m_Fonte, "Titulo", painel, k_Margem, 14, 360, 50, "CÂMERA 1ª PESSOA", 34, CorDoTexto, Left);
    m_Moto = Encolher(Texto(m_Fonte, "Moto", painel, 388, 14, 380, 50, "-", 34, Laranja, Left), 20);
    const Ref<Picture> padrao = Imagem("Padrao", painel, 804, 14, 170, 50, CorDoBotao, 14);
    m_Padrao = Botao(padrao, {this, &PainelDaCameraDaMoto::Restaurar});
    m_TextoDoPadrao = Texto(m_Fonte, "Texto", padrao, 0, 0, 170, 50, "PADRÃO", 26, CorDoTexto, Center);
    const Ref<Picture> fechar = Imagem("Fechar", painel, 986, 14, 170, 50, Laranja, 14);
    Botao(fechar, {this, &PainelDaCameraDaMoto::Esconder});
    Texto(m_Fonte, "Texto", fechar, 0, 0, 170, 50, "FECHAR", 26, CorNoLaranja, Center);

    // The cells sit in a layer of their own as large as the panel, so one switch hides them all
    // while the title and the two top buttons stay.
    const Ref<UiRect> grade = Novo("Grade", painel);
    Por(grade, 0, 0, k_Largura, k_Altura);
    m_Grade = grade->object();
    // Six places in two rows of three: five settings, then the footer in the last. Integer
    // division picks the row, so k = 4 lands in column 1, row 1, at x = 24 + 382.67 = 406.67 and y
    // = 76 + 112 = 188.
    for (int k = 0; k < 6; ++k) {
        const float x = k_Margem + float(k % 3) * (k_LarguraDaCelula + k_Vao);
        const float y = 76 + float(k / 3) * (k_AlturaDaCelula + 12);
        if (k < k_Itens) {
            MontarItem(k, grade, x, y, k_LarguraDaCelula);
            continue;
        }
        const Ref<Picture> rodape =
            Imagem("Rodape", grade, x, y, k_LarguraDaCelula, k_AlturaDaCelula, CorDoLadrilho, 16);
        Texto(m_Fonte, "Salvo", rodape, 16, 10, k_LarguraDaCelula - 32, 40, "SALVO SÓ NESTA MOTO", 24, CorDoTexto,
              Left);
        Texto(m_Fonte, "Dica", rodape, 16, 50, k_LarguraDaCelula - 32, 40, "cada moto guarda a sua câmera", 22,
              CorFraca, Left);
    }

    // It occupies the same area as the grid, so Preencher shows one or the other depending on
    // whether there is a bike.
    m_Aviso = Texto(m_Fonte, "Aviso", painel, k_Margem, 76, 1132, 200, "SUBA NUMA MOTO PARA AJUSTAR A CÂMERA DELA", 30,
                    CorFraca, Center);
    Ligar(m_Aviso, false);
    Ligar(m_Painel, false);
}

void PainelDaCameraDaMoto::MontarItem(int item, const Ref<UiRect>& grade, float x, float y, float w) {
    const Ref<Picture> celula =
        Imagem(std::string("Ajuste ") + k_Rotulos[size_t(item)], grade, x, y, w, k_AlturaDaCelula, CorDoCartao, 16);
    Texto(m_Fonte, "Rotulo", celula, 16, 6, w - 160, 36, k_Rotulos[size_t(item)], 24, CorFraca, Left);
    m_Valores[size_t(item)] = Texto(m_Fonte, "Valor", celula, w - 156, 6, 140, 36, "-", 28, Laranja, Right);
    const Ref<Picture> menos = Imagem("Menos", celula, 10, 46, 54, 46, CorApagada, 12);
    BotaoDePasso(menos, {this, [this, item] { Passo(item, -1); }});
    Texto(m_Fonte, "Texto", menos, 0, 0, 54, 46, "-", 36, CorDoTexto, Center);
    const Ref<Slider> deslizante = Deslizante("Deslizante", celula, 72, 46, w - 144, 46, 34, 8);
    // The range is set before the listener is added, so nothing raised by setting it can reach
    // MudarItem.
    deslizante->setRange(Minimo(item), Maximo(item));
    // While Preencher is loading stored values, m_Escrevendo blocks this path; otherwise merely
    // showing a setting could write it back rounded to the step.
    deslizante->changed.add(this, [this, item](float valor) {
        if (!m_Escrevendo) MudarItem(item, valor);
    });
    m_Deslizantes[size_t(item)] = deslizante;
    const Ref<Picture> mais = Imagem("Mais", celula, w - 64, 46, 54, 46, CorApagada, 12);
    BotaoDePasso(mais, {this, [this, item] { Passo(item, 1); }});
    Texto(m_Fonte, "Texto", mais, 0, 0, 54, 46, "+", 36, CorDoTexto, Center);
}

// ---- Opening and closing ----------------------------------------------------------------------------------------

void PainelDaCameraDaMoto::Mostrar() {
    // The strip is not shown here; onUpdate does that once nothing covers it. Clearing the key and
    // the next look time makes the first update check at once and treat a mounted bike as new,
    // which also turns first person on.
    m_Ativa = true;
    setEnabled(true);
    m_Chave.clear();
    m_FecharOCelular = true;
    m_ProximaOlhada = 0;
    if (const Ref<BarraDoMolejo> barra = BarraDoMolejo::Instancia(); barra && barra->Ativa()) barra->Esconder();
}

// Undoes what Mostrar and onUpdate set up, and disables the component so that it stays idle until
// the next Mostrar.
void PainelDaCameraDaMoto::Esconder() {
    m_Ativa = false;
    m_FecharOCelular = false;
    m_Visivel = false;
    Ligar(m_Painel, false);
    KelsaControles::AvisoDoMouse::AbaixoDaFaixa(0);
    m_Cursor.Devolver();
    // First person is switched off only if this panel switched it on, it is still on and he is
    // still on a bike. The exchange drops the mark in any case, so it cannot affect a later
    // session.
    if (std::exchange(m_LigouAPrimeira, false) && PrimeiraPessoa::Ligada() && !CameraPorMoto::MotoMontada().empty())
        PrimeiraPessoa::Alternar();
    setEnabled(false);
    CameraPorMoto::Gravar();
}

void PainelDaCameraDaMoto::onUpdate() {
    if (!m_Ativa) return;
    // The request is consumed on the first update after Mostrar, so a phone opened later is not
    // closed by it.
    if (std::exchange(m_FecharOCelular, false))
        if (const Ref<Celular> celular = Celular::Instancia(); celular && celular->Ligado()) celular->Fechar();

    // The mounted bike is checked every 0.25 s rather than every frame, on unscaled time so that
    // slowed or stopped game time does not hold it up.
    if (Time::unscaledNowPrecise() >= m_ProximaOlhada) {
        m_ProximaOlhada = Time::unscaledNowPrecise() + k_IntervaloDaOlhada;
        if (std::string chave = CameraPorMoto::MotoMontada(); chave != m_Chave) {
            m_Chave = std::move(chave);
            // This runs only when the key changes, so a player who leaves first person while
            // staying on the same bike is not forced back into it.
            if (!m_Chave.empty() && !PrimeiraPessoa::Ligada()) {
                PrimeiraPessoa::Alternar();
                m_LigouAPrimeira = true;
            }
            if (m_Visivel) Preencher();
        }
    }

    // Tested after the bike check, so a strip that has just appeared is filled with the current
    // key.
    if (const bool visivel = !FaixaDoTopo::Coberta(m_Configuracoes); visivel != m_Visivel) AplicarVisibilidade(visivel);
    if (m_Visivel) m_Cursor.Manter();
}

void PainelDaCameraDaMoto::AplicarVisibilidade(bool visivel) {
    m_Visivel = visivel;
    Ligar(m_Painel, visivel);
    // The mouse notice moves below the strip's lower edge, 104 + 300 = 404, and back to 0 when the
    // strip goes.
    KelsaControles::AvisoDoMouse::AbaixoDaFaixa(visivel ? k_DoTopo + k_Altura : 0);
    if (!visivel) return;
    m_Cursor.Soltar();
    Preencher();
}

// ---- Values -----------------------------------------------------------------------------------------------------

void PainelDaCameraDaMoto::AoMudarACamera() {
    if (m_Visivel) Preencher();
}

// Shows the stored setting of the current bike. Without one it swaps the grid for the notice,
// disables the restore button and leaves the sliders alone.
void PainelDaCameraDaMoto::Preencher() {
    const bool temMoto = !m_Chave.empty();
    Ligar(m_Grade, temMoto);
    Ligar(m_Aviso, !temMoto);
    Escrever(m_Moto, temMoto ? text::upper(m_Chave) : "");
    Interativo(m_Padrao, temMoto);
    Cor(m_TextoDoPadrao, temMoto ? CorDoTexto : CorFraca); // greyed while it has nothing to restore
    if (!temMoto) return;
    const AjusteDaCameraDaMoto ajuste = CameraPorMoto::De(m_Chave);
    m_Escrevendo = true;
    // Releases the guard however the function is left, so the sliders cannot stay deaf to the
    // player.
    const Finally liberar([this] { m_Escrevendo = false; });
    for (int item = 0; item < k_Itens; ++item) {
        float valor = Ler(ajuste, item);
        // A field of view of zero or less means the bike has none of its own, so the general
        // first-person value is shown without being stored.
        if (item == 0 && valor <= 0) valor = PadraoDoCampo();
        const Ref<Slider>& deslizante = m_Deslizantes[size_t(item)];
        // The slider is touched only when it really differs. The tolerance grows with the value,
        // about 0.00009 at 90, well below one step of either size.
        if (std::abs(deslizante->value() - valor) > 1e-6f * std::max(1.0f, std::abs(valor)))
            deslizante->setValueSilently(valor);
        Escrever(m_Valores[size_t(item)], Formatar(item, valor));
    }
}

void PainelDaCameraDaMoto::Restaurar() {
    if (!m_Chave.empty()) CameraPorMoto::Restaurar(m_Chave);
}

void PainelDaCameraDaMoto::Passo(int item, int sinal) {
    if (m_Chave.empty()) return;
    const float atual = Ler(CameraPorMoto::De(m_Chave), item);
    // With no field of view of its own, the bike steps from the general value: a default of 80 and
    // a plus give 81, not the minimum of 50.
    const float base = item == 0 && atual <= 0 ? PadraoDoCampo() : atual;
    // Clamping stops at the ends: 110 plus one degree is 111, which goes back to 110.
    MudarItem(item, math::clamp(base + float(sinal) * PassoDe(item), Minimo(item), Maximo(item)));
}

void PainelDaCameraDaMoto::MudarItem(int item, float valor) {
    if (m_Chave.empty()) return;
    const float passo = PassoDe(item);
    AjusteDaCameraDaMoto ajuste = CameraPorMoto::De(m_Chave);
    // Snapping to whole steps turns 0.137 into 0.14 and keeps float error from building up over
    // repeated presses. The range is not checked here. Only one field of the copy changes, so the
    // other four go back as they were.
    Gravar(ajuste, item, math::round(valor / passo) * passo);
    CameraPorMoto::Mudar(m_Chave, ajuste);
}

float PainelDaCameraDaMoto::Ler(const AjusteDaCameraDaMoto& ajuste, int item) {
    switch (item) {
    case 0: return ajuste.campo;
    case 1: return ajuste.frente;
    case 2: return ajuste.lado;
    case 3: return ajuste.cima;
    case 4: return ajuste.arfagem;
    }
    return 0;
}

void PainelDaCameraDaMoto::Gravar(AjusteDaCameraDaMoto& ajuste, int item, float valor) {
    switch (item) {
    case 0: ajuste.campo = valor; break;
    case 1: ajuste.frente = valor; break;
    case 2: ajuste.lado = valor; break;
    case 3: ajuste.cima = valor; break;
    case 4: ajuste.arfagem = valor; break;
    }
}

float PainelDaCameraDaMoto::Minimo(int item) {
    constexpr std::array<float, k_Itens> minimos{50, -0.25f, -0.3f, -0.25f, -25};
    // The index is clamped, so an item out of range reads the nearest end of the table instead of
    // memory outside it. The entries follow the order of k_Rotulos.
    return minimos[size_t(std::clamp(item, 0, k_Itens - 1))];
}

float PainelDaCameraDaMoto::Maximo(int item) {
    constexpr std::array<float, k_Itens> maximos{110, 0.4f, 0.3f, 0.4f, 25};
    return maximos[size_t(std::clamp(item, 0, k_Itens - 1))];
}

float PainelDaCameraDaMoto::PassoDe(int item) {
    // Field of view and rotation move by whole degrees, the three offsets by 0.01 m, which matches
    // the whole centimetres that Formatar shows.
    return item == 0 || item == 4 ? 1.0f : 0.01f;
}

float PainelDaCameraDaMoto::PadraoDoCampo() {
    return KelsaPersonagem::AjusteDaPrimeiraPessoa::Atual().campoDeVisao;
}

std::string PainelDaCameraDaMoto::Formatar(int item, float valor) {
    switch (item) {
    case 0: return text::format("{0}°", math::roundToInt(valor));
    case 4: {
        const int r = math::roundToInt(valor);
        // The sign is chosen from the rounded number, so -0.3 reads "0°" and never a signed zero;
        // 5 reads "+5°".
        return r == 0 ? "0°" : text::format("{0}{1}°", r > 0 ? "+" : "-", std::abs(r));
    }
    case 2: return Centimetros(valor, "CENTRO", "DIR {0} cm", "ESQ {0} cm");
    default: return Centimetros(valor, "0 cm", "+{0} cm", "-{0} cm");
    }
}

} // namespace KelsaCelular
