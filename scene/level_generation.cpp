// A level laid out anew: graves, platforms and pick-ups along a 600-unit
// course, then the monsters, all from the one random generator.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

namespace {

constexpr double kGraveY = -6.0;
constexpr double kLowerPlatformY = -4.5;
constexpr double kUpperLedgeY = 1.0;
constexpr double kUpperLargeY = 2.5;
constexpr double kBonusY = -10.0;
constexpr double kWitchY = 0.0;
// The end bounds where an item may start: graves below 600, everything else below 580.
constexpr double kGravesEnd = 600.0;
constexpr double kCourseEnd = 580.0;

}  // namespace

// Makes three passes over the course, for graves, platforms and bonuses, each moving x on by
// random steps. All draw from the same generator, so adding, dropping or reordering a draw changes
// what comes after it for a given seed.
void TGame::GenerateScenery() {
    Engine& engine = context_.engine;
    GameRandom& random = context_.Random;

    // rnd(10) gives 0 to 9, so the first grave stands between -10.0 and -5.5.
    double x = random.rnd(10) / 2.0 - 10.0;
    while (x < kGravesEnd) {
        const auto kind = static_cast<std::uint8_t>(random.rnd(2) + 1);
        // The reference is to the grave itself, not to the pointer in the list, so it survives the
        // list's growth.
        TGrave& grave = *actors_.Graves.emplace_back(std::make_unique<TGrave>());
        grave.Init(engine, kind, view_.GraveTextures[kind]);
        grave.X = x;
        grave.Y = kGraveY;
        grave.Place();
        // The next grave comes 30.0 to 49.8 units further on.
        x = x + random.rnd(100) / 5.0 + 30.0;
    }
    ProgressStep(context_);

    auto addPlatform = [&](std::uint8_t kind, double px, double py) {
        TPlatform& platform = *actors_.Platforms.emplace_back(std::make_unique<TPlatform>());
        platform.Init(engine, kind, view_.PlatformTextures[kind]);
        platform.X = px;
        platform.Y = py;
        platform.Place();
    };
    x = random.rnd(20) / 5.0;
    while (x < kCourseEnd) {
        // Three layouts: a lower platform alone, with a ledge above, or with a kind 2 platform
        // higher up. The wider the layout, the longer the step: 26 to 35, 31 to 40 or 40 to 49
        // units.
        switch (random.rnd(3)) {
            case 0:
                addPlatform(1, x, kLowerPlatformY);
                x = x + 26.0 + random.rnd(10);
                break;
            case 1:
                addPlatform(1, x, kLowerPlatformY);
                addPlatform(1, x + 5.0, kUpperLedgeY);
                x = x + 31.0 + random.rnd(10);
                break;
            default:
                addPlatform(1, x, kLowerPlatformY);
                addPlatform(2, x + 16.0, kUpperLargeY);
                x = x + 40.0 + random.rnd(10);
                break;
        }
    }
    ProgressStep(context_);

    const std::int32_t type = context_.Data.DifficultyType;
    x = random.rnd(20) / 5.0;
    while (x < kCourseEnd) {
        TBonus& bonus = *actors_.Bonuses.emplace_back(std::make_unique<TBonus>(BonusKindOf(random.rnd(8))));
        bonus.Init(*this);
        bonus.X = x;
        bonus.Y = kBonusY;
        bonus.Place();
        // A type of 1 gives gaps of 15 to 44 units, a type of 2 gives 20 to 49.
        x = x + random.rnd(30) + 10 + 5 * type;
    }
}

// Reads the level counter as it stands, so the level must be set beforehand. Level and type both
// divide the spacing and must be at least 1.
void TGame::GenerateMonsters() {
    GameRandom& random = context_.Random;
    const std::int32_t level = Level();
    const std::int32_t type = context_.Data.DifficultyType;

    double x = random.rnd(20) / 5.0 + 10.0;
    while (x < kCourseEnd) {
        std::int32_t kind = 0;  // 0 zombie, 1 witch, 2 skeleton
        // Level 1 makes no draw here, level 2 gives 0 or 1, level 3 gives 1 or 2, and later levels
        // give all three kinds.
        if (level == 1)
            kind = 0;
        else if (level == 2)
            kind = random.rnd(2);
        else if (level == 3)
            kind = random.rnd(2) + 1;
        else
            kind = random.rnd(3);

        // The slot joins the list empty and is filled below; the reference holds as long as
        // building a monster adds no other to the list.
        std::unique_ptr<TEnemy>& slot = actors_.Monsters.emplace_back();
        if (kind == 0)
            slot = std::make_unique<TZombie>(*this);
        else if (kind == 1)
            slot = std::make_unique<TWitch>(*this);
        else
            slot = std::make_unique<TSkelet>(*this);
        slot->Init();
        slot->X = x;
        slot->Y = kind == 1 ? kWitchY : kGroundY;
        // Placed at once: a quad never placed would show at the screen's
        // centre until the monster first comes near.
        slot->Place();

        // Denser with the level and the difficulty: 45 / (type * level) more.
        x = x + random.rnd(10) / 2.0 + 3.0 * (15.0 / type) / level;
    }
}

}  // namespace gw
