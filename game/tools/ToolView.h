#pragma once
// A bar of tools laid out in a studio layout: hit testing, click versus drag, locks, home
// places, boxes that open and close, and canned click feedback.
#include <string>
#include <vector>

#include "game/tools/DropView.h"

namespace vg {

/// How a drag of a tool starts.
enum TOOL_DROP_TYPE {
    TOOL_DROP_TOUCH = 1,  ///< as soon as an unlocked tool is touched
    TOOL_DROP_PULL = 2,   ///< once the tool is pulled out of the bar by 60 x s
};

/// Direction of the bar's come / exit slides.
enum TOOL_COME_ROTAION {
    TOOL_COME_RIGHT = 1,
    TOOL_EXIT_RIGHT = 2,
    TOOL_EXIT_DOWN = 3,
    TOOL_COME_DOWN = 4,
};

/// A tool's home place, one per child of every group, in layout order.
struct TOOLPOSITION {
    std::string name;  ///< group name followed by the child's name
    int tag = 0;
    ge::Vec2 position;
    float rotation = 0.f;
};

class ToolView : public DropView {
  public:
    GE_CREATE(ToolView)

    // Hooks for the play steps.
    virtual bool onToolDropBegan(ge::Touch* touch);
    virtual void onToolDropMoved(ge::Touch* touch);
    virtual void onToolDropEnded(ge::Touch* touch);
    virtual void onToolClick(ge::Touch* touch);
    virtual void onCloseHeZi(std::string name);
    virtual bool getIsVertical();
    virtual void setIsVertical(bool vertical);
    virtual TOOL_DROP_TYPE getDropType();
    virtual void setDropType(TOOL_DROP_TYPE type);

    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    void addComeAction(TOOL_COME_ROTAION rotation);
    void addExitAction(TOOL_COME_ROTAION rotation);
    /// Every tool back home, visible and opaque; all boxes closed.
    void onInitTool();
    /// Recomputes the box looks for the box look just touched (null closes all).
    void onDecodeHeZiState(ge::Node* box);

    // Click feedback.
    void onToolClickJump();
    void onToolClickMove();
    void onToolClickGray();
    void onToolClickShake();
    void onToolClickDropMove();
    void onToolClickDropMoveEnd();
    /// The named tool hops until the next reset.
    void onForeverJumpTool(const std::string& name, bool reset);

    /// The "tool" container of the layout, or null.
    ge::Node* getToolNode();
    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions_; }
    const std::string& getCurrentHeZiName() const { return currentHeZi_; }
    ge::Vec2 getTouchStartPoint() const { return touchStart_; }

    ToolView();

  protected:
    void onEnter() override;
    /// The group's child named like the record (group name + child name) and tag, or null.
    const TOOLPOSITION* findToolPosition(ge::Node* child);

  private:
    void recordToolPositions();
    bool isPulledOut(const ge::Vec2& location);
    void slideBar(const ge::Vec2& from, const ge::Vec2& to, bool closing);
    void decodeBoxLook(ge::Node* child, const std::string& open, const std::string& k,
                       const std::string& g);

    ge::Vec2 touchStart_;
    std::vector<TOOLPOSITION> toolPositions_;
    std::string currentHeZi_;
    bool isVertical_ = false;
    TOOL_DROP_TYPE dropType_ = TOOL_DROP_PULL;
    bool positionsRecorded_ = false;
};

}  // namespace vg
