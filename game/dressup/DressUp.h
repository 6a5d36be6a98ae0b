#pragma once
// Common base of the three dress-up screens: the category progress (each category counts
// once per visit), the progress bar with its stars, the category bar and item list, and the
// gift box. The screens only name their row of DressUpCatalogue (DressUpCharacter.h).
#include <string>
#include <vector>

#include "game/dressup/DressUpCatalogue.h"
#include "game/dressup/DressUpWearer.h"
#include "game/dressup/SaveFaceView.h"

namespace vg {

class BaseView;
class ToolView;

class DressUp : public SaveFaceView, public DressUpWearer {
  public:
    /// Creates the progress view and the empty category slots (end of each screen's onRun).
    void onRun() override;
    /// Shows the item list of a category; the screens override it.
    void addList(DRESSUP_TYPE type, std::vector<int> items) override;

    /// Remembers the category and opens the gift box over the screen.
    void addHeZi(DRESSUP_TYPE type);
    /// Slides the progress view in from the right.
    void addJinDu();
    /// Slides the progress view out, then hides it.
    void removeJinDu();
    /// Records a dressed category by its progress key (once) and redraws the bar.
    void addJinDu(const std::string& key);
    /// Redraws the bar and the stars from the recorded categories.
    void changeJinDu();
    void wearPick(const DRESSUP_CATEGORY& category) override;
    void onListClosed() override;

    DRESSUP_TYPE getCurrentType() const override { return currentType_; }
    virtual const std::vector<std::string>& getCategoryKeys() const { return categoryKeys_; }
    virtual BaseView* getJinDuView() const { return jinDuView_; }
    virtual ToolView* getToolView() const { return toolView_; }
    virtual ToolView* getListView() const { return listView_; }

    /// Bar percentage after `done` of `slots` categories: 8 short of each star, 100 at the end.
    static float getJinDuPercent(int done, int slots);
    /// Star picture of a filled dot.
    const char* getStarFile() const;

    /// The table of this screen.
    virtual const DRESSUP_SCREEN& getScreen() const = 0;

  protected:
    DressUp() = default;
    /// The whole set-up of a dress-up screen, driven by its table.
    void onRunScreen();
    /// The whole list opening of a dress-up screen.
    void showList(DRESSUP_TYPE type, const std::vector<int>& items);
    /// The screen's category bar and item list (created 1.5 s after set-up).
    virtual ToolView* createToolView() = 0;
    virtual ToolView* createListView() = 0;
    /// The screen's progress view (created with the screen).
    virtual BaseView* createJinDuView() = 0;

  private:
    void addBars();
    void animateBar(float target);
    void lightStars(int done);

    std::vector<std::string> categoryKeys_;
    DRESSUP_TYPE currentType_ = DRESSUP_GIRL_LIANYIQUN;
    BaseView* jinDuView_ = nullptr;
    ToolView* toolView_ = nullptr;
    ToolView* listView_ = nullptr;
};

}  // namespace vg
