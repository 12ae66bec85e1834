/*
 * Runs a repair puzzle: four wires go to the terminals of their colours, one terminal is burnt,
 * and the smallest fuse that bears the load must be chosen. Abrir draws a puzzle and shows it;
 * clicks change the state, and Redesenhar repaints the panel from that state. Testar judges the
 * answer, after which Concluir hands the number of errors to the caller. Fechar keeps the puzzle
 * for Reabrir, while Limpar discards it. An index of -1 means none throughout.
 */
#include "game/jobs/electrician/PainelDeEnergia.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/boot/sound/Som.h"

#include <cmath>

namespace KelsaEletricista {
namespace {

using KelsaSom::CategoriaDeSom;
using KelsaSom::Som;

Static<Ref<PainelDeEnergia>> s_Instancia;

// Each row must rise from left to right, as Sortear takes the entry before the chosen one as the
// next smaller fuse.
constexpr std::array<std::array<int, PainelDeEnergia::Fusiveis>, 3> k_Conjuntos{
    {{10, 20, 40}, {15, 30, 60}, {20, 35, 50}}};

template <size_t N> void Embaralhar(std::array<int, N>& itens) {
    // A Fisher-Yates shuffle. The upper bound of rangeInt is exclusive, so i + 1 lets an item stay
    // in its place.
    for (int i = int(N) - 1; i >= 1; --i) std::swap(itens[size_t(i)], itens[size_t(Random::rangeInt(0, i + 1))]);
}

void Escrever(const Ref<Label>& rotulo, std::string_view texto) {
    if (rotulo) rotulo->setText(texto);
}

template <class T> void Pintar(const Ref<T>& grafico, Color cor) {
    if (grafico) grafico->setColor(cor);
}

void Usavel(const Ref<Button>& botao, bool usavel) {
    if (botao) botao->setInteractable(usavel);
}

/// The middle of a button's left or right edge, from its anchored place.
Vec2 Ponta(const UiRect& r, bool direita) {
    // The pivot is taken out to reach the left and top edges, then half the height is subtracted.
    // A 100 by 40 button with a centred pivot at (200, -60) has its ends at (150, -60) and (250,
    // -60).
    const Vec2 tamanho = r.size(), pivo = r.pivot(), p = r.position();
    return {p.x - tamanho.x * pivo.x + (direita ? tamanho.x : 0), p.y + tamanho.y * (1 - pivo.y) - tamanho.y / 2};
}

} // namespace

Ref<PainelDeEnergia> PainelDeEnergia::Instancia() {
    return *s_Instancia;
}

void PainelDeEnergia::onCreate() {
    if (*s_Instancia && *s_Instancia != this) {
        Log::warning("[Eletricista] ja existe um PainelDeEnergia na cena (em '{}'). Este foi desligado.",
                     (*s_Instancia)->object()->name());
        // The later panel returns before its buttons are wired, and the first one stays the
        // instance.
        setEnabled(false);
        return;
    }
    *s_Instancia = this;
    // The index is captured by value, so each button keeps its own number after the loop ends.
    for (int i = 0; i < Fios; ++i)
        if (m_Fios[size_t(i)]) m_Fios[size_t(i)]->clicked.add(this, [this, i] { TocouNoFio(i); });
    for (int j = 0; j < Terminais; ++j)
        if (m_Terminais[size_t(j)]) m_Terminais[size_t(j)]->clicked.add(this, [this, j] { TocouNoTerminal(j); });
    for (int k = 0; k < Fusiveis; ++k)
        if (m_Fusiveis[size_t(k)]) m_Fusiveis[size_t(k)]->clicked.add(this, [this, k] { TocouNoFusivel(k); });
    if (m_BotaoTestar) m_BotaoTestar->clicked.add(this, &PainelDeEnergia::Testar);
    if (m_BotaoConcluir) m_BotaoConcluir->clicked.add(this, &PainelDeEnergia::Concluir);
    if (m_BotaoFechar) m_BotaoFechar->clicked.add(this, &PainelDeEnergia::Fechar);
    for (const Ref<UiRect>& linha : m_Linhas) {
        if (!linha) continue;
        linha->setAnchor(anchor::kTopLeft);
        // DesenharLinha places a line by its midpoint and turns it about that point, which needs a
        // centred pivot.
        linha->setPivot(anchor::kCenter);
    }
    if (m_Painel) m_Painel->setActive(false);
}

void PainelDeEnergia::onDestroy() {
    // The check keeps a rejected second panel from clearing the instance when it is destroyed.
    if (*s_Instancia == this) *s_Instancia = nullptr;
}

std::string PainelDeEnergia::NomeDoFio(int i) const {
    // Missing names fall back to a number counted from 1: index 2 with two names set gives "FIO
    // 3".
    return size_t(i) < m_NomesDosFios.size() ? m_NomesDosFios[size_t(i)] : "FIO " + std::to_string(i + 1);
}

Color PainelDeEnergia::CorDoFio(int i) const {
    return size_t(i) < m_Cores.size() ? m_Cores[size_t(i)] : Color::white();
}

void PainelDeEnergia::Abrir(std::string_view titulo, Callback<int> aoConcluir, Callback<> aoFechar) {
    m_AoConcluir = std::move(aoConcluir);
    m_AoFechar = std::move(aoFechar);
    // A new puzzle on every call, even if the last was left unsolved. It comes before Reabrir,
    // which draws one only when none exists.
    Sortear();
    Escrever(m_Titulo, titulo.empty() ? "Painel de energia" : titulo);
    Reabrir();
}

void PainelDeEnergia::Reabrir() {
    if (!m_Sorteado) Sortear();
    m_Aberto = true;
    if (m_Painel) m_Painel->setActive(true);
    Redesenhar();
}

void PainelDeEnergia::Fechar() {
    // Remembering the old state makes a second call silent. The flag is cleared before the
    // callback runs, so a callback that closes the panel again does not call itself. The callback
    // is kept, to serve again after Reabrir.
    const bool estava = m_Aberto;
    m_Aberto = false;
    if (m_Painel) m_Painel->setActive(false);
    if (estava && !m_Resolvido && m_AoFechar) m_AoFechar();
}

void PainelDeEnergia::onUpdate() {
    // Escape closes it as its close button does; the pole's prompt opens it again.
    if (!m_Aberto || !Keyboard::pressed(Key::Escape)) return;
    // Consumed so that the same press is not also taken by another reader of the key.
    Keyboard::consume(Key::Escape);
    Fechar();
}

void PainelDeEnergia::Limpar() {
    m_Sorteado = m_Resolvido = m_Aberto = false;
    // Both callbacks are dropped before the panel is hidden, so clearing notifies nobody, unlike
    // Fechar.
    m_AoConcluir = nullptr;
    m_AoFechar = nullptr;
    if (m_Painel) m_Painel->setActive(false);
}

void PainelDeEnergia::Sortear() {
    m_Sorteado = true;
    m_Resolvido = false;
    m_Erros = 0;
    m_FioSelecionado = m_FusivelEscolhido = -1;
    m_TerminalDoFio.fill(-1);
    // Holds the wire index that each terminal wants, with -1 for the burnt one; shuffling spreads
    // them over the five places.
    m_CorDoTerminal = {0, 1, 2, 3, -1};
    Embaralhar(m_CorDoTerminal);

    const std::array<int, Fusiveis>& conjunto = k_Conjuntos[size_t(Random::rangeInt(0, int(k_Conjuntos.size())))];
    const int r = Random::rangeInt(0, Fusiveis);
    // The load lies above the next smaller fuse and up to fuse r, which makes r the smallest that
    // holds. In the set 10, 20, 40 with r = 1 the load is 11 to 20; with r = 0 it is 3 to 10.
    const int de = r == 0 ? 3 : conjunto[size_t(r - 1)] + 1;
    m_CargaAmperes = Random::rangeInt(de, conjunto[size_t(r)] + 1);
    std::array<int, Fusiveis> ordem{0, 1, 2};
    Embaralhar(ordem);
    for (int i = 0; i < Fusiveis; ++i) {
        m_Amperes[size_t(i)] = conjunto[size_t(ordem[size_t(i)])];
        // The fuses are shown shuffled, so the right one is remembered by its place on the panel,
        // not by its place in the set.
        if (ordem[size_t(i)] == r) m_FusivelCerto = i;
    }
    // Whatever the last pole's panel said is no news for this one.
    Status("", m_Apagado);
}

void PainelDeEnergia::TocouNoFio(int i) {
    if (m_Resolvido || i < 0 || i >= Fios) return;
    const std::string nome = NomeDoFio(i);
    // A loose wire is selected, or deselected if it already was; a connected one is taken off its
    // terminal and must be tapped again to be selected.
    if (m_TerminalDoFio[size_t(i)] < 0) {
        m_FioSelecionado = m_FioSelecionado == i ? -1 : i;
        Status(m_FioSelecionado == i ? "Toque no terminal para ligar " + nome + "." : "Toque num fio.", m_Apagado);
    } else {
        m_TerminalDoFio[size_t(i)] = -1;
        m_FioSelecionado = -1;
        Status("Fio " + nome + " solto.", m_Apagado);
    }
    Redesenhar();
}

void PainelDeEnergia::TocouNoTerminal(int j) {
    if (m_Resolvido || j < 0 || j >= Terminais) return;
    int ocupante = -1;
    for (int i = 0; i < Fios; ++i)
        if (m_TerminalDoFio[size_t(i)] == j) ocupante = i;
    // With no wire selected, tapping an occupied terminal frees its wire.
    if (m_FioSelecionado < 0) {
        if (ocupante < 0) {
            Status("Escolha um fio primeiro.", m_Apagado);
        } else {
            m_TerminalDoFio[size_t(ocupante)] = -1;
            Status("Fio " + NomeDoFio(ocupante) + " solto.", m_Apagado);
        }
    } else if (ocupante >= 0) {
        // The wire stays selected, so the player can go straight on to another terminal.
        Status("Esse terminal já tem fio.", m_Erro);
    } else {
        m_TerminalDoFio[size_t(m_FioSelecionado)] = j;
        m_FioSelecionado = -1;
        Som::Tocar("fio.encaixar", CategoriaDeSom::Interface, 1);
        int ligados = 0;
        for (const int t : m_TerminalDoFio) ligados += t >= 0 ? 1 : 0;
        Status(ligados < Fios ? "Ligue os outros fios." : "Fios ligados. Escolha o fusível e teste.", m_Apagado);
    }
    Redesenhar();
}

void PainelDeEnergia::TocouNoFusivel(int k) {
    if (m_Resolvido || k < 0 || k >= Fusiveis) return;
    m_FusivelEscolhido = m_FusivelEscolhido == k ? -1 : k;
    Som::Tocar("interruptor", CategoriaDeSom::Interface, 1);
    Status(m_FusivelEscolhido < 0 ? "Escolha um fusível."
                                  : "Fusível de " + std::to_string(m_Amperes[size_t(k)]) + " A escolhido.",
           m_Apagado);
    Redesenhar();
}

// Checks run from missing parts to wires to fuse. Missing parts cost no error; a wrong wire frees
// all the wires but keeps the fuse, and a wrong fuse is deselected with the wires left in place.
void PainelDeEnergia::Testar() {
    if (m_Resolvido) return;
    for (const int t : m_TerminalDoFio)
        if (t < 0) {
            Status("Faltam fios para ligar.", m_Erro);
            return Redesenhar();
        }
    if (m_FusivelEscolhido < 0) {
        Status("Escolha um fusível antes de testar.", m_Erro);
        return Redesenhar();
    }
    for (int i = 0; i < Fios; ++i) {
        // Terminals store wire indices, so wire i is right when its terminal holds i. The first
        // mismatch in wire order picks the message, even if a later wire sits on the burnt
        // terminal.
        const int esperado = m_CorDoTerminal[size_t(m_TerminalDoFio[size_t(i)])];
        if (esperado == i) continue;
        SoltarOsFios();
        return Errou(esperado < 0 ? "Curto! O fio " + NomeDoFio(i) + " foi no terminal queimado. Refaça as ligações."
                                  : std::string("Curto-circuito! Um fio está no terminal errado. Refaça as ligações."));
    }
    const std::string carga = std::to_string(m_CargaAmperes);
    const int amperes = m_Amperes[size_t(m_FusivelEscolhido)];
    // For a load of 25 A in the set 15, 30, 60, the 15 A fuse blows here, the 60 A one is refused
    // below as too large, and 30 A passes.
    if (amperes < m_CargaAmperes) {
        m_FusivelEscolhido = -1;
        return Errou("O fusível de " + std::to_string(amperes) + " A queimou: é fraco para " + carga + " A.");
    }
    if (m_FusivelEscolhido != m_FusivelCerto) {
        m_FusivelEscolhido = -1;
        return Errou("Fusível grande demais: não protege a rede. Use o menor que aguenta " + carga + " A.");
    }
    m_Resolvido = true;
    Som::Tocar("interruptor", CategoriaDeSom::Interface, 1);
    Som::Tocar("ui.dinheiro", CategoriaDeSom::Interface, 0.5f);
    Status("Energia restabelecida! Aperte CONCLUIR.", m_Ok);
    Redesenhar();
}

void PainelDeEnergia::Errou(const std::string& mensagem) {
    // Counted before the text is built, so the message includes this error; the total is what
    // Concluir reports.
    ++m_Erros;
    Som::Tocar("eletrico.faisca", CategoriaDeSom::Interface, 1);
    Som::Tocar("ui.erro", CategoriaDeSom::Interface, 1);
    Status(mensagem + "  (erros: " + std::to_string(m_Erros) + ")", m_Erro);
    Redesenhar();
}

void PainelDeEnergia::SoltarOsFios() {
    m_TerminalDoFio.fill(-1);
    m_FioSelecionado = -1;
    Redesenhar();
}

void PainelDeEnergia::Concluir() {
    if (!m_Resolvido) return;
    // The callback is moved out and the panel closed before the call. A callback that opens the
    // next puzzle thus keeps its new handlers and its open panel, and a repeated click finds
    // nothing to call.
    const Callback<int> aoConcluir = std::exchange(m_AoConcluir, nullptr);
    m_Aberto = false;
    if (m_Painel) m_Painel->setActive(false);
    if (aoConcluir) aoConcluir(m_Erros);
}

void PainelDeEnergia::Status(const std::string& texto, Color cor) {
    Escrever(m_Status, texto);
    Pintar(m_Status, cor);
}

// Rebuilds every widget from the state alone, so it can be called after any change and in any
// order with the others.
void PainelDeEnergia::Redesenhar() {
    Escrever(m_Subtitulo, "Ligue cada fio no terminal da mesma cor (um terminal está queimado) e escolha o MENOR "
                          "fusível que aguenta a carga.");
    Escrever(m_Carga, "Carga medida: " + std::to_string(m_CargaAmperes) + " A");
    for (int i = 0; i < Fios; ++i) {
        const size_t n = size_t(i);
        const bool selecionado = m_FioSelecionado == i;
        Pintar(m_CorDosFios[n], CorDoFio(i));
        Escrever(m_RotuloDosFios[n], NomeDoFio(i));
        Pintar(m_FundoDosFios[n], selecionado ? m_Selecionado : m_TerminalDoFio[n] >= 0 ? m_CartaoClaro : m_Cartao);
        Pintar(m_RotuloDosFios[n], selecionado ? m_Cartao : Color::white());
        Usavel(m_Fios[n], !m_Resolvido);
    }
    for (int j = 0; j < Terminais; ++j) {
        const size_t n = size_t(j);
        const int cor = m_CorDoTerminal[n];
        bool ocupado = false;
        for (const int t : m_TerminalDoFio) ocupado = ocupado || t == j;
        Pintar(m_PontoDosTerminais[n], cor < 0 ? m_Queimado : CorDoFio(cor));
        Escrever(m_RotuloDosTerminais[n], cor < 0 ? std::string("QUEIMADO") : "T" + std::to_string(j + 1));
        Pintar(m_FundoDosTerminais[n], ocupado ? m_CartaoClaro : m_Cartao);
        Usavel(m_Terminais[n], !m_Resolvido);
    }
    for (int i = 0; i < Fios; ++i) DesenharLinha(i);
    for (int k = 0; k < Fusiveis; ++k) {
        const size_t n = size_t(k);
        const bool escolhido = m_FusivelEscolhido == k;
        Escrever(m_RotuloDosFusiveis[n], std::to_string(m_Amperes[n]) + " A");
        Pintar(m_FundoDosFusiveis[n], escolhido ? m_Selecionado : m_Cartao);
        Pintar(m_RotuloDosFusiveis[n], escolhido ? m_Cartao : Color::white());
        Usavel(m_Fusiveis[n], !m_Resolvido);
    }
    Usavel(m_BotaoTestar, !m_Resolvido);
    Usavel(m_BotaoConcluir, m_Resolvido);
    Pintar(m_FundoDoConcluir, m_Resolvido ? m_Ok : m_Apagado);
    // Closing stays possible once solved. Fechar then skips its callback, and Reabrir brings the
    // solved panel back with the finish button still active.
    Usavel(m_BotaoFechar, true);
}

void PainelDeEnergia::DesenharLinha(int i) {
    const Ref<UiRect>& linha = m_Linhas[size_t(i)];
    if (!linha) return;
    const int t = m_TerminalDoFio[size_t(i)];
    const Ref<Button>& fio = m_Fios[size_t(i)];
    const Ref<Button> terminal = t >= 0 ? m_Terminais[size_t(t)] : nullptr;
    // A line needs a connected wire and both buttons; otherwise it is hidden and its old geometry
    // left as it is.
    const bool ver = t >= 0 && fio && terminal;
    if (linha->object()->activeSelf() != ver) linha->object()->setActive(ver);
    if (!ver) return;
    const Vec2 a = Ponta(*fio->object()->get<UiRect>(), true);
    const Vec2 b = Ponta(*terminal->object()->get<UiRect>(), false);
    const Vec2 d = b - a;
    linha->setPosition((a + b) * 0.5f);
    // The floor of 2 keeps the line from vanishing when both ends coincide.
    linha->setSize({std::max(d.length(), 2.0f), 6});
    // Converts radians to degrees. From (150, -60) to (250, -160) the difference is (100, -100),
    // so the line sits at (200, -110), about 141 long and turned by -45 degrees.
    linha->transform()->setLocalRotation(Quat::angleAxis(std::atan2(d.y, d.x) * 57.29578f, Vec3::forward()));
    Pintar(m_ImagemDasLinhas[size_t(i)], m_Resolvido ? m_Ok : CorDoFio(i));
}

} // namespace KelsaEletricista
