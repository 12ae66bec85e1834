#include "game/boot/sound/SonsDaInterface.h"

#include "engine/core/Text.h"
#include "game/boot/sound/Som.h"
#include "game/controls/ControlesDeToque.h"
#include "game/economy/Carteira.h"

namespace KelsaSom {
namespace {

using KelsaControles::ControlesDeToque;
using KelsaEconomia::Carteira;

constexpr std::string_view k_Voltar[] = {"voltar", "fechar", "cancelar", "sair", "recusar", "back", "close"};

Static<Ref<SonsDaInterface>> s_Instancia;

} // namespace

void SonsDaInterface::NoBoot() {
    *s_Instancia = nullptr;
}

void SonsDaInterface::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Sons da Interface");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<SonsDaInterface>();
}

void SonsDaInterface::onEnable() {
    Carteira::AoMudar.remove(this, &SonsDaInterface::AoMudarSaldo);
    Carteira::AoMudar.add(this, &SonsDaInterface::AoMudarSaldo);
    m_Saldo = Carteira::Centavos();
}

void SonsDaInterface::onDisable() {
    Carteira::AoMudar.remove(this, &SonsDaInterface::AoMudarSaldo);
}

void SonsDaInterface::onDestroy() {
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

void SonsDaInterface::AoMudarSaldo() {
    const int saldo = Carteira::Centavos();
    if (saldo > m_Saldo) Som::Tocar("ui.dinheiro");
    m_Saldo = saldo;
}

} // namespace KelsaSom
