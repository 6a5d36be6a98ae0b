#pragma once
// The makeup screen: the girl's face with six painted layers, her hair and ornaments, the
// paged brush bar and the item strip (both created 1.5 s after the build).
#include "game/beauty/MakeUpFace.h"
#include "game/beauty/MakeUpTable.h"
#include "game/dressup/SaveFaceView.h"

namespace vg {

class MakeUpGirl;
class MakeUpToolView;
class MakeUpListView;

class MakeUpView : public SaveFaceView, public MakeUpFace {
  public:
    GE_CREATE(MakeUpView)

    void onRun() override;
    /// Shows the item list of that kind (kind 1 hides the strip).
    void onAddList(MAKEUP_LIST kind) override;

    MakeUpToolView* getMakeUpToolView() const override { return toolView_; }
    MakeUpListView* getMakeUpListView() const { return listView_; }
    const MakeUpGirl& getGirl() const { return *girl_; }
    /// The painted layer of that name (a child of the UI's "face"), or null.
    ge::Sprite* getLayer(const std::string& name) override;
    /// Shows the layer's starting picture again and undoes all painting on it.
    void resetLayer(const MAKEUP_LAYER& layer) override;
    bool pickLook(int style, int n) override;

    MakeUpView();

  protected:
    explicit MakeUpView(const MakeUpGirl* girl) : girl_(girl) {}
    /// The girl's own brush bar and item strip.
    virtual MakeUpToolView* createToolView();
    virtual MakeUpListView* createListView();

  private:
    void addBars();

    const MakeUpGirl* girl_;
    MakeUpToolView* toolView_ = nullptr;
    MakeUpListView* listView_ = nullptr;
};

}  // namespace vg
