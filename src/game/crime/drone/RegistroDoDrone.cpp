/*
 * Keeps the drone's progress in the settings store: whether it is owned, whether it is still new
 * to the player, which keys were collected and whether the mission is complete. Queries read the
 * store each time instead of holding a copy, and changes go through a saving or payment helper
 * that receives the write as a function. Keys are packed as bits of one integer, which Bits checks
 * before the other methods use it.
 */
#include "game/crime/RegistroDoDrone.h"

#include "engine/platform/Settings.h"

namespace KelsaDrone {
namespace {

constexpr std::string_view k_Tem = "KelsaDrone.v1.tem";
constexpr std::string_view k_Novo = "KelsaDrone.v1.novo";
constexpr std::string_view k_Chaves = "KelsaDrone.v1.chaves";
constexpr std::string_view k_Concluida = "KelsaDrone.v1.concluida";

/// The damaged mask last warned of.
Static<int> s_Avisado{0};

// Ownership and the new mark move together, so a drone just obtained is also unseen.
void Marcar(int tem) {
    Settings::setInt(k_Tem, tem);
    Settings::setInt(k_Novo, tem);
}

} // namespace

bool RegistroDoDrone::Tem() {
    return Settings::getInt(k_Tem) == 1;
}

bool RegistroDoDrone::Novo() {
    return Tem() && Settings::getInt(k_Novo) == 1;
}

int RegistroDoDrone::Bits() {
    const int bits = Settings::getInt(k_Chaves);
    // Only the five keys' bits are ever stored: another mask is damage, and counts as none rather than as keys he never
    // flew to (a negative one would be all five, and the hunt's reward).
    if (bits >= 0 && bits < 1 << TotalDeChaves) return bits;
    // Warns once for each run of the same bad value, since this is read often; the initial 0 is a
    // valid mask and can't match a bad one.
    if (std::exchange(*s_Avisado, bits) != bits)
        Log::warning("[Drone] {} guardava {}, que nao e uma mascara das {} chaves: conta como nenhuma.", k_Chaves, bits,
                     TotalDeChaves);
    return 0;
}

bool RegistroDoDrone::Pegou(int indice) {
    // Keeps the shift within the 32 bits of the mask.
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

// Refuses when already owned, before any payment. Pagar gets both the write that grants the drone
// and the one that takes it back.
bool RegistroDoDrone::Comprar(int preco) {
    if (Tem()) return false;
    return Pagar(
        preco, "Drone - VozozuRovo", [] { Marcar(1); }, [] { Marcar(0); });
}

bool RegistroDoDrone::Ganhar() {
    if (Tem()) return false;
    Gravar([] { Marcar(1); });
    return true;
}

void RegistroDoDrone::Perder() {
    // The new mark may stay at 1, but Novo tests ownership first and so reports false. Keys and
    // mission are kept.
    Gravar([] { Settings::setInt(k_Tem, 0); });
}

void RegistroDoDrone::MarcarVisto() {
    if (Settings::getInt(k_Novo) != 0) KelsaXJ6::GuardarJa([] { Settings::setInt(k_Novo, 0); });
}

bool RegistroDoDrone::Pegar(int indice) {
    if (indice < 0 || indice >= TotalDeChaves || Pegou(indice)) return false;
    // Adds one bit to those present: mask 5 with index 1 becomes 7. A damaged mask reads as 0, so
    // this write replaces it.
    const int bits = static_cast<int>(static_cast<unsigned>(Bits()) | 1u << indice);
    Gravar([bits] { Settings::setInt(k_Chaves, bits); });
    return true;
}

void RegistroDoDrone::Concluir() {
    Gravar([] { Settings::setInt(k_Concluida, 1); });
}

} // namespace KelsaDrone
