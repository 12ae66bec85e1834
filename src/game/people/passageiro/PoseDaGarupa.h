#pragma once

#include "engine/Prelude.h"

namespace KelsaUber {

/// Small reaches that bend a posed body after its animation: feet on the pegs, a hand on a grip, the bike or the
/// asphalt, a bone aimed along a direction, a palm turned to a side. They only turn bones, never move them, and do
/// nothing for a missing bone or a weight of 0.001 or less. Targets are in the world.
class PoseDaGarupa {
public:
    static constexpr float k_PontaParaBaixo = 40;
    static constexpr float k_PontaParaFora = 0.08f;
    static constexpr float k_Sola = 0.035f;
    static constexpr float k_GiroMaximoDoPe = 55;
    static constexpr float k_AlcanceSuave = 0.94f;

    /// The target pulled in softly once it is out of reach, so that the limb never locks straight.
    static Vec3 AlcanceSuave(Vec3 origem, Vec3 alvo, float comprimento);
    /// Upper limb `a`, lower limb `b`, end `c`; bends towards the point `dica`.
    static void DoisOssos(const Ref<Transform>& a, const Ref<Transform>& b, const Ref<Transform>& c, Vec3 alvo,
                          Vec3 dica, float peso);
    static void Mirar(const Ref<Transform>& osso, const Ref<Transform>& filho, Vec3 direcao, float peso);
    /// Degrees the palm must turn about the hand's axis to face `paraOnde`.
    static float AnguloDaPalma(const Ref<Transform>& mao, const Ref<Transform>& medio, const Ref<Transform>& indicador,
                               const Ref<Transform>& minimo, bool direita, Vec3 paraOnde);
    static void Palma(const Ref<Transform>& mao, const Ref<Transform>& medio, const Ref<Transform>& indicador,
                      const Ref<Transform>& minimo, bool direita, Vec3 paraOnde, float peso);
    /// `lado` -1 left, +1 right. The wrist bends at most `dobraMaxima` degrees; 179 or more leaves it free.
    static void MaoNoAlvo(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                          const Ref<Transform>& medio, const Ref<Transform>& indicador, const Ref<Transform>& minimo,
                          Vec3 alvo, Vec3 dedos, Vec3 palma, Vec3 cotovelo, int lado, float peso, float dobraMaxima);
    /// The sole on top of the peg `barra`, the ball of the foot on it. A negative `pontaParaBaixo` takes 40 degrees.
    static void Perna(const Ref<Transform>& coxa, const Ref<Transform>& canela, const Ref<Transform>& pe,
                      const Ref<Transform>& dedos, Vec3 barra, Vec3 frente, Vec3 cima, Vec3 direita, int lado,
                      float escala, float peso, float pontaParaBaixo = -1);
};

/// Takes the animation events of the character clips, so that they always find someone to call.
class ReceptorDoPassageiro : public Behaviour {
public:
    void ExecuteEvent(const std::string& evento) {}
};

} // namespace KelsaUber
