#include "game/crime/RegistroDoDrone.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"

namespace KelsaDrone {
namespace {

using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

constexpr std::string_view k_Tem = "KelsaDrone.v1.tem";
constexpr std::string_view k_Novo = "KelsaDrone.v1.novo";
constexpr std::string_view k_Chaves = "KelsaDrone.v1.chaves";
constexpr std::string_view k_Concluida = "KelsaDrone.v1.concluida";

void Gravar(std::string_view chave, int valor) {
    Settings::setInt(chave, valor);
    Settings::save();
}

} // namespace

bool RegistroDoDrone::Tem() {
    return Settings::getInt(k_Tem) == 1;
}

bool RegistroDoDrone::Novo() {
    return Tem() && Settings::getInt(k_Novo) == 1;
}

int RegistroDoDrone::Bits() {
    return Settings::getInt(k_Chaves);
}

bool RegistroDoDrone::Pegou(int indice) {
    // Stored masks are not corrected, so indices above the fifth key still answer.
    if (indice < 0 || indice > 31) return false;
    return (static_cast<unsigned>(Bits()) >> indice & 1u) != 0;
}

int RegistroDoDrone::ChavesPegas() {
    int n = 0;
    for (int i = 0; i < TotalDeChaves; ++i) n += Pegou(i) ? 1 : 0;
    return n;
}

bool RegistroDoDrone::MissaoConcluida() {
    return Settings::getInt(k_Concluida) == 1;
}

bool RegistroDoDrone::Comprar(int preco) {
    if (preco < 1 || Tem()) return false;
    // The flags go first, so that the wallet's save takes them with the payment.
    Settings::setInt(k_Tem, 1);
    Settings::setInt(k_Novo, 1);
    if (!Carteira::Debitar(preco, "Drone - VozozuRovo", TipoDeLancamento::Compra)) {
        Settings::setInt(k_Tem, 0);
        Settings::setInt(k_Novo, 0);
        return false;
    }
    Mudou.raise();
    return true;
}

bool RegistroDoDrone::Ganhar() {
    if (Tem()) return false;
    Settings::setInt(k_Tem, 1);
    Settings::setInt(k_Novo, 1);
    Settings::save();
    Mudou.raise();
    return true;
}

void RegistroDoDrone::Perder() {
    Gravar(k_Tem, 0);
    Mudou.raise();
}

void RegistroDoDrone::MarcarVisto() {
    if (Settings::getInt(k_Novo) != 0) Gravar(k_Novo, 0);
}

bool RegistroDoDrone::Pegar(int indice) {
    if (indice < 0 || indice >= TotalDeChaves || Pegou(indice)) return false;
    Gravar(k_Chaves, static_cast<int>(static_cast<unsigned>(Bits()) | 1u << indice));
    Mudou.raise();
    return true;
}

void RegistroDoDrone::Concluir() {
    Gravar(k_Concluida, 1);
    Mudou.raise();
}

} // namespace KelsaDrone
