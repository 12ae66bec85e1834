#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/GestoDoCapacete.h"

namespace KelsaPersonagem {

// ---- A passenger's hands on his helmet: stands in until built; delete this section when it is, and the file with the
// last one.

void GestoDoCapacete::GuardarBase(const Ref<Animator>&, BaseDosBracos&) {}
void GestoDoCapacete::MaosNoCasco(const Ref<Animator>&, const Mat4&, float, float, float, BaseDosBracos&, float) {}

// ---- The balaclava: stands in until built; delete this section when it is, and the file with the last one.

bool Balaclava::Posta() {
    return false;
}

Ref<Balaclava> Balaclava::Instancia() {
    return nullptr;
}

bool Balaclava::Vestida() const {
    return false;
}

bool Balaclava::Vestir() {
    return false;
}

void Balaclava::Final(bool) {}
void Balaclava::Pedido(bool) {}
void Balaclava::Visivel(bool) {}
void Balaclava::Enrolar(float) {}

void Balaclava::Pega(int, float, const Mat4& cabeca, Vec3& ponto, Vec3& palma, Vec3& dedos) const {
    ponto = cabeca.position();
    palma = dedos = {};
}

} // namespace KelsaPersonagem
