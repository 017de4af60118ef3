// A level in miniature for the actor tests: the real context with null
// devices and a manual clock, a TGame with a hero, and helpers to lay out
// platforms and monsters and to run frames with keys held or tapped.
#pragma once

#include <memory>

#include "actors/enemy.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "engine/null/null_devices.h"
#include "platform/fake_window_system.h"
#include "platform/frame_rate.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "tests/support/game_world.h"

namespace gw::test {

class ActorWorld : public GameWorld {
public:
    explicit ActorWorld(std::int32_t level = 1);

    TGame& Game() { return *game.Game; }
    THero& Hero() { return *game.Game->Actors().Hero; }

    TPlatform& AddPlatform(std::uint8_t kind, double x, double y);
    template <typename Monster>
    Monster& AddMonster(double x, double y, std::uint8_t facing = 1) {
        auto monster = std::make_unique<Monster>(Game());
        monster->Init();
        monster->X = x;
        monster->Y = y;
        monster->Facing = facing;
        Monster& ref = *monster;
        Game().Actors().Monsters.push_back(std::move(monster));
        return ref;
    }

    // Time passes by one frame; clicks are what was pressed since the last.
    void Tick();
    // One hero frame.
    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Hold(int key) { engine.Input().KeyDown(key); }
    void Release(int key) { engine.Input().KeyUp(key); }
    // Pressed for exactly one frame.
    void Tap(int key) {
        Hold(key);
        Frame();
        Release(key);
    }
    // Frames until the running attack ends (bounded).
    int FinishAttack();
    // Puts the hero on top of a platform, as a landing would.
    void StandOn(std::size_t platformIndex);
    int FreePuffs() const;
    bool Playing(std::int32_t sound) const { return engine.SoundIsPlaying(sound); }
};

}  // namespace gw::test
