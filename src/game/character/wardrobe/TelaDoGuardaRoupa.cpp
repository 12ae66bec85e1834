// Opening and closing the wardrobe, its game lock and showcase, and saving or leaving the edit.

#include "game/character/TelaDoGuardaRoupa.h"

#include "engine/input/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/wardrobe/ArquivoDePersonagem.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/menu/showcase/PreviaDePersonagem.h"
#include "game/phone/Celular.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

namespace KelsaPersonagem {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaSom::Som;
using KelsaTrabalhos::AvisoDeAcao;

constexpr float k_EntreDesenhos = 0.05f; ///< The showcase is dressed at most 20 times a second.
constexpr float k_TempoDeConfirmar = 3;
constexpr float k_EsperaPeloAnuncio = 8;
constexpr float k_SegurarAMensagem = 3;
constexpr Color k_FundoDaVitrine{0.11f, 0.115f, 0.13f, 1};

/// The player's model that wears the wardrobe's clothes, when a player is in the city.
Ref<SceneObject> ModeloQueVeste() {
    // Null comes back when there is no player, no model manager, or no model with exactly the
    // wardrobe character's name, so callers must test it.
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::ModelManager> gerente = jogador ? jogador->get<onfoot::ModelManager>() : nullptr;
    if (!gerente) return nullptr;
    for (const Ref<SceneObject>& modelo : gerente->models())
        if (modelo && modelo->name() == CustomizacaoDoPersonagem::Modelo) return modelo;
    return nullptr;
}

/// A saved outfit is worn: the player who dressed at a house plays on as the character who wears it, now and at the
/// next start.
void VestirOJogador() {
    const Ref<SceneObject> modelo = ModeloQueVeste();
    // Without that model nothing is changed, not even the chosen character, which is why
    // AbrirAgora then tells the player to switch in the menu.
    if (!modelo) return;
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    const CatalogoDePersonagens::Personagem* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
    if (catalogo && (!escolhido || escolhido->Id != CustomizacaoDoPersonagem::Modelo))
        CatalogoDePersonagens::Escolher(CustomizacaoDoPersonagem::Modelo);
    // A job's uniform stays on until the job ends, and is then taken off for this one.
    const Ref<UniformeDeTrabalho> uniforme = UniformeDeTrabalho::DoJogador();
    // The character was already chosen above, so leaving here puts off the change of model but not
    // the choice itself.
    if (uniforme && uniforme->DeUniforme()) return uniforme->Tirar();
    if (uniforme)
        uniforme->Trocar(modelo);
    else
        JogadorAtivo::Objeto()->get<onfoot::ModelManager>()->setActiveModel(modelo);
}

} // namespace

void TelaDoGuardaRoupa::Abrir() {
    Ref<TelaDoGuardaRoupa> tela = Instancia();
    // The screen is built on the first opening and found through Instancia afterwards.
    if (!tela) tela = SceneObject::create("Guarda-roupa (tela)")->add<TelaDoGuardaRoupa>();
    if (tela) tela->AbrirAgora();
}

void TelaDoGuardaRoupa::onCreate() {
    // One screen serves every opening.
    if (Instancia() && Instancia() != this) return destroy(object());
    DefinirInstancia(this);
    Montar();
}

void TelaDoGuardaRoupa::AbrirAgora() {
    // A second call while open would take the clothes being tried on for the saved ones, so it
    // stops before the snapshots below.
    if (m_Aberta || !m_Tela || !m_Conteudo) return;
    guarded("[Roupa] fechar o celular e o aviso", [] {
        if (const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado())
            celular->Fechar();
        AvisoDeAcao::Limpar();
    });

    const CustomizacaoDoPersonagem* salva = CustomizacaoDoPersonagem::Salva();
    // The edit works on a copy, so leaving without saving has nothing to undo in the saved record.
    // With no record it starts from the default one.
    m_Editando = salva ? salva->Copia() : CustomizacaoDoPersonagem();
    // These snapshots are what Mudou compares against and what VoltarAsPecas puts back. The pieces
    // and accessories need their own because they are chosen outside m_Editando and change while
    // the player tries them on.
    m_SalvaComoJson = m_Editando.Json();
    m_CimaSalva = PecasDeCima::Escolhida();
    m_BaixoSalva = PecasDeBaixo::Escolhida();
    m_PeSalvo = PecasDoPe::Escolhida();
    m_CabecaSalva = AcessoriosDoBase::Cabeca();
    m_BolsaSalva = AcessoriosDoBase::Bolsa();

    m_Aba = Aba::Pecas;
    m_Acessorios = m_TexturasDosAcessorios = false;
    m_ConfirmandoSair = m_ConfirmandoRestaurar = false;
    m_ConfirmarAte = 0;
    m_Ocupado = m_EsperandoAnuncio = false;
    m_SegundosDoAnuncio = -1;
    // Travado counts from this moment, so taps right after the opening are ignored.
    m_AbriuEm = Time::unscaledNow();
    Anuncios::Preparar();

    m_Tela->setActive(true);
    m_Aberta = true;
    MarcarAberta(true);
    TravarOJogo(true);
    CriarVitrine();
    m_Sujo = true;

    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    const CatalogoDePersonagens::Personagem* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
    // There are three cases: the wardrobe's character is chosen or nobody is, and the notice is
    // cleared; another is chosen but the right model is in the city, so saving will switch to it;
    // or that model is absent and the player has to switch in the menu.
    if (!escolhido || escolhido->Id == CustomizacaoDoPersonagem::Modelo)
        Avisar("", k_Apagado, 0);
    else if (ModeloQueVeste())
        Avisar("Esta roupa é do personagem padrão: ao salvar, você passa a jogar com ele vestido assim.", k_Aviso, 6);
    else
        Avisar("Esta roupa vale para o personagem padrão. Troque para ele no menu PERSONAGEM.", k_Aviso, 6);
    Redesenhar();
    Log::info("[Roupa] guarda-roupa aberto.");

    // A file the phone handed over while the game was away comes in as an import.
    if (const std::optional<std::string> guardado =
            KelsaVadarez::ArquivosDoAparelho::Guardado(ArquivoDePersonagem::Extensao))
        ReceberArquivo(*guardado, "");
}

// Locking and unlocking come in pairs: what the lock stores in the members, the unlock uses and
// then clears. Soltar calls the unlock both on closing and on destruction.
void TelaDoGuardaRoupa::TravarOJogo(bool travar) {
    if (travar) {
        // The player is remembered so that the unlock reaches the same object, even if another one
        // has become active meanwhile.
        m_Jogador = JogadorAtivo::Objeto();
        m_CameraDoJogo = Camera::main();
        m_CameraCalada.Calar(m_CameraDoJogo, false);
        if (KelsaControles::ModoPC::Ativo() && !m_SoltouCursor) {
            KelsaControles::CursorComF1::Liberar(true);
            m_SoltouCursor = true;
        }
    } else {
        m_CameraCalada.Devolver();
        m_CameraDoJogo = nullptr;
        // The cursor is taken back only if this screen released it; one that was already free
        // before the opening is left alone.
        if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    }
    if (m_Jogador) {
        // A failure here is logged and swallowed so that the rest of the opening or closing still
        // runs.
        try {
            if (const Ref<onfoot::CharacterMotor> motor = m_Jogador->get<onfoot::CharacterMotor>())
                motor->setTakesGameplayInput(!travar);
        } catch (const std::exception& e) {
            Log::warning("[Roupa] trava do controle: {}", e.what());
        }
    }
    // Forgotten last, since the block above needs it to give the controls back.
    if (!travar) m_Jogador = nullptr;
}

void TelaDoGuardaRoupa::CriarVitrine() {
    m_Previa = KelsaMenu::PreviaDePersonagem::Criar(m_Vitrine, k_FundoDaVitrine);
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    // Without a catalogue the idle clip is null and the model is still shown.
    const Asset<AnimationClip> idle =
        catalogo ? catalogo->IdleDe(catalogo->Achar(CustomizacaoDoPersonagem::Modelo)) : nullptr;
    m_Previa->Mostrar(Resources::loadTemplate(std::string(CatalogoDePersonagens::Pasta) +
                                              std::string(CustomizacaoDoPersonagem::Modelo)),
                      idle);
    // The drag handler sits on the same object as the showcase picture and must be told which
    // preview to turn.
    if (const Ref<KelsaMenu::ArrastarParaGirar> giro = m_Vitrine->get<KelsaMenu::ArrastarParaGirar>())
        giro->Previa = m_Previa;
    DesenharPecas();
}

void TelaDoGuardaRoupa::DesenharPecas() {
    const Ref<SceneObject> modelo = m_Previa ? m_Previa->Modelo() : nullptr;
    if (!modelo) return;
    const Ref<VestirAsPecas> pecas = modelo->get<VestirAsPecas>();
    // The skins are noted at each dressing; onUpdate compares them with the current ones to notice
    // that a piece was swapped since.
    m_VistaCima = pecas ? pecas->PeleDeCima() : nullptr;
    m_VistaBaixo = pecas ? pecas->PeleDeBaixo() : nullptr;
    // The showcase wears the record being edited, not the saved one.
    TexturaDoPersonagem::VestirTudo(modelo, &m_Editando);
}

void TelaDoGuardaRoupa::onUpdate() {
    if (!m_Aberta) return;
    const float agora = Time::unscaledNow();

    // A piece choice swaps the showcase's meshes, which must then be dressed again.
    if (const Ref<SceneObject> modelo = m_Previa ? m_Previa->Modelo() : nullptr)
        if (const Ref<VestirAsPecas> pecas = modelo->get<VestirAsPecas>())
            if (pecas->PeleDeCima() != m_VistaCima || pecas->PeleDeBaixo() != m_VistaBaixo) m_Sujo = true;
    // Changes that come too soon stay marked and are drawn together: with a dressing at 10.00 s,
    // edits at 10.01 and 10.03 share one at 10.05. Unscaled time keeps this going when the game's
    // time is slowed or stopped.
    if (m_Sujo && agora >= m_ProximoDesenho) {
        m_Sujo = false;
        m_ProximoDesenho = agora + k_EntreDesenhos;
        DesenharPecas();
    }

    // One deadline serves both confirmations, so its end withdraws whichever is pending. If
    // neither is, as after a change of tab, nothing needs repainting.
    if (m_ConfirmarAte > 0 && agora > m_ConfirmarAte) {
        m_ConfirmarAte = 0;
        if (m_ConfirmandoSair || m_ConfirmandoRestaurar) {
            m_ConfirmandoSair = m_ConfirmandoRestaurar = false;
            PintarRodape();
            Redesenhar();
        }
    }
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        if (m_Aviso) m_Aviso->setText("");
        m_AvisoAte = 0;
    }
    // The footer is repainted when the remaining seconds differ from the count held in
    // m_SegundosDoAnuncio, rather than on every frame of the wait.
    if (m_EsperandoAnuncio && Anuncios::SegundosRestantesDaEspera() != m_SegundosDoAnuncio) PintarRodape();

    // The back key leaves as SAIR does, asking first when something is unsaved, as every other screen's back does.
    if (Keyboard::pressed(Key::Escape) && !m_Ocupado && !m_EsperandoAnuncio && !Anuncios::MostrandoTelaCheia()) {
        // The press is consumed before Sair runs, so it is used up even when Sair ignores it
        // because of Travado.
        Keyboard::consume(Key::Escape);
        Sair();
    }
}

void TelaDoGuardaRoupa::Avisar(std::string_view texto, Color cor, float segundos) {
    if (!m_Aviso) return;
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    // A deadline of 0 means that no notice is due to be cleared. An empty text sets it whatever
    // `segundos` says; otherwise a 6 second notice given at 20 s is cleared after 26 s.
    m_AvisoAte = texto.empty() ? 0 : Time::unscaledNow() + segundos;
}

std::string TelaDoGuardaRoupa::TextoDoAviso() const {
    return m_Aviso ? m_Aviso->text() : std::string();
}

bool TelaDoGuardaRoupa::Travado() const {
    // The two limits use different clocks: m_AbriuEm is in unscaled time and m_IgnorarAte in real
    // time, so a value of one must not be stored in the other.
    return Time::unscaledNow() - m_AbriuEm < k_TravaDoToque || Time::real() < m_IgnorarAte;
}

// Values are compared instead of keeping a flag, so trying on another piece and going back to the
// saved one counts as no change, and Sair then closes without asking.
bool TelaDoGuardaRoupa::Mudou() const {
    return m_Editando.Json() != m_SalvaComoJson || PecasDeCima::Escolhida() != m_CimaSalva ||
           PecasDeBaixo::Escolhida() != m_BaixoSalva || PecasDoPe::Escolhida() != m_PeSalvo ||
           AcessoriosDoBase::Cabeca() != m_CabecaSalva || AcessoriosDoBase::Bolsa() != m_BolsaSalva;
}

// This is the same set that Restaurar puts on; a change to one must be made in the other, or a
// restored outfit would be announced as new.
bool TelaDoGuardaRoupa::PecasOriginais() {
    return PecasDeCima::Escolhida() == PecaDeCima::Camiseta && PecasDeBaixo::Escolhida() == PecaDeBaixo::Calca &&
           PecasDoPe::Escolhida() == PecaDoPe::Tenis && AcessoriosDoBase::Cabeca().empty() &&
           AcessoriosDoBase::Bolsa().empty();
}

void TelaDoGuardaRoupa::Atualizar() {
    m_Sujo = true;
    Redesenhar();
}

void TelaDoGuardaRoupa::IrPara(Aba aba) {
    if (Travado()) return;
    // Changing tab withdraws a pending restore, so coming back and tapping once cannot wipe the
    // edit.
    m_ConfirmandoRestaurar = false;
    m_Aba = aba;
    Redesenhar();
}

void TelaDoGuardaRoupa::VestirEmCima(PecaDeCima peca) {
    // False marks a piece being tried on; Gravar is where true is passed. m_Sujo is not set here
    // because onUpdate sees the swapped skin by itself.
    PecasDeCima::Escolher(peca, false);
    Redesenhar();
}

void TelaDoGuardaRoupa::VestirEmBaixo(PecaDeBaixo peca) {
    PecasDeBaixo::Escolher(peca, false);
    Redesenhar();
}

void TelaDoGuardaRoupa::VestirNoPe(PecaDoPe peca) {
    PecasDoPe::Escolher(peca, false);
    Redesenhar();
}

void TelaDoGuardaRoupa::Salvar() {
    if (m_Ocupado || Travado() || m_EsperandoAnuncio) return;
    // With nothing changed no ad is asked for: Gravar runs at once, and closes the screen if the
    // write succeeds.
    if (!Mudou()) return Gravar();
    // Set before the routine starts, because the validity test reads it and a callback may already
    // clear it during startRoutine.
    m_EsperandoAnuncio = true;
    PintarRodape();
    // The wait is valid only while this screen exists, is open and still waits, so an ad that
    // arrives after the closing is not wanted any more.
    m_ValidadeDoAnuncio = KelsaAnuncios::TesteDeValidade(
        [tela = Ref<TelaDoGuardaRoupa>(this)] { return tela && tela->m_Aberta && tela->m_EsperandoAnuncio; });
    const Callback<bool> fim(this, [this](bool ganhou) { AnuncioAcabou(ganhou); });
    const Callback<> indisponivel(this, [this] { AnuncioIndisponivel(); });
    const RoutineHandle espera =
        startRoutine(Anuncios::AguardarRecompensado(fim, indisponivel, m_ValidadeDoAnuncio, k_EsperaPeloAnuncio));
    // If a callback has already ended the wait, the handle is dropped; keeping it would make
    // PararEsperaDoAnuncio cancel a wait that is over.
    if (m_EsperandoAnuncio) m_EsperaDoAnuncio = espera;
}

void TelaDoGuardaRoupa::AnuncioAcabou(bool ganhou) {
    // Both are cleared before Gravar, which closes the screen and so reaches PararEsperaDoAnuncio;
    // with no handle left, that finds nothing to cancel.
    m_EsperandoAnuncio = false;
    m_EsperaDoAnuncio = nullptr;
    PintarRodape();
    if (!m_Aberta) return;
    if (ganhou) return Gravar();
    // An ad that failed to show gets a different message from one the player left early. Either
    // way the screen stays open with the edit intact, and SALVAR can be tapped again.
    Avisar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : "ANÚNCIO NÃO CONCLUÍDO: ROUPA NÃO SALVA",
           k_Aviso, 5);
    Som::Tocar("ui.erro");
}

void TelaDoGuardaRoupa::AnuncioIndisponivel() {
    m_EsperandoAnuncio = false;
    m_EsperaDoAnuncio = nullptr;
    PintarRodape();
    Avisar(Anuncios::MensagemDeFalha, k_Vermelho, 5);
    Som::Tocar("ui.erro");
}

void TelaDoGuardaRoupa::PararEsperaDoAnuncio() {
    if (m_EsperaDoAnuncio) {
        // The cancel takes the same validity test that the wait was started with, so the member is
        // reset only afterwards.
        Anuncios::CancelarEsperaRecompensado(m_ValidadeDoAnuncio);
        m_EsperaDoAnuncio.stop();
    }
    m_EsperaDoAnuncio = nullptr;
    m_ValidadeDoAnuncio = {};
    m_EsperandoAnuncio = false;
    m_SegundosDoAnuncio = -1;
}

void TelaDoGuardaRoupa::Gravar() {
    std::string erro;
    // The record is written first. On failure the snapshots stay as they were, so the edit still
    // counts as unsaved and the screen stays open for another try.
    if (!CustomizacaoDoPersonagem::Gravar(&m_Editando, erro)) {
        Avisar("Não deu para salvar: " + KelsaIdioma::FalhaDeArquivo(erro), k_Vermelho, 6);
        Som::Tocar("ui.erro");
        return;
    }
    // The snapshots must move to the new outfit before Fechar, whose VoltarAsPecas puts them back
    // on; with the old ones, saving would undo the pieces just saved.
    m_SalvaComoJson = m_Editando.Json();
    m_CimaSalva = PecasDeCima::Escolhida();
    m_BaixoSalva = PecasDeBaixo::Escolhida();
    m_PeSalvo = PecasDoPe::Escolhida();
    m_CabecaSalva = AcessoriosDoBase::Cabeca();
    m_BolsaSalva = AcessoriosDoBase::Bolsa();
    PecasDeCima::Escolher(m_CimaSalva, true);
    PecasDeBaixo::Escolher(m_BaixoSalva, true);
    PecasDoPe::Escolher(m_PeSalvo, true);
    AcessoriosDoBase::Escolher(m_CabecaSalva, m_BolsaSalva, true);
    Som::Tocar("ui.dinheiro");

    // Both tests are needed because the pieces live outside m_Editando: an untouched record worn
    // with another shirt is still a new outfit.
    const bool original = m_Editando.Original() && PecasOriginais();
    const std::string mensagem = original ? "ROUPA ORIGINAL DE VOLTA" : "ROUPA NOVA SALVA";
    const std::string texturas =
        m_Editando.Original() ? "original" : fmt::format("{} textura(s) importada(s)", m_Editando.Texturas->size());
    Log::info("[Roupa] salva: {}; pecas {} / {} / {}.", texturas, NomeDe(m_CimaSalva), NomeDe(m_BaixoSalva),
              NomeDe(m_PeSalvo));
    VestirOJogador();
    // The message is in place only around Fechar, so that whoever listens to Fechou can read it
    // during the call, and a later closing without saving does not repeat it.
    DefinirUltimoAviso(mensagem);
    Fechar();
    DefinirUltimoAviso("");
    TexturaDoPersonagem::AvisarQueMudou();
    // The screen's own notice is gone by now, so the confirmation goes to the game's action
    // notice.
    AvisoDeAcao::Segurar(mensagem, k_SegurarAMensagem);
}

void TelaDoGuardaRoupa::Sair() {
    if (Travado()) return;
    // A tap at 10 s with unsaved changes arms the exit until 13 s. A second tap at 12 s closes and
    // discards; one at 14 s finds the exit disarmed by onUpdate and asks again.
    if (!Mudou() || m_ConfirmandoSair) return Fechar();
    m_ConfirmandoSair = true;
    m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
    PintarRodape();
    Avisar("Você mudou a roupa e não salvou. Toque de novo em SAIR para descartar.", k_Aviso, 3);
}

void TelaDoGuardaRoupa::Restaurar() {
    // The first tap only arms the button; the second, within k_TempoDeConfirmar, does the work.
    // Only the edit is reset, so the saved outfit stays until SALVAR, and leaving brings it back.
    if (!m_ConfirmandoRestaurar) {
        m_ConfirmandoRestaurar = true;
        m_ConfirmarAte = Time::unscaledNow() + k_TempoDeConfirmar;
        return Redesenhar();
    }
    m_ConfirmandoRestaurar = false;
    m_ConfirmarAte = 0;
    m_Editando = CustomizacaoDoPersonagem();
    PecasDeCima::Escolher(PecaDeCima::Camiseta, false);
    PecasDeBaixo::Escolher(PecaDeBaixo::Calca, false);
    PecasDoPe::Escolher(PecaDoPe::Tenis, false);
    AcessoriosDoBase::Escolher("", "", false);
    m_Sujo = true;
    Redesenhar();
    Avisar("Tudo original. Toque em SALVAR para manter.", k_Apagado, 4);
}

void TelaDoGuardaRoupa::Fechar() {
    if (!m_Aberta) return;
    m_Tela->setActive(false);
    // Cleared before the teardown, so a second call returns at the top and the ad's validity test
    // already fails.
    m_Aberta = false;
    MarcarAberta(false);
    Soltar();
    // After a save this changes nothing, as the snapshots are then the pieces being worn; after a
    // discard it takes off what was tried on.
    VoltarAsPecas();
    TexturaDoPersonagem::SoltarAsDaTela();
    // A saved record that did not read this run names pictures that must stay with it.
    if (!CustomizacaoDoPersonagem::LeituraFalhou())
        CustomizacaoDoPersonagem::ApagarImagensSemUso(CustomizacaoDoPersonagem::Salva());
    Log::info("[Roupa] guarda-roupa fechado.");
    // Raised last, so that listeners find the screen closed, the game unlocked and the pieces
    // settled.
    guarded("[Roupa] quem ouvia o guarda-roupa fechar", [] { Fechou.raise(); });
}

// Shared by Fechar and onDestroy. The interface may be partly gone in the second case, hence the
// test before each use.
void TelaDoGuardaRoupa::Soltar() {
    stopAllRoutines();
    m_Ocupado = false;
    PararEsperaDoAnuncio();
    TravarOJogo(false);
    // The member is emptied before the object is destroyed, so nothing reaches the preview through
    // it afterwards.
    if (m_Previa) destroy(std::exchange(m_Previa, nullptr)->object());
    if (m_Vitrine) m_Vitrine->setTexture(nullptr);
    KelsaVadarez::ImagensDaVadarez::LiberarDepois();
    if (m_Conteudo) Limpar(*m_Conteudo);
}

void TelaDoGuardaRoupa::VoltarAsPecas() {
    AcessoriosDoBase::Escolher(m_CabecaSalva, m_BolsaSalva, false);
    if (PecasDeCima::Escolhida() != m_CimaSalva) PecasDeCima::Escolher(m_CimaSalva, false);
    if (PecasDeBaixo::Escolhida() != m_BaixoSalva) PecasDeBaixo::Escolher(m_BaixoSalva, false);
    if (PecasDoPe::Escolhida() != m_PeSalvo) PecasDoPe::Escolher(m_PeSalvo, false);
}

void TelaDoGuardaRoupa::onDestroy() {
    // Destroyed while still open, the screen must give back the controls, camera, cursor and
    // pieces, or the player would stay locked. Fechou is not raised on this path.
    if (m_Aberta) {
        m_Aberta = false;
        MarcarAberta(false);
        Soltar();
        VoltarAsPecas();
    }
    // A duplicate destroyed by onCreate also passes here and must not clear the registration of
    // the real screen.
    if (Instancia() == this) DefinirInstancia(nullptr);
}

} // namespace KelsaPersonagem
