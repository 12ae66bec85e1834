/*
 * Tests the list of missions that the phone shows: registration keeps the first mission of each
 * id, and listeners hear of additions and of explicit calls to Avisar(). The list and its
 * listeners are static, so NoBoot() empties both before each test.
 */
#include "game/missions/MissaoDoCelular.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaMissoes;

class MissaoDeTeste final : public MissaoDoCelular {
public:
    MissaoDeTeste(std::string id, EstadoDaMissao estado) : m_Id(std::move(id)), m_Estado(estado) {}
    std::string Id() const override { return m_Id; }
    std::string Nome() const override { return "Teste " + m_Id; }
    std::string Descricao() const override { return {}; }
    std::string Recompensa() const override { return {}; }
    EstadoDaMissao Estado() const override { return m_Estado; }
    void Iniciar() override {}

    std::string m_Id;
    // Public and changeable, so a test can alter a mission that the list already holds through its
    // shared pointer.
    EstadoDaMissao m_Estado;
};

class MissoesDoJogoTest : public GameTest {
protected:
    MissoesDoJogoTest() { MissoesDoJogo::NoBoot(); }
};

TEST_F(MissoesDoJogoTest, KeepsTheFirstOfAnIdInOrderAndAnnouncesOnlyAdditions) {
    int avisos = 0;
    MissoesDoJogo::AoMudar.add([&] { ++avisos; });
    // Its id is "b" although it is registered before "a", so a sorted list would fail the order
    // checks below.
    const auto a = std::make_shared<MissaoDeTeste>("b", EstadoDaMissao::Escondida);
    MissoesDoJogo::Registrar(a);
    MissoesDoJogo::Registrar(std::make_shared<MissaoDeTeste>("a", EstadoDaMissao::Disponivel));
    MissoesDoJogo::Registrar(std::make_shared<MissaoDeTeste>("b", EstadoDaMissao::Disponivel));
    MissoesDoJogo::Registrar(nullptr);
    ASSERT_EQ(MissoesDoJogo::Todas().size(), 2u);
    EXPECT_EQ(MissoesDoJogo::Todas()[0], a);
    EXPECT_EQ(MissoesDoJogo::Todas()[1]->Id(), "a");
    // Four registrations, two announcements: the repeated "b" and the null pointer are dropped
    // without a word.
    EXPECT_EQ(avisos, 2);
    // Announces with no addition, for changes that happen inside a mission.
    MissoesDoJogo::Avisar();
    EXPECT_EQ(avisos, 3);

    MissoesDoJogo::NoBoot();
    EXPECT_TRUE(MissoesDoJogo::Todas().empty());
    MissoesDoJogo::Avisar();
    EXPECT_EQ(avisos, 3) << "the boot drops the listeners";
}

TEST_F(MissoesDoJogoTest, SomeVisibleOnlyWhenAMissionIsNotHidden) {
    EXPECT_FALSE(MissoesDoJogo::AlgumaVisivel());
    // The pointer is kept so that the state can change after registration, with nothing announced.
    const auto escondida = std::make_shared<MissaoDeTeste>("x", EstadoDaMissao::Escondida);
    MissoesDoJogo::Registrar(escondida);
    EXPECT_FALSE(MissoesDoJogo::AlgumaVisivel());
    escondida->m_Estado = EstadoDaMissao::Concluida;
    EXPECT_TRUE(MissoesDoJogo::AlgumaVisivel()) << "asked afresh each time";
}

} // namespace
