// Where the game sits in the page: the largest rectangle of a shape its layouts are made
// for (portrait, from the tallest phone to 3 : 4) inside the viewport, centred, with the
// page's background around it; and the part of the safe-area insets that falls inside it.
'use strict';
(function (root, make) {
  const api = make();
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.vgGameWindow = api;
})(globalThis, () => {
  const kTallest = 9 / 21;  // width / height of the tallest phone screens
  const kWidest = 3 / 4;    // the design's own shape; wider would stretch the bars over the face
  // The bars and buttons scale with the window's width: narrower than the narrowest phone
  // held upright, the smallest of them would fall under a finger's 44 CSS px.
  const kNarrowest = 360;

  /// The game's window in CSS px for a viewport of `width` x `height` with `insets`
  /// ({top, right, bottom, left}, CSS px): whole numbers, inside the viewport.
  function fit(width, height, insets) {
    const W = Math.max(1, Math.floor(width)), H = Math.max(1, Math.floor(height));
    let w = W, h = H;
    if (W / H > kWidest) w = Math.max(1, Math.floor(H * kWidest));
    else if (W / H < kTallest) h = Math.max(1, Math.floor(W / kTallest));
    const x = Math.floor((W - w) / 2), y = Math.floor((H - h) / 2);
    const safe = insets || {};
    const inside = (inset, gap, side) => Math.min(side, Math.max(0, Math.round((Number(inset) || 0) - gap)));
    return {
      x, y, w, h,
      insets: {
        top: inside(safe.top, y, h),
        right: inside(safe.right, W - x - w, w),
        bottom: inside(safe.bottom, H - y - h, h),
        left: inside(safe.left, x, w),
      },
    };
  }

  /// A phone held sideways: the window left for the game is too narrow for its buttons,
  /// and turning the device gives it a proper one.
  function wantsTurn(width, height, win) {
    return width > height && win.w < kNarrowest;
  }

  return { fit, wantsTurn, kTallest, kWidest, kNarrowest };
});
