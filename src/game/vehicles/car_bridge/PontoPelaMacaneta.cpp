#include "game/vehicles/car_bridge/PontoPelaMacaneta.h"

#include "game/vehicles/car_bridge/Comum.h"

namespace KelsaCarIntegration {
namespace {

/// Where the entry clip takes him, for each unit of human scale.
constexpr Vec3 k_DeslocamentoDaEntradaPorCorpo{-0.8881f, 0, 1.2368f};
constexpr Vec3 k_OmbroNaPega{0.059f, 1.364f, 0.554f};
constexpr float k_BracoDaSkinBase = 0.585f, k_BracoConfortavel = 0.9f;
constexpr float k_Alcance = k_BracoDaSkinBase * k_BracoConfortavel;
constexpr float k_EscalaDaMenorSkin = 1.0266f, k_EscalaDaMaiorSkin = 1.1258f;
constexpr float k_PrimeiraGuinada = 65, k_PassoDaGuinada = 0.5f;
constexpr float k_Empate = 0.002f;

struct Candidato {
    LugarDeEntrada lugar;
    float falta; ///< Of reach.
    float servo; ///< The most that the entry must correct.
};

/// How far a point inside a sphere can go before it leaves; 0 from outside.
float SaidaDoCirculo(Vec3 origem, Vec3 direcao, Vec3 centro, float raio) {
    const Vec3 doCentro = origem - centro;
    const float fora = doCentro.lengthSquared() - raio * raio, avanco = dot(direcao, doCentro);
    return fora > 0 ? 0 : math::max(std::sqrt(avanco * avanco - fora) - avanco, 0);
}

Candidato Experimentar(float guinada, Vec3 assentoNoChao, Vec3 pega, float folga) {
    const Quat giro = Guinada(guinada);
    const Vec3 menor = assentoNoChao - giro * k_DeslocamentoDaEntradaPorCorpo * k_EscalaDaMenorSkin;
    const Vec3 maior = assentoNoChao - giro * k_DeslocamentoDaEntradaPorCorpo * k_EscalaDaMaiorSkin;
    // Where his root would be with the shoulder right on the wrist.
    const Vec3 raiz = pega + giro * (k_PunhoMenosNosNaPega - k_OmbroNaPega);

    Vec3 ponto = (menor + maior) / 2;
    const Vec3 caminho = (raiz - ponto).flat();
    if (const float comprimento = caminho.length(); comprimento > 0.00001f) {
        const Vec3 direcao = caminho / comprimento;
        const float alcanceNoChao = std::sqrt(math::max(0, math::square(k_Alcance) - math::square(raiz.y - ponto.y)));
        ponto += direcao *
                 std::min({SaidaDoCirculo(ponto, direcao, menor, folga), SaidaDoCirculo(ponto, direcao, maior, folga),
                           math::max(0, comprimento - alcanceNoChao)});
    }
    return {{ponto, guinada},
            math::max(0, distance(raiz, ponto) - k_Alcance),
            math::max(distance(ponto, menor), distance(ponto, maior))};
}

/// Reach first, then the correction, then the yaw nearest the one it had; each within 2 mm counts as a tie.
bool Melhor(const Candidato& novo, const Candidato& atual, float guinada) {
    if (novo.falta < atual.falta - k_Empate) return true;
    if (novo.falta >= atual.falta + k_Empate) return false;
    if (novo.servo < atual.servo - k_Empate) return true;
    return novo.servo < atual.servo + k_Empate &&
           math::abs(novo.lugar.guinada - guinada) < math::abs(atual.lugar.guinada - guinada);
}

} // namespace

std::optional<LugarDeEntrada> PontoPelaMacaneta(Vec3 assento, Vec3 pega, float chao, float folga, float guinadaAtual,
                                                float guinadaMaxima) {
    std::optional<Candidato> melhor;
    for (float guinada = k_PrimeiraGuinada; guinada <= guinadaMaxima + 0.001f; guinada += k_PassoDaGuinada) {
        const Candidato novo = Experimentar(guinada, assento.withY(chao), pega, math::max(folga, 0));
        if (!melhor || Melhor(novo, *melhor, guinadaAtual)) melhor = novo;
    }
    return melhor ? std::optional(melhor->lugar) : std::nullopt;
}

} // namespace KelsaCarIntegration
