// The pictures of data\Forms.dat the screens draw, each with the texture id
// it is made with. Textures made with one id share one decoded picture, so a
// picture shown on two screens keeps one id on both.
#pragma once

#include <cstdint>

#include "sprites/mesh_button.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class MenuHost;

inline constexpr const char* kFormsPack = "data\\Forms.dat";

struct FormPicture {
    std::uint16_t entry;
    std::int32_t id;
};

// A button's base, and the glow drawn over it while it is selected.
struct FormButtonPictures {
    FormPicture base, glow;
};

// Panels and their headings.
inline constexpr FormPicture kOptionsPanel{0, 1000001};
inline constexpr FormPicture kPlainPanel{1, 1000003};  // help and start game: one picture, one id
inline constexpr FormPicture kRecordsPanel{2, 1000002};
inline constexpr FormPicture kDialogPanel{3, 1001408};
inline constexpr FormPicture kNameEntryPanel{54, 1001911};
inline constexpr FormPicture kChooseCaption{38, 1001440};  // "choose the difficulty" on the start panel
inline constexpr FormPicture kOptionsHeading{39, 1001417};
inline constexpr FormPicture kRecordsHeading{40, 1001423};
inline constexpr FormPicture kHelpHeading{41, 1001418};
inline constexpr FormPicture kStartHeading{42, 1001441};
inline constexpr FormPicture kStartFooting{55, 1002050};

// Lit labels and frames over the options rows; the frame of a text field is
// also each field of the name entry.
inline constexpr FormPicture kDisplayFocus{43, 1001904};
inline constexpr FormPicture kMusicFocus{44, 1001905};
inline constexpr FormPicture kSoundFocus{45, 1001906};
inline constexpr FormPicture kTextFieldFrame{46, 1001907};
inline constexpr FormPicture kKeepKeyFrame{47, 1001909};
inline constexpr FormPicture kCountryLabelFocus{52, 1001908};
inline constexpr FormPicture kKeepKeyLabelFocus{53, 1001910};

// Buttons: the glow is the entry after the base, its id the one before.
inline constexpr FormButtonPictures kYesButton{{4, 1001405}, {5, 1001404}};
inline constexpr FormButtonPictures kNoButton{{6, 1001407}, {7, 1001406}};
inline constexpr FormButtonPictures kWindowButton{{8, 1001410}, {9, 1001409}};
inline constexpr FormButtonPictures kFullScreenButton{{10, 1001412}, {11, 1001411}};
inline constexpr FormButtonPictures kOnButton{{12, 1001414}, {13, 1001413}};   // music and sound
inline constexpr FormButtonPictures kOffButton{{14, 1001416}, {15, 1001415}};  // music and sound
inline constexpr FormButtonPictures kPreviousPageButton{{16, 1001420}, {17, 1001419}};
inline constexpr FormButtonPictures kNextPageButton{{18, 1001422}, {19, 1001421}};
inline constexpr FormButtonPictures kClearButton{{20, 1001437}, {21, 1001436}};
inline constexpr FormButtonPictures kWorldButton{{22, 1001439}, {23, 1001438}};
inline constexpr FormButtonPictures kEasyTab{{24, 1001425}, {25, 1001424}};
inline constexpr FormButtonPictures kNormalTab{{26, 1001427}, {27, 1001426}};
inline constexpr FormButtonPictures kHardTab{{28, 1001429}, {29, 1001428}};
inline constexpr FormButtonPictures kPlayButton{{30, 1001443}, {31, 1001442}};
inline constexpr FormButtonPictures kHardButton{{32, 1001435}, {33, 1001434}};
inline constexpr FormButtonPictures kNormalButton{{34, 1001433}, {35, 1001432}};
inline constexpr FormButtonPictures kEasyButton{{36, 1001431}, {37, 1001430}};
inline constexpr FormButtonPictures kOkButton{{48, 1001913}, {49, 1001912}};
inline constexpr FormButtonPictures kCancelButton{{50, 1001915}, {51, 1001914}};

// Placed by its top-left corner in virtual-screen pixels.
TMeshSprite FormQuad(MenuHost& host, FormPicture picture, float x, float y, float width, float height,
                     int priority);
TMeshButton FormButton(MenuHost& host, const FormButtonPictures& pictures, float x, float y, float width,
                       float height, int priority);

}  // namespace gw
