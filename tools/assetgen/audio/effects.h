// The synthesised sound effects, one function each, grouped by who makes
// them. Each returns mono at any level; the generator sets the loudness.
#pragma once

#include "audio/dsp.h"

namespace gw::assetgen::audio {

// The hero (effects_hero.cpp).
Mono MakeStep();      // a dull footstep on earth
Mono MakeJump();      // a quick upward whoop
Mono MakeDamage();    // a grunt and a blow
Mono MakeHeroDie();   // a falling cry and a collapse
Mono MakeThrow();     // the whoosh of a thrown stake
Mono MakeCord();      // a whip crack
Mono MakeStakeHit();  // a stake thudding into a monster

// The monsters (effects_monsters.cpp).
Mono MakeMonsterStep();  // a heavy, dragging step
Mono MakeZombieAttack();
Mono MakeZombieDie();
Mono MakeWitchAttack();  // a cackle
Mono MakeWitchDie();
Mono MakeSkeletonAttack();  // a bone rattle
Mono MakeSkeletonDie();

// Pick-ups (effects_pickups.cpp).
Mono MakeCoins();
Mono MakeAmmo();
Mono MakeHealth();      // a rising chime
Mono MakeHugeHealth();  // a longer, fuller rising chime
Mono MakeLife();        // a rising chime fanfare
Mono MakeSuperCord();   // a crackling power-up

// Menus (effects_interface.cpp).
Mono MakeHover();
Mono MakeClick();

}  // namespace gw::assetgen::audio
