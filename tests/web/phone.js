// What the phone checks measure in the page, written as plain page scripts (page.evaluate)
// so that every browser engine's runner can use them: where the game is drawn, the share of
// the viewport it uses, and the smallest button a finger can hit there, in CSS px.
'use strict';

/// Runs in the page. `tree` is the game's scene dump. The game draws its W x H points
/// centred in the canvas at the largest scale that fits (SDL's logical size).
function measureInPage(tree) {
  const canvas = document.getElementById('canvas').getBoundingClientRect();
  const W = window.innerWidth, H = window.innerHeight;
  const points = { w: tree.box.w, h: tree.box.h };
  const s = Math.min(canvas.width / points.w, canvas.height / points.h);
  const drawn = {
    x: canvas.left + (canvas.width - points.w * s) / 2, y: canvas.top + (canvas.height - points.h * s) / 2,
    w: points.w * s, h: points.h * s,
  };
  const onPage = (box) => ({ x: drawn.x + box.x * s, y: drawn.y + (points.h - box.y - box.h) * s, w: box.w * s, h: box.h * s });
  const clip = (r) => {
    const x0 = Math.max(r.x, drawn.x, 0), y0 = Math.max(r.y, drawn.y, 0);
    const x1 = Math.min(r.x + r.w, drawn.x + drawn.w, W), y1 = Math.min(r.y + r.h, drawn.y + drawn.h, H);
    return x1 > x0 && y1 > y0 ? { x: x0, y: y0, w: x1 - x0, h: y1 - y0 } : null;
  };
  const buttons = [];
  const walk = (node, shown) => {
    const visible = shown && node.visible && node.opacity > 0;
    if (visible && node.type === 'button') {
      const picture = clip(onPage(node.box));
      // Where a finger counts as on the button; the picture where the dump names no more.
      const touch = clip(onPage(node.touch || node.box));
      if (picture && touch)
        buttons.push({ name: node.name, tag: node.tag, picture, touch, side: Math.min(touch.w, touch.h) });
    }
    for (const child of node.children || []) walk(child, visible);
  };
  walk(tree, true);
  buttons.sort((a, b) => a.side - b.side);
  return {
    viewport: { w: W, h: H }, canvas: { x: canvas.left, y: canvas.top, w: canvas.width, h: canvas.height },
    points, drawn, share: (clip(drawn) ? clip(drawn).w * clip(drawn).h : 0) / (W * H),
    smallest: buttons[0] || null, buttons,
  };
}

module.exports = { measureInPage };
