#pragma once

#include "engine/Prelude.h"

#include <array>
#include <span>

namespace KelsaXJ6 {

/// One capsule of a held object, in world space.
struct Capsula {
    Vec3 a, b;
    float r = 0;

    constexpr Capsula() = default;
    constexpr Capsula(Vec3 a, Vec3 b, float r) : a(a), b(b), r(r) {}
};

/// Closes a hand's fingers and thumb round an object made of capsules and keeps the palm out of it. Works on the bones
/// as the frame has posed them, and writes rotations only.
class MaoNoCilindro {
public:
    /// Fifteen bones, three a digit from the knuckle out: thumb, index, middle, ring, little. Any may be null; an empty
    /// span is a hand without fingers.
    using Dedos = std::span<const Ref<Transform>>;

    // Metres per unit of human scale, but the clearance.
    static constexpr float k_Dedo = 0.0075f;
    static constexpr float k_Polegar = 0.009f;
    static constexpr float k_Palma = 0.011f;
    static constexpr float k_Folga = 0.001f;
    /// How many times a finger may open a joint to make room for the next one.
    static constexpr int k_Reaberturas = 16;

    /// Shortest distance between segments p1-q1 and p2-q2, with the closest point on each.
    static float Distancia(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2);
    /// Deepest overlap of capsule a-b of radius r with the first n capsules: positive inside, else minus the gap; -1
    /// for no capsules.
    static float Entra(Vec3 a, Vec3 b, float r, std::span<const Capsula> objeto, int n);
    /// Folds one bone capsule into a running worst overlap and the direction that leads it out.
    static void Medir(Vec3 a, Vec3 b, float r, std::span<const Capsula> objeto, int n, float& pior, Vec3& tirar);
    /// How deep the palm lies in the object (-1 without wrist or fingers), and which way the hand comes out.
    static float PenetracaoDaPalma(const Ref<Transform>& pulso, Dedos dedos, float escala,
                                   std::span<const Capsula> objeto, int n, Vec3& tirar);
    /// Bends the fingers to `dobras` (degrees, knuckle first) or wraps them round the cylinder, stopping each joint
    /// short of the object, and lays the thumb round it or along p0..p2; blended by p.
    static void Fechar(Dedos dedos, Vec3 f, Vec3 palma, bool direita, float escala, std::span<const Capsula> objeto,
                       int n, bool envolve, Vec3 centro, Vec3 eixo, float raio, Vec3 dobras, Vec3 p0, Vec3 p1, Vec3 p2,
                       float p);
    /// A direction near `quer` along which a bone from `junta` stays out of the object.
    static Vec3 Livre(std::span<const Capsula> objeto, int n, Vec3 junta, Vec3 quer, float l, float r, Vec3 palma);
    /// Turns a bone part of the way from pointing along `agora` to pointing along `quer`.
    static void Girar(Transform& osso, Vec3 agora, Vec3 quer, float peso);
    /// Where bone i points now, not normalised.
    static Vec3 Direcao(Dedos dedos, int i, Vec3 reserva);
    /// A digit's last bone carries on in its own frame the way the bone before reached it.
    static Vec3 EixoDoUltimo(Dedos dedos, int i, Vec3 reserva);
    static float Comprimento(Dedos dedos, int i);
    /// Distance of a point from the line through `centro` along `eixo`.
    static float Afastamento(Vec3 ponto, Vec3 centro, Vec3 eixo);

    /// The deepest any bone of a hand (from `primeiro` on) lies in the object, each a rod of finger or thumb radius
    /// from its joint along its length, as the closing measures it; negative is the gap left. -1 without bones.
    static float MaisFundo(Dedos dedos, std::span<const Capsula> objeto, int n, float escala, int primeiro = 0);

    /// The hand's frame: `f` from the wrist to the middle finger's knuckle, `lado` across the knuckles towards the
    /// thumb. False without the middle knuckle or a way across.
    static bool EixosDaMao(const Transform& mao, Dedos dedos, Vec3& f, Vec3& lado);
    /// The palm's outward normal for that frame.
    static Vec3 NormalDaPalma(Vec3 f, Vec3 lado, bool direita) { return direita ? cross(f, lado) : cross(lado, f); }
    /// Turns the hand part of the way until its fingers point along `f` and its palm faces `n`.
    static void OrientarMao(Transform& mao, Dedos dedos, Vec3 f, Vec3 n, bool direita, float peso);

private:
    static float PiorDaPalma(const Transform& pulso, Dedos dedos, float escala, std::span<const Capsula> objeto, int n,
                             Vec3& tirar);
    static void FecharDedo(Dedos dedos, int base, Vec3 f, Vec3 k, float escala, std::span<const Capsula> objeto, int n,
                           bool envolve, Vec3 centro, Vec3 eixo, float raio, Vec3 dobras, float p);
    static void FecharPolegar(Dedos dedos, Vec3 f, Vec3 palma, bool direita, float escala,
                              std::span<const Capsula> objeto, int n, bool envolve, Vec3 centro, Vec3 eixo, float raio,
                              Vec3 p0, Vec3 p1, Vec3 p2, float p);
};

} // namespace KelsaXJ6
