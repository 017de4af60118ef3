// The hero's movement: walking, the world scroll, jumping, falling, landing
// and the pick-up touch.
#include "actors/bonus.h"
#include "actors/box.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/hero_frames.h"
#include "actors/platform.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
constexpr long double kSubStep = 0.05L;
constexpr int kSubSteps = 4;
constexpr long double kPuffDrop = 2.6L;  // a puff rises from the feet
}  // namespace

long double THero::JumpStep(std::int32_t jumpCounter) {
    if (jumpCounter <= 10) return 0.3L;
    if (jumpCounter <= 15) return 0.24L;
    if (jumpCounter <= 20) return 0.2L;
    if (jumpCounter <= 25) return 0.12L;
    if (jumpCounter <= 27) return 0.04L;
    return 0;
}

bool THero::OverlapsPlatform(long double dx, long double dy) const {
    const TBox own = MakeBox(X + dx, Y + dy, HalfWidth, HalfHeight);
    for (const auto& platform : Game().Platforms)
        if (BoxesOverlap(own, platform->Box())) return true;
    return false;
}

ParticleSlot* THero::FreePuff() {
    for (ParticleSlot& slot : Puffs)
        if (slot.Life < 0) return &slot;
    return nullptr;
}

bool THero::SideStep(bool testPlatforms) {
    if (Facing == 1) {
        if (testPlatforms && OverlapsPlatform(kSubStep, 0)) return false;
        if (X < 0) {
            X += kSubStep;
            Place();
        } else if (ScrollSteps < kMaxScrollSteps) {
            ScrollWorld();
        } else {
            X += kSubStep;
        }
        return true;
    }
    if (testPlatforms && OverlapsPlatform(-kSubStep, 0)) return false;
    if (X > -16) {
        X -= kSubStep;
        Place();
    }
    return true;
}

void THero::ScrollWorld() {
    TGame& game = Game();
    ScrollSteps += 1;
    const float d = static_cast<float>(-0.8L * game_.FrameFactor);
    const float e = static_cast<float>(-0.05L * game_.FrameFactor);
    Engine& engine = game_.engine;

    for (std::size_t i = 1; i <= 4; ++i) {
        const TMeshSprite& tile = game.Backgrounds[i];
        PlaceMesh(engine, tile.Mesh, tile.ScreenX() + d, tile.ScreenY());
    }
    // A tile that has left on the left goes behind the one before it.
    for (std::size_t i = 1; i <= 4; ++i) {
        const TMeshSprite& tile = game.Backgrounds[i];
        const TMeshSprite& before = game.Backgrounds[i == 1 ? 4 : i - 1];
        if (tile.ScreenX() < -800) PlaceMesh(engine, tile.Mesh, before.ScreenX() + 797, before.ScreenY());
    }

    for (auto& monster : game.Monsters) {
        monster->X += e;
        monster->Place();
    }
    for (auto& platform : game.Platforms) {
        platform->X += e;
        platform->Place();
    }
    for (auto& bonus : game.Bonuses) {
        bonus->X += e;
        bonus->Place();
    }
    for (auto& grave : game.Graves) {
        grave->X += e;
        grave->Place();
    }
    for (ParticleSlot& slot : Puffs) slot.X += e;
    for (ParticleSlot& slot : Sparks) slot.X += e;
    for (ParticleSlot& slot : game.ZombieParticles) slot.X += e;
    for (ParticleSlot& slot : game.WitchParticles) slot.X += e;
}

void THero::TouchBonuses() {
    const TBox own = MakeBox(X, Y, HalfWidth, HalfHeight);
    for (auto& bonus : Game().Bonuses) {
        if (bonus->Taken) continue;
        if (!BoxesOverlap(own, bonus->Box())) continue;
        bonus->Take(game_);
        return;
    }
}

bool THero::StandingTest() {
    if (Falling || Rising || Y <= -7.5L) return false;
    const TBox own = MakeBox(X, Y, HalfWidth, HalfHeight);
    for (const auto& platform : Game().Platforms) {
        TBox support = platform->Box();
        support.Top = static_cast<double>(platform->Y + platform->HalfHeight + 0.1L);
        if (BoxesOverlap(own, support)) return false;
    }
    EnterAir(Facing);
    Falling = true;
    Rising = false;
    EnterAir(Facing);
    for (ParticleSlot& slot : Puffs)
        if (slot.Y > kGroundY) game_.engine.iParticleLifeTimeSet(slot.System, 0.1f);
    return true;
}

void THero::WalkingStep() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - PuffTick > 50) {
        PuffTick = now;
        if (ParticleSlot* slot = FreePuff()) {
            bool make = true;
            long double px = X;
            if (Y >= -7) {
                // On a platform: no dust beyond its ends (nor when the index is stale).
                const auto& platforms = Game().Platforms;
                if (PlatformIndex < 0 || PlatformIndex >= static_cast<std::int32_t>(platforms.size())) {
                    make = false;
                } else {
                    const TPlatform& p = *platforms[static_cast<std::size_t>(PlatformIndex)];
                    make = X < p.X + p.HalfWidth && X > p.X - p.HalfWidth;
                }
            } else {
                const std::int32_t s = 1 - 2 * game_.Random.rnd(2);
                const std::int32_t r = game_.Random.rnd(30);
                px = X + static_cast<long double>(s) * r / 25;
            }
            if (make) {
                slot->X = px;
                slot->Y = Y - kPuffDrop;
                slot->Life = 0.5L;
                slot->Active = false;
                game_.engine.iParticleLifeTimeSet(slot->System, 0.3f);
            }
        }
    }
    for (int i = 0; i < kSubSteps; ++i) SideStep(true);
    if (now - StepSoundTick > 150) {
        StepSoundTick = now;
        if (SoundOn()) game_.engine.iSoundPlay(SoundStep, 0);
    }
    if (now - AnimTick > 100) {
        AnimTick = now;
        const std::int32_t next = Frame >= 4 ? 1 : Frame + 1;
        SwapBody(At(WalkTextures, Facing, Frame), At(WalkTextures, Facing, next));
        Frame = next;
    }
}

void THero::RisingStep() {
    Engine& engine = game_.engine;
    if (JumpCounter >= 29) {
        Rising = false;
        Falling = true;
        EnterAir(Facing);
        return;
    }
    Y += JumpStep(JumpCounter);
    JumpCounter += 1;
    Place();
    if (engine.iKeyDown(208)) {
        Rising = false;
        Falling = true;
        EnterAir(Facing);
    }
    const bool left = engine.iKeyDown(203) != 0;
    const bool right = engine.iKeyDown(205) != 0;
    if (left != right) {
        EnterAir(left ? 0 : 1);
        // Rising passes through platforms sideways.
        for (int i = 0; i < kSubSteps; ++i) SideStep(false);
    }
}

void THero::FallingStep() {
    Engine& engine = game_.engine;
    Rising = false;
    JumpCounter -= 1;
    const long double step = JumpStep(JumpCounter);

    const bool left = engine.iKeyDown(203) != 0;
    const bool right = engine.iKeyDown(205) != 0;
    if (left != right) {
        EnterAir(left ? 0 : 1);
        for (int i = 0; i < kSubSteps; ++i) SideStep(true);
    }

    const TBox lowered = MakeBox(X, Y - step, HalfWidth, HalfHeight);
    const auto& platforms = Game().Platforms;
    const TPlatform* landing = nullptr;
    std::size_t index = 0;
    for (; index < platforms.size(); ++index) {
        if (BoxesOverlap(lowered, platforms[index]->Box())) {
            landing = platforms[index].get();
            break;
        }
    }
    // Only a hero whose feet were above the platform lands on it; one beside
    // it drops past its side.
    if (landing && Y - HalfHeight > landing->Y + landing->HalfHeight) {
        PlatformIndex = static_cast<std::int32_t>(index);
        Y = landing->Y + landing->HalfHeight + HalfHeight + 0.05L;
        EndFall();
        if (SoundOn()) engine.iSoundPlayNow(SoundStep, 0);
        if (ParticleSlot* slot = FreePuff()) {
            slot->X = X;
            slot->Y = Y - kPuffDrop;
            slot->Life = 0.5L;
            slot->Active = false;
        }
    } else {
        Y -= step;
        Place();
    }
    if (Y < kGroundY) LandOnGround();
}

void THero::EndFall() {
    if (!Attacking) {
        SwapBody(At(AirTextures, Facing, Frame), StandTextures[Facing & 1]);
        Frame = 1;
    }
    Falling = false;
    Standing = true;
    JumpCounter = 0;
    Place();
}

void THero::LandOnGround() {
    Engine& engine = game_.engine;
    Y = kGroundY;
    EndFall();
    if (!Attacking) SizeBody(97, 123);
    if (SoundOn()) engine.iSoundPlayNow(SoundStep, 0);
    for (int i = 0; i < 5; ++i) {
        for (std::size_t n = 0; n < Puffs.size(); ++n) {
            ParticleSlot& slot = Puffs[n];
            if (slot.Life >= 0) continue;
            // Slot number n + 1 spreads the five puffs from +0.4 to -0.4.
            slot.X = X - (static_cast<long double>(n + 1) - 3) / 5;
            slot.Y = Y - kPuffDrop;
            slot.Life = 0.5L;
            slot.Active = false;
            break;
        }
    }
}

}  // namespace gw
