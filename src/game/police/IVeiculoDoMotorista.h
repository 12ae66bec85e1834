#pragma once

namespace ZavivuvAzuv {

/// What a vehicle that is not a police car offers the chase driver (`MotoristaDaViatura`); the police
/// motorcycle is its only implementation. Kept as `Ref<IVeiculoDoMotorista>`.
class IVeiculoDoMotorista {
public:
    /// Under the driver's control and able to move.
    virtual bool Ligado() const = 0;
    virtual bool NoChao() const = 0;
    /// Signed forward speed, m/s.
    virtual float VelocidadeFrente() const = 0;
    /// Share of the full steering lock usable at the present speed, 0..1.
    virtual float FatorDeEsterco() const = 0;
    /// Full steering lock, degrees.
    virtual float EstercoMaximo() const = 0;
    /// Wheelbase, m.
    virtual float EntreEixos() const = 0;
    virtual float MeiaLargura() const = 0;
    /// Distance from the origin to the front end, m.
    virtual float FrenteZ() const = 0;
    /// Lateral grip limit, m/s².
    virtual float AderenciaLateral() const = 0;
    /// This frame's command: throttle -1..1 (negative reverses), steering -1..1 (positive right), brake 0..1.
    virtual void Comandar(float acelerador, float direcao, float freio) = 0;

protected:
    ~IVeiculoDoMotorista() = default;
};

} // namespace ZavivuvAzuv
