#pragma once
// The data that tells the three dress-up screens apart: per screen its layouts, the builders
// that dress the character at set-up, and per category the button, icons, cell name,
// play-state setter, builder and progress key. One body of code reads these tables.
#include <string>
#include <vector>

#include "game/dressup/DressUpType.h"

namespace vg {

class DataManager;
class SaveFaceView;

using DressUpSetter = void (DataManager::*)(int);
using DressUpBuilder = void (SaveFaceView::*)(bool);
using DressUpFace = void (SaveFaceView::*)();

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
    bool boyProgress;  ///< the boy's progress view and star instead of the girls'
};

class DressUpCatalogue {
  public:
    static const DRESSUP_SCREEN& getGirlScreen();
    static const DRESSUP_SCREEN& getNanScreen();
    static const DRESSUP_SCREEN& getNvScreen();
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
