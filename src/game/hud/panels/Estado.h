#pragma once

#include "game/hud/panels/Mostrador.h"

namespace KelsaPainel {

/// What a display remembers of one bike. It outlives the display, and goes on in third person.
class EstadoDoPainel {
public:
    virtual ~EstadoDoPainel() = default;

    Ref<Moto> DaMoto;
    Ref<SomDoMotor> Som;
    std::string Chave; ///< The start of its stored keys.
    bool Ligada = false, Rodando = false, Partindo = false;
    bool AbsConcluido = false;
    bool Sujo = false;
    float Inicio = k_Nunca; ///< Of the self-test, in game time.
    double Total = 0, TripA = 0, TripB = 0;

    float DesdeIgnicao() const { return Time::now() - Inicio; }
    /// 0 is the total, 1 and 2 the trips.
    double Distancia(int modo) const { return modo == 0 ? Total : modo == 1 ? TripA : TripB; }
    /// False when that mode shows no trip.
    bool Zerar(int modo);
    /// False when there was nothing to write. It does not save the settings.
    bool GravarEstado();
    void LerIgnicao();

    virtual void Ler();
    /// Each frame, after the ignition has been read.
    virtual void Conferir(float kmh) { AbsConcluido |= Ligada && kmh > 10; }
    virtual void Andar(float kmh);

protected:
    virtual void Escrever() const;
    virtual bool ChaveGirada() const { return Rodando || Partindo; }
    /// Asked with the ignition on, once it has been on for a frame.
    virtual bool RecomecaOTeste(bool rodava, bool partia) const { return false; }
    virtual void AoLigar() {}
    virtual void AoDesligar() {}
    double LerKm(const char* sufixo) const;

private:
    int m_QuadroDaDistancia = -1;
};

/// The states of every bike seen with one kind of display.
class RegistroDoPainel {
public:
    struct Regras {
        const char* prefixo;
        std::shared_ptr<EstadoDoPainel> (*criar)();
        float entreGravacoes = 120;
    };

    RegistroDoPainel() = default;
    explicit RegistroDoPainel(const Regras& regras) : m_Regras(regras) {}

    /// Read from the settings when the bike is first seen.
    EstadoDoPainel& EstadoDe(Ref<Moto> moto);
    /// Every frame; `montada` is null unless the ridden bike is of this kind.
    void Acompanhar(Ref<Moto> montada);
    void Gravar();

private:
    Regras m_Regras{};
    std::vector<std::shared_ptr<EstadoDoPainel>> m_Estados;
    float m_DesdeGravacao = 0;
};

/// Gives a display its register. `E` has the `k_Prefixo` of its keys and the `k_EntreGravacoes`, in seconds.
template <class E> class ComEstado {
public:
    using Estado = E;

    static E& EstadoDe(Ref<Moto> moto) { return static_cast<E&>(s_Registro.EstadoDe(moto)); }
    static void Acompanhar(Ref<Moto> montada) { s_Registro.Acompanhar(montada); }
    static void Gravar() { s_Registro.Gravar(); }

    /// The state, when the rider can work the display's buttons; else null.
    static E* PodeMexer(Ref<Moto> moto);

private:
    static std::shared_ptr<EstadoDoPainel> Criar() { return std::make_shared<E>(); }
    static inline Static<RegistroDoPainel> s_Registro{RegistroDoPainel({E::k_Prefixo, Criar, E::k_EntreGravacoes})};
};

/// The bike is ridden, and neither a pause nor the workshop has the rider's hands.
bool AoAlcanceDoPiloto(Ref<Moto> moto);

template <class E> E* ComEstado<E>::PodeMexer(Ref<Moto> moto) {
    if (!AoAlcanceDoPiloto(moto)) return nullptr;
    E& estado = EstadoDe(moto);
    return estado.Ligada ? &estado : nullptr;
}

} // namespace KelsaPainel
