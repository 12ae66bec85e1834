/*
 * Plays the electrician's power panel through its own buttons: wires are chosen and plugged, a
 * fuse is picked, the test button judges the result, and the status text, error count and
 * callbacks are checked along the way. The fixture reads the draw back from the panel to find
 * where a wire belongs, so the tests hold for whatever layout comes up. Each test calls start
 * before it asks for the single panel that Instancia returns.
 */
#include "JobsTest.h"

#include "content/jobs/Electrician.h"
#include "engine/ui/UiRect.h"
#include "game/jobs/electrician/PainelDeEnergia.h"

#include <algorithm>

namespace {

using KelsaEletricista::PainelDeEnergia;

class PowerPanelTest : public JobsTest {
protected:
    // EXPECT rather than ASSERT, since a GoogleTest ASSERT can only be used in a function that
    // returns void. A missing panel is reported here and the caller still gets the empty
    // reference.
    static Ref<PainelDeEnergia> panel() {
        const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
        EXPECT_TRUE(panel);
        return panel;
    }

    static std::string status(const PainelDeEnergia& panel) { return panel.m_Status->text(); }

    /// The terminal that expects wire i.
    static int terminalOf(const PainelDeEnergia& panel, int wire) {
        // Callers use the result as an index, which holds because a draw has every wire number and
        // one -1 among its terminals.
        for (int j = 0; j < PainelDeEnergia::Terminais; ++j)
            if (panel.CorDoTerminal(j) == wire) return j;
        return -1;
    }

    static int burnt(const PainelDeEnergia& panel) { return terminalOf(panel, -1); }

    /// Through the panel's own buttons.
    static void plug(PainelDeEnergia& panel, int wire, int terminal) {
        // The wire goes first: a terminal clicked with no wire chosen is refused. The wire must
        // also be loose, because clicking a plugged one unplugs it instead of choosing it.
        panel.m_Fios[size_t(wire)]->click();
        panel.m_Terminais[size_t(terminal)]->click();
    }

    static void wireRight(PainelDeEnergia& panel) {
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) plug(panel, i, terminalOf(panel, i));
    }
};

TEST_F(PowerPanelTest, EveryDrawHasOneBurntTerminalAndTheSmallestFuseThatHoldsTheLoadIsTheRightOne) {
    start();
    const Ref<PainelDeEnergia> p = panel();
    const std::vector<std::vector<int>> sets{{10, 20, 40}, {15, 30, 60}, {20, 35, 50}};
    std::set<int> rightRatings;
    for (int draw = 0; draw < 300; ++draw) {
        p->Sortear();
        std::vector<int> expected;
        for (int j = 0; j < PainelDeEnergia::Terminais; ++j) expected.push_back(p->CorDoTerminal(j));
        std::ranges::sort(expected);
        // Five terminals for four wires: sorted, the colours must be the wires 0 to 3 once each
        // and a single -1 for the burnt one.
        ASSERT_EQ(expected, (std::vector{-1, 0, 1, 2, 3}));

        std::vector<int> ratings{p->Amperes(0), p->Amperes(1), p->Amperes(2)};
        std::ranges::sort(ratings);
        ASSERT_TRUE(std::ranges::find(sets, ratings) != sets.end());
        const int load = p->CargaAmperes();
        const int right = p->Amperes(p->FusivelCerto());
        ASSERT_GE(load, 3);
        // With fuses 10, 20 and 40 and 20 as the right one, the load must lie from 11 to 20: 20
        // holds it and 10 does not.
        ASSERT_LE(load, right);
        // Nothing smaller holds it.
        for (const int rating : ratings) {
            if (rating < right) {
                ASSERT_LT(rating, load);
            }
        }
        rightRatings.insert(right);
    }
    // The three sets hold eight different ratings, as 20 is in two of them. Seeing six or more as
    // the right one shows that the answer varies between draws.
    EXPECT_GE(rightRatings.size(), 6u);
}

TEST_F(PowerPanelTest, MistakesAreCountedAndEachUndoesWhatItShould) {
    start();
    const Ref<PainelDeEnergia> p = panel();
    int told = -1;
    p->Abrir("", {p.get(), [&told](int erros) { told = erros; }}, nullptr);
    EXPECT_EQ(p->m_Titulo->text(), "Painel de energia");
    ASSERT_TRUE(p->m_Painel->activeSelf());

    // Refusals count nothing.
    p->m_BotaoTestar->click();
    EXPECT_EQ(status(*p), "Faltam fios para ligar.");
    p->m_Terminais[0]->click();
    EXPECT_EQ(status(*p), "Escolha um fio primeiro.");

    // A wire on the burnt terminal is taken, and fails only at the test; the fuse stays chosen.
    const int burntOne = burnt(*p);
    plug(*p, 0, burntOne);
    EXPECT_EQ(p->TerminalDoFio(0), burntOne);
    p->m_Fios[1]->click();
    p->m_Terminais[size_t(burntOne)]->click();
    EXPECT_EQ(status(*p), "Esse terminal já tem fio.");
    // Still chosen after the refusal, the second wire goes where the first belongs.
    p->m_Terminais[size_t(terminalOf(*p, 0))]->click();
    for (int i = 2; i < PainelDeEnergia::Fios; ++i) plug(*p, i, terminalOf(*p, i));
    // Wire 0 is on the burnt terminal and wire 1 on wire 0's, yet a test without a fuse is refused
    // before the wiring is judged, so no error is counted.
    p->m_BotaoTestar->click();
    EXPECT_EQ(status(*p), "Escolha um fusível antes de testar.");
    EXPECT_EQ(p->Erros(), 0);
    p->m_Fusiveis[0]->click();
    p->m_BotaoTestar->click();
    // Two wires are wrong, but one failed test counts one error, and the message names the wire on
    // the burnt terminal.
    EXPECT_EQ(p->Erros(), 1);
    EXPECT_EQ(status(*p), "Curto! O fio FASE A foi no terminal queimado. Refaça as ligações.  (erros: 1)");
    for (int i = 0; i < PainelDeEnergia::Fios; ++i) EXPECT_EQ(p->TerminalDoFio(i), -1);
    EXPECT_EQ(p->FusivelEscolhido(), 0);

    // Tapping a plugged wire loosens it without choosing it.
    wireRight(*p);
    p->m_Fios[2]->click();
    EXPECT_EQ(p->TerminalDoFio(2), -1);
    EXPECT_EQ(p->FioSelecionado(), -1);
    EXPECT_EQ(status(*p), "Fio NEUTRO solto.");
    plug(*p, 2, terminalOf(*p, 2));
    EXPECT_EQ(status(*p), "Fios ligados. Escolha o fusível e teste.");

    // A fuse error keeps the wires and drops the fuse.
    for (int k = 0; k < PainelDeEnergia::Fusiveis; ++k) {
        if (k == p->FusivelCerto()) continue;
        if (p->FusivelEscolhido() != k) p->m_Fusiveis[size_t(k)]->click();
        p->m_BotaoTestar->click();
        // For a load of 15 and fuses 10, 20 and 40, 10 is too weak and 40 too large; 20 was
        // skipped above as the right one.
        const bool weak = p->Amperes(k) < p->CargaAmperes();
        EXPECT_TRUE(status(*p).starts_with(weak ? "O fusível de " : "Fusível grande demais")) << status(*p);
        EXPECT_EQ(p->FusivelEscolhido(), -1);
        EXPECT_EQ(p->TerminalDoFio(3), terminalOf(*p, 3));
    }
    // One for the wiring and one for each of the two wrong fuses.
    EXPECT_EQ(p->Erros(), 3);
    EXPECT_FALSE(p->m_BotaoConcluir->interactable());

    p->m_Fusiveis[size_t(p->FusivelCerto())]->click();
    p->m_BotaoTestar->click();
    EXPECT_TRUE(p->Resolvido());
    EXPECT_EQ(status(*p), "Energia restabelecida! Aperte CONCLUIR.");
    EXPECT_TRUE(p->m_BotaoConcluir->interactable());
    EXPECT_FALSE(p->m_Fios[0]->interactable());

    // Closing a solved panel tells nobody; reopened, it still offers CONCLUIR, which tells once.
    p->m_BotaoFechar->click();
    EXPECT_FALSE(p->Aberto());
    EXPECT_EQ(told, -1);
    p->Reabrir();
    EXPECT_TRUE(p->Resolvido());
    p->m_BotaoConcluir->click();
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(p->m_Painel->activeSelf());
    told = -1;
    p->Reabrir();
    p->m_BotaoConcluir->click();
    EXPECT_EQ(told, -1);
}

TEST_F(PowerPanelTest, TheNextPolesPanelOpensWithoutTheLastOnesNews) {
    start();
    const Ref<PainelDeEnergia> p = panel();
    int closed = 0;
    p->Abrir("Poste - Rua da Torre, 12", nullptr, {p.get(), [&closed] { ++closed; }});
    wireRight(*p);
    p->m_Fusiveis[size_t(p->FusivelCerto())]->click();
    p->m_BotaoTestar->click();
    ASSERT_EQ(status(*p), "Energia restabelecida! Aperte CONCLUIR.");
    // Finishing runs no close callback: the count of 1 checked after the next panel is closed
    // would otherwise be 2.
    p->m_BotaoConcluir->click();

    p->Abrir("Poste - Av. Brasil, 20", nullptr, {p.get(), [&closed] { ++closed; }});
    EXPECT_FALSE(p->Resolvido());
    EXPECT_EQ(status(*p), "");
    EXPECT_EQ(p->Erros(), 0);
    // Closed unsolved, it tells; cleared, it tells nothing and draws anew.
    p->Fechar();
    EXPECT_EQ(closed, 1);
    p->Reabrir();
    plug(*p, 0, terminalOf(*p, 0));
    // Called while the panel is open with a wire plugged, so a leftover close callback or
    // connection would show up in the checks below.
    p->Limpar();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(p->Sorteado());
    p->Reabrir();
    EXPECT_EQ(p->TerminalDoFio(0), -1);
}

TEST_F(PowerPanelTest, APluggedWiresLineRunsFromItsCardToItsTerminal) {
    start();
    const Ref<PainelDeEnergia> p = panel();
    p->Abrir("", nullptr, nullptr);
    // An end terminal where wire 1 does not belong: 0, or 4 when 0 is its own. The line must be
    // drawn for a wrong connection too.
    const int terminal = terminalOf(*p, 1) == 0 ? 4 : 0;
    plug(*p, 1, terminal);
    frame();
    const Ref<UiRect> line = p->m_Linhas[1];
    ASSERT_TRUE(line->object()->activeSelf());
    EXPECT_FALSE(p->m_Linhas[0]->object()->activeSelf());
    const Rect wire = p->m_Fios[1]->object()->get<UiRect>()->screenRect();
    const Rect end = p->m_Terminais[size_t(terminal)]->object()->get<UiRect>()->screenRect();
    // The line's long edges end at the two cards' facing edges, at their middles.
    const Rect r = line->rect();
    const Vec2 a = line->toScreen(pointIn(r, anchor::kLeft)), b = line->toScreen(pointIn(r, anchor::kRight));
    EXPECT_NEAR(a.x, wire.max().x, 1.5f);
    EXPECT_NEAR(a.y, wire.center().y, 1.5f);
    EXPECT_NEAR(b.x, end.min().x, 1.5f);
    EXPECT_NEAR(b.y, end.center().y, 1.5f);
}

TEST_F(PowerPanelTest, ASecondPanelSwitchesItselfOff) {
    start();
    content::addPowerPanel();
    frame();
    EXPECT_EQ(takeLog(LogLevel::Warning, "ja existe um PainelDeEnergia"), 1);
    EXPECT_EQ(PainelDeEnergia::Instancia(), panel());
}

} // namespace
