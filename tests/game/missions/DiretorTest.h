#pragma once

#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "support/GameTest.h"

/// A flat, empty city with the player at the origin, the jobs' banner and minimap, and the story mission's record
/// written as a stage would leave it before the city is entered.
class DiretorTest : public GameTest {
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

    static void start(const std::function<void()>& more = [] {}) {
        startInEmptyCity([more] {
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
            more();
        });
        frame(2);
    }

    /// Until the director has placed what its stage needs.
    static Ref<MissaoDoMotoca> pronto() {
        EXPECT_TRUE(runUntil([] { return MissaoDoMotoca::Instancia() && MissaoDoMotoca::Instancia()->Pronto(); }, 20));
        return MissaoDoMotoca::Instancia();
    }

    /// The visible label that reads exactly so, if any.
    static Ref<Label> shown(std::string_view text) {
        for (const Ref<Label>& label : Find::all<Label>())
            if (label->isVisible() && label->shownText() == text) return label;
        return nullptr;
    }

    static void press(std::string_view text) {
        ASSERT_TRUE(shown(text)) << text;
        shown(text)->getInParent<Button>()->click();
    }

    static void movePlayer(Vec3 position) {
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(position, Quat::identity());
    }
};
