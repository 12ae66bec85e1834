// Stand-in for the workshop camera until it is built: it never takes the camera over.
#include "game/workshop/camera/CameraDaVadarez.h"

namespace KelsaVadarez {

// Returns false, so a caller that tests the result knows the camera was not taken.
bool CameraDaVadarez::Assumir(Vekt_CarController* carro, std::shared_ptr<PortaMalas> porta) {
    return {};
}
bool CameraDaVadarez::AssumirMoto(Ref<PecasDaMoto> moto) {
    return {};
}
void CameraDaVadarez::Mostrar(Vista vista) {}
void CameraDaVadarez::MostrarCaixa(const Bounds& caixa) {}
void CameraDaVadarez::Devolver() {}
void CameraDaVadarez::Mostrar2D(Ref<Transform> quadro, Quat eixosNoQuadro, VistaDoAdesivo vista,
                                const Bounds& caixaNosEixos) {}
void CameraDaVadarez::Sair2D() {}
void CameraDaVadarez::Encaixar2D() {}
void CameraDaVadarez::Aproximar2D(float fator, Vec2 pivo) {}
void CameraDaVadarez::Arrastar2D(Vec2 delta) {}
// Returns false and leaves vista as the caller passed it, so read it only after a true result.
bool CameraDaVadarez::TelaParaVista(Vec2 tela, Vec2& vista) const {
    return {};
}
Vec2 CameraDaVadarez::VistaParaTela(Vec2 vista) const {
    return {};
}
// Returns false without writing porque, so the caller's text stays as it was.
bool CameraDaVadarez::VeiculoNaImagem(std::string& porque) const {
    return {};
}
Mat4 CameraDaVadarez::MundoDaMoto() const {
    return {};
}
// Returns 0, the same value as outside the 2D view, so callers must not divide by it untested.
float CameraDaVadarez::PixelsPorMetro() const {
    return {};
}
void CameraDaVadarez::onLateUpdate() {}
void CameraDaVadarez::onDisable() {}

} // namespace KelsaVadarez
