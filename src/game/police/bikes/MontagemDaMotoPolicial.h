#pragma once

#include "engine/Prelude.h"

#include <functional>

namespace engine {
class Collider;
}

namespace ZavivuvAzuv {

class MotoDaPolicia;

/// Builds the police motorcycles from the bare bike model, the officer rig and the riding controller: one switched-off
/// template made the first time, copies of it for every bike, a reserve of two ready ones, partner pairs, and the
/// fairing's livery that the player chose.
class MontagemDaMotoPolicial {
public:
    static constexpr const char* CaminhoDoModelo = "ZavivuvAzuv/MotoPolicial/copbike/copbike";
    static constexpr const char* CaminhoDoPolicial = "ZavivuvAzuv/Policia Militar/PolicialRig";
    static constexpr const char* CaminhoDoAnimador = "Biker Animation Controller";
    static constexpr const char* CaminhoDaViatura = "ZavivuvAzuv/AI Viatura Vezudore";
    static constexpr const char* k_ChaveDaPintura = "ZavivuvAzuv.pinturaDaMoto";
    static constexpr const char* k_ChaveDaPinturaId = "ZavivuvAzuv.pinturaDaMoto.id";
    static constexpr const char* PinturaSP = "rocam-sp";
    static constexpr const char* PinturaRJ = "rocam-rj";
    static constexpr const char* k_Texturas = "ZavivuvAzuv/MotoPolicial/copbike/";
    static constexpr int k_Reserva = 2;

    static bool Disponivel();
    /// The template, assembled on the first call; null while the flag is off or after a failed assembly.
    static Ref<SceneObject> Molde();
    /// A new bike parked at the pose, or null.
    static Ref<MotoDaPolicia> Nova(Vec3 posicao, Quat rotacao, const SceneEntity* pai, std::string_view rotulo);
    static bool NovaDupla(std::string_view rotulo, Ref<MotoDaPolicia>& a, Ref<MotoDaPolicia>& b, const SceneEntity* pai,
                          Pose poseA, Pose poseB);
    /// A pair, or a single bike where the partner has no room, chasing the target; how many were placed.
    static int DuplaNaPerseguicao(Vec3 posicao, Quat rotacao, Ref<SceneObject> alvo, std::string_view rotulo,
                                  float velocidadeDeEntrada);
    static void Repor();
    static int TamanhoDaReserva();

    static std::string PinturaEscolhida();
    static bool PinturaEscolhidaSP() { return PinturaEscolhida() == PinturaSP; }
    static void EscolherPintura(bool saoPaulo);
    static void EscolherPintura(std::string id, std::function<void(bool)> aoTerminar);
    static void Preparar(const std::string& id, std::function<void(bool)> aoTerminar);
    static void PintarTodas(const std::string& id);
    static void Pintar(SceneObject& raiz, const std::string& id);
    static Ref<SceneObject> ModeloParaVitrine(bool saoPaulo);
    static Ref<SceneObject> ModeloParaVitrine(const std::string& id);
    static Ref<Transform> Achar(const Transform& raiz, std::string_view nome, bool prefixo);

    static void Zerar();
    /// Models the bike and the officer on workers while the start screen shows, and has the template and the reserve
    /// built behind the city's loading screen, so that no frame in town waits for them.
    static void Aquecer();

private:
    static void Montar();
    static std::optional<Vec3> AcharChao(Vec3 ponto);
    static bool Livre(Vec3 chao, Quat rotacao);
};

} // namespace ZavivuvAzuv
