#pragma once

#include "game/jobs/JobsTest.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"

/// A flat, empty city with the player at the origin, the jobs' banner and minimap, and the story mission's record
/// written as a stage would leave it before the city is entered.
class DiretorTest : public JobsTest {
protected:
    using MissaoDoMotoca = KelsaMissaoMotoca::MissaoDoMotoca;
    using MotoDoMotoca = KelsaMissaoMotoca::MotoDoMotoca;
    using RegistroDaMissao = KelsaMissaoMotoca::RegistroDaMissao;
    using Etapa = RegistroDaMissao::Etapa;
    using Lugar = RegistroDaMissao::Lugar;

    static void gravar(Etapa etapa, Lugar lugar = Lugar::Abandonada) {
        RegistroDaMissao::SetIniciada(true);
        RegistroDaMissao::SetLugarDaMoto(lugar);
        RegistroDaMissao::SetEtapaAtual(etapa);
        RegistroDaMissao::Gravar();
    }

    /// Until the director has placed what its stage needs.
    static Ref<MissaoDoMotoca> pronto() {
        EXPECT_TRUE(runUntil([] { return MissaoDoMotoca::Instancia() && MissaoDoMotoca::Instancia()->Pronto(); }, 20));
        return MissaoDoMotoca::Instancia();
    }
};
