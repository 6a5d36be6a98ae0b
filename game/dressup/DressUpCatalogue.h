#pragma once
// The data that tells the three dress-up screens apart: per character its layouts, the
// builders that dress the character at set-up, the progress view and star, and per category
// the button, icons, cell name, play-state setter, builder and progress key. One body of code
// reads these tables; a new character is one row here and one line of names in
// DressUpCharacter.h.
#include <string>
#include <vector>

#include "game/dressup/DressUpType.h"

namespace vg {

class DataManager;
class SaveFaceView;

using DressUpSetter = void (DataManager::*)(int);
using DressUpBuilder = void (SaveFaceView::*)(bool);
using DressUpFace = void (SaveFaceView::*)();

/// The characters with a dress-up screen (the row of their table).
enum DRESSUP_CHARACTER {
    DRESSUP_CHARACTER_GIRL,
    DRESSUP_CHARACTER_NAN,
    DRESSUP_CHARACTER_NV,
};

/// One category of a character: what its button, cells and picks do.
struct DRESSUP_CATEGORY {
    DRESSUP_TYPE type;
    const char* button;      ///< category button in the bar layout
    const char* iconPrefix;  ///< icon picture: prefix + n + ".png"
    const char* cellName;    ///< item cell name, also the lock name
    DressUpSetter setter;    ///< stores the picked item number
    DressUpBuilder builder;  ///< redraws the slot (with the sparkle on a pick)
    const char* key;         ///< progress key, counted once per screen visit
    int itemCount;           ///< items 1..count offered by the gift box
};

/// One dress-up screen.
struct DRESSUP_SCREEN {
    const char* bgLayout;
    const char* uiLayout;
    const char* barLayout;
    DressUpFace face;  ///< puts the captured face back, or null (the boy has none)
    std::vector<DressUpBuilder> startBuilders;  ///< called with the effect off at set-up
    std::vector<DRESSUP_CATEGORY> categories;   ///< also the number of progress slots
    const char* progressLayout;                 ///< the progress view (the boy's or the girls')
    const char* starFile;                       ///< the picture of a filled progress dot
};

class DressUpCatalogue {
  public:
    static const DRESSUP_SCREEN& getScreen(DRESSUP_CHARACTER who);
    /// The category of any screen, or null for values outside 2..17.
    static const DRESSUP_CATEGORY* findCategory(int type);
    /// The category whose button (or item cell) carries this name on the given screen.
    static const DRESSUP_CATEGORY* findByButton(const DRESSUP_SCREEN& screen,
                                                const std::string& name);
    static const DRESSUP_CATEGORY* findByCell(const DRESSUP_SCREEN& screen,
                                              const std::string& name);
    /// Icon picture of item n of a category.
    static std::string getIconFile(const DRESSUP_CATEGORY& category, int n);
};

}  // namespace vg
