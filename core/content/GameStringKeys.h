#pragma once
// Every key the game's code asks GameStrings for, in one place. A screen that
// needs a new text adds its key here (to the list, or as a key builder with
// its range in AllGameStringKeys), and the content test then checks that the
// key has an English and a Spanish row.
#include <string>
#include <vector>

#include "core/records/Module.h"

// The fixed keys. Each entry X(Name) gives the constant GameStringKeys::Name = "Name".
#define WBN_GAME_STRING_KEYS(X)                                                                  \
    /* shell: map button, help box, leaving a puzzle that failed to start */                     \
    X(Map_Confirmation) X(Map_Confirmation_No) X(Map_Confirmation_Yes) X(OK_Btn) X(Last_Hint)   \
    X(Next_Hint) X(Replay_Narration) X(LastCamp_Confirmation)                                   \
    /* player screens */                                                                         \
    X(User_Select_Title) X(Game_Name_Title) X(Cancel_Btn) X(Start_Btn) X(Delete_Btn) X(New_Game) \
    X(Mode_Practice) X(Watch_Intro) X(Enter_Name) X(Duplicate_Game_Name) X(Delete_Confirmation)  \
    X(Delete_Confirmation_Again)                                                                 \
    X(Yes_Btn) X(No_Btn)                                                                         \
    /* options screen */                                                                         \
    X(Quit_Confirm) X(Options_Title) X(Change_User) X(Quit_Btn) X(Credits) X(Options_SFX)       \
    X(Options_Music) X(Options_Lang_English) X(Options_Lang_Spanish) X(Options_Captions)         \
    /* achievements display */                                                                   \
    X(Achievements_Title) X(Achievements_None)                                                   \
    /* journey map: the legend's journey tab */                                                  \
    X(Map_Legend_Journey)                                                                        \
    /* creator */                                                                                \
    X(Creator_Unique_Party) X(Creator_No_More_Than_Two) X(Creator_Dialog_Confirm)                \
    /* road signpost and home town */                                                            \
    X(Wumbelinville) X(Population) X(Plaque_Level_Intro) X(Game_End_1) X(Game_End_2)             \
    X(Game_End_3) X(Game_End_4)                                                                  \
    /* shell: the game is not being saved; saved games could not all be read */                \
    X(Save_Problem_Title) X(Save_Problem) X(Save_Problem_Other_Game) X(Save_Lost_Title) X(Save_Lost)

namespace wbn::GameStringKeys {

#define WBN_GAME_STRING_KEY_CONSTANT(name) inline constexpr const char* name = #name;
WBN_GAME_STRING_KEYS(WBN_GAME_STRING_KEY_CONSTANT)
#undef WBN_GAME_STRING_KEY_CONSTANT

// Keys built from a number or a module.
inline constexpr int LEVEL_COUNT = 4;
inline constexpr int PATH_COUNT = 4;
inline constexpr int BUILDING_COUNT = 16;
inline constexpr int LOADING_PICTURE_COUNT = 4;

// "Level_0" .. "Level_3": a level's name (players see 1 to 4).
inline std::string LevelKey(int level) { return "Level_" + std::to_string(level); }
// "Month_1" .. "Month_12": a month's name on the town plaque.
inline std::string MonthKey(int month) { return "Month_" + std::to_string(month); }
// The help header of a module: its scene name, which is the module's name.
inline std::string ModuleKey(Module module) { return ModuleName(module); }
// A map path's name, for the journey layout's display names: "Path_0_Name".
inline std::string PathNameKey(int path) { return "Path_" + std::to_string(path) + "_Name"; }
// The town plaque's body for an award on a path at a level: "Path_0_Plaque_Level_0".
inline std::string PlaqueTextKey(int path, int level) {
    return "Path_" + std::to_string(path) + "_Plaque_Level_" + std::to_string(level);
}
// The town plaque's header of building 1 .. 16: "Plaque_Intro_1".
inline std::string PlaqueIntroKey(int building) { return "Plaque_Intro_" + std::to_string(building); }

// The caption of loading picture 0 .. 3 (3 the rare one): "Loading_Caption_0".
inline std::string LoadingCaptionKey(int picture) { return "Loading_Caption_" + std::to_string(picture); }

// Every key above, each built key over its whole range.
std::vector<std::string> AllGameStringKeys();

}  // namespace wbn::GameStringKeys
