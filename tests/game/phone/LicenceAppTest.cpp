/*
 * Drives the licence app through the phone as a player would, then reads its labels and visible
 * parts. Fines, passes and seizures go straight into the police and driving-school records, and
 * the app has to follow them, even while it is open. Further tests cover the plates, the choice of
 * the driver's photo and the generated pictures, which depend on the licence number. Stored
 * settings outlast restartGame, and several tests rely on that.
 */
#include "content/phone/Phone.h"
#include "engine/core/Regex.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/cnh/AppCnhDigital.h"
#include "game/phone/apps/cnh/DesenhosDaCnh.h"
#include "game/phone/apps/cnh/FotoDoCondutor.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaCnh;
using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;
using KelsaCelular::AppDoCelular;
using KelsaCelular::Celular;

class LicenceAppTest : public GameTest {
protected:
    // The phone is added while the city is set up and gets a few frames to build itself. The app
    // is then searched for among inactive objects as well, since it need not be showing while the
    // phone is closed.
    LicenceAppTest() {
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        pass(0.1f);
        m_App = Find::first<AppCnhDigital>(Inactive::Include);
    }

    // Runs whole frames of 1/60 s, rounded to the nearest: 0.3 s is 18 frames and 0.1 s is 6.
    static void pass(float seconds) {
        for (int frame = 0; frame < math::roundToInt(seconds * 60); ++frame) Loop::frame(1.0 / 60);
    }

    void Abrir() {
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(m_App));
        pass(0.3f);
    }

    void Fechar() {
        Celular::Instancia()->FecharOApp(false);
        pass(0.3f);
    }

    /// The text of the label of that name on the page shown, or under `dentro`.
    std::string Texto(std::string_view nome, std::string_view dentro = {}) const {
        // The first match wins. `dentro` may stand anywhere in the label's path, so a short piece
        // can match more than one branch: "Multa 1" would also find "Multa 10".
        for (const Ref<Label>& label : m_App->getAllInChildren<Label>())
            if (label->name() == nome &&
                (dentro.empty() || label->transform()->path().find(dentro) != std::string::npos))
                return label->text();
        // A missing label gives this text instead of failing, so the comparison in the test
        // reports it plainly.
        return "(nenhum)";
    }

    // Asks for activity in the hierarchy, so a part under a hidden parent counts as not visible.
    bool Visivel(std::string_view nome) const {
        const Ref<Transform> achado = m_App->transform()->findDeep(nome);
        return achado && achado->object()->activeInHierarchy();
    }

    // The order differs from Registrar, which takes the cents before the points. A plain Multar(7)
    // is a fine of seven points and no money.
    static Infracao Multar(int pontos, int centavos = 0, std::string local = "Abordagem policial",
                           std::string veiculo = {}, std::string natureza = "Gravissima") {
        return Prontuario::Registrar("Dirigir sem habilitacao", local, veiculo, centavos, pontos, false, false,
                                     natureza);
    }

    Ref<AppCnhDigital> m_App;
};

TEST_F(LicenceAppTest, NewsOpensTheFinesOnceAndTheLastTabAfter) {
    ASSERT_TRUE(m_App);
    EXPECT_FALSE(m_App->TemAviso());
    Abrir();
    EXPECT_EQ(m_App->Aba(), AppCnhDigital::k_AbaCnh);
    // An opening without news must not write the seen mark.
    EXPECT_FALSE(Settings::has(AppCnhDigital::k_ChaveDoVisto)) << "nothing to have seen";
    Fechar();

    Multar(7);
    EXPECT_TRUE(m_App->TemAviso());
    Abrir();
    // The news overrides the tab, and showing the fines clears the notice at once.
    EXPECT_EQ(m_App->Aba(), AppCnhDigital::k_AbaMultas);
    EXPECT_FALSE(m_App->TemAviso());
    // No pass has been granted in this test, and the header counts 0 valid points although the
    // fine carries 7.
    EXPECT_EQ(Texto("Cabecalho", "MULTAS"), "1 INFRAÇÃO NO PRONTUÁRIO - 0 PONTOS VALENDO");
    // Leaves the app on another tab, so that the third opening tells the remembered tab from the
    // fines and from the card.
    m_App->MostrarAba(AppCnhDigital::k_AbaPontos);
    Fechar();

    Abrir();
    EXPECT_EQ(m_App->Aba(), AppCnhDigital::k_AbaPontos);
    EXPECT_EQ(takeLog(LogLevel::Info, "[CNH] foto do condutor tirada: kelsa"), 1) << "one photo for three openings";
    // The seen mark survives a restart.
    restartGame();
    startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
    pass(0.1f);
    // Looked up afresh, because m_App belongs to the run before the restart.
    EXPECT_FALSE(Find::first<AppCnhDigital>(Inactive::Include)->TemAviso());
}

TEST_F(LicenceAppTest, TheCardFollowsTheLicence) {
    Abrir();
    EXPECT_EQ(Texto("Valor CAT. HAB."), "-");
    EXPECT_TRUE(Visivel("Carimbo"));
    EXPECT_EQ(Texto("Texto", "Carimbo"), "NÃO HABILITADO");
    EXPECT_TRUE(Visivel("Marcar autoescola"));
    EXPECT_EQ(Texto("Valor NOME"), "KELSA");
    EXPECT_EQ(Texto("Valor Nº REGISTRO"), Prontuario::Numero());
    Fechar();

    // A pass dates the licence; its validity runs ten years to the day.
    Settings::setString(AppCnhDigital::k_ChaveDaEmissao, std::to_string(DateTime(2020, 5, 7).ticks()));
    // An old date, 7 May 2020, has just been stored; it would show on the card if the pass did not
    // write its own.
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    Habilitacao::Aprovar(TipoDeAula::Carro, 200);
    Abrir();
    const DateTime hoje = DateTime::today();
    // One pass for the motorcycle and one for the car give the two letters together.
    EXPECT_EQ(Texto("Valor CAT. HAB."), "AB");
    EXPECT_EQ(Texto("Valor EMISSÃO"), hoje.format("dd/MM/yyyy"));
    EXPECT_EQ(Texto("Valor VALIDADE"), hoje.plusYears(10).format("dd/MM/yyyy"));
    EXPECT_FALSE(Visivel("Carimbo"));
    EXPECT_FALSE(Visivel("Marcar autoescola"));
    // A stored date that is no date is told of, and the licence is dated today again.
    Fechar();
    Settings::setString(AppCnhDigital::k_ChaveDaEmissao, "}{#!lixo");
    Abrir();
    EXPECT_EQ(Texto("Valor EMISSÃO"), hoje.format("dd/MM/yyyy"));
    // The warning has to come once for the opening, not again with each refresh of the page.
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao e uma data: fica a de hoje"), 1);
    const Ref<Transform> codigo = m_App->transform()->findDeep("Codigo");
    // Kept to compare by identity later: the same texture means that the code was not drawn again.
    const Asset<Texture> desenhado = codigo->get<RawPicture>()->texture();

    // Suspended while the app shows: stamp, no dates, the school's button; the code is not drawn again.
    Multar(20);
    // Twenty points in one fine reach the limit. The page is not reopened, so the change has to
    // arrive while it shows.
    EXPECT_EQ(Texto("Texto", "Carimbo"), "SUSPENSA");
    EXPECT_EQ(Texto("Valor EMISSÃO"), "-");
    EXPECT_EQ(Texto("Valor VALIDADE"), "-");
    EXPECT_TRUE(Visivel("Marcar autoescola"));
    EXPECT_EQ(codigo->get<RawPicture>()->texture(), desenhado);

    // A new number draws anew.
    Prontuario::Esquecer();
    frame();
    // Asking for the tab again is what makes the card take up the new number.
    m_App->MostrarAba(AppCnhDigital::k_AbaCnh);
    EXPECT_NE(codigo->get<RawPicture>()->texture(), desenhado);
}

TEST_F(LicenceAppTest, PointsColourTheNumberAndFillTheBar) {
    using App = AppCnhDigital;
    // The steps lie at 14 and 20, so 13 is still yellow and 19 still orange. A suspended licence
    // is red whatever its points, as the row with 3 shows.
    for (const auto& [pontos, suspensa, cor] : {std::tuple{0, false, App::k_Verde},
                                                {13, false, App::k_Amarelo},
                                                {14, false, App::k_Laranja},
                                                {19, false, App::k_Laranja},
                                                {20, false, App::k_Vermelho},
                                                {3, true, App::k_Vermelho}})
        EXPECT_EQ(App::CorDosPontos(pontos, suspensa), cor) << pontos;

    // Points are to count here, so the licence has to exist before the first fine.
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    Abrir();
    m_App->MostrarAba(App::k_AbaPontos);
    const Ref<UiRect> cheio = m_App->transform()->findDeep("Cheio")->get<UiRect>();
    // At zero points the fill is switched off rather than drawn with no width.
    EXPECT_FALSE(cheio->object()->activeSelf());
    // The fines add up to 1, 10 and 25 points. A point is worth 428 / 20 = 21.4 units, so 10 give
    // 214; one point alone is widened from 21.4 to 24, and 25 stop at the full 428.
    for (const auto& [pontos, largura] : {std::pair{1, 24.0f}, {9, 214.0f}, {15, 428.0f}}) {
        Multar(pontos);
        EXPECT_NEAR(cheio->placement().size.x, largura, 0.01f) << Prontuario::Pontos();
    }
    EXPECT_EQ(Texto("Faltam"), "Limite atingido: CNH suspensa");
    EXPECT_EQ(Texto("Suspensoes"), "1 SUSPENSÃO");

    // Passing again after the suspension starts the count anew: the next fine of 7 leaves 20 - 7 =
    // 13.
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    Multar(7);
    EXPECT_EQ(Texto("Faltam"), "Faltam 13 pontos para a suspensão");
    // The rest is divided by 7 points and rounded up: 13 left make two more fines, and 6 left
    // after the next one make a single fine, which also tests the singular wording.
    EXPECT_EQ(Texto("Texto", "Estado"), "Mais 2 infrações gravíssimas suspendem a sua CNH.");
    Multar(7);
    EXPECT_EQ(Texto("Texto", "Estado"), "Mais 1 infração gravíssima suspende a sua CNH.");
}

TEST_F(LicenceAppTest, RowsSayWhatEachVehicleAndInfractionIs) {
    // The nature has spaces around it and is not a known one; the row must still show it, trimmed
    // and in capitals.
    Multar(0, 0, "Apreensão policial", "XJ6", " mistério ");
    Multar(0, 12345, "", "", "leve");
    Abrir();
    // The newest infraction is listed first, so the one recorded second is row 0.
    const std::string segunda = "Multa 0";
    EXPECT_EQ(Texto("Texto", "Multa 0/Natureza"), "LEVE");
    EXPECT_EQ(Texto("Onde", segunda), "-");
    // The amount is kept in cents: 12345 reads as 123,45.
    EXPECT_EQ(Texto("Valor", segunda), "R$ 123,45 - NÃO PAGA");
    // The record was written without accents and the row shows the word with them.
    EXPECT_EQ(Texto("Descricao", "Multa 1"), "Dirigir sem habilitação");
    EXPECT_EQ(Texto("Onde", "Multa 1"), "Apreensão policial - XJ6");
    EXPECT_EQ(Texto("Texto", "Multa 1/Natureza"), "MISTÉRIO");
    EXPECT_EQ(Texto("Valor", "Multa 1"), "SEM MULTA");
    EXPECT_EQ(Texto("Pontos", "Multa 1"), "SEM PONTOS");

    // The bike he starts with is his from the start, until the police take it.
    m_App->MostrarAba(AppCnhDigital::k_AbaVeiculos);
    EXPECT_EQ(Texto("Detalhe", "Veiculo 0"), "SEU DESDE O INÍCIO");
    const std::string placa = Texto("Texto", "Veiculo 0/Placa");
    // Three letters, a digit, a letter and two digits, with nothing before or after.
    EXPECT_TRUE(Regex("^[A-Z]{3}[0-9][A-Z][0-9]{2}$").matches(placa)) << placa;
    VeiculosApreendidos::Marcar("Vevir");
    // The seizure was marked while the tab was open, so the row has to change without being opened
    // again.
    EXPECT_EQ(Texto("Texto", "Veiculo 0/Selo"), "NO PÁTIO");
    EXPECT_EQ(Texto("Detalhe", "Veiculo 0"), "APREENDIDO");
    EXPECT_EQ(AppCnhDigital::Placa("Vevir"), placa) << "the same number, the same plate";
}

/// A plate spells the hash of the licence number and the vehicle's id, by its UTF-16 units and unsigned divisions, so
/// that the same number always gives the same plates and a new one new plates.
TEST_F(LicenceAppTest, APlateSpellsTheHashOfTheNumberAndTheVehicle) {
    // The first two rows change just the vehicle, the last just the number. "Sertão 300" is there
    // for its accent, which is one UTF-16 unit but two UTF-8 bytes, so hashing the bytes would
    // give another plate.
    const struct {
        const char* numero;
        const char* veiculo;
        const char* placa;
    } casos[] = {{"12345678901", "Vevir", "GSD9L30"},
                 {"12345678901", "XJ6", "WRA3M88"},
                 {"12345678901", "Sertão 300", "FAQ7K11"},
                 {"98765432109", "Vevir", "MPB6I03"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.numero) + " " + caso.veiculo);
        Settings::setString(Prontuario::k_Chave, fmt::format(R"({{"Numero":"{}"}})", caso.numero));
        // Saved before the restart, so that the next run reads this number instead of making one.
        // The phone is not needed, as Placa is static.
        Settings::save();
        restartGame();
        startInEmptyCity();
        ASSERT_EQ(Prontuario::Numero(), caso.numero);
        EXPECT_EQ(AppCnhDigital::Placa(caso.veiculo), caso.placa);
    }
}

TEST_F(LicenceAppTest, AModelThatCannotBeLoadedIsNotAskedForAgain) {
    const std::optional<std::string> escolhido = FotoDoCondutor::IdDesejado();
    ASSERT_EQ(escolhido, "kelsa");
    // A work uniform has no model of its own among the characters.
    FotoDoCondutor::Chegada("kelsa", nullptr);
    // An arrival without a model is logged and rules that character out, so the next question must
    // name another one.
    EXPECT_EQ(takeLog(LogLevel::Info, "sem vitrine em Resources/Personagens/kelsa"), 1);
    const std::optional<std::string> outro = FotoDoCondutor::IdDesejado();
    ASSERT_TRUE(outro);
    EXPECT_NE(*outro, "kelsa");
    // Ends early once there is a photo. It may also run out, so the photo is checked again below.
    runUntil([] { return bool(FotoDoCondutor::Foto()); }, 2);
    EXPECT_TRUE(FotoDoCondutor::Foto()) << "the next one is photographed";
}

// The first value is the 32-bit FNV offset basis, which is the hash of no input; the second is the
// FNV-1a result for one letter. The pictures are then judged by their pixels.
TEST(DesenhosDaCnh, PicturesFollowTheNumberAlone) {
    EXPECT_EQ(DesenhosDaCnh::Fnv(""), 2166136261u);
    EXPECT_EQ(DesenhosDaCnh::Fnv("a"), 0xE40C292Cu);

    // Finders in three corners, with their rings, the alignment square and the timing lines.
    for (const std::string_view numero : {"12345678901", "98765432109"}) {
        const Image& qr = DesenhosDaCnh::Qr(numero)->image();
        ASSERT_EQ(qr.width(), 29);
        // Turns module coordinates into pixels: 25 modules with a margin of 2 on each side make
        // 29, and the image counts its rows from the bottom. Module (0, 0) is pixel (2, 26).
        const auto escuro = [&](int mx, int my) { return qr.at(mx + 2, 28 - (my + 2)).r < 128; };
        // A finder is 7 modules wide, so the far ones start at 25 - 7 = 18. Its corner and centre
        // are dark and the ring one module in is light.
        for (const auto& [x, y] : {std::pair{0, 0}, {18, 0}, {0, 18}}) {
            EXPECT_TRUE(escuro(x, y) && escuro(x + 3, y + 3) && !escuro(x + 1, y + 1)) << numero;
        }
        EXPECT_TRUE(escuro(18, 18) && !escuro(17, 18) && escuro(16, 18));
        // Along row 6 and column 6 the timing lines alternate, dark on even modules and light on
        // odd ones.
        EXPECT_TRUE(escuro(8, 6) && !escuro(9, 6) && escuro(6, 10) && !escuro(6, 11));
        EXPECT_FALSE(escuro(-2, -2));
    }
    // Asking twice for one number must give the same texture, not an equal second one.
    EXPECT_EQ(DesenhosDaCnh::Qr("12345678901"), DesenhosDaCnh::Qr("12345678901"));
    // Copies the pixels out, so that the comparison does not depend on the picture still existing
    // after Zerar.
    const auto pixels = [](const Image& imagem) { return std::vector(imagem.pixels().begin(), imagem.pixels().end()); };
    const auto assinatura = pixels(DesenhosDaCnh::Assinatura("12345678901")->texture()->image());
    DesenhosDaCnh::Zerar();
    // Drawn again after Zerar, the signature must match pixel for pixel: it may depend on the
    // number but not on earlier calls.
    EXPECT_EQ(pixels(DesenhosDaCnh::Assinatura("12345678901")->texture()->image()), assinatura);
    EXPECT_NE(pixels(DesenhosDaCnh::Assinatura("98765432109")->texture()->image()), assinatura);

    const Image& cartao = DesenhosDaCnh::Cartao()->texture()->image();
    EXPECT_EQ(cartao.width(), 702);
    EXPECT_EQ(cartao.height(), 450);
    // The corners are rounded far enough for even (5, 5) to be clear, while the middle is solid.
    for (const auto& [x, y] : {std::pair{0, 0}, {701, 0}, {0, 449}, {701, 449}, {5, 5}})
        EXPECT_EQ(cartao.at(x, y).a, 0) << x << "," << y;
    EXPECT_EQ(cartao.at(351, 225).a, 255);
}

} // namespace
