#pragma once
// Loads studio layouts fitted to the window by a scale rule and pinned by an alignment.
#include <string>

#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/SoleInstance.h"
#include "game/shell/ScreenFit.h"

namespace vg {

class ReaderManager : public ge::SoleInstance<ReaderManager> {
  public:
    /// The layout's tree scaled and placed for a design of w x h (768 x 1024 or 680 x 1024).
    /// Autoreleased, not added anywhere. A missing layout gives an empty node, so callers
    /// that look up children just find nothing. The rule stays with the node as its window
    /// fit: a caller that moves or scales the root for good replaces it with its own.
    static ge::Node* getNodeFromStudio(const std::string& file, ALIGNTYPE align, SCALETYPE scale,
                                       float w, float h);
    /// As getNodeFromStudio, with the file's timeline (tag 1101) running from frame 0.
    static ge::Node* getActionNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                             SCALETYPE scale, bool loop, float w, float h);
    /// The file's timeline (tag 1101) ready at frame 0, for the caller to run; null when the
    /// file has none.
    static ge::TimelineAction* getActionFromStudio(const std::string& file, bool loop);

    /// The fitting rules alone, for a node already built.
    static void applyScale(ge::Node* node, SCALETYPE scale, float w, float h);
    static void applyAlign(ge::Node* node, ALIGNTYPE align, float w, float h);

  private:
    friend class ge::SoleInstance<ReaderManager>;
    ReaderManager() = default;
};

}  // namespace vg
