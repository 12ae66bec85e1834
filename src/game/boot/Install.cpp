/*
 * Hands the start-up functions of the boot, language, settings and menu code to the engine, sorted
 * by stage. Static state is reset in the earliest stage, and the objects and listeners that build
 * on it come after the first scene. Moving a function to another stage can therefore undo what an
 * earlier one has set up.
 */
#include "game/boot/Install.h"

#include "engine/platform/Files.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/language/SeletorDeIdioma.h"
#include "game/boot/language/TradutorDeTextos.h"
#include "game/boot/memory/CustoDeLog.h"
#include "game/boot/memory/VigiaDeMemoria.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/pages/CambioNaTelaDeControles.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/boot/ui/SemMensagemDeAbility.h"

namespace KelsaBoot {
namespace {

/// What a write cut short by a kill left beside its file takes room for good: gone before anything writes again.
void LimparEscritasInacabadas() {
    if (const int apagadas = Files::removeUnfinished(Files::dataFolder()); apagadas > 0)
        Log::info("[Boot] {} escrita(s) inacabada(s) apagada(s)", apagadas);
}

} // namespace

void install() {
    Startup::add(StartupStage::Earliest, LimparEscritasInacabadas);
    // Empties the boot lists and both events of CenaDeJogo, so it has to come before anything
    // registers a boot or subscribes; a later run would silently drop them.
    Startup::add(StartupStage::Earliest, CenaDeJogo::Reiniciar);
    // Forgets the owners of the transition lock, so it starts out free.
    Startup::add(StartupStage::Earliest, KelsaUI::TelaEmTransicao::NoBoot);
    Startup::add(StartupStage::Earliest, KelsaIdioma::Idioma::Zerar);
    Startup::add(StartupStage::Earliest, KelsaIdioma::SeletorDeIdioma::Zerar);
    Startup::add(StartupStage::Earliest, KelsaIdioma::TradutorDeTextos::Zerar);
    Startup::add(StartupStage::Earliest, KelsaUI::AvisoDeGravacao::NoBoot);

    Startup::add(StartupStage::BeforeSplash, CustoDeLog::Configurar);

    Startup::add(StartupStage::BeforeFirstScene, VigiaDeMemoria::Armar);
    Startup::add(StartupStage::BeforeFirstScene, KelsaUI::ConfiguracoesGraficas::NoBootCedo);

    Startup::add(StartupStage::AfterFirstScene, KelsaIdioma::TradutorDeTextos::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::ConfiguracoesControles::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::ConfiguracoesAudio::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::ConfiguracoesGraficas::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::CambioNaTelaDeControles::NoBoot);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::SemMensagemDeAbility::CriarSozinho);
    // Its object subscribes to CenaDeJogo::AntesDeEntrar on creation, which Reiniciar would wipe
    // if it ran afterwards.
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::VoltarAoMenu::CriarSozinho);
    Startup::add(StartupStage::AfterFirstScene, KelsaUI::TelaDePause::CriarSozinho);
    // Called directly during install, not handed to a stage here.
    KelsaSom::Som::Instalar();
}

} // namespace KelsaBoot
