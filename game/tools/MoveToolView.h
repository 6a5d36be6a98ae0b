#pragma once
// A tool bar split into pages 768 apart: swipes change page, dots show the page.
#include "game/tools/ToolView.h"

namespace vg {

class MoveToolView : public ToolView {
  public:
    GE_CREATE(MoveToolView)

    /// Runs after the shown page has changed.
    virtual void onDecodePage();
    virtual int getMaxPage();
    virtual void setMaxPage(int pages);
    virtual int getCurrentPage();
    virtual void setCurrentPage(int page);
    virtual int getLastPage();
    virtual void setLastPage(int page);

    /// Scrolls to the current page and rebuilds the dots; not animated on the first build
    /// (the bar then runs from the last page back to the current one).
    void onInitPage(bool animated);

    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    ge::Node* getPageDots() const { return pageDots_; }
    MoveToolView() = default;

  protected:
    void onEnter() override;

  private:
    void scrollToPage(bool animated);
    void rebuildPageDots();

    ge::Node* pageDots_ = nullptr;
    int maxPage_ = 0;
    int currentPage_ = 1;
    int lastPage_ = 1;
};

}  // namespace vg
