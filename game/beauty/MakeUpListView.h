#pragma once
// The makeup item strip: fills itself with the cells of one list kind (a clear cell first)
// and slides in; kind 1 (or a kind without a list) slides it out.
#include "game/beauty/MakeUpTable.h"
#include "game/tools/ListView.h"

namespace vg {

class MakeUpGirl;

class MakeUpListView : public ListView {
  public:
    GE_CREATE(MakeUpListView)

    void onRun() override;
    /// Shows the list of that kind; the kind already shown is ignored.
    void onAddList(MAKEUP_LIST kind);
    int getListKind() const { return kind_; }
    const MakeUpGirl& getGirl() const { return *girl_; }

    MakeUpListView();

  protected:
    explicit MakeUpListView(const MakeUpGirl* girl) : girl_(girl) {}

  private:
    ListIconView* makeCell(int kind, int n, const std::string& picture, const std::string& lock);

    const MakeUpGirl* girl_;
    int kind_ = MAKEUP_LIST_NONE;
};

}  // namespace vg
