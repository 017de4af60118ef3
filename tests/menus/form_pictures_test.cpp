// Textures made with one id share one picture: two entries under one id
// would show one screen's picture on another.
#include "menus/form_pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sprites/texture_ids.h"

namespace gw {
namespace {

// The ids and entries must pair one to one across all the form pictures, and the ids must also
// keep clear of those used elsewhere. A new picture or button has to be added to these lists to be
// covered.
TEST(FormPictures, EachEntryHasOneIdOfItsOwn) {
    std::vector<FormPicture> pictures = {
        kOptionsPanel,  kPlainPanel,        kRecordsPanel,      kDialogPanel, kNameEntryPanel,
        kChooseCaption, kOptionsHeading,    kRecordsHeading,    kHelpHeading, kStartHeading,
        kStartFooting,  kDisplayFocus,      kMusicFocus,        kSoundFocus,  kTextFieldFrame,
        kKeepKeyFrame,  kCountryLabelFocus, kKeepKeyLabelFocus,
    };
    for (const FormButtonPictures& b :
         {kYesButton, kNoButton, kWindowButton, kFullScreenButton, kOnButton, kOffButton, kPreviousPageButton,
          kNextPageButton, kClearButton, kWorldButton, kEasyTab, kNormalTab, kHardTab, kPlayButton,
          kHardButton, kNormalButton, kEasyButton, kOkButton, kCancelButton}) {
        // A button's two pictures lie side by side but count in opposite directions: the glow is
        // one entry after the base, and its id is one below the base's.
        EXPECT_EQ(b.glow.entry, b.base.entry + 1) << "button at entry " << b.base.entry;
        EXPECT_EQ(b.glow.id, b.base.id - 1) << "button at entry " << b.base.entry;
        pictures.push_back(b.base);
        pictures.push_back(b.glow);
    }
    std::map<std::int32_t, std::uint16_t> entryOfId;
    std::map<std::uint16_t, std::int32_t> idOfEntry;
    for (const FormPicture& p : pictures) {
        // emplace keeps the first value when the key is already there. If entries 7 and 9 shared
        // an id, the second would find 7 stored and fail against its own 9. The second map catches
        // the reverse, one entry under two ids.
        const auto [id, newId] = entryOfId.emplace(p.id, p.entry);
        EXPECT_EQ(id->second, p.entry) << "id " << p.id;
        const auto [entry, newEntry] = idOfEntry.emplace(p.entry, p.id);
        EXPECT_EQ(entry->second, p.id) << "entry " << p.entry;
    }
    // None of the other packs' ids.
    for (std::int32_t other : {kMenuBackdropId, kMenuPulse1Id, kMenuPulse2Id, kMenuPulse3Id, kHudPanelId})
        EXPECT_EQ(entryOfId.count(other), 0u) << other;
    // Each range runs from base up to but not including base + count, so a count of 36 bars base
    // to base + 35.
    const struct {
        std::int32_t base;
        int count;
    } ranges[] = {{kHeroIdBase, 36},   {kGameBackIdBase, 4}, {kHealthIdBase, 5}, {kProgressIdBase, 10},
                  {kZombieIdBase, 18}, {kPlatformIdBase, 2}, {kWitchIdBase, 12}, {kSkeletIdBase, 20},
                  {kGraveIdBase, 2},   {kLivesIdBase, 3},    {kDigitIdBase, 10}};
    for (const auto& r : ranges)
        for (const auto& [id, entry] : entryOfId)
            EXPECT_FALSE(id >= r.base && id < r.base + r.count) << "id " << id << " of entry " << entry;
}

}  // namespace
}  // namespace gw
