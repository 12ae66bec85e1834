/*
 * Decides which steps a motorcycle ride may take, puts each state into words for the player, and
 * creates the manager when a game scene is entered. The state functions keep nothing: Pode only
 * answers whether a change is allowed and leaves making it to the caller. NoBoot registers Criar
 * as the scene callback, and Criar does its own checks on each call.
 */
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/GerenteDoUberMoto.h"

namespace KelsaUber {

using enum EstadoDaCorrida;

bool Estados::Pode(EstadoDaCorrida de, EstadoDaCorrida para) {
    if (de == para) return false;
    // Tested ahead of the switch because going offline is allowed from the other nine states, so
    // the cases below need not list it.
    if (para == Offline) return true;
    switch (de) {
    case Offline:
    case Concluida:
    case Cancelada:
    case Encerrada: return para == Procurando;
    case Procurando: return para == Oferta;
    case Oferta: return para == Procurando || para == IndoBuscar;
    // The passenger may give up boarding, and the driver goes back for him.
    case IndoBuscar: return para == Embarcando || para == Cancelada;
    case Embarcando: return para == IndoBuscar || para == EmViagem || para == Cancelada;
    // Encerrada can be reached only from here and from Desembarcando; before the trip starts, a
    // ride can end only as Cancelada.
    case EmViagem: return para == Desembarcando || para == Cancelada || para == Encerrada;
    case Desembarcando: return para == Concluida || para == Cancelada || para == Encerrada;
    }
    return false;
}

bool Estados::EmCorrida(EstadoDaCorrida estado) {
    return estado == IndoBuscar || estado == Embarcando || estado == EmViagem || estado == Desembarcando;
}

bool Estados::Final(EstadoDaCorrida estado) {
    return estado == Concluida || estado == Cancelada || estado == Encerrada;
}

std::string Estados::Instrucao(EstadoDaCorrida estado, const std::string& nome) {
    switch (estado) {
    case Offline: return "Fique online para receber corridas.";
    case Procurando: return "Procurando passageiros perto de você...";
    case Oferta: return "Nova corrida! Aceite para buscar o passageiro.";
    case IndoBuscar: return fmt::format("Vá de moto buscar {}.", nome);
    case Embarcando: return fmt::format("Pare a moto: {} vai subir na garupa.", nome);
    case EmViagem: return fmt::format("Leve {} até o destino com cuidado.", nome);
    case Desembarcando: return fmt::format("{} está descendo da moto.", nome);
    case Concluida: return "Corrida concluída!";
    case Cancelada: return "Corrida cancelada.";
    case Encerrada: return "Corrida encerrada.";
    }
    return {};
}

std::string_view Estados::Nome(EstadoDaCorrida estado) {
    static constexpr std::array<std::string_view, 10> kNomes = {
        "Offline",  "Procurando",    "Oferta",    "IndoBuscar", "Embarcando",
        "EmViagem", "Desembarcando", "Concluida", "Cancelada",  "Encerrada"};
    // The enum's number is the index, so the names must keep the enum's order. A value past the
    // table gives an empty view.
    const auto i = size_t(estado);
    return i < kNomes.size() ? kNomes[i] : std::string_view();
}

void BootDoUberMoto::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void BootDoUberMoto::Criar() {
    // The instance test keeps a second entry into a game scene from creating another manager while
    // one exists.
    if (!*KelsaBoot::ProximaAtualizacao::UberMoto || *GerenteDoUberMoto::s_Instancia) return;
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema de Moto por App")->add<GerenteDoUberMoto>();
}

} // namespace KelsaUber
