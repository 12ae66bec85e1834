#include "game/police/Blitz.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/VeiculosApreendidos.h"

namespace ZavivuvAzuv {

bool Captura::Prendendo() {
    return false;
}

bool CameraDaViatura::EntrarSegurando() {
    return false;
}

bool CameraDaViatura::Trocar() {
    return false;
}

} // namespace ZavivuvAzuv

namespace KelsaBlitz {

bool Blitz::TravaOVeiculo() {
    return false;
}

} // namespace KelsaBlitz

namespace KelsaCnh {

bool VeiculosApreendidos::NoPatio(std::string_view id) {
    return false;
}

void VeiculosApreendidos::Soltar(std::string_view id) {}

} // namespace KelsaCnh

Ref<KelsaVeiculos::VeiculoDaGaragem> ZavivuvAzuv::Captura::VeiculoParaResgate(Vec3 ponto, float usoRecente,
                                                                              float raioDaCaida, float raioDoMaisPerto,
                                                                              std::string& motivo) {
    motivo = "nenhum";
    return nullptr;
}

namespace ZavivuvAzuv {

Ref<Camera> CameraDaViatura::CameraNaTela() {
    return nullptr;
}

} // namespace ZavivuvAzuv
