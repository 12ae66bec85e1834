#pragma once

#include "support/GameTest.h"

#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/JogadorAtivo.h"

/// An empty city with a ground 100 m across and the player on foot at the origin, facing +z.
class PlayerOnFoot : public GameTest {
protected:
    void SetUp() override {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({100, 1, 100});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
        });
        frame(2);
        m_Jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        ASSERT_TRUE(m_Jogador);
    }

    Ref<SceneObject> m_Jogador;
};
