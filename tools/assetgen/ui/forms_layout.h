// Where the menu forms' quads and printed texts fall on the 800 x 600 screen,
// so that panels leave room for the texts and focus pictures line up with
// the labels under them.
#pragma once

namespace gw::assetgen::ui::forms {

struct Point {
    double x, y;
};

// Top-left corners of the quads that carry labels.
inline constexpr Point kLeftPanel{-20, 120};    // options, help, start-game, high scores: 500 x 400
inline constexpr Point kNamePanel{150, 120};    // name entry: 500 x 400
inline constexpr Point kDialogPanel{144, 172};  // 512 x 256 centred on (400, 300)

// Options rows: label centres (the label is left-aligned at kOptionLabelX
// for the three toggles, centred for country and Keep Key).
inline constexpr double kOptionLabelX = 26;
inline constexpr double kDisplayY = 186, kMusicY = 231, kSoundY = 276;
inline constexpr Point kCountryLabel{225, 318}, kKeepKeyLabel{225, 410};
// The printed values: country at y 359.5, Keep Key at y 450, both centred
// near x 225.
inline constexpr Point kCountryValue{223, 357}, kKeepKeyValue{221, 449};

// The focus quads of the options (450 x 80), top-left corners.
inline constexpr Point kFocusDisplay{5, 146}, kFocusMusic{-38, 190}, kFocusSound{-44, 236};
inline constexpr Point kFocusCountryValue{-2, 317}, kFocusKeepKeyValue{-4, 409};
inline constexpr Point kFocusCountryLabel{6, 278}, kFocusKeepKeyLabel{3, 370};

// High-score lines: centres at y 187.5 + 25.75 i for i = 1..10, starting at x 162.5.
inline constexpr double kRecordFirstY = 213.25, kRecordStep = 25.75, kRecordLeft = 162.5;

// Name entry: the name and country are centred at (400, 302.5) and (400, 387.5);
// their frames are 450 x 80 quads at (167, 262) and (167, 347).
inline constexpr Point kNameValue{400, 302.5}, kCountryEntryValue{400, 387.5};

// The value frame inside a 450 x 80 field quad.
inline constexpr double kFieldWidth = 330, kFieldHeight = 56;

}  // namespace gw::assetgen::ui::forms
