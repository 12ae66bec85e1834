#include "content/jobs/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "game/workshop/share/ArquivoDeCustomizacao.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;
using KelsaZevova::ModuloZevova;
using Pagina = PainelDaVadarez::Pagina;

/// The town's Vevir, as the garage spawns it, with the screen open on it and the HUD's action banner.
class BikePagesTest : public GameTest {
protected:
    Ref<PecasDaMoto> moto;
    Ref<PainelDaVadarez> painel;
    std::string id;

    void SetUp() override {
        Window::setSize(2200, 1080);
        startInEmptyCity([] { content::addActionBanner(); });
        const Ref<SceneObject> olho = SceneObject::create("Camera de teste");
        olho->setTag(engine::Camera::kMainTag);
        olho->add<engine::Camera>();
        const Ref<SceneObject> modelo = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        modelo->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
        frame(2);
        moto = modelo->get<PecasDaMoto>();
        id = moto->Id();
        const Ref<SceneObject> oficina = SceneObject::create("Vadarez de teste");
        oficina->add<CameraDaVadarez>();
        painel = oficina->add<PainelDaVadarez>();
        frame();
    }

    void Abrir() {
        painel->AbrirMoto(nullptr, moto);
        frame();
    }

    Ref<Transform> botao(std::string_view texto) const {
        return painel->Conteudo()->transform()->findDeep("Botao " + std::string(texto));
    }
    void tocar(std::string_view texto) {
        const Ref<Transform> achado = botao(texto);
        ASSERT_TRUE(achado) << texto;
        ASSERT_TRUE(achado->get<Button>()->interactable()) << texto;
        achado->get<Button>()->click();
        frame();
    }
    std::string valor(std::string_view linha) const {
        const Ref<Transform> achado = botao(linha);
        const Ref<Transform> texto = achado ? achado->find("Valor") : nullptr;
        return texto ? std::string(texto->get<Label>()->text()) : "(sem linha)";
    }
    void Saldo(int centavos) {
        Carteira::Reiniciar();
        if (centavos > Carteira::Centavos())
            Carteira::Creditar(centavos - Carteira::Centavos(), "teste", TipoDeLancamento::Gorjeta);
        else if (centavos < Carteira::Centavos())
            Carteira::Debitar(Carteira::Centavos() - centavos, "teste", TipoDeLancamento::Compra);
        ASSERT_EQ(Carteira::Centavos(), centavos);
    }
};

// Every part has its row with an icon and its state; painting one from its page shows on the row at once.
TEST_F(BikePagesTest, CadaPecaTemSuaLinhaEAPinturaApareceNela) {
    Abrir();
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
    int linhas = 0;
    for (const PecaDaMoto& peca : moto->Pecas) {
        const Ref<Transform> linha = botao(peca.Nome);
        ASSERT_TRUE(linha) << peca.Nome;
        EXPECT_TRUE(linha->findDeep("Icone da peca")) << peca.Nome;
        linhas++;
    }
    EXPECT_GT(linhas, 3);
    EXPECT_EQ(valor("Tanque"), "Original");
    EXPECT_FALSE(botao("RESTAURAR TUDO")->get<Button>()->interactable()) << "nothing to restore on a factory bike";

    tocar("Tanque");
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoPeca);
    const Ref<Transform> cores = botao("COR ORIGINAL")->parent()->findDeep("Cor");
    ASSERT_TRUE(cores);
    cores->get<Button>()->click();
    frame();
    EXPECT_TRUE(moto->Estado(*moto->Peca("tanque")).Pintar);
    painel->Ir(Pagina::MotoPrincipal);
    frame();
    EXPECT_EQ(valor("Tanque"), "Branco");
    EXPECT_TRUE(painel->Pendente());

    // Restoring asks first, and only the second tap within 3 s restores.
    tocar("RESTAURAR TUDO");
    ASSERT_TRUE(botao("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"));
    tocar("CONFIRMAR: VOLTAR TUDO AO ORIGINAL?");
    EXPECT_EQ(valor("Tanque"), "Original");
    EXPECT_EQ(painel->TextoDoAviso(), "A moto voltou ao original.");
}

// A swatch is outlined only while the part wears its colour: the custom colour's bars take the outline (and the
// original's highlight) away, and dialling the swatch's colour back gives it back.
TEST_F(BikePagesTest, OContornoDaAmostraSegueACorDasBarras) {
    Abrir();
    tocar("Tanque");
    // A tap rebuilds the page, so the grid is looked up afresh each time.
    const auto amostras = [&] { return botao("COR ORIGINAL")->parent()->findDeep("Cor")->parent(); };
    const auto contornadas = [&] {
        std::vector<int> quais;
        const Ref<Transform> grade = amostras();
        for (int i = 0; i < grade->childCount(); i++)
            if (grade->child(i)->get<Picture>()->color() == Color::white()) quais.push_back(i);
        return quais;
    };
    const auto destacada = [&] {
        return botao("COR ORIGINAL")->get<Picture>()->color() == PainelDaVadarez::k_Destaque;
    };
    const auto brilho = [&] {
        return botao("COR ORIGINAL")->parent()->findDeep("Barra Brilho")->getInChildren<Slider>();
    };
    EXPECT_TRUE(contornadas().empty()) << "a factory tank wears none";
    EXPECT_TRUE(destacada());
    brilho()->setValue(0.5f);
    frame();
    EXPECT_FALSE(destacada()) << "painted by the bars";

    const int escolhida = 3;
    amostras()->child(escolhida)->get<Button>()->click();
    frame();
    ASSERT_EQ(contornadas(), std::vector<int>{escolhida});
    EXPECT_FALSE(destacada());

    const float antes = brilho()->value();
    brilho()->setValue(antes > 0.5f ? antes - 0.3f : antes + 0.3f);
    frame();
    EXPECT_TRUE(contornadas().empty()) << "the bars made a colour of no swatch";

    brilho()->setValue(antes);
    frame();
    EXPECT_EQ(contornadas(), std::vector<int>{escolhida}) << "back on the swatch's colour";
    EXPECT_FALSE(destacada());
}

// A thumb is far taller than a bar's thin track: a finger anywhere on the bar's line, above or below the track,
// takes the bar.
TEST_F(BikePagesTest, UmDedoEmQualquerAlturaDaLinhaPegaABarra) {
    Abrir();
    tocar("Tanque");
    for (const char* nome : {"Barra Matiz", "Barra Saturação", "Barra Brilho"}) {
        const Ref<Transform> linha = botao("COR ORIGINAL")->parent()->findDeep(nome);
        ASSERT_TRUE(linha) << nome;
        const Rect fila = linha->get<UiRect>()->screenRect();
        const Rect trilho = linha->getInChildren<Slider>()->uiRect()->screenRect();
        for (const float altura : {0.1f, 0.5f, 0.9f}) {
            const Ref<SceneObject> tocado = Pointers::objectAt({trilho.center().x, fila.y + fila.height * altura});
            EXPECT_TRUE(tocado && tocado->getInParent<Slider>()) << nome << " at " << altura << " of its line";
        }
    }
}

// A moved bar refreshes the footer half a second later; a finger pressing VOLTAR meanwhile keeps its tap, since the
// footer that reads the same is not built again under it.
TEST_F(BikePagesTest, UmToqueNoRodapeSobreviveAoRodapeQueSeRefaz) {
    Abrir();
    tocar("Tanque");
    botao("COR ORIGINAL")->parent()->findDeep("Cor")->get<Button>()->click();
    frame();
    ASSERT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"VOLTAR", "SALVAR", "SAIR"}));
    botao("COR ORIGINAL")->parent()->findDeep("Barra Brilho")->getInChildren<Slider>()->setValue(0.5f);
    frame();
    const Ref<SceneObject> voltar = Find::byName("Botao VOLTAR");
    ASSERT_TRUE(voltar);
    const Vec2 onde = voltar->get<UiRect>()->screenRect().center();
    SimulatedInput::fingerDown(1, onde);
    frame(45);
    SimulatedInput::fingerUp(1, onde);
    frame(2);
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
}

// The first change brings SALVAR into the footer half a second later: VOLTAR, which stays over where it stood, is
// kept, so a finger that pressed it meanwhile keeps its tap.
TEST_F(BikePagesTest, UmToqueEmVoltarSobreviveAoSalvarQueChega) {
    Abrir();
    tocar("Tanque");
    ASSERT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"VOLTAR", "SAIR"}));
    const Ref<SceneObject> voltar = Find::byName("Botao VOLTAR");
    ASSERT_TRUE(voltar);
    const Vec2 onde = voltar->get<UiRect>()->screenRect().center();
    SimulatedInput::fingerDown(1, onde);
    frame();
    botao("COR ORIGINAL")->parent()->findDeep("Barra Brilho")->getInChildren<Slider>()->setValue(0.5f);
    frame(45);
    ASSERT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"VOLTAR", "SALVAR", "SAIR"}));
    EXPECT_EQ(Find::byName("Botao VOLTAR"), voltar) << "the same button, moved along";
    SimulatedInput::fingerUp(1, onde);
    frame(2);
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
}

// The engine repair tells the missing amount before it asks, and the second tap pays and mends.
TEST_F(BikePagesTest, OConsertoDoMotorCobraUmaVezDepoisDeConfirmar) {
    KelsaBikeIntegration::MotorEstragado::Definir(id, true);
    Saldo(59999);
    Abrir();
    tocar("CONSERTAR MOTOR - R$ 600,00");
    EXPECT_EQ(painel->TextoDoAviso(), "SALDO INSUFICIENTE: FALTAM R$ 0,01");
    EXPECT_TRUE(botao("CONSERTAR MOTOR - R$ 600,00")) << "no confirmation without the money";

    Saldo(100000);
    tocar("CONSERTAR MOTOR - R$ 600,00");
    EXPECT_EQ(Carteira::Centavos(), 100000);
    tocar("CONFIRMAR CONSERTO DE R$ 600,00?");
    EXPECT_EQ(Carteira::Centavos(), 40000);
    EXPECT_EQ(painel->TextoDoAviso(), "MOTOR CONSERTADO! A MOTO VOLTOU AO NORMAL.");
    EXPECT_FALSE(
        KelsaBikeIntegration::MotorEstragado::Estragado(moto->get<KelsaBikeIntegration::LqmBikeDriveSource>()));
    EXPECT_FALSE(botao("CONSERTAR MOTOR - R$ 600,00")) << "the block goes with the fault";
    EXPECT_FALSE(painel->Pendente()) << "a repair is no change to save";
}

// The Vevir takes the module: bought once, then stored and fitted for free.
TEST_F(BikePagesTest, OModuloSeCompraUmaVezESeGuardaDeGraca) {
    Saldo(249999);
    Abrir();
    EXPECT_EQ(valor("MÓDULO ZEVOVA"), "R$ 2.500,00");
    tocar("MÓDULO ZEVOVA");
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoZevova);
    tocar("COMPRAR E INSTALAR - R$ 2.500,00");
    EXPECT_EQ(painel->TextoDoAviso(), "SALDO INSUFICIENTE: FALTAM R$ 0,01");
    EXPECT_TRUE(botao("COMPRAR E INSTALAR - R$ 2.500,00"));

    Saldo(300000);
    tocar("COMPRAR E INSTALAR - R$ 2.500,00");
    tocar("CONFIRMAR COMPRA DE R$ 2.500,00?");
    EXPECT_EQ(Carteira::Centavos(), 50000);
    EXPECT_EQ(valor("SITUAÇÃO"), "Instalado");
    tocar("REMOVER MÓDULO");
    tocar("CONFIRMAR: REMOVER O MÓDULO?");
    EXPECT_EQ(valor("SITUAÇÃO"), "Guardado");
    tocar("INSTALAR (JÁ É SEU)");
    EXPECT_EQ(valor("SITUAÇÃO"), "Instalado");
    EXPECT_EQ(Carteira::Centavos(), 50000) << "debited once";
    painel->Ir(Pagina::MotoPrincipal);
    frame();
    EXPECT_EQ(valor("MÓDULO ZEVOVA"), "Instalado");

    // Closing tells that the phone app is ready, once; a module taken out again before closing tells nothing.
    painel->Fechar();
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "MÓDULO ZEVOVA PRONTO: ABRA O APP NO CELULAR");
    KelsaTrabalhos::AvisoDeAcao::Limpar();
    Abrir();
    painel->Fechar();
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "");
    Abrir();
    tocar("MÓDULO ZEVOVA");
    tocar("REMOVER MÓDULO");
    tocar("CONFIRMAR: REMOVER O MÓDULO?");
    tocar("INSTALAR (JÁ É SEU)");
    tocar("REMOVER MÓDULO");
    tocar("CONFIRMAR: REMOVER O MÓDULO?");
    painel->Fechar();
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "");

    // A bike on the street is not the player's.
    destroyNow(moto->get<KelsaVeiculos::VeiculoDaGaragem>().get());
    Abrir();
    EXPECT_EQ(valor("MÓDULO ZEVOVA"), "Só na garagem");
    tocar("MÓDULO ZEVOVA");
    EXPECT_FALSE(botao("INDISPONÍVEL")->get<Button>()->interactable());
}

// A picture the device will not delete is said so, never "Imagem apagada.".
TEST_F(BikePagesTest, UmaImagemQueNaoSaiDoAparelhoEDitaAssim) {
    // A folder where the picture should be: the store cannot delete it.
    const std::string nome = "teimosa.png";
    ASSERT_TRUE(Files::createFolder(Files::join(Files::join(ImagensDaVadarez::Pasta(), nome), "dentro")));
    const std::string imagem = std::string(ImagensDaVadarez::k_Importada) + nome;
    moto->Estado(*moto->Peca("tanque")).Imagem = imagem;
    Abrir();
    tocar("Tanque");
    tocar("IMAGEM");
    tocar("APAGAR ESTA IMAGEM");
    tocar("CONFIRMAR: APAGAR DO APARELHO?");
    EXPECT_EQ(painel->TextoDoAviso(), "Não deu para apagar a imagem do aparelho.");
    EXPECT_TRUE(moto->Estado(*moto->Peca("tanque")).Imagem.empty()) << "the bike no longer wears it";
}

// A file whose pictures do not open, one that only looks like a picture and one the reader set aside: the apply
// counts both, never says all went in, and leaves each part that wore one with the player's own paint.
TEST_F(BikePagesTest, UmaImagemDoArquivoQueNaoAbreEContadaEAPecaFicaComoEstava) {
    const PecaDaMoto* outra = nullptr;
    for (const PecaDaMoto& peca : moto->Pecas)
        if (peca.Id != "tanque" && peca.AceitaImagem && !peca.SemPintura && peca.Modo == ModoDePintura::Tinta)
            outra = outra ? outra : &peca;
    ASSERT_TRUE(outra);
    PinturaDaPeca& minha = moto->Estado(*moto->Peca("tanque"));
    minha.Pintar = true;
    minha.Cor = Color(0.1f, 0.2f, 0.9f);
    minha.Imagem = "cat:TexturasDaMoto/chamas";
    moto->Salvar();

    PacoteDeCustomizacao pacote;
    pacote.Dados.Moto = id;
    pacote.Dados.NomeDaMoto = "Vevir";
    pacote.Dados.Data = "2026-03-07";
    const auto pintada = [&](std::string peca, std::string imagem) {
        auto p = std::make_shared<PinturaDaPeca>();
        p->Id = std::move(peca);
        p->Pintar = true;
        p->Cor = Color(0.8f, 0.05f, 0.05f);
        p->Imagem = std::move(imagem);
        pacote.Dados.Pecas.push_back(p);
    };
    pintada("tanque", "imp:falsa.png");
    pintada(outra->Id, "imp:sem-cabecalho.png");
    // A PNG's signature and size, and nothing a decoder can read after them.
    std::vector<std::uint8_t> falsa = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
    falsa.resize(400, 0x5A);
    pacote.Imagens.Por("imp:falsa.png", falsa);
    pacote.Imagens.Por("imp:sem-cabecalho.png", std::vector<std::uint8_t>(400, 0x5A));
    const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), "Vevir customizada.nq2moto");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCustomizacao::Gravar(pacote, caminho, erro)) << erro;

    Abrir();
    tocar("IMPORTAR");
    ASSERT_TRUE(FilePicker::answer(caminho));
    ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoImportar; }, 5));
    frame(30); // the tap that closed the picker is let go
    EXPECT_EQ(valor("PINTURA"), "2 peças");
    tocar("APLICAR NA MOTO");
    ASSERT_TRUE(runUntil([&] { return painel->TextoDoAviso().starts_with("Aplicado"); }, 5)) << painel->TextoDoAviso();
    EXPECT_EQ(painel->TextoDoAviso(), "Aplicado. 2 imagens não abriram. Nada mudou do que está salvo.");
    const PinturaDaPeca& tanque = moto->Estado(*moto->Peca("tanque"));
    EXPECT_TRUE(tanque.Pintar);
    EXPECT_EQ(tanque.Cor, Color(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(tanque.Imagem, "cat:TexturasDaMoto/chamas");
    EXPECT_TRUE(moto->Estado(*outra).Original()) << outra->Id;
}

// A file the same as the saved look leaves no SALVAR in the footer, so the note does not ask for it.
TEST_F(BikePagesTest, OArquivoIgualAoSalvoNaoPedeSalvar) {
    PacoteDeCustomizacao pacote;
    pacote.Dados.Moto = id;
    auto tanque = std::make_shared<PinturaDaPeca>();
    tanque->Id = "tanque";
    tanque->Pintar = true;
    tanque->Cor = Color(0.1f, 0.3f, 0.9f);
    pacote.Dados.Pecas.push_back(tanque);
    const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), "Vevir customizada.nq2moto");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCustomizacao::Gravar(pacote, caminho, erro)) << erro;
    const auto importar = [&] {
        tocar("IMPORTAR");
        ASSERT_TRUE(FilePicker::answer(caminho));
        ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoImportar; }, 5));
        frame(30);
        tocar("APLICAR NA MOTO");
        ASSERT_TRUE(runUntil([&] { return painel->TextoDoAviso().starts_with("Customização aplicada"); }, 5))
            << painel->TextoDoAviso();
    };

    Abrir();
    importar();
    EXPECT_EQ(painel->TextoDoAviso(), "Customização aplicada! Toque em SALVAR para gravar.");
    EXPECT_TRUE(painel->Pendente());
    painel->SalvarComAnuncio();
    ASSERT_TRUE(runUntil([&] { return !painel->Pendente(); }, 5));
    frame(30);

    importar();
    EXPECT_FALSE(painel->Pendente());
    EXPECT_EQ(painel->BotoesDoRodape(), (std::vector<std::string>{"SAIR DA VADAREZ"}));
    EXPECT_EQ(painel->TextoDoAviso(), "Customização aplicada: é igual à que está salva, nada para gravar.");
}

// A file's pictures are stored one a frame at most, with the progress told, and then the look applies whole.
TEST_F(BikePagesTest, AsImagensDoArquivoEntramUmaPorQuadro) {
    PacoteDeCustomizacao pacote;
    pacote.Dados.Moto = id;
    const std::vector<std::string> pecas = {"tanque", "rabeta", "paralama"};
    for (std::size_t i = 0; i < pecas.size(); i++) {
        auto registro = std::make_shared<PinturaDaPeca>();
        registro->Id = pecas[i];
        registro->Imagem = "imp:" + pecas[i] + ".png";
        pacote.Dados.Pecas.push_back(registro);
        const Image imagem(32, 32, Color32(40 * int(i), 200, 90));
        pacote.Imagens.Por(registro->Imagem, *imagem.encodePng());
    }
    const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), "Vevir customizada.nq2moto");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCustomizacao::Gravar(pacote, caminho, erro)) << erro;

    Abrir();
    tocar("IMPORTAR");
    ASSERT_TRUE(FilePicker::answer(caminho));
    ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoImportar; }, 5));
    frame(30);
    tocar("APLICAR NA MOTO");
    std::size_t antes = ImagensDaVadarez::Importadas().size();
    bool contou = false;
    for (int i = 0; i < 60 && !painel->TextoDoAviso().starts_with("Customização aplicada"); i++) {
        contou |= painel->TextoDoAviso().starts_with("Guardando as imagens: ");
        frame();
        const std::size_t agora = ImagensDaVadarez::Importadas().size();
        EXPECT_LE(agora, antes + 1) << "more than one picture in a frame";
        antes = agora;
    }
    EXPECT_TRUE(contou);
    EXPECT_EQ(painel->TextoDoAviso(), "Customização aplicada! Toque em SALVAR para gravar.");
    EXPECT_EQ(ImagensDaVadarez::Importadas().size(), 3u);
    EXPECT_TRUE(ImagensDaVadarez::EhImportada(moto->Estado(*moto->Peca("tanque")).Imagem));
}

// A loose accessory comes only in black or silver, once fitted: black in gloss (the bag's in matte), silver metallic.
TEST_F(BikePagesTest, AcessorioSoTemPretoOuPrata) {
    moto = clone(Resources::loadTemplate("Veiculos/MT07").get())->get<PecasDaMoto>();
    frame(2);
    const PecaDaMoto* acessorio = nullptr;
    for (const PecaDaMoto& peca : moto->Pecas)
        if (!acessorio && peca.TemOpcoes() && AcessoriosDoGuidao::PretoOuPrata(moto.get(), &peca)) acessorio = &peca;
    ASSERT_TRUE(acessorio) << "the MT07 carries its bag and engine guard";
    Abrir();
    tocar(acessorio->Nome);
    EXPECT_FALSE(botao("PRETO")) << "not while the basic model is on";
    tocar(acessorio->Opcoes[1].Nome);
    tocar("PRETO");
    const PinturaDaPeca& registro = moto->Estado(*acessorio);
    EXPECT_TRUE(registro.Pintar);
    EXPECT_EQ(registro.Acabamento, acessorio->Id == "bolsa" ? 1 : 2);
    EXPECT_FALSE(botao("COR ORIGINAL")) << "the palette is not offered";
    tocar("PRATA");
    EXPECT_EQ(registro.Acabamento, 3);
    EXPECT_FALSE(AcessoriosDoGuidao::EhPreto(registro.Cor));
    tocar("ORIGINAL");
    EXPECT_FALSE(registro.Pintar);
}

// The antenna's sliders show only once it is fitted, read its record and write it back as they move.
TEST_F(BikePagesTest, AsBarrasDaAntena) {
    for (const char* modelo : {"AfricaTwin", "MT07", "ZJ6"}) {
        const Ref<PecasDaMoto> outra =
            clone(Resources::loadTemplate("Veiculos/" + std::string(modelo)).get())->get<PecasDaMoto>();
        frame(2);
        if (outra->Peca("antena")) {
            moto = outra;
            break;
        }
    }
    const PecaDaMoto* antena = moto->Peca("antena");
    ASSERT_TRUE(antena);
    PinturaDaPeca& registro = moto->Estado(*antena);
    registro.Giro = -180;
    registro.Dobra = 45;
    Abrir();
    tocar(antena->Nome);
    const auto barras = [&] { return painel->Conteudo()->getAllInChildren<Slider>(Inactive::Include); };
    EXPECT_TRUE(barras().empty()) << "hidden while the basic model is on";
    tocar(antena->Opcoes[1].Nome);
    std::vector<Ref<Slider>> achadas = barras();
    ASSERT_GE(achadas.size(), 3u);
    EXPECT_NEAR(achadas[0]->value(), 1, 1e-5f) << "all out";
    EXPECT_NEAR(achadas[1]->value(), 0.5f, 1e-5f);
    EXPECT_NEAR(achadas[2]->value(), 0, 1e-5f) << "a turn of -180 degrees";
    achadas[0]->setValue(0.25f);
    EXPECT_NEAR(registro.Recolhida, 0.75f, 1e-5f);

    registro.Giro = 179;
    painel->Redesenhar(false);
    frame();
    achadas = barras();
    EXPECT_NEAR(achadas[2]->value(), 359.0f / 360, 1e-5f);
}

// A picture picked from the device lands on the part; one that arrives after the screen closed changes nothing.
TEST_F(BikePagesTest, AImagemDoAparelhoSoEntraComATelaAberta) {
    const std::string arquivo = Files::join(ArquivosDoAparelho::PastaTemporaria(), "foto.png");
    ASSERT_TRUE(Files::writeBytes(arquivo, *Image(64, 48, Color32(200, 30, 30)).encodePng()));
    const PecaDaMoto& tanque = *moto->Peca("tanque");
    Abrir();
    tocar("Tanque");
    tocar("IMAGEM");
    tocar("+ IMPORTAR IMAGEM");
    EXPECT_TRUE(botao("ESCOLHENDO A IMAGEM...")) << "busy while the picker is open";
    painel->Fechar();
    ASSERT_TRUE(FilePicker::answer(arquivo));
    frame(60);
    EXPECT_TRUE(moto->Estado(tanque).Imagem.empty());

    Abrir();
    tocar("Tanque");
    tocar("IMAGEM");
    tocar("+ IMPORTAR IMAGEM");
    ASSERT_TRUE(FilePicker::answer(arquivo));
    ASSERT_TRUE(runUntil([&] { return !moto->Estado(tanque).Imagem.empty(); }, 5));
    EXPECT_TRUE(ImagensDaVadarez::EhImportada(moto->Estado(tanque).Imagem));
    EXPECT_EQ(painel->TextoDoAviso(), "Imagem importada. Toque em SALVAR para gravar.");
    EXPECT_TRUE(botao("APAGAR ESTA IMAGEM"));
}

// A file the phone kept while it closed the game, made for another bike: told once, and kept for that bike.
TEST_F(BikePagesTest, UmArquivoGuardadoDeOutraMotoEAvisadoUmaVez) {
    PacoteDeCustomizacao pacote;
    pacote.Dados.Moto = "MT07";
    pacote.Dados.NomeDaMoto = "Tormenta 700";
    auto tanque = std::make_shared<PinturaDaPeca>();
    tanque->Id = "tanque";
    tanque->Pintar = true;
    pacote.Dados.Pecas.push_back(tanque);
    const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), "guardado_nq2moto_1.nq2moto");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCustomizacao::Gravar(pacote, caminho, erro)) << erro;

    Abrir();
    EXPECT_EQ(painel->TextoDoAviso(),
              "A customização que você escolheu antes de o jogo fechar é da Tormenta 700: abra a oficina com ela.");
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
    painel->Fechar();
    frame(600); // the 8 s notice runs out
    Abrir();
    EXPECT_EQ(painel->TextoDoAviso(), "") << "told once";
    const std::optional<std::string> guardado = ArquivosDoAparelho::Guardado(ArquivoDeCustomizacao::Extensao);
    ASSERT_TRUE(guardado) << "it stays for the MT07";
    EXPECT_TRUE(ArquivosDoAparelho::JaAvisado(*guardado));
}

} // namespace
