/*
 * Gives each sound a constant whose text fits SoundManager::Play, where a name is both the
 * resource path to load and the key of the clip cache. The channel is a separate argument there,
 * so the folder in the path does not choose it. Being `inline`, the strings can be defined in this
 * header and still exist once in the program.
 */
#pragma once

#include <string>

/// The names of the game's music and sound effects: paths of built-in resources. Fishing and
/// catching share one clip; every button click plays `SOUND_OPEN_MENU`.
class SoundConsts {
 public:
  // SoundManager remembers the last name played as music and plays it again when the music channel
  // is switched on.
  static inline const std::string MUSIC_LOGIN = "Sound/Music/login";
  static inline const std::string MUSIC_MAIN = "Sound/Music/main";
  static inline const std::string MUSIC_MAIN_NIGHT = "Sound/Music/main_night";
  static inline const std::string MUSIC_SKY = "Sound/Music/sky";
  static inline const std::string MUSIC_SEA = "Sound/Music/sea";
  static inline const std::string MUSIC_MINE = "Sound/Music/mine";
  static inline const std::string SOUND_PLANT = "Sound/Sound/SE001";
  static inline const std::string SOUND_DIG = "Sound/Sound/SE002";
  static inline const std::string SOUND_CLEAR_WEED = "Sound/Sound/SE003";
  static inline const std::string SOUND_WATER = "Sound/Sound/SE004";
  static inline const std::string SOUND_CLEAR_PEST = "Sound/Sound/SE005";
  static inline const std::string SOUND_DOBAD = "Sound/Sound/SE006";
  // This constant and the next have equal text, so their clip is cached once and the name cannot
  // tell the two events apart. From SOUND_PUT_FISH to SE017 the file number is therefore one
  // behind the constant's place: the ninth effect uses SE008.
  static inline const std::string SOUND_DIG_FISH = "Sound/Sound/SE007";
  static inline const std::string SOUND_GET_FISH = "Sound/Sound/SE007";
  static inline const std::string SOUND_PUT_FISH = "Sound/Sound/SE008";
  static inline const std::string SOUND_FEED_FISH = "Sound/Sound/SE009";
  static inline const std::string SOUND_FERT = "Sound/Sound/SE010";
  static inline const std::string SOUND_HARVEST = "Sound/Sound/SE011";
  static inline const std::string SOUND_GOT_MONEY = "Sound/Sound/SE012";
  static inline const std::string SOUND_GOT_EXP = "Sound/Sound/SE013";
  static inline const std::string SOUND_LOCK = "Sound/Sound/SE014";
  static inline const std::string SOUND_BRID_1 = "Sound/Sound/SE015";
  static inline const std::string SOUND_BRID_2 = "Sound/Sound/SE016";
  static inline const std::string SOUND_BRID_3 = "Sound/Sound/SE017";
  // A second series starts here and runs without a gap from SE101 to SE113; the first ended at
  // SE017.
  static inline const std::string SOUND_OPEN_MENU = "Sound/Sound/SE101";
  static inline const std::string SOUND_SWITCH_MENU = "Sound/Sound/SE102";
  static inline const std::string SOUND_CLICK = "Sound/Sound/SE103";
  static inline const std::string SOUND_ENTER_GAME = "Sound/Sound/SE104";
  static inline const std::string SOUND_UPGRADE = "Sound/Sound/SE105";
  static inline const std::string SOUND_GOTO_HOME = "Sound/Sound/SE106";
  static inline const std::string SOUND_DOG_EVENT = "Sound/Sound/SE107";
  static inline const std::string SOUND_SELECTED_LAND = "Sound/Sound/SE108";
  static inline const std::string SOUND_NOT_DO = "Sound/Sound/SE109";
  static inline const std::string SOUND_RED_EVENT = "Sound/Sound/SE110";
  static inline const std::string SOUND_SELECTED_FISH = "Sound/Sound/SE111";
  static inline const std::string SOUND_BUSINESS = "Sound/Sound/SE112";
  static inline const std::string SOUND_INTOR_FINISH = "Sound/Sound/SE113";
};
