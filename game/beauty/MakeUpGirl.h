#pragma once
// A girl of the makeup step, read from her row of the table in MakeUpGirl.cpp: layouts,
// picture folders, lock names, her own look setters and builders. The screens, tool bars,
// strips and cells are shared and ask their girl; a new girl is one row there and one line of
// names below and in MakeUpCharacter.h.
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

/// The girls of the makeup step (the row of their table).
enum MAKEUP_CHARACTER {
    MAKEUP_CHARACTER_GIRL,
    MAKEUP_CHARACTER_NV,
};

/// One girl: what her screen reads. Two columns follow the chosen partner: the first for
/// partner 3, the second for any other (read at each use).
struct MAKEUP_GIRL {
    const char* layouts[2];                  ///< the screen's UI layout
    const char* folder;                      ///< her painted layers' pictures (ends in "/")
    std::vector<std::string> partnerLayers;  ///< layers with a subfolder per partner column
    const char* partnerFolders[2];           ///< that subfolder (ends in "/")
    const char* listFolder;                  ///< her list cell pictures (ends in "/")
    int lockColumn;                          ///< her column of MAKEUP_LIST_ROW::lockNames
    std::vector<MAKEUP_LOOK> looks;          ///< the ones shown at start first, in build order
};

class MakeUpGirl {
  public:
    /// Her row of the table.
    static const MAKEUP_GIRL& getRow(MAKEUP_CHARACTER who);

    /// The screen's UI layout.
    std::string getLayoutFile() const;
    /// The folder of a painted layer's pictures (ends in "/").
    std::string getLayerFolder(const std::string& layer) const;
    /// The starting pictures reloaded when the tool bar leaves: every layer's, in every
    /// partner's subfolder, so no painting survives.
    std::vector<std::string> getLeavingPictures() const;
    /// The folder of the list cell pictures (ends in "/").
    std::string getListFolder() const;
    std::string getLockName(const MAKEUP_LIST_ROW& row) const;
    /// Her looks, the ones shown at start first, in the order they are built.
    const std::vector<MAKEUP_LOOK>& getLooks() const { return row_.looks; }

    /// Shows her stored earrings, hair and head ornament when the screen is built.
    void addLooks(SaveFaceView* screen) const;
    /// Applies a pick from the eye colour, hair, head ornament or earrings list; false for
    /// any other style. A clear cell (n = 0) stores the default without the sparkle.
    bool onPickLook(SaveFaceView* screen, int style, int n) const;

    std::string getStartPicture(const MAKEUP_LAYER& layer) const;
    std::string getSourcePicture(const MAKEUP_BRUSH& brush) const;

  protected:
    explicit MakeUpGirl(const MAKEUP_GIRL& row) : row_(row) {}

  private:
    bool isPartnerLayer(const std::string& layer) const;

    const MAKEUP_GIRL& row_;
};

/// The girl of one row, made once; the game knows her by the names below.
template <MAKEUP_CHARACTER Who>
class MakeUpGirlOf final : public MakeUpGirl {
  public:
    static const MakeUpGirl* getInstance() {
        // Read-only: it only points at its row, so it may outlive a run.
        static const MakeUpGirlOf girl;
        return &girl;
    }

  private:
    MakeUpGirlOf() : MakeUpGirl(getRow(Who)) {}
};

// clang-format off
using MakeUpFirstGirl  = MakeUpGirlOf<MAKEUP_CHARACTER_GIRL>;  ///< the girl, pictures under "ss_2/"
using MakeUpSecondGirl = MakeUpGirlOf<MAKEUP_CHARACTER_NV>;    ///< the girl friend, "ss_5nvhuazhuang/"
// clang-format on

}  // namespace vg
