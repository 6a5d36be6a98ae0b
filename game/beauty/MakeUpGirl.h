#pragma once
// What differs between the girl's makeup screen and the second girl's: layouts, picture
// folders, lock names, her own look setters and builders. The screens, tool bars, strips
// and cells are shared and ask their girl; each girl's screen makes her own bars.
#include <string>
#include <vector>

#include "game/beauty/MakeUpTable.h"

namespace vg {

class DataManager;
class SaveFaceView;

/// One of her own looks: the list style that picks it, the play-state setter, the slot
/// builder of the screen and the number a clear cell stores.
struct MAKEUP_LOOK {
    int style;
    void (DataManager::*setter)(int);
    void (SaveFaceView::*builder)(bool);
    int clearValue;
    bool shownAtStart;  ///< built (without sparkle) when the screen is built
};

class MakeUpGirl {
  public:
    virtual ~MakeUpGirl() = default;

    /// The screen's UI layout.
    virtual std::string getLayoutFile() const = 0;
    /// The folder of a painted layer's pictures (ends in "/").
    virtual std::string getLayerFolder(const std::string& layer) const = 0;
    /// The starting pictures reloaded when the tool bar leaves, in order.
    virtual std::vector<std::string> getLeavingPictures() const = 0;
    /// The folder of the list cell pictures (ends in "/").
    virtual std::string getListFolder() const = 0;
    virtual std::string getLockName(const MAKEUP_LIST_ROW& row) const = 0;
    /// Her looks, the ones shown at start first, in the order they are built.
    virtual const std::vector<MAKEUP_LOOK>& getLooks() const = 0;

    /// Shows her stored earrings, hair and head ornament when the screen is built.
    void addLooks(SaveFaceView* screen) const;
    /// Applies a pick from the eye colour, hair, head ornament or earrings list; false for
    /// any other style. A clear cell (n = 0) stores the default without the sparkle.
    bool onPickLook(SaveFaceView* screen, int style, int n) const;

    std::string getStartPicture(const MAKEUP_LAYER& layer) const;
    std::string getSourcePicture(const MAKEUP_BRUSH& brush) const;
};

}  // namespace vg
