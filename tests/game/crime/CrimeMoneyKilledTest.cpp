/*
 * Replays each payment of the crime economy with the game killed after each save of the settings
 * file, and checks that he comes back either as he was before the payment or as he was after it. A
 * table gives each payment a set-up and an action. DiscosDurante runs the action and collects
 * copies of the file, then MortoCom puts a copy back, kills the game and reads the result through
 * Ler. The two states to compare with must be read before the first replay, since a replay
 * overwrites the file and drops what memory held.
 */
#include "app/Assemble.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/economy/Carteira.h"
#include "support/GameTest.h"

#include <climits>
#include <optional>
#include <tuple>

namespace {

using namespace KelsaXJ6;
using KelsaBloqueador::RegistroDoBloqueador;
using KelsaDrone::RegistroDoDrone;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

const std::vector<std::string> k_Macos = {"caixa.banco.4.0", "caixa.banco.4.1", "caixa.banco.4.2"};

/// All that the crime economy holds for him, as a game started again reads it.
struct Bolsos {
    // Money, items and receipts share one record, so bundles marked as paid without their money
    // match neither of the two allowed states.
    int limpo, sujo, pendente, michas, bombas, bloqueadores, macosPagos, pecasNaBancada;
    bool drone, zj6;

    // The default also supplies ==, which compares every field. A field added here joins the check
    // by itself, but Ler must fill it at the same position.
    auto operator<=>(const Bolsos&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bolsos& b) {
    return out << "limpo " << b.limpo << ", sujo " << b.sujo << ", pendente " << b.pendente << ", Ts " << b.michas
               << ", bombas " << b.bombas << ", bloqueadores " << b.bloqueadores << ", drone " << b.drone << ", ZJ6 "
               << b.zj6 << ", macos pagos " << b.macosPagos << ", pecas na bancada " << b.pecasNaBancada;
}

Bolsos Ler() {
    int pagos = 0;
    // A receipt counts only when it holds exactly 1, so the sum runs from 0 to 3.
    for (const std::string& maco : k_Macos)
        pagos += Settings::getInt(std::string(DinheiroSujo::ChaveDoRecibo) + maco) == 1 ? 1 : 0;
    // Pending money in memory comes first. After a kill there is none, and RestaurarPendente
    // brings the stored amount back, so this read can itself change the game's state.
    const int pendente = DinheiroSujo::Pendente() > 0 ? DinheiroSujo::Pendente() : DinheiroSujo::RestaurarPendente();
    // Without a chop under way the bench reads -1, which keeps it apart from a chop that has 0
    // parts so far.
    return {Carteira::Centavos(),
            DinheiroSujo::Centavos(),
            pendente,
            RegistroDaXJ6::Michas(),
            RegistroDaXJ6::Bombas(),
            RegistroDoBloqueador::Quantos(),
            pagos,
            RegistroDaXJ6::Desmontando() ? RegistroDaXJ6::Pecas() : -1,
            RegistroDoDrone::Tem(),
            RegistroDaXJ6::Tem(RegistroDaXJ6::Id)};
}

std::optional<std::string> Disco() {
    // An unreadable file becomes nullopt, a state of its own, which MortoCom recreates by removing
    // the file.
    const Result<std::string> texto = Files::readText(Settings::filePath());
    return texto ? std::optional(*texto) : std::nullopt;
}

class CrimeMoneyKilledTest : public GameTest {
protected:
    /// What the settings file held before `acao` and after each of its saves: a kill at any moment of it leaves one.
    static std::vector<std::optional<std::string>> DiscosDurante(const std::function<void()>& acao) {
        // Saving before the listener is added makes entry 0 the state before the action, including
        // what the set-up left unsaved, and keeps this save from being recorded twice.
        Settings::save();
        std::vector<std::optional<std::string>> discos{Disco()};
        const ListenerToken ouvinte = Settings::saved().add([&discos](bool gravou) {
            if (gravou) discos.push_back(Disco());
        });
        acao();
        // The listener holds a reference to the local list, so it must be gone before this method
        // returns.
        Settings::saved().remove(ouvinte);
        return discos;
    }

    /// The game killed with that file on the disk, as it comes back.
    static Bolsos MortoCom(const std::optional<std::string>& disco) {
        if (disco)
            Files::writeText(Settings::filePath(), *disco);
        else
            Files::remove(Settings::filePath());
        // The file must be in place first, because Ler then sees only what the restarted game
        // takes from it.
        killGame();
        return Ler();
    }

    static void DarLimpo(int centavos) {
        // Works by the difference: with 30000 held and 100000 wanted it credits 70000. A failed
        // assertion leaves only this helper, and the test goes on.
        const int falta = centavos - Carteira::Centavos();
        ASSERT_TRUE(falta > 0 ? Carteira::Creditar(falta, "prova", TipoDeLancamento::Missao)
                              : Carteira::Debitar(-falta, "prova", TipoDeLancamento::Compra));
    }
};

// Saves made by preparar are not replayed; only those made by fazer are.
struct Movimento {
    const char* nome;
    std::function<void()> preparar;
    std::function<bool()> fazer;
    /// Refused at a ceiling or a floor: nothing may move.
    bool recusado = false;
};

// Every payment of crime, killed before it, after each of its saves and after it: the game comes back with the
// money or the item, never neither and never both, and nothing passes a ceiling or a floor.
TEST_F(CrimeMoneyKilledTest, AGameKilledAtAnyMomentOfAPaymentComesBackWithTheMoneyOrTheItem) {
    const auto comOBancoCheio = [] {
        RegistroDaXJ6::Furtar("Roubada_R1250");
        RegistroDaXJ6::ComecarDesmanche("Roubada_R1250");
        RegistroDaXJ6::GuardarPecas(8);
    };
    // Returns the set-up rather than running it, hence the second pair of brackets where another
    // set-up calls it at once.
    const auto comSujo = [](int centavos) {
        return [centavos] {
            DinheiroSujo::Definir(centavos);
            Settings::save();
        };
    };
    // The bundle rows capture this by reference, so it has to outlive the table.
    int total = 0;
    // The refused rows miss by one centavo: 79999 for a price of 80000, 7500 laundered with 7499
    // of room, three bundles worth 51000 with 50999 of room, and a sale of 750000 with 749999 of
    // room.
    const std::vector<Movimento> movimentos = {
        {"a T", [] { DarLimpo(100000); }, [] { return RegistroDaXJ6::ComprarMicha(80000); }},
        {"a C4", [] { DarLimpo(100000); }, [] { return RegistroDaXJ6::ComprarBomba(40000); }},
        {"the drone", [] { DarLimpo(1000000); }, [] { return RegistroDoDrone::Comprar(RegistroDoDrone::Preco); }},
        {"a jammer", [] { DarLimpo(500000); },
         [] { return RegistroDoBloqueador::Comprar(RegistroDoBloqueador::Preco); }},
        {"the ZJ6", comSujo(3000000), [] { return RegistroDaXJ6::ComprarXJ6(2400000); }},
        {"a T short of money", [] { DarLimpo(79999); }, [] { return RegistroDaXJ6::ComprarMicha(80000); }, true},
        {"the ZJ6 short of dirty money", comSujo(2399999), [] { return RegistroDaXJ6::ComprarXJ6(2400000); }, true},
        {"a T for an advert", [] {}, [] { return RegistroDaXJ6::GanharMicha(); }},
        {"a C4 for an advert", [] {}, [] { return RegistroDaXJ6::GanharBomba(); }},
        {"the drone for an advert", [] {}, [] { return RegistroDoDrone::Ganhar(); }},
        {"a jammer for an advert", [] {}, [] { return RegistroDoBloqueador::Ganhar(); }},
        {"a laundering", comSujo(10000),
         [] {
             std::string mensagem;
             return DinheiroSujo::Lavar(10000, mensagem, false);
         }},
        {"a laundering with no fee", comSujo(10000),
         [] {
             std::string mensagem;
             return DinheiroSujo::Lavar(10000, mensagem, true);
         }},
        {"a laundering past the clean ceiling",
         [&] {
             comSujo(10000)();
             DarLimpo(INT_MAX - 7499);
         },
         [] {
             std::string mensagem;
             return DinheiroSujo::Lavar(10000, mensagem, false);
         },
         true},
        {"bundles collected in the clear", [] {},
         [&] { return DinheiroSujo::CreditarLote(k_Macos, EconomiaDoCrime::CentavosPorMacoDoCaixa, total); }},
        {"bundles collected in a chase", [] {},
         [&] { return DinheiroSujo::GuardarLote(k_Macos, EconomiaDoCrime::CentavosPorMacoDoCaixa, total); }},
        {"bundles past the dirty ceiling", comSujo(INT_MAX - 50999),
         [&] { return DinheiroSujo::CreditarLote(k_Macos, EconomiaDoCrime::CentavosPorMacoDoCaixa, total); }, true},
        {"the escape",
         [&] { ASSERT_TRUE(DinheiroSujo::GuardarLote(k_Macos, EconomiaDoCrime::CentavosPorMacoDoCaixa, total)); },
         [] { return DinheiroSujo::ConfirmarPendente() == 51000; }},
        {"the chop-shop sale", comOBancoCheio, [] { return RegistroDaXJ6::Vender(false); }},
        {"the chop-shop sale doubled", comOBancoCheio, [] { return RegistroDaXJ6::Vender(true); }},
        {"the chop-shop sale past the dirty ceiling",
         [&] {
             comOBancoCheio();
             comSujo(INT_MAX - 749999)();
         },
         [] { return RegistroDaXJ6::Vender(false); }, true},
    };

    for (const Movimento& movimento : movimentos) {
        SCOPED_TRACE(movimento.nome);
        // Every row starts from empty settings, saved before the game is assembled, so that
        // receipts, items or money of the row before cannot count in this one.
        restartEngine();
        Settings::removeAll();
        Settings::save();
        app::assembleGame();
        movimento.preparar();
        const Bolsos antes = Ler();
        bool feito = false;
        const std::vector<std::optional<std::string>> discos = DiscosDurante([&] { feito = movimento.fazer(); });
        const Bolsos depois = Ler();
        // Taken now because the replays below write over the file.
        const std::optional<std::string> fim = Disco();
        EXPECT_EQ(feito, !movimento.recusado);
        // Without this a payment that did nothing would pass the replays, as both allowed states
        // would be the same.
        EXPECT_EQ(depois == antes, movimento.recusado) << "only a refusal moves nothing: " << depois;
        for (size_t i = 0; i < discos.size(); ++i) {
            // Copy 0 is the file before the action and the last copy is the file after its final
            // save. Any mixture in between, such as money gone with no item, equals neither state.
            const Bolsos voltou = MortoCom(discos[i]);
            EXPECT_TRUE(voltou == antes || voltou == depois)
                << "killed after save " << i << " of " << discos.size() - 1 << ": " << voltou << "\nbefore: " << antes
                << "\nafter: " << depois;
        }
        // Stricter than the loop: only the finished state will do, so a payment that changed
        // memory and left it unsaved fails here.
        EXPECT_EQ(MortoCom(fim), depois) << "killed once it is over";
    }
}

} // namespace
