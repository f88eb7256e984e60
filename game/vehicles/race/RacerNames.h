#pragma once
// The computer racers' names, "First_Last" or one word; the part after the last "_" is the name on
// the board. The photo generator in content/tools paints one photo per name (and the heroes'), so
// both read this list. No engine types.
#include <array>

namespace qor::buggy {

inline constexpr std::array<const char*, 17> kRacerNames{
    "Dusty_Rhodes", "Mad_Max_Sandy",  "Captain_Dune",   "El_Scorpion",     "Lady_Mirage",  "Big_Boulder",
    "Sir_Cactus",   "Tumble_Weed",    "Old_Sidewinder", "Doc_Oasis",       "Johnny_Camel", "Red_Canyon",
    "Baron_Buggy",  "Miss_Quicksand", "Duke_Drift",     "The_Great_Gecko", "Mesa"};

/// Photos beyond the computer racers': the heroes, and the stand-in of a racer without a name.
inline constexpr std::array<const char*, 3> kOtherPhotos{"Gorm", "Valix", "Racer"};

}  // namespace qor::buggy
