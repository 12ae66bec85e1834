#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/GestoDoCapacete.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace KelsaPersonagem {

// ---- The helmet service and its gesture timing: stands in until built; delete this section when it is, and the file
// with the last one.

namespace {

// Riders start with the helmet on, so that the police have no reason to stop a new player.
Static<bool> s_Posto{true};

} // namespace

bool Capacete::Posto() {
    return s_Posto;
}

void Capacete::Alternar() {
    s_Posto = !s_Posto;
}

bool Capacete::Ocupado() {
    return false;
}

float Capacete::PesoDaMao(Ref<Animator>, int) {
    return 0;
}

// No helmet object is worn until the catalogue comes: the pillion measures the rider's bare head.
bool Capacete::CascoNaCabeca(Vec3& centro, float& raio) {
    centro = {};
    raio = 0;
    return false;
}

void Capacete::TirarTudoNaHora(std::string_view motivo) {
    s_Posto = false;
}

bool Capacete::ParteAberta(Parte parte) {
    return false;
}

// The helmet worn at start covers the cap until the gestures come.
bool Capacete::BoneFora() {
    return s_Posto;
}

GestoDoCapacete::Pesos GestoDoCapacete::PesosPorTirar(float, bool) {
    return {};
}

float GestoDoCapacete::Sino(float u) {
    return std::sin(math::kPi * math::clamp01(u));
}

GestoDoCapacete::Caminho GestoDoCapacete::CaminhoDaMao(float, bool) {
    return {};
}

float GestoDoCapacete::DedosParaTras(float, bool) {
    return 0;
}

void GestoDoCapacete::GuardarBase(const Ref<Animator>&, BaseDosBracos&) {}
void GestoDoCapacete::MaosNoCasco(const Ref<Animator>&, const Mat4&, float, float, float, BaseDosBracos&, float) {}

// ---- The balaclava: stands in until built; delete this section when it is, and the file with the last one.

bool Balaclava::Posta() {
    return false;
}

} // namespace KelsaPersonagem
