#include "Commands.h"
#include "Driver.h"

#include "game/character/outfit/Capacete.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/TempoDeFuga.h"
#include "game/police/pursuit/Infracoes.h"

namespace drive {
namespace {

using KelsaPersonagem::Capacete;
using namespace ZavivuvAzuv;

void setHelmet(const Step& step) {
    if (Capacete::Posto() != step.isOn(0)) Capacete::Alternar();
}

/// What the development key does, with any star count; `off` ends it with no truce.
void chase(const Step& step) {
    if (step.text(0) == "off") {
        NivelDeProcura::EncerrarTeste();
        return;
    }
    const int estrelas = math::roundToInt(step.number(0));
    if (estrelas < 1 || estrelas > 5) throw BadUsage("chase takes 1 to 5 stars, or off");
    if (!NivelDeProcura::Instancia()) throw StepFailed("there are no police here");
    NivelDeProcura::IniciarTeste(estrelas);
}

void setPolice(const Step& step) {
    OpcoesDoJogo::SetViaturasLigadas(step.isOn(0));
}

} // namespace

void addPoliceCommands(Driver& driver) {
    driver.addCommand("helmet on|off", setHelmet);
    driver.addCommand("chase STARS|off", chase);
    driver.addCommand("police on|off", setPolice);
    driver.addField("stars", NivelDeProcura::Estrelas);
    driver.addField("pursuit", CoordenadorDaPolicia::Perseguindo);
    driver.addField("truce", [] {
        return CoordenadorDaPolicia::EmTregua() ? CoordenadorDaPolicia::TreguaAte() - float(Time::now()) : 0.0f;
    });
    driver.addField("arrest", Captura::Progresso);
    driver.addField("arrests", Captura::Prisoes);
    driver.addField("escape", TempoDeFuga::Atual);
    driver.addField("record", TempoDeFuga::Recorde);
    driver.addField("infraction", [] { return std::string(Infracoes::Atual()); });
    driver.addField("police", OpcoesDoJogo::ViaturasLigadas);
    driver.addField("helmet", Capacete::Posto);
}

} // namespace drive
