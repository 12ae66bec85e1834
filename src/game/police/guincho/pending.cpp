/*
 * Answers the calls of the impound, tow system and screen classes with fixed neutral values: null,
 * false, an empty string or no action. No state is read or written and arguments are ignored, so
 * the order of calls doesn't matter.
 */
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/SistemaDoGuincho.h"
#include "game/police/guincho/TelaDaApreensao.h"

namespace KelsaGuincho {

// Null here, as in the other functions that return a pointer, so a caller has to test the result
// before using it.
Ref<KelsaVeiculos::VeiculoDaGaragem> ApreensaoDoVeiculo::Pilotado() {
    return nullptr;
}

bool ApreensaoDoVeiculo::Atrasado(std::string_view) {
    return false;
}

bool ApreensaoDoVeiculo::Atrasado(const Ref<KelsaVeiculos::VeiculoDaGaragem>&) {
    return false;
}

bool ApreensaoDoVeiculo::PrecisaRemover(const Ref<KelsaVeiculos::VeiculoDaGaragem>&) {
    return false;
}

bool ApreensaoDoVeiculo::Roubada(const Ref<KelsaVeiculos::VeiculoDaGaragem>&) {
    return false;
}

std::string ApreensaoDoVeiculo::Nome(const Ref<KelsaVeiculos::VeiculoDaGaragem>&) {
    return {};
}

bool ApreensaoDoVeiculo::TemCnhPara(const Ref<KelsaVeiculos::VeiculoDaGaragem>&) {
    return false;
}

// False tells the caller that no removal began. The data is passed by value and not kept, so this
// copy of the pointer is released on return.
bool ApreensaoDoVeiculo::Comecar(std::shared_ptr<DadosDaRemocao>) {
    return false;
}

void ApreensaoDoVeiculo::Terminou(const CenaDaApreensao*) {}

std::shared_ptr<CenaDaApreensao> ApreensaoDoVeiculo::CenaAtual() {
    return nullptr;
}

void ApreensaoDoVeiculo::AoLevarAoPatio(Ref<KelsaVeiculos::VeiculoDaGaragem>) {}

void ApreensaoDoVeiculo::Marcar(const Ref<KelsaVeiculos::VeiculoDaGaragem>&, std::string_view, bool) {}

std::string ApreensaoDoVeiculo::Aviso(std::string_view, bool) {
    return {};
}

void ApreensaoDoVeiculo::Zerar() {}

void ApreensaoDoVeiculo::Assinar() {}

Ref<SistemaDoGuincho> SistemaDoGuincho::Instancia() {
    return nullptr;
}

void SistemaDoGuincho::NoBoot() {}

void SistemaDoGuincho::Zerar() {}

Ref<TelaDaApreensao> TelaDaApreensao::Instancia() {
    return nullptr;
}

bool TelaDaApreensao::Aberta() {
    return false;
}

void TelaDaApreensao::Zerar() {}

} // namespace KelsaGuincho
