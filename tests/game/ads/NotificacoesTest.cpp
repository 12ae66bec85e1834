/*
 * Checks the notice planner against a simulated notification centre. Its inputs are stored
 * settings: a seed, a language, the next reward time and the bank's reminder lines. Plano is read
 * for the notices and their order, while Reagendar is judged by what reaches the centre and by the
 * log.
 */
#include "support/GameTest.h"

#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "game/ads/Notificacoes.h"

namespace {

using KelsaNotificacoes::Notificacoes;

class NotificacoesTest : public GameTest {
protected:
    static MemoryNotificationCentre& centre() { return SimulatedDevice::current().notificationCentre; }
    static Ref<Notificacoes> planner() {
        Notificacoes::CriarSozinho();
        return Find::first<Notificacoes>();
    }
};

TEST_F(NotificacoesTest, ThePlanHoldsTheRewardTheBankAndTheNews) {
    const DateTime now = DateTime::utcNow();
    Settings::setInt("KelsaNotificacoes.semente", 7);
    Settings::setInt("KelsaIdioma.lingua", 2);
    const auto newsOnly = planner()->Plano();
    ASSERT_EQ(newsOnly.size(), 5u);
    EXPECT_EQ(newsOnly[0].titulo, "Room in the garage");
    EXPECT_NEAR((newsOnly[4].quando - DateTime::today().plusDays(30).plusHours(19)).inMinutes(), 0, 40);

    Settings::setString("KelsaEconomia.anuncio.proximo", std::to_string(now.plusMinutes(10).ticks()));
    // The lines without a time and the one already past give no notice; the one seven days ahead
    // becomes 200 and stands in place of the third news notice.
    Settings::setString("KelsaBanco.lembretes",
                        fmt::format("rubbish\n|none\n{}|past\n{}|due", now.ticks(), now.plusDays(7).ticks()));
    const auto plan = planner()->Plano();
    std::vector<int> ids;
    for (const auto& notice : plan) ids.push_back(notice.id);
    EXPECT_EQ(ids, (std::vector{1, 100, 101, 200, 103, 104}));
    // Ten minutes is 600 seconds, and the notice comes 5 seconds after the reward is ready.
    EXPECT_EQ(plan[0].quando, now.plusSeconds(605).toLocal());
    EXPECT_EQ(plan[4].quando, newsOnly[3].quando);
}

TEST_F(NotificacoesTest, AFailedScheduleIsTriedAgainAndAnUnchangedOneIsNot) {
    planner();
    centre().failing = true;
    planner()->Reagendar();
    EXPECT_EQ(takeLog(LogLevel::Info, "agendadas"), 0);

    centre().failing = false;
    Loop::setPaused(true);
    planner()->Reagendar();
    EXPECT_EQ(centre().scheduled.size(), 5u);
    // The count covers the pause and the explicit call together, so repeating the same plan must
    // log nothing more.
    EXPECT_EQ(takeLog(LogLevel::Info, "agendadas"), 1);
}

TEST_F(NotificacoesTest, PermissionIsAskedAfterAWhileInTheCity) {
    startInEmptyCity();
    EXPECT_FALSE(runUntil([] { return centre().asked; }, 14));
    // This wait follows on from the first, so the question has to come between 14 and 16 seconds
    // in.
    EXPECT_TRUE(runUntil([] { return centre().asked; }, 2));
}

} // namespace
